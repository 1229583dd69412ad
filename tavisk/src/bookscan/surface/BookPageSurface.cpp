#include "bookscan/surface/BookPageSurface.h"

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "core/HugePageMat.h"

namespace quendal::bookscan {

namespace {

// The outline's points as drawn; empty when one of them cannot be drawn (non-finite points are
// refused by every caller's bounds check).
std::vector<cv::Point> drawnSurfacePoints(const Polyline& outline) {
  std::vector<cv::Point> rounded;
  rounded.reserve(outline.size());
  for (const cv::Point2f& p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    rounded.emplace_back(static_cast<int>(std::nearbyint(p.x)),
                         static_cast<int>(std::nearbyint(p.y)));
  }
  return rounded;
}

// The box holding every pixel the mask of these points sets: their box and its one-pixel rim.
cv::Rect drawnSurfaceBox(const std::vector<cv::Point>& rounded, const cv::Rect& full) {
  if (rounded.empty()) return {};
  const cv::Rect drawn = cv::boundingRect(rounded);
  return cv::Rect(drawn.x - 1, drawn.y - 1, drawn.width + 2, drawn.height + 2) & full;
}

}  // namespace

void refreshSurfaceOutline(cv::Size sourceSize, BookPageSurface& surface) {
  const cv::Rect full({}, sourceSize);
  cv::Mat& mask = surface.supportMask;
  // A mask no other surface or copy holds is redrawn in place: its set pixels lie in the box of
  // the outline it was drawn from, so clearing that box spares allocating and clearing a whole
  // photo at every edge change. The count is read atomically: a copy may be released on another
  // thread meanwhile.
  if (mask.u && __atomic_load_n(&mask.u->refcount, __ATOMIC_ACQUIRE) == 1 &&
      mask.size() == sourceSize && mask.type() == CV_8UC1)
    mask(drawnSurfaceBox(drawnSurfacePoints(surface.outline), full)).setTo(0);
  else {  // a new buffer: assigning zeros to the old one would clear it for every copy as well
    mask.release();
    tavisk::createHugePageMat(mask, sourceSize, CV_8U);
    mask.setTo(0);
  }
  surface.outline.clear();
  for (const Polyline& edge : surface.edges)
    if (!edge.empty()) surface.outline.insert(surface.outline.end(), edge.begin(), edge.end() - 1);
  if (surface.outline.empty() || sourceSize.empty()) return;
  const std::vector<cv::Point> rounded = drawnSurfacePoints(surface.outline);
  if (rounded.empty()) return;
  cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{rounded}, 255, cv::LINE_8);
  // Only the page's box (and its one-pixel rim) can change: dilate that, not the whole photo.
  const cv::Rect box = drawnSurfaceBox(rounded, full);
  if (box.empty()) return;
  const cv::Rect padded = cv::Rect(box.x - 1, box.y - 1, box.width + 2, box.height + 2) & full;
  cv::Mat grown;
  tavisk::createHugePageMat(grown, padded.size(), CV_8U);
  cv::dilate(mask(padded), grown, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  grown(cv::Rect(box.tl() - padded.tl(), box.size())).copyTo(mask(box));
}

double orientedPolygonArea(const Polyline& polygon) {
  double twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const cv::Point2f& a = polygon[i];
    const cv::Point2f& b = polygon[(i + 1) % polygon.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return 0.5 * twice;
}

}  // namespace quendal::bookscan

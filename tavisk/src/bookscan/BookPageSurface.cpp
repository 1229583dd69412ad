/*
 * Joins a page's edge polylines into one closed outline and rasterises it into a mask grown by one
 * pixel; a separate helper gives a polygon's signed area. Outline and mask are derived from the
 * edges, so they go stale when the edges change until they are rebuilt.
 */
#include "bookscan/BookPageSurface.h"

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace quendal::bookscan {

void refreshSurfaceOutline(cv::Size sourceSize, BookPageSurface& surface) {
  surface.outline.clear();
  // Each edge leaves out its last point, so a corner that the next edge starts with enters once; a
  // one-point edge adds nothing.
  for (const Polyline& edge : surface.edges)
    if (!edge.empty()) surface.outline.insert(surface.outline.end(), edge.begin(), edge.end() - 1);
  // Cleared before the early returns, so an empty or non-finite outline leaves an all-zero mask.
  surface.supportMask = cv::Mat::zeros(sourceSize, CV_8U);
  if (surface.outline.empty() || sourceSize.empty()) return;
  std::vector<cv::Point> rounded;
  rounded.reserve(surface.outline.size());
  for (const cv::Point2f& p : surface.outline) {
    // Non-finite points cannot be drawn; they are refused by every caller's bounds check.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    rounded.emplace_back(static_cast<int>(std::nearbyint(p.x)),
                         static_cast<int>(std::nearbyint(p.y)));
  }
  cv::fillPoly(surface.supportMask, std::vector<std::vector<cv::Point>>{rounded}, 255, cv::LINE_8);
  // Only the page's box (and its one-pixel rim) can change: dilate that, not the whole photo.
  const cv::Rect full({}, sourceSize);
  const cv::Rect drawn = cv::boundingRect(rounded);
  const cv::Rect box = cv::Rect(drawn.x - 1, drawn.y - 1, drawn.width + 2, drawn.height + 2) & full;
  if (box.empty()) return;
  // The rim pixels need their own neighbours: columns 10 to 19 drawn give box 9 to 20 and padded 8
  // to 21.
  const cv::Rect padded = cv::Rect(box.x - 1, box.y - 1, box.width + 2, box.height + 2) & full;
  cv::Mat grown;
  cv::dilate(surface.supportMask(padded), grown, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  grown(cv::Rect(box.tl() - padded.tl(), box.size())).copyTo(surface.supportMask(box));
}

// Shoelace sum, positive for clockwise on screen with y down: (0,0), (2,0), (2,2), (0,2) gives 4.
// Fewer than three points give 0.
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

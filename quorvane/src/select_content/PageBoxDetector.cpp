/*
 * Makes a 150 dpi gray copy of the page, binarizes it five ways and measures the dark border on
 * the results. `detect` drives the rest: `detectBorders` finds a rect through `detectEdge`, fine
 * tuning optionally pulls its corners in, and the chosen rect is mapped back to stage coordinates.
 * The helpers hold no state and work in pixels of the copy.
 */
#include "select_content/PageBoxDetector.h"

#include <cmath>
#include <cstdlib>

#include "core/DebugImages.h"
#include "core/FilterData.h"
#include "imaging/Binarize.h"
#include "imaging/DarkestGrayLevel.h"
#include "imaging/Transform.h"
#include "select_content/DetectionCopy.h"

namespace select_content {

namespace {

constexpr double kPixelsPerMMAt150Dpi = 5.905511811023622;

bool isBlackAt(const QImage& image, int x, int y) { return image.pixelIndex(x, y) == 1; }

}  // namespace

QRectF PageBoxDetector::detect(const TaskStatus&, const FilterData& data, bool fineTune,
                               const QSizeF& boxMM, double tolerance, DebugImages* debugImages) {
  const ImageTransformation copy = detectionCopyTransform(data.xform());
  const QRect area = copy.resultingRect().toRect();
  if (area.isEmpty()) return QRectF();
  // Truncates to whole pixels: 210 mm gives 1240. An empty size ends at zero or less, which below
  // means that no size is expected.
  const int boxW = int(boxMM.width() * kPixelsPerMMAt150Dpi);
  const int boxH = int(boxMM.height() * kPixelsPerMMAt150Dpi);

  const imageproc::GrayImage source = data.grayForDarkInk();
  // Parts of the copy that the page does not cover get its darkest gray, so they count as
  // surroundings and not as paper.
  const int g = imageproc::darkestGrayLevel(source);
  const imageproc::GrayImage gray = imageproc::transformToGray(
      source.toQImage(), copy.transform(), area,
      imageproc::OutsideFill(imageproc::OutsideFill::Color, qRgb(g, g, g)));
  if (debugImages) debugImages->add(gray.toQImage(), "gray150");

  const QImage& grayImage = gray.toQImage();
  const QImage binarized[] = {
      imageproc::binarizePeakThreshold(grayImage).toQImage(),
      imageproc::binarizeOtsu(grayImage).toQImage(),
      imageproc::binarizeMokji(grayImage, 3, 20).toQImage(),
      imageproc::binarizeSauvola(grayImage, grayImage.size(), 0.34).toQImage(),
      imageproc::binarizeWolf(grayImage, grayImage.size(), 1, 254, 0.3).toQImage(),
  };
  if (debugImages) {
    const char* const names[] = {"peakThreshold", "OtsuThreshold", "MokjiThreshold",
                                 "SauvolaThreshold", "WolfThreshold"};
    for (int i = 0; i < 5; ++i) debugImages->add(binarized[i], names[i]);
  }

  QRect rect(0, 0, 0, 0);
  // With no size to compare against, the Sauvola image alone is used; the empty box also lifts the
  // minimum size in fine tuning.
  if (boxW <= 0 || boxH <= 0) {
    rect = detectBorders(binarized[3]);
    if (fineTune) fineTuneCorners(binarized[3], rect, QSize(0, 0), 1.0);
  } else {
    // Width and height are judged apart, so the sides may come from different binarizations. For
    // an expected width of 1000, a rect 950 wide scores 0.05 and a later one of 980 replaces it
    // with 0.02; a tie keeps the earlier one, and a deviation of 1.0 or more never wins.
    double bestW = 1.0;
    double bestH = 1.0;
    for (const QImage& image : binarized) {
      QRect r = detectBorders(image);
      if (fineTune) fineTuneCorners(image, r, QSize(boxW, boxH), tolerance);
      const double devW = std::abs(boxW - r.width()) / double(boxW);
      const double devH = std::abs(boxH - r.height()) / double(boxH);
      if (devW < bestW) {
        rect.setLeft(r.left());
        rect.setRight(r.right());
        bestW = devW;
      }
      if (devH < bestH) {
        rect.setTop(r.top());
        rect.setBottom(r.bottom());
        bestH = devH;
      }
    }
  }
  return detectionCopyToStage(copy, data.xform()).map(QPolygonF(QRectF(rect))).boundingRect();
}

QRect PageBoxDetector::detectBorders(const QImage& image) {
  const int w1 = image.width() - 1;
  const int h1 = image.height() - 1;
  const int hw = w1 / 2;
  const int hh = h1 / 2;
  const int left = detectEdge(image, 0, w1, 1, hh, Qt::Vertical);
  const int top = detectEdge(image, 0, h1, 1, hw, Qt::Horizontal);
  const int right = detectEdge(image, w1, 0, -1, hh, Qt::Vertical);
  // The bottom scan stops at the top already found.
  const int bottom = detectEdge(image, h1, top, -1, hw, Qt::Horizontal);
  return QRect(left, top, right - left + 1, bottom - top + 1);
}

// `step` must be 1 or -1 and lead from `start` to `end`, because the scan stops on meeting `end`
// exactly. With a half length of 49, a line needs 93 black pixels out of 98. Each border line
// resets the count of misses, so a short bright streak does not end the scan.
int PageBoxDetector::detectEdge(const QImage& image, int start, int end, int step, int halfLength,
                                Qt::Orientation direction) {
  if (start == end) return start;
  const int n = 2 * halfLength;
  const int threshold = int(n * 0.95);
  int result = start;
  int misses = 0;
  for (int pos = start;; pos += step) {
    int black = 0;
    for (int i = 0; i < n; ++i) {
      black += direction == Qt::Vertical ? isBlackAt(image, pos, i) : isBlackAt(image, i, pos);
    }
    if (black >= threshold) {
      result = pos;
      misses = 0;
    } else if (++misses > 10) {
      break;
    }
    if (pos + step == end) break;
  }
  return result;
}

void PageBoxDetector::fineTuneCorners(const QImage& image, QRect& rect, const QSize& box,
                                      double tolerance) {
  int l = rect.left();
  int t = rect.top();
  int r = rect.right();
  int b = rect.bottom();
  // Neighbouring corners share a coordinate: a step of the top left one also shifts the top right
  // and bottom left. Passes go on until no corner moves, and `&=` still calls each corner where
  // `&&` would skip some.
  for (bool done = false; !done;) {
    done = fineTuneCorner(image, l, t, r, b, 1, 1, box, tolerance);
    done &= fineTuneCorner(image, r, t, l, b, -1, 1, box, tolerance);
    done &= fineTuneCorner(image, l, b, r, t, 1, -1, box, tolerance);
    done &= fineTuneCorner(image, r, b, l, t, -1, -1, box, tolerance);
  }
  rect.setCoords(l, t, r, b);
}

bool PageBoxDetector::fineTuneCorner(const QImage& image, int& x, int& y, int oppositeX,
                                     int oppositeY, int dx, int dy, const QSize& box,
                                     double tolerance) {
  // Tested before the step, on a distance one less than the width. For a width of 1000 and a
  // tolerance of 0.25, a distance of 750 still allows a step and 749 does not, which leaves a box
  // 750 wide.
  if (!box.isEmpty() && (std::abs(oppositeX - x) < int(box.width() * (1 - tolerance)) ||
                         std::abs(oppositeY - y) < int(box.height() * (1 - tolerance)))) {
    return true;
  }
  // A corner that reached the opposite one would turn the box inside out.
  if (x == oppositeX || y == oppositeY) return true;
  if (!isBlackAt(image, x, y)) return true;
  // Keeps the next call's pixel read inside the image.
  if (x + dx < 0 || x + dx >= image.width() || y + dy < 0 || y + dy >= image.height()) {
    return true;
  }
  x += dx;
  y += dy;
  return false;
}

}  // namespace select_content

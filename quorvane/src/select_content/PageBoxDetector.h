#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class DebugImages;
class FilterData;
class TaskStatus;

namespace select_content {

// Finds the sheet of paper in a page: the dark surroundings are peeled off from the four
// sides of a 150 dpi copy binarized five ways, and with an expected sheet size the
// binarization that comes closest to it wins, per extent.
class PageBoxDetector {
 public:
  // In the page's stage coordinates; null when the page is empty at 150 dpi. `boxMM` is the
  // expected sheet size, empty for none; `tolerance` the allowed shrink of fine tuning.
  static QRectF detect(const TaskStatus& status, const FilterData& data, bool fineTune,
                       const QSizeF& boxMM, double tolerance, DebugImages* debugImages);

  // The rect inside the dark border of a 1-bit image (colour index 1 black).
  static QRect detectBorders(const QImage& image);
  // The last border line scanning from `start` toward `end` (never examined), `start` itself
  // when there is none: a line is a border line when 95 % of its first 2 * halfLength pixels
  // are black, and eleven other lines in a row end the scan.
  static int detectEdge(const QImage& image, int start, int end, int step, int halfLength,
                        Qt::Orientation direction);
  // Walks the corners diagonally inward while they sit on black, keeping the box at least
  // (1 - tolerance) of the expected size and never past the opposite corner.
  static void fineTuneCorners(const QImage& image, QRect& rect, const QSize& box, double tolerance);
  // One step of a corner; true when it stays.
  static bool fineTuneCorner(const QImage& image, int& x, int& y, int oppositeX, int oppositeY,
                             int dx, int dy, const QSize& box, double tolerance);
};

}  // namespace select_content

#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <list>
#include <utility>
#include <vector>

#include "dewarping/FloatGrid.h"

class DebugImages;
class Dpi;
class TaskStatus;

namespace imageproc {
class BinaryImage;
}

namespace dewarping {

class DistortionModelBuilder;

// Finds the left and right bounds of a page's text area and its curved text lines, at about
// 200 dpi, and hands them to a model builder in the page image's coordinates.
class TextLineFinder {
 public:
  using Polyline = std::vector<QPointF>;
  using Bounds = std::pair<QLineF, QLineF>;

  // The image is dark text on light paper; nothing outside the content rectangle counts.
  static void trace(const QImage& image, const Dpi& dpi, const QRect& contentRect,
                    DistortionModelBuilder& builder, const TaskStatus& status,
                    DebugImages* dbg = nullptr);

  // The size the page is analysed at: 200 dpi unless both axes lie within 180..220 dpi.
  static QSize workingSize(const QSize& imageSize, const Dpi& dpi);

  // Removes border-touching blobs, thin lines and specks, and whatever lies outside the area.
  static void cleanForBounds(imageproc::BinaryImage& image, const QRect& contentRect);

  // False when the line turns by 6 degrees or more one way somewhere and the other way
  // elsewhere; a two-point line always passes, shorter ones never.
  static bool hasConsistentCurvature(const Polyline& polyline);

  // Left bound first; each runs from y = 0 to y = image height.
  static Bounds findVerticalBounds(const imageproc::BinaryImage& image, DebugImages* dbg);

  // One polyline per text-line band crossed by the middle line, top to bottom, each running
  // from the left bound towards the right one.
  static std::list<Polyline> traceLines(const QImage& grayImage, const Bounds& bounds,
                                        DebugImages* dbg);

  static QPointF meanDirection(const Bounds& bounds);
  static QLineF middleLine(const QLineF& leftBound, const QLineF& rightBound);

  // Sobel derivative along a unit direction; grey levels scaled by 1/2040.
  static void firstDerivativeAlong(const QImage& grayImage, const QPointF& direction,
                                   FloatGrid& result);
  // The same of a grid, in place, unscaled; work is a grid of the same size, of which the
  // first three rows are overwritten.
  static void secondDerivativeAlong(FloatGrid& grid, const QPointF& direction, FloatGrid& work);
  // Deriche's fourth-order recursive Gaussian: columns with sigmaY, then rows with sigmaX.
  static void recursiveGaussianBlur(FloatGrid& grid, float sigmaX, float sigmaY);
  // Positive values red, negative blue, over the grey image.
  static QImage drawGridImage(const FloatGrid& grid, const QImage& grayImage);
};

}  // namespace dewarping

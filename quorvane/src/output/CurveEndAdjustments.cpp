/*
 * Corrects the curves along a page's top and bottom edges in two independent ways. One works on a
 * whole model, comparing curve ends in upright coordinates and mapping the changed curve back. The
 * other works on one spline, searching a black-and-white image column by column for the start of
 * the paper.
 */
#include "output/CurveEndAdjustments.h"

#include <cmath>
#include <vector>

#include "dewarping/DistortionModel.h"
#include "math/XSpline.h"

namespace output {

using dewarping::Curve;

namespace {

// Outer ends leaning further apart than this are brought to one x.
constexpr double kMaxOuterEndTiltDegrees = 2.75;
// A white run this long beside the dark surroundings is the paper's edge.
constexpr int kPaperEdgeWhiteRun = 16;

std::vector<QPointF> mappedPoints(std::vector<QPointF> points, const QTransform& xform) {
  for (QPointF& p : points) p = xform.map(p);
  return points;
}

}  // namespace

void alignOuterCurveEnds(dewarping::DistortionModel& model, const QTransform& upright,
                         bool rightPage) {
  std::vector<QPointF> top = mappedPoints(model.topCurve().polyline(), upright);
  std::vector<QPointF> bottom = mappedPoints(model.bottomCurve().polyline(), upright);
  if (top.empty() || bottom.empty()) return;
  const QPointF t = rightPage ? top.back() : top.front();
  const QPointF b = rightPage ? bottom.back() : bottom.front();
  // For a height difference of 1000, ends 40 apart in x tilt by 2.29 degrees and stay, while ends
  // 60 apart tilt by 3.43 and are corrected.
  const float tilt = float(std::abs(std::atan((b.x() - t.x()) / (b.y() - t.y()))) * 180.0 / M_PI);
  // The negated test also returns when both ends coincide, where 0 / 0 gives not-a-number.
  if (!(tilt > kMaxOuterEndTiltDegrees)) return;
  const QTransform back = upright.inverted();
  // The end nearer the middle: further right on the left edge, further left on the right.
  const bool extendBottom = rightPage ? float(t.x()) > float(b.x()) : float(b.x()) > float(t.x());
  std::vector<QPointF>& curve = extendBottom ? bottom : top;
  // The new point keeps its own curve's y, so the extension is horizontal on the upright page.
  const QPointF added =
      extendBottom ? QPointF(double(float(t.x())), b.y()) : QPointF(double(float(b.x())), t.y());
  if (rightPage) {
    curve.push_back(added);
  } else {
    curve.insert(curve.begin(), added);
  }
  if (extendBottom) {
    model.setBottomCurve(Curve(mappedPoints(curve, back)));
  } else {
    model.setTopCurve(Curve(mappedPoints(curve, back)));
  }
}

void snapToPaperEdge(XSpline& spline, const imageproc::BinaryImage& dark, bool fromTop) {
  const int height = dark.height();
  for (int i = 0; i < spline.numControlPoints(); ++i) {
    const QPointF p = spline.controlPointPosition(i);
    const int column = int(p.x());
    if (column < 0 || column >= dark.width()) continue;
    const auto whiteRunFrom = [&](int first) {
      if (first < 0 || first + kPaperEdgeWhiteRun > height) return false;
      for (int y = first; y < first + kPaperEdgeWhiteRun; ++y) {
        if (dark.getPixel(column, y) == imageproc::BLACK) return false;
      }
      return true;
    };
    if (fromTop) {
      for (int j = 0; j < p.y() && j < height; ++j) {
        if (dark.getPixel(column, j) == imageproc::BLACK) continue;
        // A shorter white gap is passed over. With dark rows 0 to 39 and white from 40 on, a point
        // at y 60 moves to 40.
        if (whiteRunFrom(j)) {
          spline.moveControlPoint(i, QPointF(p.x(), j));
          break;
        }
      }
    } else {
      for (int j = height - 1; j > p.y() && j >= 0; --j) {
        if (dark.getPixel(column, j) == imageproc::BLACK) continue;
        // The run is read downwards but ends at j: for j = 99 it covers rows 84 to 99.
        if (whiteRunFrom(j - kPaperEdgeWhiteRun + 1)) {
          spline.moveControlPoint(i, QPointF(p.x(), j));
          break;
        }
      }
    }
  }
}

}  // namespace output

#pragma once

#include <QPointF>
#include <vector>

#include "math/LineProjector.h"
#include "math/XSpline.h"
#include "math/spfit/LocalFrame.h"
#include "math/spfit/ModelShape.h"

namespace spfit {

// A traced polyline as a fitting target, with the tangents and curvatures of the curve that
// interpolates its vertices.
class PolylineModelShape : public ModelShape {
 public:
  // Throws std::invalid_argument for fewer than 2 vertices.
  explicit PolylineModelShape(const std::vector<QPointF>& polyline);

  DistanceQuadratic distanceTermAt(const QPointF& p,
                                   FittableSpline::SampleFlags sampleFlags) const override;
  // The curve's ends are pulled to the nearest point itself, inner samples by the
  // curvature-weighted distance.
  DistanceQuadratic distanceTermFor(const QPointF& p, FittableSpline::SampleFlags sampleFlags,
                                    int featureFlags, const LocalFrame& frame,
                                    double curvature) const override;

 private:
  // A segment's bounding box, widened by a margin.
  struct SegmentSpan {
    double left;
    double right;
    double top;
    double bottom;
    int segment;
  };

  // A vertex by its x for the search, NaN last.
  struct SortedVertex {
    double key;
    QPointF point;
    int index;
  };

  // Asked for at every sample of every fitting step: made once. A segment's frame takes the
  // foot as its origin when asked for.
  std::vector<LineProjector> m_segments;
  std::vector<LocalFrame> m_vertexFrames;
  std::vector<LocalFrame> m_segmentFrames;
  std::vector<double> m_curvatures;
  // The vertices in increasing x, and the segments' boxes by their left side.
  std::vector<SortedVertex> m_verticesByX;
  std::vector<SegmentSpan> m_spans;
  double m_widestSpan = 0.0;
};

}  // namespace spfit

#pragma once

#include <QTransform>

#include "imaging/BinaryImage.h"

class XSpline;

namespace dewarping {
class DistortionModel;
}

namespace output {

// When the outer ends of the top and bottom curves (left ends, right ends for a right page)
// lean more than 2.75 degrees apart, the curve whose end lies nearer the page's middle is
// extended to the other's x. `upright` turns the curves' coordinates so the page stands
// upright. At most one curve changes.
void alignOuterCurveEnds(dewarping::DistortionModel& model, const QTransform& upright,
                         bool rightPage);

// Moves each control point of the spline to the first run of 16 white pixels of its column
// met from the image's top (from its bottom unless `fromTop`) before reaching the point.
// Columns outside the image, and runs that would leave it, leave the point where it is.
void snapToPaperEdge(XSpline& spline, const imageproc::BinaryImage& dark, bool fromTop);

}  // namespace output

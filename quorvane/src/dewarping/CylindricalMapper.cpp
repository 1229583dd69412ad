/*
 * Maps points between the warped image and the flattened page by way of a flat unit square whose
 * corners are the curve ends. Construction walks both curves twice, once for the plane line and
 * once for the arc-length table. Each mapping then finds a flat x, crosses its generatrix with
 * both curves and fits a one-dimensional projective map through three pins. The depth setting
 * affects only the table, and the plane line only the pins.
 */
#include "dewarping/CylindricalMapper.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "dewarping/CurvePairWalker.h"
#include "math/LineProjector.h"

namespace dewarping {

// m_hInv is computed from m_h, so m_h must stay declared before it.
CylindricalMapper::CylindricalMapper(const std::vector<QPointF>& topPolyline,
                                     const std::vector<QPointF>& bottomPolyline,
                                     double depthPerception)
    : m_h(Homography::fromUnitSquare(topPolyline.front(), topPolyline.back(),
                                     bottomPolyline.front(), bottomPolyline.back())),
      m_hInv(m_h.inverted()),
      m_depthPerception(depthPerception),
      m_topCrossings(topPolyline),
      m_bottomCrossings(bottomPolyline) {
  m_planeLineY = estimatePlaneLineY(topPolyline, bottomPolyline);
  buildArcLengthTable(topPolyline, bottomPolyline);
}

double CylindricalMapper::estimatePlaneLineY(const std::vector<QPointF>& top,
                                             const std::vector<QPointF>& bottom) const {
  CurvePairWalker walker(m_h, m_hInv, top, bottom);
  QPointF t;
  QPointF b;
  double x = 0.0;
  double sumW = 0.0;
  double sumWY = 0.0;
  while (walker.next(t, b, x)) {
    const LineProjector projector(QLineF(t, b));
    // On the line from t (0) to b (1), m and o are where the top and bottom chords cross it; on a
    // flat page they would be 0 and 1.
    const double m = projector.projectionScalar(m_h(QPointF(x, 0)));
    const double o = projector.projectionScalar(m_h(QPointF(x, 1)));
    // Where the chords' offset from the curves, interpolated along the line, vanishes.
    const double denominator = 1 - o + m;
    const double w = std::fabs(denominator);
    if (w < 0.01) {
      continue;
    }
    // The offset runs from m at the top to o - 1 at the bottom. With m = 0.1 and o = 0.8 the
    // denominator is 0.3 and the offset vanishes a third of the way down. Pairs with a denominator
    // near zero were skipped above, as the quotient would be unstable.
    const QPointF z = QLineF(t, b).pointAt(m / denominator);
    sumW += w;
    sumWY += w * m_hInv(z).y();
  }
  // If every pair was skipped, the middle of the page is used.
  return sumW != 0.0 ? sumWY / sumW : 0.5;
}

void CylindricalMapper::buildArcLengthTable(const std::vector<QPointF>& top,
                                            const std::vector<QPointF>& bottom) {
  CurvePairWalker walker(m_h, m_hInv, top, bottom);
  QPointF t;
  QPointF b;
  double x = 0.0;
  // The lowest start value lets the first sample in; after it, only strictly greater x values are
  // added.
  double lastX = -DBL_MAX;
  while (walker.next(t, b, x)) {
    // A polyline turning back leaves the profile alone.
    if (!(x > lastX)) {
      continue;
    }
    const LineProjector projector(QLineF(t, b));
    const double e = projector.projectionScalar(m_h(QPointF(x, 0)));
    const double f = projector.projectionScalar(m_h(QPointF(x, 1)));
    // Depth grows as the chords' span shrinks against the curves' span: e = 0.1 and f = 0.9 give
    // 0.2, which a depth perception of 2 makes 0.4 and one of 3 would make 0.6, cut to 0.5.
    const double z = std::max(std::min((1 - (f - e)) * m_depthPerception, 0.5), -0.5);
    m_arcLengthTable.addSample(x, z);
    lastX = x;
  }
  // The total must be read before normalizing, which rescales the table to length 1.
  m_totalArcLength = m_arcLengthTable.totalArcLength();
  m_arcLengthTable.normalizeTo(1.0);
}

CylindricalMapper::Crossings CylindricalMapper::crossingsAt(double flatX, Hints& hints) const {
  // Parameters 0 and 1 are the chords, not the curves, so a curve bulging beyond its chord crosses
  // below 0 or above 1.
  const QLineF line(m_h(QPointF(flatX, 0)), m_h(QPointF(flatX, 1)));
  const LineProjector projector(line);
  return {line, projector.projectionScalar(m_topCrossings.crossing(line, hints.top)),
          projector.projectionScalar(m_bottomCrossings.crossing(line, hints.bottom)),
          projector.projectionScalar(m_h(QPointF(flatX, m_planeLineY)))};
}

void CylindricalMapper::pinsOf(const Crossings& c, double ys[3], double params[3]) const {
  ys[0] = 0.0;
  params[0] = c.top;
  ys[1] = 1.0;
  params[1] = c.bottom;
  // A plane line too close to a curve pins nothing useful: linear in the middle instead.
  if (std::fabs(m_planeLineY) < 0.05 || std::fabs(m_planeLineY - 1) < 0.05) {
    ys[2] = 0.5;
    params[2] = (c.top + c.bottom) / 2;
  } else {
    ys[2] = m_planeLineY;
    params[2] = c.plane;
  }
}

GeneratrixLine CylindricalMapper::mapGeneratrix(double x, Hints& hints) const {
  // The incoming x is a normalised arc length and has to become a flat x before the homography can
  // use it.
  const double flatX = m_arcLengthTable.arcToX(x, hints.arc);
  const Crossings c = crossingsAt(flatX, hints);
  double ys[3];
  double params[3];
  pinsOf(c, ys, params);
  return {c.line, ProjectiveMap1D::fromThreePairs(ys, params)};
}

QPointF CylindricalMapper::dewarpedToWarped(const QPointF& dewarpedPoint) const {
  Hints hints;
  const GeneratrixLine g = mapGeneratrix(dewarpedPoint.x(), hints);
  return g.line.pointAt(g.yToLineParam(dewarpedPoint.y()));
}

QPointF CylindricalMapper::warpedToDewarped(const QPointF& warpedPoint) const {
  Hints hints;
  // All points of a generatrix share one flat x, so the homography alone settles it; its y is
  // ignored because it measures from the chords.
  const double flatX = m_hInv(warpedPoint).x();
  const double x = m_arcLengthTable.xToArc(flatX, hints.arc);
  const Crossings c = crossingsAt(flatX, hints);
  double ys[3];
  double params[3];
  pinsOf(c, ys, params);
  // Swapping the pins' roles gives the inverse of the map that mapGeneratrix() builds for the same
  // flat x.
  const ProjectiveMap1D paramToY = ProjectiveMap1D::fromThreePairs(params, ys);
  return QPointF(x, paramToY(LineProjector(c.line).projectionScalar(warpedPoint)));
}

}  // namespace dewarping

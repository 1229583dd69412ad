#pragma once

#include <QLineF>
#include <QPointF>
#include <vector>

#include "dewarping/Homography.h"
#include "dewarping/ProjectiveMap1D.h"
#include "math/ArcLengthTable.h"
#include "math/PolylineCrossingFinder.h"
#include "math/SearchHint.h"

namespace dewarping {

// A straight image line from the top to the bottom of the page, and where dewarped y falls
// along it (line parameter 0 at its first point, 1 at its second).
struct GeneratrixLine {
  QLineF line;
  ProjectiveMap1D yToLineParam;
};

// The page as a surface of straight generatrices between the top and the bottom curve:
// dewarped x is the normalised arc length of a depth profile across the page, dewarped y runs
// from 0 on the top curve to 1 on the bottom one. Immutable once built; every mapping is const
// and keeps its search state in caller-owned hints.
class CylindricalMapper {
 public:
  // For the top crossings, the bottom crossings and the arc-length table; a caller walking x
  // monotonically keeps them between calls.
  struct Hints {
    SearchHint top;
    SearchHint bottom;
    SearchHint arc;
  };

  // The polylines of a valid model; a degenerate corner quadrilateral makes a solve throw.
  CylindricalMapper(const std::vector<QPointF>& topPolyline,
                    const std::vector<QPointF>& bottomPolyline, double depthPerception);

  GeneratrixLine mapGeneratrix(double x, Hints& hints) const;
  QPointF warpedToDewarped(const QPointF& warpedPoint) const;
  QPointF dewarpedToWarped(const QPointF& dewarpedPoint) const;
  double totalArcLength() const { return m_totalArcLength; }
  double planeLineY() const { return m_planeLineY; }

 private:
  struct Crossings {
    QLineF line;
    double top;
    double bottom;
    double plane;
  };

  Crossings crossingsAt(double flatX, Hints& hints) const;
  // The three (dewarped y, line parameter) pins of a generatrix.
  void pinsOf(const Crossings& c, double ys[3], double params[3]) const;
  double estimatePlaneLineY(const std::vector<QPointF>& top,
                            const std::vector<QPointF>& bottom) const;
  void buildArcLengthTable(const std::vector<QPointF>& top, const std::vector<QPointF>& bottom);

  Homography m_h;
  Homography m_hInv;
  double m_depthPerception;
  double m_planeLineY = 0.5;
  double m_totalArcLength = 0.0;
  ArcLengthTable m_arcLengthTable;
  PolylineCrossingFinder m_topCrossings;
  PolylineCrossingFinder m_bottomCrossings;
};

}  // namespace dewarping

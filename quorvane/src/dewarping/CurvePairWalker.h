#pragma once

#include <QPointF>
#include <vector>

#include "dewarping/Homography.h"

namespace dewarping {

// Walks the top and bottom polylines together in order of flat x, pairing each vertex with
// the point of the other curve on the same generatrix.
class CurvePairWalker {
 public:
  CurvePairWalker(const Homography& h, const Homography& hInv, const std::vector<QPointF>& top,
                  const std::vector<QPointF>& bottom);

  bool next(QPointF& topPoint, QPointF& bottomPoint, double& x);

 private:
  struct Track {
    const std::vector<QPointF>* polyline;
    size_t upcoming = 0;
    QPointF previousVertex;
    double upcomingX = 0.0;

    bool hasVertexLeft() const { return upcoming < polyline->size(); }
    QPointF upcomingVertex() const { return (*polyline)[std::min(upcoming, polyline->size() - 1)]; }
  };

  void advance(Track& track) const;
  // Yields the lead track's upcoming vertex and the other track's point on its generatrix.
  void step(Track& lead, Track& other, QPointF& leadPoint, QPointF& otherPoint, double& x);

  const Homography& m_h;
  const Homography& m_hInv;
  Track m_top;
  Track m_bottom;
};

}  // namespace dewarping

/*
 * Merges the vertices of two polylines into one sequence of point pairs. next() picks the track
 * whose upcoming vertex lies further left in flat coordinates, and step() carries that vertex over
 * to the other curve. The homographies and polylines are referenced, not copied, so they must
 * outlive the walker, and neither polyline may be empty.
 */
#include "dewarping/CurvePairWalker.h"

#include <QLineF>
#include <algorithm>

namespace dewarping {

CurvePairWalker::CurvePairWalker(const Homography& h, const Homography& hInv,
                                 const std::vector<QPointF>& top,
                                 const std::vector<QPointF>& bottom)
    : m_h(h), m_hInv(hInv) {
  m_top.polyline = &top;
  m_bottom.polyline = &bottom;
  m_top.previousVertex = top.front();
  m_bottom.previousVertex = bottom.front();
}

void CurvePairWalker::advance(Track& track) const {
  if (track.upcoming + 1 < track.polyline->size()) {
    track.previousVertex = (*track.polyline)[track.upcoming];
    ++track.upcoming;
    track.upcomingX = m_hInv((*track.polyline)[track.upcoming]).x();
  } else {
    // Past the last vertex the two vertices keep describing the last segment.
    track.upcoming = track.polyline->size();
  }
}

void CurvePairWalker::step(Track& lead, Track& other, QPointF& leadPoint, QPointF& otherPoint,
                           double& x) {
  const QPointF vertex = lead.upcomingVertex();
  const QPointF flat = m_hInv(vertex);
  x = flat.x();
  // A generatrix has constant flat x, so a second point one flat unit further down gives its
  // direction in the image.
  const QLineF generatrix(vertex, m_h(QPointF(flat.x(), flat.y() + 1)));
  const QPointF otherUpcoming = other.upcomingVertex();
  const QLineF otherSegment(other.previousVertex, otherUpcoming);
  QPointF crossing;
  // On the first step both vertices of the other track coincide and span no line, so its first
  // vertex is taken and the fronts are paired.
  if (other.previousVertex == otherUpcoming ||
      generatrix.intersects(otherSegment, &crossing) == QLineF::NoIntersection) {
    crossing = otherUpcoming;
  }
  leadPoint = vertex;
  otherPoint = crossing;
  advance(lead);
  if (other.hasVertexLeft()) {
    const QPointF d = otherUpcoming - crossing;
    // A vertex less than one unit from the crossing counts as already paired; otherwise the next
    // step would yield nearly the same pair again.
    if (QPointF::dotProduct(d, d) < 1.0) {
      advance(other);
    }
  }
}

bool CurvePairWalker::next(QPointF& topPoint, QPointF& bottomPoint, double& x) {
  if (m_bottom.upcomingX > m_top.upcomingX && m_top.hasVertexLeft()) {
    step(m_top, m_bottom, topPoint, bottomPoint, x);
    return true;
  }
  if (!m_bottom.hasVertexLeft()) {
    return false;
  }
  // The output arguments are swapped along with the tracks, so topPoint stays on the top curve.
  step(m_bottom, m_top, bottomPoint, topPoint, x);
  return true;
}

}  // namespace dewarping

/*
 * Builds and walks a ring of vertices held together by a sentinel that is not itself a point of
 * the outline. Stepping with Never ends after the last vertex, while IfClosed goes on to the first
 * one when the spline is closed; the loops here use the two together to include the closing edge
 * exactly once.
 */
#include "zones/EditableSpline.h"

#include "zones/ZoneSpline.h"

EditableSpline::Edge EditableSpline::EdgeIterator::next() {
  Edge edge{m_current, m_current->next(SplineVertex::IfClosed)};
  // Null after the last vertex, which makes hasNext() end the walk once the closing edge has been
  // returned.
  m_current = m_current->next(SplineVertex::Never);
  return edge;
}

EditableSpline::EditableSpline() : m_sentinel(std::make_shared<SentinelSplineVertex>()) {
  m_sentinel->linkToSelf();
}

EditableSpline::EditableSpline(const ZoneSpline& spline) : EditableSpline() {
  for (const QPointF& point : spline.toPolygon()) appendVertex(point);
  const SplineVertex::Ptr first = firstVertex();
  const SplineVertex::Ptr last = lastVertex();
  // Points A, B, C, A become the vertices A, B and C, and closing the spline supplies the edge
  // back to A.
  if (first && first->point() == last->point()) last->remove();
  setClosed(true);
}

EditableSpline::~EditableSpline() { m_sentinel->detachFromRing(); }

void EditableSpline::appendVertex(const QPointF& point) { m_sentinel->insertBefore(point); }

bool EditableSpline::hasAtLeastEdges(int n) const {
  EdgeIterator it(*this);
  int edges = 0;
  while (edges < n && it.hasNext()) {
    it.next();
    ++edges;
  }
  return edges >= n;
}

QPolygonF EditableSpline::toPolygon() const {
  QPolygonF polygon;
  const SplineVertex::Ptr first = firstVertex();
  if (!first) return polygon;
  SplineVertex::Ptr vertex = first;
  SplineVertex::Ptr last;
  for (; vertex; vertex = vertex->next(SplineVertex::Never)) {
    polygon.push_back(vertex->point());
    last = vertex;
  }
  if (last->next(SplineVertex::IfClosed)) polygon.push_back(first->point());
  return polygon;
}

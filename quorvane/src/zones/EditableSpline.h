#pragma once

#include <QPolygonF>
#include <memory>

#include "zones/SplineVertex.h"

class ZoneSpline;

// A zone outline as a ring of vertices that the zone interactions move, split, merge and delete
// one by one. Handled through its shared pointer, whose identity the editable zones key on.
class EditableSpline {
 public:
  using Ptr = std::shared_ptr<EditableSpline>;

  struct Edge {
    SplineVertex::Ptr from;
    SplineVertex::Ptr to;
  };

  // The edges of one spline; a closed ring of n vertices has n, an open one n - 1.
  class EdgeIterator {
   public:
    explicit EdgeIterator(const EditableSpline& spline) : m_current(spline.firstVertex()) {}
    bool hasNext() const { return m_current && m_current->next(SplineVertex::IfClosed); }
    Edge next();

   private:
    SplineVertex::Ptr m_current;
  };

  // Empty and open.
  EditableSpline();
  // The polygon's points, closed, without a repeated closing point.
  explicit EditableSpline(const ZoneSpline& spline);
  EditableSpline(const EditableSpline&) = delete;
  EditableSpline& operator=(const EditableSpline&) = delete;
  virtual ~EditableSpline();

  void appendVertex(const QPointF& point);
  SplineVertex::Ptr firstVertex() const { return m_sentinel->firstVertex(); }
  SplineVertex::Ptr lastVertex() const { return m_sentinel->lastVertex(); }
  bool hasAtLeastEdges(int n) const;
  // From the first vertex to the last, then the first again when closed.
  QPolygonF toPolygon() const;
  bool isClosed() const { return m_sentinel->isClosed(); }
  void setClosed(bool closed) { m_sentinel->setClosed(closed); }

 private:
  std::shared_ptr<SentinelSplineVertex> m_sentinel;
};

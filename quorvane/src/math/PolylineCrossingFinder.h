#pragma once

#include <QLineF>
#include <QPointF>
#include <vector>

#include "math/SearchHint.h"

// Where infinite lines cross a polyline; the hint carries the last crossing segment, since
// callers sweep lines across the polyline in order.
class PolylineCrossingFinder {
 public:
  explicit PolylineCrossingFinder(std::vector<QPointF> polyline);

  // A line that misses the polyline gives the foot, on the line, of the polyline's nearer end.
  QPointF crossing(const QLineF& line, SearchHint& hint) const;

 private:
  std::vector<QPointF> m_polyline;
  int m_numSegments;
};

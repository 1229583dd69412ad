#pragma once

#include <QLineF>
#include <QPoint>

// Visits the integer grid points along a line, one per column of a mostly horizontal line or
// per row of a mostly vertical one. The caller stops after totalPoints().
class GridLineTraverser {
 public:
  explicit GridLineTraverser(const QLineF& line);

  bool hasNext() const { return m_nextPointIdx < m_totalPoints; }
  QPoint next();
  int totalPoints() const { return m_totalPoints; }

 private:
  QLineF m_line;
  double m_dt;
  int m_totalPoints;
  int m_nextPointIdx = 0;
};

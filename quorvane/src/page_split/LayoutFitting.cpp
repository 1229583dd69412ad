/*
 * Moves cutter lines from one outline rectangle to another in three layers: a single line, a
 * sorted set of lines, and a whole layout. The layout step picks the line function by type,
 * rebuilds the layout on the new rectangle and then lets it discard cuts that ended up on an edge.
 */
#include "page_split/LayoutFitting.h"

#include <algorithm>

namespace page_split {

QLineF fitLineToRect(const QLineF& line, const QRectF& rect) {
  if (!rect.isValid() || line.isNull()) {
    return line;
  }
  QPointF top;
  QPointF bottom;
  // The lines count as unbounded here, so a short cutter still reaches both edges and only one
  // parallel to them is refused.
  if (line.intersects(QLineF(rect.topLeft(), rect.topRight()), &top) == QLineF::NoIntersection ||
      line.intersects(QLineF(rect.bottomLeft(), rect.bottomRight()), &bottom) ==
          QLineF::NoIntersection) {
    return line;
  }
  return QLineF(std::clamp(top.x(), rect.left(), rect.right()), rect.top(),
                std::clamp(bottom.x(), rect.left(), rect.right()), rect.bottom());
}

QVector<QLineF> fitLinesToRect(const QVector<QLineF>& lines, const QRectF& rect) {
  QVector<QLineF> fitted;
  for (const QLineF& line : lines) fitted.push_back(fitLineToRect(line, rect));
  std::stable_sort(fitted.begin(), fitted.end(),
                   [](const QLineF& a, const QLineF& b) { return a.x1() < b.x1(); });
  for (int i = 1; i < fitted.size(); ++i) {
    QPointF crossing;
    if (fitted[i - 1].intersects(fitted[i], &crossing) == QLineF::NoIntersection ||
        crossing.y() <= rect.top() || crossing.y() >= rect.bottom()) {
      continue;
    }
    // With a rectangle from y 0 to 100, a crossing at 30 gives 50 < 70 and joins the tops at y 0,
    // while one at 70 gives 50 < 30, which fails, and joins the bottoms at 100.
    if ((rect.bottom() - rect.top()) / 2 < rect.bottom() - crossing.y()) {
      fitted[i - 1].setP1(QPointF(crossing.x(), rect.top()));
      fitted[i].setP1(QPointF(crossing.x(), rect.top()));
    } else {
      fitted[i - 1].setP2(QPointF(crossing.x(), rect.bottom()));
      fitted[i].setP2(QPointF(crossing.x(), rect.bottom()));
    }
  }
  return fitted;
}

PageLayout fitLayoutToRect(const PageLayout& layout, const QRectF& rect) {
  if (layout.outline().boundingRect() == rect) {
    return layout;
  }
  PageLayout fitted;
  switch (layout.type()) {
    case PageLayout::SINGLE_CUT: {
      const QVector<QLineF> lines =
          fitLinesToRect({layout.cutterLine(0), layout.cutterLine(1)}, rect);
      fitted = PageLayout(rect, lines[0], lines[1]);
      break;
    }
    case PageLayout::TWO_PAGES:
      fitted = PageLayout(rect, fitLineToRect(layout.cutterLine(0), rect));
      break;
    default:
      return PageLayout(rect);
  }
  fitted.dropDegenerateCuts();
  return fitted;
}

}  // namespace page_split

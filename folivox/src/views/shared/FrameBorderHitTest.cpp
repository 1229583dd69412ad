/*
 * Turns a pointer position into four near-a-side flags and these into Qt edges, testing corners
 * before single sides.
 */
#include "views/shared/FrameBorderHitTest.h"

#include <QtGlobal>

int frameBorderWidth(qreal devicePixelRatio) { return qRound(devicePixelRatio * 5.0); }

Qt::Edges borderEdges(bool top, bool bottom, bool left, bool right) {
  if (top && left) return Qt::TopEdge | Qt::LeftEdge;
  if (top && right) return Qt::TopEdge | Qt::RightEdge;
  if (bottom && left) return Qt::BottomEdge | Qt::LeftEdge;
  if (bottom && right) return Qt::BottomEdge | Qt::RightEdge;
  if (top) return Qt::TopEdge;
  if (bottom) return Qt::BottomEdge;
  if (left) return Qt::LeftEdge;
  if (right) return Qt::RightEdge;
  return {};
}

Qt::Edges frameBorderAt(const QPoint& pointer, const QSize& window, int border) {
  // With a width of 100 and a border of 5, x from 0 to 4 is left and from 95 to 99 is right.
  return borderEdges(pointer.y() < border, pointer.y() >= window.height() - border,
                     pointer.x() < border, pointer.x() >= window.width() - border);
}

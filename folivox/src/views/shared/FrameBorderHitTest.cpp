#include "views/shared/FrameBorderHitTest.h"

#include <QtGlobal>

int frameBorderWidth(qreal devicePixelRatio) { return qRound(devicePixelRatio * 5.0); }

Qt::Edges frameBorderAt(const QPoint& pointer, const QSize& window, int border) {
  const int x = pointer.x();
  const int y = pointer.y();
  const bool top = y < border;
  const bool bottom = y >= window.height() - border;
  const bool left = x < border;
  const bool right = x >= window.width() - border;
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

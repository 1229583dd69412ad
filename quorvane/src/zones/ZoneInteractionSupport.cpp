#include "zones/ZoneInteractionSupport.h"

#include <QCursor>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include "interaction/ImageViewBase.h"
#include "interaction/InteractionHandler.h"

QPointF zoneCursorWidgetPos(ImageViewBase& view) {
  return QPointF(view.viewport()->mapFromGlobal(QCursor::pos())) + QPointF(0.5, 0.5);
}

void replaceZoneInteraction(InteractionHandler& current, InteractionHandler* next) {
  if (next) current.makePeerPreceder(*next);
  delete &current;
}

void drawZoneGradientLine(QPainter& painter, QPen pen, QLinearGradient gradient,
                          const QPointF& from, const QPointF& to) {
  gradient.setStart(from);
  gradient.setFinalStop(to);
  pen.setBrush(gradient);
  painter.setPen(pen);
  painter.drawLine(from, to);
}

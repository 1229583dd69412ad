/*
 * Shifts all vertices of one zone with the mouse, commits the set when the left button is released
 * and then returns to the default interaction. The constructor records where the mouse and the
 * first vertex were on screen, and each move is worked out from those two points.
 */
#include "zones/ZoneDragInteraction.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "interaction/ImageViewBase.h"
#include "interaction/InteractionState.h"
#include "zones/EditableZoneSet.h"
#include "zones/ZoneInteractionContext.h"
#include "zones/ZoneInteractionSupport.h"

// The spline must already have a first vertex. No event is passed in, so the mouse position comes
// from the cursor, with the same half pixel added as in onMouseMove() so that the two can be
// compared.
ZoneDragInteraction::ZoneDragInteraction(ZoneInteractionContext& context,
                                         InteractionState& interaction,
                                         const EditableSpline::Ptr& spline)
    : m_context(context),
      m_spline(spline),
      m_initialMousePos(zoneCursorWidgetPos(context.imageView())),
      m_initialFirstVertexWidgetPos(
          context.imageView().imageToWidget().map(spline->firstVertex()->point())) {
  m_interaction.setInteractionCursor(Qt::DragMoveCursor);
  m_interaction.setInteractionStatusTip(QCoreApplication::translate(
      "ZoneDragInteraction", "Release left mouse button to finish dragging."));
  interaction.capture(m_interaction);
}

// The shift is what is still missing: with the mouse 15 pixels right of its start and the first
// vertex already moved by 10, it is 5.
void ZoneDragInteraction::onMouseMove(QMouseEvent* event, InteractionState&) {
  ImageViewBase& view = m_context.imageView();
  const QTransform toWidget = view.imageToWidget();
  const QTransform fromWidget = view.widgetToImage();
  const QPointF mouse = QPointF(event->pos()) + QPointF(0.5, 0.5);
  const SplineVertex::Ptr first = m_spline->firstVertex();
  // Against the start, so that rounding does not add up over the drag.
  const QPointF shift =
      (mouse - m_initialMousePos) - (toWidget.map(first->point()) - m_initialFirstVertexWidgetPos);
  // The walk begins and ends on the first vertex, so the end test has to follow the step.
  SplineVertex::Ptr vertex = first;
  do {
    vertex->setPoint(fromWidget.map(toWidget.map(vertex->point()) + shift));
    vertex = vertex->next(SplineVertex::Always);
  } while (vertex && vertex != first);
  view.viewport()->update();
}

void ZoneDragInteraction::onMouseRelease(QMouseEvent* event, InteractionState&) {
  if (event->button() != Qt::LeftButton) return;
  m_context.zones().commit();
  replaceZoneInteraction(*this, m_context.createDefaultInteraction());
}

void ZoneDragInteraction::onPaint(QPainter& painter, const InteractionState&) {
  painter.setWorldMatrixEnabled(false);
  painter.setRenderHint(QPainter::Antialiasing);
  m_visualizer.drawSplines(painter, m_context.imageView().imageToWidget(), m_context.zones());
}

#include "zones/ZoneCreationInteraction.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include "interaction/ImageViewBase.h"
#include "interaction/InteractionState.h"
#include "zones/EditableZoneSet.h"
#include "zones/ZoneInteractionContext.h"
#include "zones/ZoneInteractionSupport.h"

namespace {

QString zoneCreationTr(const char* text) {
  return QCoreApplication::translate("ZoneCreationInteraction", text);
}

QPointF zoneCreationPixelCentre(const QPoint& pos) { return QPointF(pos) + QPointF(0.5, 0.5); }

}  // namespace

ZoneCreationInteraction::ZoneCreationInteraction(ZoneInteractionContext& context,
                                                 InteractionState& interaction)
    : m_context(context),
      m_dragHandler(
          context.imageView(),
          [this](const InteractionState& state) { return isDragHandlerPermitted(state); }),
      m_dragWatcher(m_dragHandler),
      m_zoomHandler(context.imageView(), [](const InteractionState&) { return true; }),
      m_spline(std::make_shared<EditableSpline>()),
      m_startMode(context.zoneCreationMode()),
      m_leftButtonHeld(m_startMode == Lasso),
      m_cancelShortcut(new QShortcut(QKeySequence(Qt::Key_Escape), &context.imageView())) {
  ImageViewBase& view = m_context.imageView();
  const QPointF start = view.widgetToImage().map(zoneCursorWidgetPos(view));
  m_nextVertexImagePos = start;
  m_nextRectangleCornerAImagePos = start;
  m_nextRectangleCornerBImagePos = start;

  makeLastFollower(m_dragHandler);
  m_dragHandler.makeFirstFollower(m_dragWatcher);
  makeLastFollower(m_zoomHandler);

  interaction.capture(m_interaction);
  m_spline->appendVertex(m_nextVertexImagePos);
  updateStatusTip();

  m_cancelShortcut->setContext(Qt::WindowShortcut);
  m_cancelShortcut->setAutoRepeat(false);
  QObject::connect(m_cancelShortcut, &QShortcut::activated, m_cancelShortcut,
                   [this] { endCreation(); });
}

ZoneCreationInteraction::~ZoneCreationInteraction() { delete m_cancelShortcut; }

ZoneCreationMode ZoneCreationInteraction::effectiveMode() const {
  if (m_startMode == Rectangular) return Rectangular;
  return m_context.zoneCreationMode() == Lasso ? Lasso : Polygonal;
}

bool ZoneCreationInteraction::drawingLassoStroke() const {
  return m_leftButtonHeld && m_modifiersAtPress == Qt::NoModifier;
}

bool ZoneCreationInteraction::isDragHandlerPermitted(const InteractionState&) const {
  return !(m_startMode != Rectangular && m_context.zoneCreationMode() == Lasso &&
           drawingLassoStroke());
}

bool ZoneCreationInteraction::nextVertexOnFirst() const {
  return m_nextVertexImagePos == m_spline->firstVertex()->point();
}

void ZoneCreationInteraction::updateStatusTip() {
  QString tip;
  if (m_startMode != Rectangular) {
    if (!m_spline->hasAtLeastEdges(2)) {
      tip = zoneCreationTr("Use Z and X keys to switch zone creation mode.  ESC to cancel.");
    } else if (nextVertexOnFirst()) {
      tip = zoneCreationTr("Click to finish this zone.  ESC to cancel.");
    } else {
      tip = zoneCreationTr("Connect first and last points to finish this zone.  ESC to cancel.");
    }
  }
  m_interaction.setInteractionStatusTip(tip);
}

void ZoneCreationInteraction::endCreation() {
  ImageViewBase& view = m_context.imageView();
  InteractionHandler* next = m_context.createDefaultInteraction();
  view.viewport()->update();
  replaceZoneInteraction(*this, next);
}

void ZoneCreationInteraction::finishZone() {
  m_spline->setClosed(true);
  m_context.zones().addZone(m_spline);
  m_context.zones().commit();
  endCreation();
}

void ZoneCreationInteraction::finishRectangle() {
  auto rectangle = std::make_shared<EditableSpline>();
  rectangle->appendVertex(m_spline->firstVertex()->point());
  rectangle->appendVertex(m_nextRectangleCornerAImagePos);
  rectangle->appendVertex(m_nextVertexImagePos);
  rectangle->appendVertex(m_nextRectangleCornerBImagePos);
  rectangle->setClosed(true);
  m_spline = rectangle;
  m_context.zones().addZone(m_spline);
  m_context.zones().commit();
}

void ZoneCreationInteraction::onMousePress(QMouseEvent* event, InteractionState&) {
  if (event->button() != Qt::LeftButton) return;
  m_leftButtonHeld = true;
  m_modifiersAtPress = event->modifiers();
  event->accept();
}

void ZoneCreationInteraction::onMouseMove(QMouseEvent* event, InteractionState& interaction) {
  ImageViewBase& view = m_context.imageView();
  const QTransform toWidget = view.imageToWidget();
  const QPointF mouse = zoneCreationPixelCentre(event->pos());
  const QPointF first = toWidget.map(m_spline->firstVertex()->point());
  const QPointF last = toWidget.map(m_spline->lastVertex()->point());
  const Proximity threshold = interaction.proximityThreshold();
  const ZoneCreationMode mode = effectiveMode();

  m_nextVertexImagePos = view.widgetToImage().map(mouse);
  if (Proximity(last, mouse) > threshold) {
    if ((m_spline->hasAtLeastEdges(2) || mode == Rectangular) &&
        Proximity(first, mouse) <= threshold) {
      m_nextVertexImagePos = m_spline->firstVertex()->point();
      updateStatusTip();
    }
  } else {
    m_nextVertexImagePos = m_spline->lastVertex()->point();
  }

  if (mode == Rectangular && !nextVertexOnFirst()) {
    const double dx = mouse.x() - first.x();
    const double dy = mouse.y() - first.y();
    const QPointF p(first.x(), mouse.y());
    const QPointF q(mouse.x(), first.y());
    // Screen-aligned, and the same turning direction whichever way it was dragged.
    const bool sameSigns = (dx > 0 && dy > 0) || (dx < 0 && dy < 0);
    m_nextRectangleCornerAImagePos = view.widgetToImage().map(sameSigns ? p : q);
    m_nextRectangleCornerBImagePos = view.widgetToImage().map(sameSigns ? q : p);
  }

  if (mode == Lasso && drawingLassoStroke()) {
    if (Proximity(last, mouse) > threshold && Proximity(first, mouse) > threshold) {
      m_spline->appendVertex(m_nextVertexImagePos);
    } else if (m_spline->hasAtLeastEdges(2) && nextVertexOnFirst()) {
      finishZone();
      return;
    }
  }
  view.viewport()->update();
}

void ZoneCreationInteraction::onMouseRelease(QMouseEvent* event, InteractionState& interaction) {
  if (event->button() != Qt::LeftButton) return;
  m_leftButtonHeld = false;
  if (m_dragWatcher.significantDrag()) return;
  event->accept();

  ImageViewBase& view = m_context.imageView();
  const QPointF click = zoneCreationPixelCentre(event->pos());
  const QPointF clickImage = view.widgetToImage().map(click);
  if (effectiveMode() == Rectangular) {
    if (!nextVertexOnFirst()) finishRectangle();
    endCreation();
    return;
  }
  const SplineVertex::Ptr last = m_spline->lastVertex();
  if (m_spline->hasAtLeastEdges(2) && nextVertexOnFirst()) {
    finishZone();
  } else if (m_nextVertexImagePos != last->point()) {
    const QPointF lastWidget = view.imageToWidget().map(last->point());
    if (Proximity(click, lastWidget) > interaction.proximityThreshold()) {
      m_spline->appendVertex(clickImage);
      updateStatusTip();
    }
  } else {
    last->remove();
    if (!m_spline->firstVertex()) endCreation();
  }
}

void ZoneCreationInteraction::onPaint(QPainter& painter, const InteractionState&) {
  painter.setWorldMatrixEnabled(false);
  painter.setRenderHint(QPainter::Antialiasing);
  const QTransform toWidget = m_context.imageView().imageToWidget();
  m_visualizer.drawSplines(painter, toWidget, m_context.zones());
  if (m_startMode == Rectangular) {
    if (!nextVertexOnFirst()) paintRectangle(painter, toWidget);
  } else {
    paintPolygon(painter, toWidget);
  }
  m_visualizer.drawVertex(painter, toWidget.map(m_nextVertexImagePos),
                          m_visualizer.highlightBrightColor());
}

void ZoneCreationInteraction::paintRectangle(QPainter& painter, const QTransform& toWidget) {
  const QColor solid = m_visualizer.solidColor();
  const QColor dark = m_visualizer.highlightDarkColor();
  const QColor middle((solid.red() + dark.red()) / 2, (solid.green() + dark.green()) / 2,
                      (solid.blue() + dark.blue()) / 2);
  QLinearGradient towardsMiddle;
  towardsMiddle.setColorAt(0, solid);
  towardsMiddle.setColorAt(1, middle);
  QLinearGradient fromMiddle;
  fromMiddle.setColorAt(0, middle);
  fromMiddle.setColorAt(1, dark);
  QPen pen;
  pen.setCosmetic(true);
  pen.setWidthF(1.5);

  const QPointF first = toWidget.map(m_spline->firstVertex()->point());
  const QPointF a = toWidget.map(m_nextRectangleCornerAImagePos);
  const QPointF b = toWidget.map(m_nextRectangleCornerBImagePos);
  const QPointF opposite = toWidget.map(m_nextVertexImagePos);
  m_visualizer.drawVertex(painter, a, m_visualizer.highlightBrightColor());
  m_visualizer.drawVertex(painter, b, m_visualizer.highlightBrightColor());
  painter.setBrush(Qt::NoBrush);
  drawZoneGradientLine(painter, pen, towardsMiddle, first, a);
  drawZoneGradientLine(painter, pen, fromMiddle, a, opposite);
  drawZoneGradientLine(painter, pen, towardsMiddle, first, b);
  drawZoneGradientLine(painter, pen, fromMiddle, b, opposite);
}

void ZoneCreationInteraction::paintPolygon(QPainter& painter, const QTransform& toWidget) {
  QLinearGradient gradient;
  gradient.setColorAt(0, m_visualizer.solidColor());
  gradient.setColorAt(1, m_visualizer.highlightDarkColor());
  QPen gradientPen;
  gradientPen.setCosmetic(true);
  gradientPen.setWidthF(1.5);
  painter.setPen(m_visualizer.solidStroke());
  painter.setBrush(Qt::NoBrush);

  const bool closing = nextVertexOnFirst();
  const SplineVertex::Ptr first = m_spline->firstVertex();
  for (EditableSpline::EdgeIterator it(*m_spline); it.hasNext();) {
    const EditableSpline::Edge edge = it.next();
    const QPointF from = toWidget.map(edge.from->point());
    const QPointF to = toWidget.map(edge.to->point());
    if (closing && edge.from == first) {
      drawZoneGradientLine(painter, gradientPen, gradient, to, from);
      painter.setPen(m_visualizer.solidStroke());
    } else {
      painter.drawLine(from, to);
    }
  }
  drawZoneGradientLine(painter, gradientPen, gradient,
                       toWidget.map(m_spline->lastVertex()->point()),
                       toWidget.map(m_nextVertexImagePos));
}

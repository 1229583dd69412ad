/*
 * Drags one spline vertex with the mouse until the left button is released. A move places the
 * vertex from the cursor, may then snap it onto a neighbour and, with Ctrl, squares the corner;
 * the release removes a vertex left on its neighbour, commits the zones and replaces this handler.
 * Distances and angles are worked out in widget coordinates while vertices keep image coordinates,
 * so points are mapped both ways through the view's transforms.
 */
#include "zones/ZoneVertexDragInteraction.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "interaction/ImageViewBase.h"
#include "interaction/InteractionState.h"
#include "zones/EditableZoneSet.h"
#include "zones/ZoneInteractionContext.h"
#include "zones/ZoneInteractionSupport.h"

namespace {

QString vertexDragTr(const char* text) {
  return QCoreApplication::translate("ZoneVertexDragInteraction", text);
}

}  // namespace

ZoneVertexDragInteraction::ZoneVertexDragInteraction(ZoneInteractionContext& context,
                                                     InteractionState& interaction,
                                                     const EditableSpline::Ptr& spline,
                                                     const SplineVertex::Ptr& vertex)
    : m_context(context), m_spline(spline), m_vertex(vertex) {
  ImageViewBase& view = context.imageView();
  // Keeps the gap between vertex and cursor so the vertex doesn't jump when grabbed: a vertex at
  // 100,50 taken at 103,50 gives -3,0, which is added to later cursor positions.
  m_dragOffset = view.imageToWidget().map(vertex->point()) - zoneCursorWidgetPos(view);
  interaction.capture(m_interaction);
  checkProximity(interaction);
}

void ZoneVertexDragInteraction::onMouseMove(QMouseEvent* event, InteractionState& interaction) {
  ImageViewBase& view = m_context.imageView();
  // Uses the pixel centre, as the cursor position behind m_dragOffset does; otherwise the vertex
  // would shift by half a pixel.
  const QPointF mouse = QPointF(event->pos()) + QPointF(0.5, 0.5);
  m_vertex->setPoint(view.widgetToImage().map(mouse + m_dragOffset));
  // Runs after the vertex is placed from the cursor, so a snap is decided anew on each move and
  // ends once the cursor leaves the threshold.
  checkProximity(interaction);
  if (event->modifiers() == Qt::ControlModifier) makeRightAngle();
  view.viewport()->update();
}

void ZoneVertexDragInteraction::checkProximity(const InteractionState& interaction) {
  bool merging = false;
  // With three other vertices, a merge still leaves a triangle.
  if (m_vertex->hasAtLeastOtherVertices(3)) {
    const QTransform toWidget = m_context.imageView().imageToWidget();
    const SplineVertex::Ptr prev = m_vertex->prev(SplineVertex::Always);
    const SplineVertex::Ptr next = m_vertex->next(SplineVertex::Always);
    const QPointF v = toWidget.map(m_vertex->point());
    const Proximity toPrev(v, toWidget.map(prev->point()));
    const Proximity toNext(v, toWidget.map(next->point()));
    const Proximity threshold = interaction.proximityThreshold();
    // The strictly nearer previous neighbour wins here; at equal distances the next one is taken.
    if (toPrev <= threshold && toNext > toPrev) {
      m_vertex->setPoint(prev->point());
      merging = true;
    } else if (toNext <= threshold) {
      m_vertex->setPoint(next->point());
      merging = true;
    }
  }
  m_interaction.setInteractionStatusTip(
      merging ? vertexDragTr("Merge these two vertices.")
              : vertexDragTr("Move the vertex to one of its neighbors to merge them."));
}

// Moves the two neighbours and leaves the dragged vertex in place.
void ZoneVertexDragInteraction::makeRightAngle() {
  ImageViewBase& view = m_context.imageView();
  const QTransform toWidget = view.imageToWidget();
  const SplineVertex::Ptr prevVertex = m_vertex->prev(SplineVertex::Always);
  const SplineVertex::Ptr nextVertex = m_vertex->next(SplineVertex::Always);
  const QPointF c = toWidget.map(m_vertex->point());
  QPointF p = toWidget.map(prevVertex->point());
  QPointF n = toWidget.map(nextVertex->point());
  if (c == p && c == n) return;
  const double toP = std::hypot(p.x() - c.x(), p.y() - c.y());
  const double toN = std::hypot(n.x() - c.x(), n.y() - c.y());
  const bool cpDefined = toP > 0;
  const bool cnDefined = toN > 0;
  // The cosine against the horizontal: 0 is a vertical edge, 1 or -1 a horizontal one. With the
  // vertex at 0,0, previous at 3,4 and next at 4,3, the values are 0.6 and 0.8, so previous moves
  // to 0,4 and next to 4,0.
  const double cp = cpDefined ? (p.x() - c.x()) / toP : 0;
  const double cn = cnDefined ? (n.x() - c.x()) / toN : 0;
  // The cosine of 45 degrees decides when one edge has no length and the other can't be compared
  // with it.
  const double halfRoot2 = 1.0 / std::sqrt(2.0);
  // The edge closer to vertical becomes vertical; ties make the one to the next vertex so.
  const bool prevEdgeVertical = (cpDefined && cnDefined && std::abs(cp) < std::abs(cn)) ||
                                (!cpDefined && std::abs(cn) > halfRoot2) ||
                                (!cnDefined && std::abs(cp) < halfRoot2);
  if (prevEdgeVertical) {
    p.setX(c.x());
    n.setY(c.y());
  } else {
    n.setX(c.x());
    p.setY(c.y());
  }
  const QTransform fromWidget = view.widgetToImage();
  prevVertex->setPoint(fromWidget.map(p));
  nextVertex->setPoint(fromWidget.map(n));
}

void ZoneVertexDragInteraction::onMouseRelease(QMouseEvent* event, InteractionState&) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF point = m_vertex->point();
  // A snap copies the neighbour's point, so comparing points is enough to recognise a merge.
  if ((point == m_vertex->next(SplineVertex::Always)->point() ||
       point == m_vertex->prev(SplineVertex::Always)->point()) &&
      m_vertex->hasAtLeastOtherVertices(3)) {
    m_vertex->remove();
  }
  m_context.zones().commit();
  // Must stay last, because it deletes this handler.
  replaceZoneInteraction(*this, m_context.createDefaultInteraction());
}

void ZoneVertexDragInteraction::onPaint(QPainter& painter, const InteractionState&) {
  // The points are mapped to widget coordinates here, so the painter must not transform them
  // again.
  painter.setWorldMatrixEnabled(false);
  painter.setRenderHint(QPainter::Antialiasing);
  const QTransform toWidget = m_context.imageView().imageToWidget();
  for (const EditableZoneSet::Zone& zone : m_context.zones()) {
    if (zone.spline() != m_spline) m_visualizer.drawSpline(painter, toWidget, zone.spline());
  }
  m_visualizer.prepareForSpline(painter, m_spline);
  QPolygonF others;
  // Runs from the next neighbour round to the previous one, leaving out the two edges at the
  // dragged vertex, which get gradient lines below.
  for (SplineVertex::Ptr vertex = m_vertex->next(SplineVertex::Always);
       vertex && vertex != m_vertex; vertex = vertex->next(SplineVertex::Always)) {
    others.push_back(toWidget.map(vertex->point()));
  }
  painter.drawPolyline(others);

  QLinearGradient gradient;
  gradient.setColorAt(0, m_visualizer.solidColor());
  gradient.setColorAt(1, m_visualizer.highlightDarkColor());
  QPen pen;
  pen.setCosmetic(true);
  pen.setWidthF(1.5);
  painter.setBrush(Qt::NoBrush);
  const QPointF moved = toWidget.map(m_vertex->point());
  drawZoneGradientLine(painter, pen, gradient,
                       toWidget.map(m_vertex->prev(SplineVertex::Always)->point()), moved);
  drawZoneGradientLine(painter, pen, gradient,
                       toWidget.map(m_vertex->next(SplineVertex::Always)->point()), moved);
  m_visualizer.drawVertex(painter, moved, m_visualizer.highlightBrightColor());
}

/*
 * Finds what lies under the mouse and turns the user's action into the interaction that carries it
 * out. onProximityUpdate() stores the nearest vertex, the nearest edge and the zone under the
 * mouse and reports them to InteractionState; the press, paint and shortcut code later reads those
 * pointers. A press on a vertex, an edge or a zone with Shift held hands over at once. Other
 * presses, except a plain lasso, go on to the drag handler and count as clicks only if no
 * significant drag follows. Handing over deletes this object, so its members must not be touched
 * afterwards.
 */
#include "zones/ZoneDefaultInteraction.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <limits>
#include <vector>

#include "interaction/ImageViewBase.h"
#include "interaction/InteractionState.h"
#include "zones/EditableZoneSet.h"
#include "zones/ZoneInteractionContext.h"
#include "zones/ZoneInteractionSupport.h"
#include "zones/ZoneSpline.h"

namespace {

QString zoneDefaultTr(const char* text) {
  return QCoreApplication::translate("ZoneDefaultInteraction", text);
}

}  // namespace

// The linking sets the event order: the drag handler follows this object, so a press or release is
// seen here first. Each shortcut is also the context object of its own connection, so deleting it
// ends the lambda that holds this.
ZoneDefaultInteraction::ZoneDefaultInteraction(ZoneInteractionContext& context)
    : m_context(context),
      m_dragHandler(context.imageView()),
      m_dragWatcher(m_dragHandler),
      m_deleteZoneShortcut(new QShortcut(QKeySequence(Qt::Key_Delete), &context.imageView())),
      m_deleteVertexShortcut(new QShortcut(QKeySequence(Qt::Key_D), &context.imageView())) {
  m_vertexProximity.setProximityStatusTip(zoneDefaultTr(
      "Drag the vertex. Hold Ctrl to make the vertex angle right. Press D to delete the "
      "vertex."));
  m_edgeProximity.setProximityStatusTip(zoneDefaultTr("Click to create a new vertex here."));
  m_zoneAreaProximity.setProximityStatusTip(
      zoneDefaultTr("Right click to edit zone properties. Hold Shift to drag the zone or "
                    "Shift+Ctrl to copy. Press Del to delete this zone."));
  m_zoneAreaDragProximity.setProximityCursor(Qt::DragMoveCursor);
  m_zoneAreaDragProximity.setProximityStatusTip(
      zoneDefaultTr("Hold left mouse button to drag the zone."));
  m_zoneAreaDragCopyProximity.setProximityCursor(Qt::DragCopyCursor);
  m_zoneAreaDragCopyProximity.setProximityStatusTip(
      zoneDefaultTr("Hold left mouse button to copy and drag the zone."));

  makeLastFollower(m_dragHandler);
  m_dragHandler.makeFirstFollower(m_dragWatcher);

  m_context.imageView().interactionState().setDefaultStatusTip(
      zoneDefaultTr("Click to start creating a new zone. Ctrl+Alt+Click to copy the latest "
                    "created zone. Use Z, X and C keys to switch zone creation mode."));
  m_deleteZoneShortcut->setContext(Qt::WindowShortcut);
  m_deleteVertexShortcut->setContext(Qt::WindowShortcut);
  QObject::connect(m_deleteZoneShortcut, &QShortcut::activated, m_deleteZoneShortcut,
                   [this] { deleteHoveredZone(); });
  QObject::connect(m_deleteVertexShortcut, &QShortcut::activated, m_deleteVertexShortcut,
                   [this] { deleteHoveredVertex(); });
}

// The shortcuts are children of the view, which would keep them beyond this object. Their lambdas
// would then call a deleted object, and the next default interaction would register the same keys
// twice, which Qt treats as ambiguous.
ZoneDefaultInteraction::~ZoneDefaultInteraction() {
  delete m_deleteZoneShortcut;
  delete m_deleteVertexShortcut;
}

// Everything is measured in widget coordinates, so distances are in screen pixels at any zoom. The
// pointers are cleared first and stay null when nothing is found, which the paint and delete code
// tests for.
void ZoneDefaultInteraction::onProximityUpdate(const QPointF& mousePos,
                                               InteractionState& interaction) {
  m_mousePos = mousePos;
  m_nearestVertex.reset();
  m_nearestVertexSpline.reset();
  m_nearestEdge = EditableSpline::Edge();
  m_nearestEdgeSpline.reset();
  m_zoneUnderMouse.reset();

  ImageViewBase& view = m_context.imageView();
  const QTransform toWidget = view.imageToWidget();
  Proximity bestVertex;
  Proximity bestEdge;
  // One pass per zone: each vertex mapped once, for itself, its edges and the containment test
  // (which an affine mapping leaves unchanged).
  std::vector<SplineVertex::Ptr> vertices;
  QPolygonF widgetPoints;
  for (const EditableZoneSet::Zone& zone : m_context.zones()) {
    const EditableSpline::Ptr& spline = zone.spline();
    vertices.clear();
    widgetPoints.clear();
    for (SplineVertex::Ptr vertex = spline->firstVertex(); vertex;
         vertex = vertex->next(SplineVertex::Never)) {
      widgetPoints.push_back(toWidget.map(vertex->point()));
      vertices.push_back(vertex);
    }
    if (vertices.empty()) continue;
    const int n = int(vertices.size());
    for (int i = 0; i < n; ++i) {
      const Proximity proximity(mousePos, widgetPoints[i]);
      if (proximity < bestVertex) {
        bestVertex = proximity;
        m_nearestVertex = vertices[i];
        m_nearestVertexSpline = spline;
      }
    }
    // The last vertex has a successor here only if the spline is closed. With four vertices a
    // closed spline has 4 edges, the last from index 3 to (3 + 1) % 4 = 0; an open one has 3, and
    // a single open vertex has none.
    const bool closed = bool(vertices.back()->next(SplineVertex::IfClosed));
    const int edges = closed ? n : n - 1;
    for (int i = 0; i < edges; ++i) {
      const int j = (i + 1) % n;
      QPointF pointOnEdge;
      const Proximity proximity = Proximity::pointAndLineSegment(
          mousePos, QLineF(widgetPoints[i], widgetPoints[j]), &pointOnEdge);
      if (proximity < bestEdge) {
        bestEdge = proximity;
        m_nearestEdge = EditableSpline::Edge{vertices[i], vertices[j]};
        m_nearestEdgeSpline = spline;
        m_screenPointOnEdge = pointOnEdge;
      }
    }
    // A later zone replaces an earlier one.
    if (widgetPoints.boundingRect().contains(mousePos) &&
        widgetPoints.containsPoint(mousePos, Qt::WindingFill)) {
      m_zoneUnderMouse = spline;
    }
  }

  // The third argument falls from 2 for a vertex through 1 for an edge and 0 for a modifier drag
  // to -1 for the plain zone area. onMousePress() tests the ones it acts on in the same order.
  interaction.updateProximity(m_vertexProximity, bestVertex, 2);
  interaction.updateProximity(m_edgeProximity, bestEdge, 1);
  if (m_zoneUnderMouse) {
    const Proximity nearest = std::min(bestVertex, bestEdge);
    interaction.updateProximity(m_zoneAreaProximity, nearest, -1, nearest);
    // The modifiers must match exactly: Shift alone offers the move, Shift+Ctrl the copy,
    // Shift+Alt neither. The distance is zero because the mouse is already inside the zone.
    if (m_activeKeyboardModifiers == Qt::ShiftModifier) {
      interaction.updateProximity(m_zoneAreaDragProximity, Proximity::fromSqDist(0), 0);
    } else if (m_activeKeyboardModifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
      interaction.updateProximity(m_zoneAreaDragCopyProximity, Proximity::fromSqDist(0), 0);
    }
  }
}

void ZoneDefaultInteraction::onKeyPress(QKeyEvent* event, InteractionState&) {
  m_activeKeyboardModifiers = zoneKeyEventModifiers(*event);
}

void ZoneDefaultInteraction::onKeyRelease(QKeyEvent* event, InteractionState&) {
  m_activeKeyboardModifiers = zoneKeyEventModifiers(*event);
}

void ZoneDefaultInteraction::onMousePress(QMouseEvent* event, InteractionState& interaction) {
  if (interaction.captured() || event->button() != Qt::LeftButton) return;
  InteractionHandler* next = nullptr;
  if (interaction.proximityLeader(m_vertexProximity)) {
    next =
        m_context.createVertexDragInteraction(interaction, m_nearestVertexSpline, m_nearestVertex);
  } else if (interaction.proximityLeader(m_edgeProximity)) {
    const SplineVertex::Ptr vertex = m_nearestEdge.from->insertAfter(
        m_context.imageView().widgetToImage().map(m_screenPointOnEdge));
    next = m_context.createVertexDragInteraction(interaction, m_nearestEdgeSpline, vertex);
  } else if (interaction.proximityLeader(m_zoneAreaDragProximity)) {
    next = m_context.createZoneDragInteraction(interaction, m_zoneUnderMouse);
  } else if (interaction.proximityLeader(m_zoneAreaDragCopyProximity)) {
    // The copy is dragged and the original stays in place. Nothing is committed here; the standard
    // zone drag commits when the button is released.
    auto copy = std::make_shared<EditableSpline>(ZoneSpline(*m_zoneUnderMouse));
    m_context.zones().addZone(copy, *m_context.zones().propertiesFor(m_zoneUnderMouse));
    next = m_context.createZoneDragInteraction(interaction, copy);
  } else if (m_context.zoneCreationMode() == Lasso && event->modifiers() == Qt::NoModifier) {
    // A lasso is one held stroke, so it has to begin at the press. The other modes wait for the
    // release, because until then the press may become a pan.
    next = m_context.createZoneCreationInteraction(interaction);
  } else {
    return;  // On to the followers: the press pans.
  }
  event->accept();
  replaceZoneInteraction(*this, next);
}

// A release is a click only if the press reached the drag handler and no significant drag
// followed. Exactly Ctrl+Alt copies the latest zone; any other combination, such as Ctrl alone,
// starts a new one.
void ZoneDefaultInteraction::onMouseRelease(QMouseEvent* event, InteractionState& interaction) {
  if (event->button() != Qt::LeftButton || !m_dragHandler.isActive() ||
      m_dragWatcher.significantDrag()) {
    return;
  }
  ImageViewBase& view = m_context.imageView();
  if (m_activeKeyboardModifiers != (Qt::ControlModifier | Qt::AltModifier)) {
    // The drag handler lets go in its own release, which follows this one.
    InteractionHandler* next = m_context.createZoneCreationInteraction(interaction);
    event->accept();
    view.viewport()->update();
    replaceZoneInteraction(*this, next);
    return;
  }
  copyLatestZoneTo(view.widgetToImage().map(QPointF(event->pos()) + QPointF(0.5, 0.5)));
  view.viewport()->update();
}

// Latest means last in the set's iteration order. The walk starts from *begin(), so the set must
// not be empty. The copy's bounding box is centred on the click: a box from (10, 10) to (30, 50)
// has its centre at (20, 30), so a click at (100, 100) shifts each point by (80, 70).
void ZoneDefaultInteraction::copyLatestZoneTo(const QPointF& imagePoint) {
  EditableZoneSet& zones = m_context.zones();
  if (zones.empty()) return;
  EditableZoneSet::Zone latest = *zones.begin();
  for (const EditableZoneSet::Zone& zone : zones) latest = zone;
  const QPolygonF points = ZoneSpline(*latest.spline()).toPolygon();
  const QPointF shift = imagePoint - points.boundingRect().center();
  auto copy = std::make_shared<EditableSpline>();
  for (const QPointF& point : points) copy->appendVertex(point + shift);
  copy->setClosed(true);
  zones.addZone(copy, *latest.properties());
  zones.commit();
}

void ZoneDefaultInteraction::onMouseMove(QMouseEvent*, InteractionState&) {
  m_context.imageView().viewport()->update();
}

// On null this object has to stay, because replaceZoneInteraction() would delete it and leave no
// successor in its place.
void ZoneDefaultInteraction::onContextMenu(QContextMenuEvent* event,
                                           InteractionState& interaction) {
  event->accept();
  if (InteractionHandler* menu = m_context.createContextMenuInteraction(interaction)) {
    replaceZoneInteraction(*this, menu);
  }
}

// Requiring 4 edges lets a quadrilateral become a triangle but leaves a triangle alone. The vertex
// must also be the current leader.
void ZoneDefaultInteraction::deleteHoveredVertex() {
  InteractionState& interaction = m_context.imageView().interactionState();
  if (!m_nearestVertex || !m_nearestVertexSpline || !m_nearestVertexSpline->hasAtLeastEdges(4) ||
      !interaction.proximityLeader(m_vertexProximity)) {
    return;
  }
  m_nearestVertex->remove();
  // Leadership is not recomputed here, so onPaint() relies on this null pointer to leave out the
  // vertex that is gone.
  m_nearestVertex.reset();
  m_context.zones().commit();
  m_context.imageView().viewport()->update();
}

// Goes by the zone under the mouse alone, so it also works while a vertex or an edge leads. Where
// zones overlap, the last one in the set is removed.
void ZoneDefaultInteraction::deleteHoveredZone() {
  if (!m_zoneUnderMouse) return;
  m_context.zones().removeZone(m_zoneUnderMouse);
  m_zoneUnderMouse.reset();
  m_context.zones().commit();
  m_context.imageView().viewport()->update();
}

// Starts after the nearest vertex and stops on coming back to it, which leaves out its two edges.
// For A, B, C, D with B nearest the line is C, D, A; onPaint() adds A to B and C to B as
// gradients.
void ZoneDefaultInteraction::paintAllButNearestVertex(QPainter& painter,
                                                      const QTransform& toWidget) {
  QPolygonF polyline;
  for (SplineVertex::Ptr vertex = m_nearestVertex->next(SplineVertex::Always);
       vertex && vertex != m_nearestVertex; vertex = vertex->next(SplineVertex::Always)) {
    polyline.push_back(toWidget.map(vertex->point()));
  }
  painter.drawPolyline(polyline);
}

// Goes the long way round, from the edge's end to its start: for A, B, C, D and the edge B to C
// the line is C, D, A, B. The loop ends only on meeting the start, so both ends must belong to the
// same ring.
void ZoneDefaultInteraction::paintAllButNearestEdge(QPainter& painter, const QTransform& toWidget) {
  QPolygonF polyline;
  SplineVertex::Ptr vertex = m_nearestEdge.to;
  polyline.push_back(toWidget.map(vertex->point()));
  while (vertex != m_nearestEdge.from) {
    vertex = vertex->next(SplineVertex::Always);
    polyline.push_back(toWidget.map(vertex->point()));
  }
  painter.drawPolyline(polyline);
}

void ZoneDefaultInteraction::onPaint(QPainter& painter, const InteractionState& interaction) {
  // Points are mapped to widget coordinates by hand, so the painter's own transform is switched
  // off to keep them from being mapped twice.
  painter.setWorldMatrixEnabled(false);
  painter.setRenderHint(QPainter::Antialiasing);
  const QTransform toWidget = m_context.imageView().imageToWidget();
  const bool vertexLeads = interaction.proximityLeader(m_vertexProximity) && m_nearestVertex;
  const bool edgeLeads = interaction.proximityLeader(m_edgeProximity) && m_nearestEdge.from;

  for (const EditableZoneSet::Zone& zone : m_context.zones()) {
    const EditableSpline::Ptr& spline = zone.spline();
    m_visualizer.prepareForSpline(painter, spline);
    if (!interaction.captured() && vertexLeads && spline == m_nearestVertexSpline) {
      paintAllButNearestVertex(painter, toWidget);
    } else if (!interaction.captured() && edgeLeads && spline == m_nearestEdgeSpline) {
      paintAllButNearestEdge(painter, toWidget);
    } else {
      m_visualizer.drawSpline(painter, toWidget, spline);
    }
  }

  if (vertexLeads) {
    QLinearGradient gradient;
    gradient.setColorAt(0, m_visualizer.solidColor());
    gradient.setColorAt(1, m_visualizer.highlightDarkColor());
    const QPointF vertex = toWidget.map(m_nearestVertex->point());
    const QPointF prev = toWidget.map(m_nearestVertex->prev(SplineVertex::Always)->point());
    const QPointF next = toWidget.map(m_nearestVertex->next(SplineVertex::Always)->point());
    drawZoneGradientLine(painter, painter.pen(), gradient, prev, vertex);
    drawZoneGradientLine(painter, painter.pen(), gradient, next, vertex);
    m_visualizer.drawVertex(painter, vertex, m_visualizer.highlightBrightColor());
  } else if (edgeLeads) {
    QPen pen(painter.pen());
    pen.setColor(m_visualizer.highlightDarkColor());
    painter.setPen(pen);
    painter.drawLine(toWidget.map(m_nearestEdge.from->point()),
                     toWidget.map(m_nearestEdge.to->point()));
    m_visualizer.drawVertex(painter, m_screenPointOnEdge, m_visualizer.highlightBrightColor());
  } else if (!interaction.captured()) {
    m_visualizer.drawVertex(painter, m_mousePos, m_visualizer.solidColor());
  }
}

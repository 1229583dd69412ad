/*
 * Declares the resting state and what it remembers from one event to the next: a proximity pass
 * stores what is nearest, and later press, paint and shortcut calls read it. The stored mouse
 * position and the point on the edge are in widget coordinates.
 */
#pragma once

#include <QPointF>

#include "interaction/DragHandler.h"
#include "interaction/DragWatcher.h"
#include "interaction/InteractionCaptor.h"
#include "interaction/InteractionHandler.h"
#include "zones/BasicSplineVisualizer.h"
#include "zones/EditableSpline.h"

class QShortcut;
class ZoneInteractionContext;

// The resting state of a zone editor: highlights the vertex, edge or zone under the mouse and
// hands over to the interaction that carries out the user's action.
class ZoneDefaultInteraction : public InteractionHandler {
 public:
  explicit ZoneDefaultInteraction(ZoneInteractionContext& context);
  ~ZoneDefaultInteraction() override;

 protected:
  void onPaint(QPainter& painter, const InteractionState& interaction) override;
  void onProximityUpdate(const QPointF& mousePos, InteractionState& interaction) override;
  void onKeyPress(QKeyEvent* event, InteractionState& interaction) override;
  void onKeyRelease(QKeyEvent* event, InteractionState& interaction) override;
  void onMousePress(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseRelease(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseMove(QMouseEvent* event, InteractionState& interaction) override;
  void onContextMenu(QContextMenuEvent* event, InteractionState& interaction) override;

 private:
  void deleteHoveredZone();
  void deleteHoveredVertex();
  void copyLatestZoneTo(const QPointF& imagePoint);
  void paintAllButNearestVertex(QPainter& painter, const QTransform& toWidget);
  void paintAllButNearestEdge(QPainter& painter, const QTransform& toWidget);

  ZoneInteractionContext& m_context;
  BasicSplineVisualizer m_visualizer;
  InteractionCaptor m_vertexProximity;
  InteractionCaptor m_edgeProximity;
  InteractionCaptor m_zoneAreaProximity;
  InteractionCaptor m_zoneAreaDragProximity;
  InteractionCaptor m_zoneAreaDragCopyProximity;
  QPointF m_mousePos;
  // Set from key events, since the proximity pass receives no modifiers.
  Qt::KeyboardModifiers m_activeKeyboardModifiers = Qt::NoModifier;
  DragHandler m_dragHandler;
  // Must stay below m_dragHandler: members are initialised in declaration order, and the watcher
  // is constructed from the handler.
  DragWatcher m_dragWatcher;
  SplineVertex::Ptr m_nearestVertex;
  EditableSpline::Ptr m_nearestVertexSpline;
  EditableSpline::Edge m_nearestEdge;
  EditableSpline::Ptr m_nearestEdgeSpline;
  // Meaningful only together with m_nearestEdge; it is not cleared when the edge is.
  QPointF m_screenPointOnEdge;
  // Where zones overlap, the last one in the set that contains the mouse.
  EditableSpline::Ptr m_zoneUnderMouse;
  // Both shortcuts are children of the image view, yet the destructor here deletes them.
  QShortcut* m_deleteZoneShortcut;
  QShortcut* m_deleteVertexShortcut;
};

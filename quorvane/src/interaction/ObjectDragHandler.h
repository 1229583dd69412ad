#pragma once

#include <QCursor>
#include <QString>
#include <set>

#include "interaction/InteractionCaptor.h"
#include "interaction/InteractionHandler.h"

class DraggableObject;

// Offers one draggable object for proximity leadership and drives its drag with the left
// button. It accepts no event and does not own the object.
class ObjectDragHandler : public InteractionHandler {
 public:
  explicit ObjectDragHandler(DraggableObject* object = nullptr);

  void setObject(DraggableObject* object) { m_object = object; }
  void setProximityCursor(const QCursor& cursor) { m_interaction.setProximityCursor(cursor); }
  void setInteractionCursor(const QCursor& cursor) { m_interaction.setInteractionCursor(cursor); }
  void setProximityStatusTip(const QString& tip) { m_interaction.setProximityStatusTip(tip); }
  void setInteractionStatusTip(const QString& tip) { m_interaction.setInteractionStatusTip(tip); }
  // The modifier combinations under which the object can lead and be grabbed.
  void setKeyboardModifiers(const std::set<Qt::KeyboardModifiers>& modifiers) {
    m_keyboardModifiers = modifiers;
  }

  bool interactionInProgress(const InteractionState& interaction) const;
  bool proximityLeader(const InteractionState& interaction) const;
  // For a drag that starts without a press on the object, such as a point just created under
  // the cursor.
  void forceEnterDragState(InteractionState& interaction, QPoint widgetMousePos);

 protected:
  void onPaint(QPainter& painter, const InteractionState& interaction) override;
  void onProximityUpdate(const QPointF& screenMousePos, InteractionState& interaction) override;
  void onKeyPress(QKeyEvent* event, InteractionState& interaction) override;
  void onKeyRelease(QKeyEvent* event, InteractionState& interaction) override;
  void onMousePress(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseRelease(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseMove(QMouseEvent* event, InteractionState& interaction) override;

 private:
  bool modifiersAllowed() const;

  DraggableObject* m_object;
  InteractionCaptor m_interaction;
  std::set<Qt::KeyboardModifiers> m_keyboardModifiers{Qt::NoModifier};
  Qt::KeyboardModifiers m_activeKeyboardModifiers = Qt::NoModifier;
};

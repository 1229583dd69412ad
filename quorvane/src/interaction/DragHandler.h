#pragma once

#include <QPoint>

#include "interaction/InteractionCaptor.h"
#include "interaction/InteractionHandler.h"
#include "interaction/InteractionPermitter.h"

class ImageViewBase;

// Pans the view while the left or middle button is held: restricted to the picture's edges,
// or freely with Shift.
class DragHandler : public InteractionHandler {
 public:
  explicit DragHandler(ImageViewBase& view);
  DragHandler(ImageViewBase& view, const InteractionPermitter& permitter);

  bool isActive() const;

 protected:
  void onMousePress(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseRelease(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseMove(QMouseEvent* event, InteractionState& interaction) override;

 private:
  ImageViewBase& m_view;
  InteractionCaptor m_interaction;
  QPoint m_lastMousePos;
  InteractionPermitter m_permitter;
};

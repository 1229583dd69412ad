#pragma once

#include <QElapsedTimer>
#include <QPoint>

#include "interaction/InteractionHandler.h"

class DragHandler;

// Measures a pan while it lasts, so that a click can be told from a drag.
class DragWatcher : public InteractionHandler {
 public:
  explicit DragWatcher(DragHandler& dragHandler);

  // Half a second, or 12 pixels away from the start, or a mix of both.
  bool significantDrag() const;
  void updateState(const QPoint& mousePos);

 protected:
  void onMousePress(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseMove(QMouseEvent* event, InteractionState& interaction) override;

 private:
  DragHandler& m_dragHandler;
  QElapsedTimer m_dragTimer;  // Monotonic: a clock change mid-drag does not count.
  QPoint m_dragStartPos;
  int m_dragMaxSqDist = 0;
  bool m_dragInProgress = false;
};

/*
 * Follows the drag handler's active state and records how long and how far the current pan has
 * gone. Presses and moves both feed updateState, which starts, extends or ends the measurement.
 */
#include "interaction/DragWatcher.h"

#include <QMouseEvent>
#include <cmath>

#include "interaction/DragHandler.h"

DragWatcher::DragWatcher(DragHandler& dragHandler) : m_dragHandler(dragHandler) {}

bool DragWatcher::significantDrag() const {
  if (!m_dragInProgress) return false;
  const double msec = double(m_dragTimer.elapsed());
  const double distance = std::sqrt(double(m_dragMaxSqDist));
  // Time and distance add up: 250 ms and 6 pixels give 0.5 + 0.5, which is just enough.
  return msec / 500.0 + distance / 12.0 >= 1.0;
}

void DragWatcher::updateState(const QPoint& mousePos) {
  if (!m_dragHandler.isActive()) {
    m_dragInProgress = false;
  } else if (m_dragInProgress) {
    const QPoint d = mousePos - m_dragStartPos;
    // The largest distance is kept, so a drag that returns to its start still counts as one.
    m_dragMaxSqDist = std::max(m_dragMaxSqDist, d.x() * d.x() + d.y() * d.y());
  } else {
    m_dragTimer.start();
    m_dragStartPos = mousePos;
    m_dragMaxSqDist = 0;
    m_dragInProgress = true;
  }
}

void DragWatcher::onMousePress(QMouseEvent* event, InteractionState&) { updateState(event->pos()); }

void DragWatcher::onMouseMove(QMouseEvent* event, InteractionState&) { updateState(event->pos()); }

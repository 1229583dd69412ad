/*
 * Turns mouse input into edits of a spline kept in storage coordinates. setSpline() builds a
 * draggable handle for each control point and links it as a follower; a dragged handle calls back
 * into controlPointMoveRequest(), which converts the cursor position, moves one point or all of
 * them and reports the change. onProximityUpdate() records the nearest curve point, and
 * onMousePress() inserts a control point there. The callbacks of the handles carry fixed indices,
 * so adding or removing a point has to go through setSpline().
 */
#include "interaction/InteractiveXSpline.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <cmath>

#include "interaction/ImageViewBase.h"
#include "interaction/InteractionState.h"
#include "math/LinearSolver.h"
#include "math/mcalc/StaticPoolAllocator.h"

namespace {

QString xsplineTr(const char* text) {
  return QCoreApplication::translate("InteractiveXSpline", text);
}

double xsplineSqLength(const QPointF& v) { return v.x() * v.x() + v.y() * v.y(); }

}  // namespace

InteractiveXSpline::InteractiveXSpline(ImageViewBase& view)
    : m_view(view),
      m_modifiedCallback(&InteractiveXSpline::NoOp),
      m_dragFinishedCallback(&InteractiveXSpline::NoOp),
      m_fromStorage(&InteractiveXSpline::IdentTransform),
      m_toStorage(&InteractiveXSpline::IdentTransform) {
  m_curveProximity.setProximityCursor(Qt::PointingHandCursor);
  m_curveProximity.setProximityStatusTip(xsplineTr("Click to create a new control point."));
}

// The handles are destroyed with the members, before the base destructor, and so have left the
// follower list by the time it deletes what is still linked.
InteractiveXSpline::~InteractiveXSpline() = default;

void InteractiveXSpline::setSpline(const XSpline& spline) {
  const int n = spline.numControlPoints();
  XSpline newSpline;
  for (int i = 0; i < n; ++i) {
    newSpline.appendControlPoint(spline.controlPointPosition(i), spline.controlPointTension(i));
  }
  std::vector<std::unique_ptr<ControlPoint>> newControlPoints;
  for (int i = 0; i < n; ++i) {
    auto cp = std::make_unique<ControlPoint>();
    cp->point.setPositionCallback(
        [this, i] { return m_fromStorage(m_spline.controlPointPosition(i)); });
    cp->point.setMoveRequestCallback([this, i](const QPointF& pos, Qt::KeyboardModifiers mask) {
      controlPointMoveRequest(i, pos, mask);
    });
    cp->point.setDragFinishedDelegate([this](const QPointF&) { m_dragFinishedCallback(); });
    // With one or two points every point is an end.
    if (i > 0 && i < n - 1) {
      cp->handler.setProximityStatusTip(
          xsplineTr("Drag this point or delete it by pressing D key."));
    } else {
      // A drag handler allows only the unmodified state by default, so without this list an end
      // point could not be grabbed with Shift or Ctrl held.
      cp->handler.setKeyboardModifiers({Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                        Qt::ShiftModifier | Qt::ControlModifier});
      cp->handler.setProximityStatusTip(
          xsplineTr("This point can be dragged. Hold Ctrl or Shift to drag along axes."));
    }
    cp->handler.setInteractionCursor(Qt::BlankCursor);
    makeLastFollower(cp->handler);
    newControlPoints.push_back(std::move(cp));
  }
  m_spline = newSpline;
  // The old handles are now in the local vector; they unlink from the followers when it is
  // destroyed on return, after the modified callback.
  m_controlPoints.swap(newControlPoints);
  m_modifiedCallback();
}

void InteractiveXSpline::setStorageTransform(const Transform& fromStorage,
                                             const Transform& toStorage) {
  m_fromStorage = fromStorage;
  m_toStorage = toStorage;
}

bool InteractiveXSpline::curveIsProximityLeader(const InteractionState& interaction, QPointF* pt,
                                                double* t) const {
  if (!interaction.proximityLeader(m_curveProximity)) return false;
  if (pt) *pt = m_curveProximityPointScreen;
  if (t) *t = m_curveProximityT;
  return true;
}

void InteractiveXSpline::onProximityUpdate(const QPointF& screenMousePos,
                                           InteractionState& interaction) {
  if (m_spline.numControlPoints() == 0) return;
  const QPointF storagePos = m_toStorage(screenMousePos);
  m_curveProximityPointStorage = m_spline.pointClosestTo(storagePos, &m_curveProximityT, 0.2);
  // Mapped back so that the distance is measured in widget pixels, whatever the scale of the
  // storage coordinates.
  m_curveProximityPointScreen = m_fromStorage(m_curveProximityPointStorage);
  // Below every control point, which always wins within reach.
  interaction.updateProximity(m_curveProximity,
                              Proximity(screenMousePos, m_curveProximityPointScreen), -1);
}

void InteractiveXSpline::onMouseMove(QMouseEvent*, InteractionState& interaction) {
  if (interaction.proximityLeader(m_curveProximity)) {
    interaction.setRedrawRequested(true);
    m_lastProximity = true;
  } else if (m_lastProximity) {
    // One more redraw after the curve stops leading, so that a view painted for the leading curve
    // is painted again without it.
    interaction.setRedrawRequested(true);
    m_lastProximity = false;
  }
}

void InteractiveXSpline::onMousePress(QMouseEvent* event, InteractionState& interaction) {
  if (interaction.captured() || !interaction.proximityLeader(m_curveProximity)) return;
  // The curve parameter is scaled by the segment count: with 3 segments and t = 0.5, int(1.5) + 1
  // = 2, so the new point becomes control point 2.
  const int index = int(m_spline.numSegments() * m_curveProximityT) + 1;
  XSpline spline(m_spline);
  spline.insertControlPoint(index, m_curveProximityPointStorage, 1.0);
  setSpline(spline);
  // The curve was leading, not the new handle, so the handle's drag has to be forced. The
  // followers still receive this press after it is accepted, and ignore it because the capture is
  // already taken.
  m_controlPoints[index]->handler.forceEnterDragState(interaction, event->pos());
  event->accept();
  interaction.setRedrawRequested(true);
}

void InteractiveXSpline::deleteHoveredControlPoint() {
  InteractionState& interaction = m_view.interactionState();
  if (interaction.captured()) return;
  const int n = int(m_controlPoints.size());
  // The ends are skipped, so a spline of two points loses none.
  for (int i = 1; i < n - 1; ++i) {
    if (m_controlPoints[i]->handler.proximityLeader(interaction)) {
      XSpline spline(m_spline);
      spline.eraseControlPoint(i);
      // This destroys the handle just tested and leaves one fewer than n, so the loop must not
      // continue.
      setSpline(spline);
      interaction.setRedrawRequested(true);
      m_view.viewport()->update();
      return;
    }
  }
}

void InteractiveXSpline::controlPointMoveRequest(int idx, const QPointF& pos,
                                                 Qt::KeyboardModifiers mask) {
  const QPointF storagePt = m_toStorage(pos);
  const int n = m_spline.numControlPoints();
  if (idx > 0 && idx < n - 1) {
    m_spline.moveControlPoint(idx, storagePt);
    m_modifiedCallback();
    return;
  }
  // The end opposite the dragged one. With a single control point both indices are 0, and only a
  // drag with a modifier moves it.
  const int origIdx = idx == 0 ? n - 1 : 0;
  const QPointF origin = m_spline.controlPointPosition(origIdx);
  const QPointF current = m_spline.controlPointPosition(idx);

  if (mask & (Qt::ShiftModifier | Qt::ControlModifier)) {
    // The screen's horizontal as a direction in storage coordinates; subtracting two mapped points
    // cancels any offset in the transform.
    const QPointF screenX = m_toStorage(QPointF(1, 0)) - m_toStorage(QPointF(0, 0));
    const double angle =
        std::acos(screenX.x() / std::sqrt(xsplineSqLength(screenX))) * 180.0 / 3.14159265;
    // At an angle of 0 Ctrl keeps the storage x and so slides the curve vertically, while Shift
    // keeps y and slides it horizontally. In storage turned by 90 degrees the axes swap, so the
    // directions on the screen stay the same. Shift wins when both are held.
    bool keepY = angle >= 45 && angle <= 135;
    if (mask & Qt::ShiftModifier) keepY = !keepY;
    const QPointF shift = storagePt - current;
    for (int i = 0; i < n; ++i) {
      const QPointF old = m_spline.controlPointPosition(i);
      QPointF moved = old + shift;
      if (keepY) {
        moved.setY(old.y());
      } else {
        moved.setX(old.x());
      }
      m_spline.moveControlPoint(i, moved);
    }
  } else if (xsplineSqLength(current - origin) > 1) {
    // The rotation with uniform scaling about the fixed end that carries this end onto the
    // cursor: [[dx, dy], [dy, -dx]] (a, b) = p - o.
    const QPointF d = current - origin;
    const QPointF target = storagePt - origin;
    // The determinant is minus the squared length of d, which the branch condition keeps above 1,
    // so the system has a solution. With d = (2, 0) and target = (0, 2) it gives a = 0 and b = -1,
    // and the loop below then carries (2, 0) to (0, 2).
    const double A[4] = {d.x(), d.y(), d.y(), -d.x()};  // Column-major.
    const double B[2] = {target.x(), target.y()};
    double X[2];
    mcalc::StaticPoolAllocator<double, 128, 9> alloc;
    LinearSolver(2, 2, 1).solve(A, X, B, alloc.allocateValues(2 * (2 + 1)),
                                alloc.allocateIndices(2));
    const double a = X[0];
    const double b = X[1];
    for (int i = 0; i < n; ++i) {
      // The fixed end gives q = (0, 0) and stays in place.
      const QPointF q = m_spline.controlPointPosition(i) - origin;
      m_spline.moveControlPoint(i, origin + QPointF(a * q.x() + b * q.y(), -b * q.x() + a * q.y()));
    }
  } else if (n > 1) {
    // Both ends on one spot: spread the points evenly towards the cursor, the dragged end
    // under it.
    for (int i = 0; i < n; ++i) {
      // With 4 points and point 0 dragged, the steps are 3, 2, 1, 0: point 0 lands under the
      // cursor and point 3 stays at the origin.
      const int step = idx == 0 ? n - 1 - i : i;
      m_spline.moveControlPoint(i, origin + (storagePt - origin) * (double(step) / (n - 1)));
    }
  }
  m_modifiedCallback();
}

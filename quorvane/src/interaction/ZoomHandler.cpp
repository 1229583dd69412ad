/*
 * Turns wheel turns and two window shortcuts into zoom changes on the view. Both routes ask the
 * permitter first, then meet in zoomAbout, which sets the focal point and clamps the level at 1.0.
 * At that level a step out pulls the picture towards its ideal position instead.
 */
#include "interaction/ZoomHandler.h"

#include <QMouseEvent>
#include <QShortcut>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "interaction/ImageViewBase.h"

namespace {

// Six key steps double the zoom; one step multiplies it by about 1.12.
constexpr double kZoomKeyStepExponent = 1.0 / 6.0;
// How far a step out at the fit pulls a displaced picture back.
constexpr double kZoomOutKeyPullPixels = 20;
constexpr int kZoomWheelPullPixelsPerNotch = 30;

}  // namespace

ZoomHandler::ZoomHandler(ImageViewBase& view) : ZoomHandler(view, &defaultInteractionPermitter) {}

ZoomHandler::ZoomHandler(ImageViewBase& view, const InteractionPermitter& permitter)
    : m_view(view),
      m_permitter(permitter),
      m_zoomInShortcut(new QShortcut(QKeySequence(Qt::Key_Plus), &view)),
      m_zoomOutShortcut(new QShortcut(QKeySequence(Qt::Key_Minus), &view)) {
  m_zoomInShortcut->setContext(Qt::WindowShortcut);
  m_zoomOutShortcut->setContext(Qt::WindowShortcut);
  // The lambdas capture this handler while the view is the shortcuts' parent, so the destructor
  // has to delete the shortcuts itself, before the view deletes its children.
  QObject::connect(m_zoomInShortcut, &QShortcut::activated, &view,
                   [this] { zoom(std::pow(2.0, kZoomKeyStepExponent)); });
  QObject::connect(m_zoomOutShortcut, &QShortcut::activated, &view,
                   [this] { zoom(std::pow(2.0, -kZoomKeyStepExponent)); });
}

ZoomHandler::~ZoomHandler() {
  delete m_zoomInShortcut;
  delete m_zoomOutShortcut;
}

void ZoomHandler::zoom(double factor) {
  if (!m_permitter(m_view.interactionState())) return;
  // The exact comparison works because zoomAbout clamps to exactly 1.0.
  if (m_view.zoomLevel() == 1.0 && factor < 1) {
    m_view.moveTowardsIdealPosition(kZoomOutKeyPullPixels);
    return;
  }
  zoomAbout(m_focus == CENTER ? QRectF(m_view.rect()).center() : m_lastMousePos, factor);
}

void ZoomHandler::zoomAbout(const QPointF& focusPoint, double factor) {
  const double zoom = m_view.zoomLevel();
  m_view.setWidgetFocalPointWithoutMoving(focusPoint);
  m_view.setZoomLevel(std::max(1.0, zoom * factor));
}

void ZoomHandler::onMouseMove(QMouseEvent* event, InteractionState&) {
  // Half a pixel moves the position from the pixel's corner to its centre.
  m_lastMousePos = QPointF(event->pos()) + QPointF(0.5, 0.5);
}

void ZoomHandler::onWheel(QWheelEvent* event, InteractionState& interaction) {
  const QPoint angle = event->angleDelta();
  if (std::abs(angle.x()) > std::abs(angle.y())) return;  // Horizontal wheels do not zoom.
  if (!m_permitter(interaction)) return;
  event->accept();
  const int delta = angle.y();
  // Integer division drops part notches: a delta of -240 pulls by 60 pixels, one of -100 by 0.
  if (m_view.zoomLevel() == 1.0 && delta < 0) {
    // Whole notches only.
    m_view.moveTowardsIdealPosition(-(delta / 120) * kZoomWheelPullPixelsPerNotch);
    return;
  }
  // A notch of 120 gives 2^0.25, about 1.19, so four notches double the zoom.
  const double factor = std::pow(2.0, delta / 8.0 / 60.0);
  const QPointF focusPoint = m_focus == CENTER
                                 ? QRectF(m_view.rect()).center()
                                 : QPointF(event->position().toPoint()) + QPointF(0.5, 0.5);
  zoomAbout(focusPoint, factor);
}

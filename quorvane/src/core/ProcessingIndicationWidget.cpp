/*
 * Draws the busy ring in a loop that drives itself: a full paint draws one frame and starts a
 * timer, and the timer asks for the next paint. When paint events stop coming, the animation stops
 * too. Each full paint also moves the head colour's distinction one step, while resetIndication
 * and flashRestart merely set its value and direction.
 */
#include "core/ProcessingIndicationWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

#include "imaging/BlendColors.h"

namespace {

constexpr int kAnimationSize = 80;
constexpr int kFrameMs = 180;

}  // namespace

ProcessingIndicationWidget::ProcessingIndicationWidget(QWidget* parent)
    : QWidget(parent),
      m_headColor(palette().color(QPalette::Window).darker(200)),
      m_tailColor(palette().color(QPalette::Window).darker(130)) {}

void ProcessingIndicationWidget::resetIndication() {
  m_distinction = 1.0;
  // With the value already at 1, the rising step is clamped at every paint, so the head keeps its
  // full colour.
  m_distinctionDelta = 0.2;
}

void ProcessingIndicationWidget::flashRestart() {
  m_distinction = 1.0;
  m_distinctionDelta = -1.0 / 3.0;
}

QRect ProcessingIndicationWidget::animationRect() const {
  QRect square(0, 0, kAnimationSize, kAnimationSize);
  square.moveCenter(rect().center());
  return square.intersected(rect());
}

void ProcessingIndicationWidget::paintEvent(QPaintEvent* event) {
  const QRect area = animationRect();
  // A partial repaint would draw the ring out of step with itself.
  if (!event->rect().contains(area)) {
    // Drops this paint and asks for the whole square; the frame is drawn when that request
    // arrives.
    update(area);
    return;
  }
  const QColor head = imageproc::blendColors(m_tailColor, m_headColor, m_distinction);
  // The head is already blended, so the step shows in the next frame; after flashRestart the first
  // frame still has the full colour.
  m_distinction += m_distinctionDelta;
  if (m_distinction > 1.0) {
    m_distinction = 1.0;
  } else if (m_distinction <= 0.0) {
    m_distinction = 0.0;
    m_distinctionDelta = 0.2;
  }
  QPainter painter(this);
  QColor fade = palette().color(QPalette::Window);
  fade.setAlpha(127);
  painter.fillRect(rect(), fade);
  m_animation.nextFrame(painter, QRectF(area), head, m_tailColor);
  // A paint that comes while the timer is pending doesn't start a second one.
  if (m_timerId == 0) m_timerId = startTimer(kFrameMs, Qt::CoarseTimer);
}

void ProcessingIndicationWidget::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timerId) return QWidget::timerEvent(event);
  // Timers repeat, so this one is ended and the next paint starts a new one.
  killTimer(m_timerId);
  m_timerId = 0;
  update(animationRect());
}

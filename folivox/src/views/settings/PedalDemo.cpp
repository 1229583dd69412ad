/*
 * Turns elapsed time into a drawing of a foot on a pedal. A repeating timer only requests
 * repaints; the paint event reads the elapsed clock, reduces it to a phase, lets poseAt turn that
 * into a pose and passes it to paintPose, so a late frame does not slow the motion. Showing the
 * widget starts the timer unless it is ready, and hiding it stops the timer. setReady changes only
 * the state the next paint reads, so its caller must stop the timer and request a repaint.
 */
#include "views/settings/PedalDemo.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QVariant>
#include <QtMath>
#include <cmath>

#include "views/ThemeManager.h"

namespace {

constexpr double kCanvasWidth = 440.0;
constexpr double kCanvasHeight = 220.0;
constexpr double kDemoCycleMs = 3600.0;
constexpr int kFrameMs = 33;

double smoothStep(double u) { return u * u * (3.0 - 2.0 * u); }

QColor withAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

QPen strokePen(const QColor& colour, double width, Qt::PenCapStyle cap = Qt::SquareCap,
               Qt::PenJoinStyle join = Qt::BevelJoin) {
  return QPen(colour, width, Qt::SolidLine, cap, join);
}

// step indexes the array unchecked and must be 0 to 2. The macro only marks the texts for
// translation; the lookup happens at paint time, so a new language shows with the next frame.
QString stepCaption(int step) {
  static const char* const captions[] = {QT_TRANSLATE_NOOP("ScanPedalSettingsPage", "踩下"),
                                         QT_TRANSLATE_NOOP("ScanPedalSettingsPage", "松开"),
                                         QT_TRANSLATE_NOOP("ScanPedalSettingsPage", "确认")};
  return QCoreApplication::translate("ScanPedalSettingsPage", captions[step]);
}

}  // namespace

PedalDemo::PedalDemo(QWidget* parent) : QWidget(parent) {
  repaintTimer_.setInterval(kFrameMs);
  connect(&repaintTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  setProperty("animating", false);
  setProperty("ready", false);
  setObjectName(QStringLiteral("scanPedalDemo"));
  setMinimumHeight(210);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(QCoreApplication::translate("ScanPedalSettingsPage", "踩下、松开、确认"));
}

void PedalDemo::startAnimation() {
  // A call while already running must not restart the clock, or the foot would jump back to the
  // start of its press.
  if (repaintTimer_.isActive()) return;
  elapsed_.restart();
  repaintTimer_.start();
  setProperty("animating", true);
}

void PedalDemo::stopAnimation() {
  repaintTimer_.stop();
  setProperty("animating", false);
}

void PedalDemo::setReady(bool ready) {
  ready_ = ready;
  setProperty("ready", ready);
}

void PedalDemo::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!ready_) startAnimation();
}

void PedalDemo::hideEvent(QHideEvent* event) {
  stopAnimation();
  QWidget::hideEvent(event);
}

// Over a 3600 ms cycle the press eases down until 792 ms, holds until 1512 ms, eases up until 2448
// ms and then rests at 0. Phase 0.11 is halfway down, so press is 0.5. When ready, the phase is
// ignored and the foot is raised with the last step active.
PedalDemo::Pose PedalDemo::poseAt(double phase, bool ready) {
  Pose pose;
  if (ready) {
    pose.activeStep = 2;
    return pose;
  }
  // Keeps the fractional part, so other phases wrap: 1.25 becomes 0.25 and -0.25 becomes 0.75.
  const double t = phase - std::floor(phase);
  pose.phase = t;
  if (t < 0.22) {
    pose.press = smoothStep(t / 0.22);
  } else if (t < 0.42) {
    pose.press = 1.0;
  } else if (t < 0.68) {
    pose.press = 1.0 - smoothStep((t - 0.42) / 0.26);
  }
  pose.activeStep = t < 0.42 ? 0 : 1;
  return pose;
}

void PedalDemo::paintEvent(QPaintEvent*) {
  const double elapsed = elapsed_.isValid() ? static_cast<double>(elapsed_.elapsed()) : 0.0;
  QPainter painter(this);
  paintPose(painter, size(), poseAt(std::fmod(elapsed / kDemoCycleMs, 1.0), ready_));
}

void PedalDemo::paintPose(QPainter& painter, const QSize& size, const Pose& pose) const {
  painter.setRenderHint(QPainter::Antialiasing);
  // The smaller ratio keeps the whole canvas visible and undistorted, and the translation centres
  // it: 880 × 220 gives scale 1 and a left margin of 220.
  const double scale = std::min(size.width() / kCanvasWidth, size.height() / kCanvasHeight);
  painter.translate((size.width() - kCanvasWidth * scale) / 2.0,
                    (size.height() - kCanvasHeight * scale) / 2.0);
  painter.scale(scale, scale);

  const QColor primary = ThemeManager::primaryColor();
  const QColor primaryLight = ThemeManager::primaryLightColor();
  const QColor text = ThemeManager::textColor();
  const QColor textSub = ThemeManager::textSubColor();
  const QColor borderInput = ThemeManager::borderInputColor();
  const QColor bgCard = ThemeManager::bgCardColor();
  const QColor bgHover = ThemeManager::bgHoverColor();
  const QColor success = ThemeManager::successColor();
  // Negative angles turn counter-clockwise: at rest the plate's free right end is raised by 9
  // degrees, and fully pressed it lies level.
  const double tilt = -9.0 * (1.0 - pose.press);

  // Halo and floor shadow.
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(primary, 10));
  painter.drawEllipse(QRectF(94, 17, 252, 160));
  painter.setBrush(withAlpha(text, 12));
  painter.drawEllipse(QRectF(124, 164, 184, 15));

  // Pedal base, its feet and the cable.
  painter.setPen(strokePen(borderInput, 1.5));
  painter.setBrush(bgCard);
  painter.drawRoundedRect(QRectF(135, 150, 160, 22), 8, 8);
  painter.setPen(strokePen(textSub, 1.6, Qt::RoundCap));
  painter.drawLine(QPointF(156, 175), QPointF(156, 178));
  painter.drawLine(QPointF(274, 175), QPointF(274, 178));
  QPainterPath cable(QPointF(135, 162));
  cable.cubicTo(QPointF(99, 162), QPointF(117, 144), QPointF(89, 145));
  painter.drawPath(cable);

  // The plate, hinged at its left end.
  painter.save();
  painter.translate(151, 150);
  painter.rotate(tilt);
  painter.setPen(strokePen(primary, 1.8));
  painter.setBrush(primaryLight);
  painter.drawRoundedRect(QRectF(0, -5, 140, 9), 4, 4);
  painter.setPen(strokePen(primary, 1.0));
  for (int x = 35; x < 124; x += 15) painter.drawLine(QPointF(x, -3), QPointF(x, 2));
  painter.restore();

  // The foot follows the plate.
  painter.save();
  // The vertical offset runs from -9 at rest to 17 fully pressed. The next three calls rotate
  // about (158, 126) instead of the canvas origin; the last translate acts on the points first, so
  // their order matters.
  painter.translate(0, 26.0 * pose.press - 9.0);
  painter.translate(158, 126);
  painter.rotate(tilt);
  painter.translate(-158, -126);
  painter.setPen(strokePen(borderInput, 1.4));
  painter.setBrush(bgHover);
  const QPointF ankle[] = {{150, 36}, {184, 36}, {187, 78}, {151, 79}};
  painter.drawPolygon(ankle, 4);
  QPainterPath shoe(QPointF(151, 77));
  shoe.lineTo(185, 77);
  shoe.cubicTo(QPointF(192, 94), QPointF(206, 99), QPointF(225, 102));
  shoe.lineTo(270, 111);
  shoe.cubicTo(QPointF(283, 114), QPointF(289, 121), QPointF(286, 129));
  shoe.lineTo(150, 129);
  shoe.cubicTo(QPointF(141, 117), QPointF(144, 99), QPointF(151, 77));
  shoe.closeSubpath();
  painter.setBrush(primaryLight);
  painter.setPen(strokePen(primary, 2.0));
  painter.drawPath(shoe);
  painter.setPen(strokePen(primary, 1.3, Qt::RoundCap));
  painter.drawLine(QPointF(151, 122), QPointF(284, 122));
  for (int x = 199; x <= 229; x += 10) {
    // The laces sink by 0.2 per unit of x, matching the shoe's upper edge, which falls 9 over 45.
    const double drop = 0.2 * (x - 199);
    painter.drawLine(QPointF(x, 101 + drop), QPointF(x - 6, 108 + drop));
  }
  painter.restore();

  // The check mark once recognised, else the arrow saying which way the foot goes.
  const bool ready = pose.activeStep == 2;
  if (ready) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(success, 20));
    painter.drawEllipse(QPointF(338, 93), 22, 22);
    painter.setPen(strokePen(success, 3.0, Qt::RoundCap, Qt::RoundJoin));
    const QPointF check[] = {{328, 93}, {335, 100}, {348, 85}};
    painter.drawPolyline(check, 3);
  } else {
    // One sine period per cycle moves y between 90 and 98 and joins up without a jump when the
    // phase wraps.
    const double y = 94.0 + 4.0 * std::sin(2.0 * M_PI * pose.phase);
    const double d = pose.activeStep == 0 ? 1.0 : -1.0;
    painter.setPen(strokePen(primary, 2.0, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(333, y - 13 * d), QPointF(333, y + 13 * d));
    const QPointF head[] = {{326, y + 6 * d}, {333, y + 13 * d}, {340, y + 6 * d}};
    painter.drawPolyline(head, 3);
  }

  // The three numbered steps.
  QFont font = this->font();
  font.setPixelSize(12);
  painter.setFont(font);
  for (int i = 0; i < 3; ++i) {
    const double x = 74 + 120 * i;
    const bool active = i == pose.activeStep;
    painter.setPen(Qt::NoPen);
    painter.setBrush(active ? primary : bgHover);
    painter.drawEllipse(QPointF(x, 201), 10, 10);
    painter.setPen(active ? QColor(Qt::white) : (ready && i < 2 ? primary : textSub));
    painter.drawText(QRectF(x - 10, 191, 20, 20), Qt::AlignCenter, QString::number(i + 1));
    painter.setPen(active ? text : textSub);
    painter.drawText(QRectF(x + 17, 190, 77, 22), Qt::AlignLeft | Qt::AlignVCenter, stepCaption(i));
  }
}

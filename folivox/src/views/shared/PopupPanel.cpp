/*
 * Shows a tool window above a point and closes it once the user turns elsewhere. Presses are
 * watched through an application-wide event filter, and focus loss is checked one event-loop turn
 * later; both ask contains() whether the target belongs to the pop-up. suppressAutoHide holds back
 * these two routes, but Escape still hides the window.
 */
#include "views/shared/PopupPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "views/ThemeManager.h"

namespace {

constexpr int kRingWidth = 6;  // the painted border ring lies in the contents margins
constexpr int kPopupRadius = 8;

}  // namespace

PopupPanel::PopupPanel(QWidget* parent) : FramelessPanel(parent, Qt::Tool) {
  setAttribute(Qt::WA_TranslucentBackground);
  setContentsMargins(kRingWidth, kRingWidth, kRingWidth, kRingWidth);
  // Installed on the application, because a press on another widget would never reach this one's
  // own handlers. Presses in other programs are not seen here; the loss of focus covers those.
  qApp->installEventFilter(this);
}

PopupPanel::~PopupPanel() = default;

void PopupPanel::showAt(const QPoint& globalPos) {
  // The size must be settled before move(), which computes from it: a 200 x 100 panel for the
  // point (500, 300) lands at (400, 200).
  adjustSize();
  move(globalPos.x() - width() / 2, globalPos.y() - height());
  show();
  raise();
  activateWindow();
  setFocus(Qt::OtherFocusReason);
}

// Follows QObject parents rather than geometry, so a separate window parented to something in the
// pop-up counts as inside. Null gives false, so a press where widgetAt() finds nothing hides the
// panel.
bool PopupPanel::contains(const QObject* object) const {
  for (; object != nullptr; object = object->parent()) {
    if (object == this) return true;
  }
  return false;
}

bool PopupPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && isVisible() && !suppressAutoHide) {
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPos();
    if (!contains(QApplication::widgetAt(global))) hide();
  }
  return FramelessPanel::eventFilter(watched, event);  // the press still reaches its target
}

void PopupPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PopupPanel::focusOutEvent(QFocusEvent* event) {
  FramelessPanel::focusOutEvent(event);
  // The new focus is known only once the focus change has settled.
  QTimer::singleShot(0, this, &PopupPanel::hideUnlessFocusInside);
}

void PopupPanel::hideUnlessFocusInside() {
  if (!isVisible() || suppressAutoHide) return;
  // A menu or dialog opened from inside may hold the focus, so the active pop-up and modal windows
  // are checked too.
  for (const QWidget* widget : {QApplication::focusWidget(), QApplication::activePopupWidget(),
                                QApplication::activeModalWidget()}) {
    if (contains(widget)) return;
  }
  hide();
}

void PopupPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.fillRect(rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth);
  painter.setBrush(Qt::NoBrush);
  for (int i = 0; i < kRingWidth; ++i) {
    // The integer alpha falls from 12 next to the card through 10, 8, 6 and 4 to 2 at the outer
    // edge.
    QPen ring(QColor(0, 0, 0, (72 - 12 * i) / 6), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(ring);
    painter.drawRoundedRect(card.adjusted(-i, -i, i, i), kPopupRadius + i, kPopupRadius + i);
  }
  painter.setPen(QPen(ThemeManager::borderColor(), 1));
  painter.setBrush(ThemeManager::bgCardColor());
  painter.drawRoundedRect(card, kPopupRadius, kPopupRadius);
}

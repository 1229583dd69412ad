/*
 * Keeps a wrapped message, and below it an optional button, centred as one block over the parent
 * widget. The button is a sibling of the label, not its child, so show and hide events have to
 * carry the label's visibility over to it. Changes of text, action, font, style or parent size all
 * end in relayout(), which measures the text and places both widgets.
 */
#include "views/shared/DeviceStatusLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPushButton>

namespace {

constexpr int kMaxSideMargin = 20;
constexpr int kButtonGap = 12;

}  // namespace

DeviceStatusLabel::DeviceStatusLabel(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("deviceStatusLabel"));
  setAlignment(Qt::AlignCenter);
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  // Mouse events pass through to the covered widget; the button still gets its clicks because it
  // belongs to the parent.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (parent != nullptr) {
    parent->installEventFilter(this);
    actionButton_ = new QPushButton(parent);
    actionButton_->setObjectName(QStringLiteral("devicePermissionAction"));
    actionButton_->setCursor(Qt::PointingHandCursor);
    actionButton_->hide();
  }
}

void DeviceStatusLabel::setStatusText(const QString& text) {
  setText(text);
  if (actionButton_) {
    actionButton_->setText(QString());
    actionButton_->setEnabled(true);
    actionButton_->hide();
  }
  relayout();
}

void DeviceStatusLabel::setAction(const QString& buttonText, bool enabled) {
  if (actionButton_) {
    actionButton_->setText(buttonText);
    actionButton_->setEnabled(enabled);
    updateButtonVisibility();
  }
  relayout();
}

void DeviceStatusLabel::updateButtonVisibility() {
  // isVisible() is false while an ancestor is hidden, so an action set before the window shows
  // waits for showEvent().
  if (actionButton_) actionButton_->setVisible(isVisible() && !actionButton_->text().isEmpty());
}

bool DeviceStatusLabel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) relayout();
  return QLabel::eventFilter(watched, event);
}

void DeviceStatusLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) relayout();
}

void DeviceStatusLabel::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  updateButtonVisibility();
  relayout();
}

void DeviceStatusLabel::hideEvent(QHideEvent* event) {
  QLabel::hideEvent(event);
  if (actionButton_) actionButton_->hide();
}

void DeviceStatusLabel::relayout() {
  QWidget* parent = parentWidget();
  // Polishing can send font or style changes that lead back here through changeEvent(); the flag
  // stops such a nested run.
  if (parent == nullptr || layingOut_) return;
  layingOut_ = true;
  ensurePolished();
  // A tenth of the parent, at most 20: a width of 150 gives margins of 15, a width of 640 gives 20
  // and a 600 wide label.
  const int margin = qMin(parent->width() / 10, kMaxSideMargin);
  const int width = qMax(1, parent->width() - 2 * margin);

  const QMargins contents = contentsMargins();
  const int textWidth = qMax(1, width - contents.left() - contents.right());
  const QRect textBox = QFontMetrics(font()).boundingRect(
      QRect(0, 0, textWidth, 10000), Qt::AlignCenter | Qt::TextWordWrap, text());
  const int textHeight = textBox.height() + contents.top() + contents.bottom();
  const int height = qMax(1, qMax(textHeight, heightForWidth(width)));

  const bool withButton = actionButton_ && !actionButton_->text().isEmpty();
  const int buttonExtra = withButton ? actionButton_->sizeHint().height() + kButtonGap : 0;
  // In a 480 high parent, a 40 high text with a 30 high button gives (480 - 42 - 40) / 2 = 199,
  // and the button starts at 251.
  const int y = (parent->height() - buttonExtra - height) / 2;
  setGeometry(margin, y, width, height);
  raise();
  if (withButton) {
    const QSize hint = actionButton_->sizeHint();
    const int buttonWidth = qMin(width, hint.width());
    actionButton_->setGeometry((parent->width() - buttonWidth) / 2, y + height + kButtonGap,
                               buttonWidth, hint.height());
    actionButton_->raise();
  }
  layingOut_ = false;
}

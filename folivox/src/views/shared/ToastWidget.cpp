/*
 * Puts short translucent notification windows over a parent widget and keeps them in a stack.
 * show() builds and sizes a toast, files it under its parent, lets layoutToasts() place the stack
 * and then slides the newcomer into the place it was given. A timer or the close button leads to
 * startFadeOut(); the end of the fade closes the toast, closing deletes it, and the destructor
 * takes it off the stack so the others move up. The lists in registry() are the shared state, and
 * their order is the stacking order.
 */
#include "views/shared/ToastWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int kStackTop = 360;  // first toast, below the parent's top
constexpr int kStackGap = 8;
constexpr int kSlideDistance = 30;
constexpr int kSlideMs = 200;
constexpr int kToastFadeMs = 300;
constexpr int kParentMargin = 16;  // between a wrapped toast and its parent's sides

// The live toasts of each parent, in the order they were shown.
QHash<QWidget*, QList<ToastWidget*>>& registry() {
  // Built at the first call. The keys are plain pointers that own nothing, so the toasts'
  // destructors have to remove their entries.
  static QHash<QWidget*, QList<ToastWidget*>> toasts;
  return toasts;
}

}  // namespace

namespace {

struct LevelLook {
  const char* name;  // the "level" property the style sheet selects on
  const char* glyph;
};

// Indexed by level; any other level shows as Info.
constexpr LevelLook kLevelLooks[] = {
    {"info", "ℹ"}, {"success", "✓"}, {"warning", "⚠"}, {"error", "✗"}};

const LevelLook& lookOf(int level) {
  // Level 7 or -1 falls back to entry 0, so the index stays inside the table.
  return kLevelLooks[level >= ToastWidget::Info && level <= ToastWidget::Error ? level : 0];
}

}  // namespace

QString ToastWidget::levelText(int level) { return QString::fromLatin1(lookOf(level).name); }

QString ToastWidget::levelGlyph(int level) { return QString::fromUtf8(lookOf(level).glyph); }

ToastWidget::ToastWidget(QWidget* parent, const QString& text, int level)
    : QWidget(parent), icon_(new QLabel(this)), text_(new QLabel(this)), host_(parent) {
  setObjectName(QStringLiteral("toastWidget"));
  setProperty("level", levelText(level));
  setMinimumWidth(200);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(18, 12, 24, 12);
  layout->setSpacing(10);

  icon_->setText(levelGlyph(level));
  icon_->setObjectName(QStringLiteral("toastIcon"));
  icon_->setProperty("level", levelText(level));
  icon_->setFixedWidth(22);
  icon_->setAlignment(Qt::AlignCenter);
  text_->setText(text);
  text_->setObjectName(QStringLiteral("toastText"));
  text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(icon_);
  layout->addWidget(text_);

  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(32);
  shadow->setOffset(0, 8);
  shadow->setColor(QColor(0, 0, 0, 30));
  setGraphicsEffect(shadow);
}

ToastWidget::~ToastWidget() {
  auto& toasts = registry();
  const auto entry = toasts.find(host_);
  // A toast built through the constructor alone was not filed by show() and may have no stack.
  if (entry == toasts.end()) return;
  entry->removeAll(this);
  if (entry->isEmpty()) {
    // An empty list goes with its key, so no pointer to a vanished parent stays behind.
    toasts.erase(entry);
    return;
  }
  // While the parent deletes its children it has already let go of this one: then the whole
  // stack goes and the dying parent is not laid out.
  if (host_->children().contains(this)) layoutToasts(host_);
}

ToastWidget* ToastWidget::show(QWidget* parent, const QString& text, int level, int durationMs) {
  if (parent == nullptr) return nullptr;
  auto* toast = new ToastWidget(parent, text, level);
  // Comes before sizeHint() is read, so the button's width counts in the toast's size.
  if (durationMs < 0) toast->addCloseButton();
  toast->setAttribute(Qt::WA_DeleteOnClose);
  // As a tooltip window the toast is still owned by its parent, but its position is in screen
  // coordinates and its window opacity can be animated.
  toast->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  toast->setAttribute(Qt::WA_TranslucentBackground);
  toast->resize(toast->sizeHint());
  toast->fitWithin(parent->width() - 2 * kParentMargin);

  registry()[parent].append(toast);
  layoutToasts(parent);

  const QPoint target = toast->pos();
  toast->move(target - QPoint(0, kSlideDistance));
  // The four-argument show() hides the inherited one, hence the qualified call.
  toast->QWidget::show();
  toast->raise();
  auto* slide = new QPropertyAnimation(toast, "pos", toast);
  slide->setDuration(kSlideMs);
  slide->setStartValue(toast->pos());
  slide->setEndValue(target);
  slide->setEasingCurve(QEasingCurve::OutCubic);
  // Kept so that layoutToasts() can stop the slide; the QPointer turns null once the stopped
  // animation deletes itself.
  toast->slideIn_ = slide;
  slide->start(QAbstractAnimation::DeleteWhenStopped);

  if (durationMs >= 0) QTimer::singleShot(durationMs, toast, &ToastWidget::startFadeOut);
  return toast;
}

void ToastWidget::fitWithin(int width) {
  // A limit below the minimum width of 200 is ignored.
  if (width < minimumWidth() || this->width() <= width) return;
  text_->setWordWrap(true);
  setFixedWidth(width);
  resize(width, layout()->totalHeightForWidth(width));
}

void ToastWidget::addCloseButton() {
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("toastClose"));
  close->setText(QStringLiteral("✕"));
  close->setToolTip(tr("关闭"));
  close->setAutoRaise(true);
  connect(close, &QToolButton::clicked, this, &ToastWidget::startFadeOut);
  layout()->addWidget(close);
}

void ToastWidget::layoutToasts(QWidget* parent) {
  const QRect area(parent->mapToGlobal(QPoint(0, 0)), parent->size());
  int y = area.top() + kStackTop;
  // With the parent's top at 100, its height 800 and toasts 48 high, the first lands at 460 and
  // the second at 516; none goes below 852.
  for (ToastWidget* toast : registry().value(parent)) {
    const int lowest = area.top() + area.height() - toast->height();
    const QPoint place(area.left() + area.width() / 2 - toast->width() / 2,
                       std::max(area.top(), std::min(y, lowest)));
    // A toast still sliding in would slide to its old place: it jumps like the others.
    if (toast->slideIn_) toast->slideIn_->stop();
    toast->move(place);
    toast->raise();
    y += toast->height() + kStackGap;
  }
}

void ToastWidget::startFadeOut() {
  // The finished animation lives until the toast does, so a click during or after the timed fade
  // changes nothing.
  if (fadeOut_) return;
  auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
  fade->setDuration(kToastFadeMs);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
  fadeOut_ = fade;
  fade->start();
}

void ToastWidget::paintEvent(QPaintEvent*) {
  QStyleOption option;
  option.initFrom(this);
  QPainter painter(this);
  // A plain QWidget subclass shows its style-sheet background and border only if it draws this
  // primitive itself.
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

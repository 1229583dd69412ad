/*
 * Provides a dialog card with a title bar, a content area and, on demand, a footer and a
 * navigation column, drawn with its own shadow. exec blocks in a local event loop, and accept,
 * reject, the close button and Escape all pass through finish, which stores the result and ends
 * that loop. While the panel is shown, a backdrop covers the parent's window. The backdrop belongs
 * to that window and not to the panel, so each way of going away, destruction included, has to
 * remove it.
 */
#include "views/shared/ModalPanel.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "views/ThemeManager.h"

namespace {

const QSize kCloseButtonSize(44, 28);
// The margin must hold the whole shadow: 11 pixels of layers plus the 1 pixel they are shifted
// down make 12.
constexpr int kShadowMargin = 12;
constexpr int kShadowLayers = 11;
constexpr int kCardRadius = 8;

}  // namespace

ModalPanel::ModalPanel(QWidget* parent) : FramelessPanel(parent, Qt::Dialog) {
  // Lets the margin around the card be see-through, which the shadow needs.
  setAttribute(Qt::WA_TranslucentBackground);

  auto* panelLayout = new QVBoxLayout(this);
  panelLayout->setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);
  container_ = new QWidget(this);
  container_->setObjectName(QStringLiteral("modalContainer"));
  panelLayout->addWidget(container_);
  containerLayout_ = new QVBoxLayout(container_);
  containerLayout_->setContentsMargins(1, 1, 1, 1);
  containerLayout_->setSpacing(0);

  titleBar_ = new QWidget(container_);
  titleBar_->setObjectName(QStringLiteral("modalTitleBar"));
  titleBar_->setFixedHeight(40);
  auto* titleLayout = new QHBoxLayout(titleBar_);
  titleLayout->setContentsMargins(16, 0, 8, 0);
  titleLabel_ = new QLabel(titleBar_);
  titleLabel_->setObjectName(QStringLiteral("modalTitleLabel"));
  closeButton_ = new QPushButton(titleBar_);
  closeButton_->setObjectName(QStringLiteral("modalCloseBtn"));
  closeButton_->setFixedSize(kCloseButtonSize);
  closeButton_->setFlat(true);

  connect(closeButton_, &QPushButton::clicked, this, &ModalPanel::onCloseButtonClicked);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this,
          &ModalPanel::refreshCloseIcon);
  refreshCloseIcon();
  titleLayout->addWidget(titleLabel_);
  titleLayout->addStretch();
  titleLayout->addWidget(closeButton_);
  containerLayout_->addWidget(titleBar_);

  body_ = new QWidget(container_);
  bodyLayout_ = new QHBoxLayout(body_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  bodyLayout_->setSpacing(0);
  content_ = new QWidget(body_);
  content_->setObjectName(QStringLiteral("modalContent"));
  bodyLayout_->addWidget(content_, 1);
  containerLayout_->addWidget(body_, 1);
}

ModalPanel::~ModalPanel() {
  // The backdrop is the host's child, so it would outlive the panel if it were not removed here.
  // Quitting the loop lets a running exec return.
  removeBackdrop();
  quitEventLoop();
}

void ModalPanel::setTitle(const QString& title) { titleLabel_->setText(title); }

void ModalPanel::refreshCloseIcon() {
  if (closeButton_ == nullptr) return;
  closeButton_->setIcon(ThemeManager::themedIcon(
      QStringLiteral(":/icons/win-close.svg"),
      ThemeManager::instance()->color(QStringLiteral("icon")), kCloseButtonSize, QColor()));
  closeButton_->setIconSize(kCloseButtonSize);
}

// The footer is created with the first button or stretch, so panels without either have none. It
// is added last and thus sits below the body.
void ModalPanel::ensureFooter() {
  if (footer_ != nullptr) return;
  footer_ = new QWidget(container_);
  footer_->setObjectName(QStringLiteral("modalFooter"));
  footer_->setFixedHeight(50);
  footerLayout_ = new QHBoxLayout(footer_);
  footerLayout_->setContentsMargins(16, 0, 16, 0);
  containerLayout_->addWidget(footer_);
}

QPushButton* ModalPanel::addFooterButton(const QString& text, bool primary) {
  ensureFooter();
  auto* button = new QPushButton(text, footer_);
  if (primary) button->setProperty("variant", QStringLiteral("primary"));
  footerLayout_->addWidget(button);
  return button;
}

void ModalPanel::addFooterStretch() {
  ensureFooter();
  footerLayout_->addStretch();
}

QPushButton* ModalPanel::addNavButton(const QString& text) {
  // The column is built with the first button and inserted at 0, before the content. Its exclusive
  // group keeps at most one button checked.
  if (navPanel_ == nullptr) {
    navPanel_ = new QWidget(body_);
    navPanel_->setObjectName(QStringLiteral("modalNavPanel"));
    navPanel_->setMinimumWidth(80);
    navPanel_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    navLayout_ = new QVBoxLayout(navPanel_);
    navLayout_->setContentsMargins(0, 12, 0, 0);
    navLayout_->setSpacing(2);
    navLayout_->addStretch();
    navGroup_ = new QButtonGroup(this);
    navGroup_->setExclusive(true);
    bodyLayout_->insertWidget(0, navPanel_);
  }
  auto* button = new QPushButton(text, navPanel_);
  button->setCheckable(true);
  navGroup_->addButton(button);
  // The last layout item is the stretch, so buttons go in just before it: with two buttons the
  // count is 3 and the third goes to index 2. This keeps them at the top in the order added.
  navLayout_->insertWidget(navLayout_->count() - 1, button);
  return button;
}

void ModalPanel::placeForExec() {
  // A panel that never had a size of its own takes its preferred one now, so that it is
  // centred with the size it will show at.
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  QPoint centre;
  if (QWidget* parent = parentWidget()) {
    centre = parent->mapToGlobal(parent->rect().center());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    centre = screen->availableGeometry().center();
  } else {
    return;
  }
  // Turns the centre into a top-left corner: for a centre of (960, 520) and a size of 400x300 that
  // is (760, 370).
  move(centre - QPoint(width() / 2, height() / 2));
}

int ModalPanel::exec() {
  // Ending the loop without finish, for instance by hiding the panel, therefore returns 0.
  result_ = 0;
  setWindowModality(Qt::ApplicationModal);
  showBackdrop();
  placeForExec();
  show();
  // A handler run by the loop may delete the panel. The guard tells, and after that no member may
  // be touched.
  QPointer<ModalPanel> alive(this);
  QEventLoop loop;
  eventLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  if (alive.isNull()) return 0;  // destroyed while it ran
  // The loop is a local object, so the pointer must not remain set once exec returns.
  eventLoop_ = nullptr;
  removeBackdrop();
  return result_;
}

void ModalPanel::quitEventLoop() {
  if (eventLoop_ != nullptr) eventLoop_->quit();
}

// The result is stored before hide, because hiding already asks the loop to quit through
// hideEvent. The loop returns only after control comes back to it, so receivers of the signals run
// before exec hands the result to its caller.
void ModalPanel::finish(int result) {
  result_ = result;
  removeBackdrop();
  hide();
  if (result == 1) {
    emit accepted();
  } else {
    emit rejected();
  }
  emit finished(result);
  quitEventLoop();
}

void ModalPanel::accept() { finish(1); }

void ModalPanel::reject() { finish(0); }

void ModalPanel::onCloseButtonClicked() { reject(); }

void ModalPanel::showBackdrop() {
  // exec calls this and showEvent does so again, so an existing backdrop is left as it is. A panel
  // without a parent gets none.
  if (!backdrop_.isNull() || parentWidget() == nullptr) return;
  QWidget* host = parentWidget()->window();
  QString radius = QStringLiteral("border-radius: 0px;");
  if (auto* panel = qobject_cast<ModalPanel*>(host)) {
    host = panel->container_;  // a panel over a panel dims only the card behind it
    radius = QStringLiteral("border-radius: 8px;");
  }
  auto* backdrop = new QWidget(host);
  backdrop->setObjectName(QStringLiteral("modalBackdrop"));
  backdrop->setStyleSheet(radius);
  backdrop->setAttribute(Qt::WA_StyledBackground);
  backdrop->setFocusPolicy(Qt::NoFocus);
  backdrop->setCursor(Qt::ArrowCursor);
  backdrop->setGeometry(host->rect());
  backdrop_ = backdrop;
  backdropHost_ = host;
  // The filter reports the host's resizes, which no layout passes on to the backdrop.
  host->installEventFilter(this);
  backdrop->show();
  // Puts it above the host's other children.
  backdrop->raise();
}

// May be called repeatedly, as finish, hideEvent and exec all do for one dialog. The null checks
// also cover a host that was destroyed and took its child, the backdrop, along.
void ModalPanel::removeBackdrop() {
  if (!backdropHost_.isNull()) backdropHost_->removeEventFilter(this);
  backdropHost_.clear();
  if (!backdrop_.isNull()) delete backdrop_.data();
  backdrop_.clear();
}

bool ModalPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == backdropHost_ && !backdropHost_.isNull() && !backdrop_.isNull() &&
      event->type() == QEvent::Resize) {
    backdrop_->setGeometry(backdropHost_->rect());
  }
  return FramelessPanel::eventFilter(watched, event);
}

void ModalPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && titleBar_ != nullptr) {
    // The title bar sits inside the container, so its position is mapped to panel coordinates
    // before comparing it with the event's.
    const QRect titleRect(titleBar_->mapTo(this, QPoint(0, 0)), titleBar_->size());
    QWidget* under = childAt(event->pos());
    const bool onCloseButton =
        under != nullptr && (under == closeButton_ || closeButton_->isAncestorOf(under) ||
                             under->objectName() == QLatin1String("modalCloseBtn"));
    if (titleRect.contains(event->pos()) && !onCloseButton) {
      dragStartGlobal_ = event->globalPos();
      dragStartPos_ = pos();
      dragging_ = true;
    }
  }
  QWidget::mousePressEvent(event);
}

void ModalPanel::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    // Global positions are used because the panel moves under the pointer. From (300, 200), a
    // pointer going from (400, 220) to (450, 250) puts it at (350, 230).
    move(dragStartPos_ + (event->globalPos() - dragStartGlobal_));
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void ModalPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

void ModalPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ModalPanel::closeEvent(QCloseEvent* event) {
  // Closing the window counts as a rejection, so exec returns 0 and the signals are emitted as
  // usual.
  reject();
  event->accept();
}

void ModalPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Gives a backdrop to a panel opened with show instead of exec as well.
  showBackdrop();
}

void ModalPanel::hideEvent(QHideEvent* event) {
  // A hide that comes from the window system, such as minimising, leaves the dialog running; one
  // made by the program ends the loop.
  if (!event->spontaneous()) {
    removeBackdrop();
    quitEventLoop();
  }
  QWidget::hideEvent(event);
}

void ModalPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Erases to full transparency first, so the faint layers do not build up over earlier paints.
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.fillRect(rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF card = QRectF(container_->geometry());
  // A single layer is barely visible, but next to the card all eleven overlap, to about 12 percent
  // black in light mode and 20 in dark.
  const int alpha = ThemeManager::instance()->mode() == ThemeManager::Dark ? 5 : 3;
  painter.setBrush(QColor(0, 0, 0, alpha));
  // Eleven overlapping layers, so the shadow darkens towards the card.
  for (int k = kShadowLayers; k >= 1; --k) {
    const QRectF layer = card.adjusted(-k, -k, k, k).translated(0, 1);
    // The radius grows with the outset, 19 at the outermost layer and 9 at the innermost, so the
    // corners stay concentric with the card's.
    painter.drawRoundedRect(layer, k + kCardRadius, k + kCardRadius, Qt::AbsoluteSize);
  }
  // Ended before the base class runs, since a widget can have one active painter at a time.
  painter.end();
  QWidget::paintEvent(event);
}

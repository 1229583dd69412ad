/*
 * Builds the title bar and content area, and turns mouse events into moving, resizing and
 * maximising the window. A left press on the border is first offered to the window system; if that
 * declines, the press stores its position, offset and edge. Later moves then resize from that edge
 * or, past a threshold, drag the window by its title bar. endGesture() clears this shared state on
 * release, after a double click and when the window system takes over. The look of the maximise
 * button is derived from the window state in updateMaximizeButton(), which must run after a state
 * change.
 */
#include "views/shared/FramelessWindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtMath>
#include <utility>

#include "views/ThemeManager.h"
#include "views/shared/FrameBorderHitTest.h"

namespace {

constexpr int kEdgeMargin = 5;     // logical pixels of the mouse-driven border, inclusive
constexpr int kDragThreshold = 5;  // a press must move further than this to start a drag
const QSize kTitleButtonSize(44, 28);

// Reads the theme's icon colour at the time of the call, so a theme change needs new icons;
// updateTitleIcons() makes them.
QIcon titleIcon(const char* path) {
  return ThemeManager::themedIcon(QString::fromLatin1(path),
                                  ThemeManager::instance()->color(QStringLiteral("icon")),
                                  kTitleButtonSize, QColor());
}

QPushButton* titleButton(const char* objectName, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setFixedSize(kTitleButtonSize);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  button->setIconSize(kTitleButtonSize);
  return button;
}

// The sides of each resize edge, in the order of ResizeEdge.
const std::pair<FramelessWindow::ResizeEdge, Qt::Edges> kEdgeSides[] = {
    {FramelessWindow::None, {}},
    {FramelessWindow::Top, Qt::TopEdge},
    {FramelessWindow::Left, Qt::LeftEdge},
    {FramelessWindow::Right, Qt::RightEdge},
    {FramelessWindow::Bottom, Qt::BottomEdge},
    {FramelessWindow::TopLeft, Qt::TopEdge | Qt::LeftEdge},
    {FramelessWindow::TopRight, Qt::TopEdge | Qt::RightEdge},
    {FramelessWindow::BottomLeft, Qt::BottomEdge | Qt::LeftEdge},
    {FramelessWindow::BottomRight, Qt::BottomEdge | Qt::RightEdge},
};

// The enum value is the row index, so a new ResizeEdge needs its row at the matching position:
// BottomRight (8) reads the ninth row.
Qt::Edges sidesOf(FramelessWindow::ResizeEdge edge) { return kEdgeSides[edge].second; }

Qt::CursorShape cursorFor(FramelessWindow::ResizeEdge edge) {
  switch (edge) {
    case FramelessWindow::Left:
    case FramelessWindow::Right:
      return Qt::SizeHorCursor;
    case FramelessWindow::Top:
    case FramelessWindow::Bottom:
      return Qt::SizeVerCursor;
    case FramelessWindow::TopLeft:
    case FramelessWindow::BottomRight:
      return Qt::SizeFDiagCursor;
    case FramelessWindow::TopRight:
    case FramelessWindow::BottomLeft:
      return Qt::SizeBDiagCursor;
    case FramelessWindow::None:
      break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

// The window icon, painted over the whole label so that it scales with it.
class WindowIconLabel : public QLabel {
 public:
  explicit WindowIconLabel(QWidget* parent) : QLabel(parent) {}

  void setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    icon_.paint(&painter, rect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
  }

 private:
  // Kept as an icon rather than a pixmap, so that each paint can ask for the label's current size.
  QIcon icon_;
};

FramelessWindow::FramelessWindow(QWidget* parent) : QWidget(parent) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_TranslucentBackground, false);
  // Moves must arrive without a pressed button too, or the cursor could not change over a border.
  setMouseTracking(true);

  auto* windowLayout = new QVBoxLayout(this);
  windowLayout->setContentsMargins(0, 0, 0, 0);
  windowLayout->setSpacing(0);

  titleBar_ = new QWidget(this);
  titleBar_->setObjectName(QStringLiteral("titleBar"));
  titleBar_->setFixedHeight(28);
  // The title bar covers the window's top, so it needs tracking as well for hover moves there to
  // reach the window.
  titleBar_->setMouseTracking(true);
  auto* titleLayout = new QHBoxLayout(titleBar_);
  titleLayout->setContentsMargins(10, 0, 0, 0);
  titleLayout->setSpacing(0);

  titleIcon_ = new WindowIconLabel(titleBar_);
  titleIcon_->setObjectName(QStringLiteral("titleIcon"));
  titleIcon_->setFixedSize(18, 18);
  titleIcon_->setScaledContents(true);
  titleLabel_ = new QLabel(titleBar_);
  titleLabel_->setObjectName(QStringLiteral("titleLabel"));
  // Has no parent until addLayout() below hands it to the title bar's layout; subclasses reach it
  // through titleButtonsLayout().
  titleButtonsLayout_ = new QHBoxLayout;
  titleButtonsLayout_->setSpacing(10);
  titleButtonsLayout_->setContentsMargins(0, 0, 10, 0);
  titleMinBtn_ = titleButton("titleMinBtn", titleBar_);
  titleMinBtn_->setToolTip(tr("最小化"));
  titleMaxBtn_ = titleButton("titleMaxBtn", titleBar_);
  titleMaxBtn_->setToolTip(tr("最大化"));
  titleMaxBtn_->setProperty("maximized", false);
  titleCloseBtn_ = titleButton("titleCloseBtn", titleBar_);
  titleCloseBtn_->setToolTip(tr("关闭"));

  titleLayout->addWidget(titleIcon_);
  titleLayout->addSpacing(6);
  titleLayout->addWidget(titleLabel_);
  titleLayout->addStretch();
  titleLayout->addLayout(titleButtonsLayout_);
  titleLayout->addWidget(titleMinBtn_);
  titleLayout->addWidget(titleMaxBtn_);
  titleLayout->addWidget(titleCloseBtn_);

  contentWidget_ = new QWidget(this);
  contentWidget_->setObjectName(QStringLiteral("contentWidget"));
  windowLayout->addWidget(titleBar_, 0);
  windowLayout->addWidget(contentWidget_, 1);

  connect(titleMinBtn_, &QPushButton::clicked, this, [this] {
    showMinimized();
    emit minimizeClicked();
  });
  connect(titleMaxBtn_, &QPushButton::clicked, this, [this] {
    toggleMaximized();
    updateMaximizeButton();
    emit maximizeClicked();
  });
  // The signal goes out before close(), so directly connected receivers run while the window is
  // still open; the other two buttons act first and signal afterwards.
  connect(titleCloseBtn_, &QPushButton::clicked, this, [this] {
    emit closeClicked();
    close();
  });
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this,
          &FramelessWindow::updateTitleIcons);
  updateTitleIcons();
}

FramelessWindow::~FramelessWindow() = default;

void FramelessWindow::setTitle(const QString& title) {
  setWindowTitle(title);
  if (titleLabel_ != nullptr) titleLabel_->setText(title);
}

void FramelessWindow::setTitleIcon(const QIcon& icon) {
  setWindowIcon(icon);
  if (titleIcon_ != nullptr) titleIcon_->setIcon(icon);
}

void FramelessWindow::setTitleBarVisible(bool visible) { titleBar_->setVisible(visible); }

bool FramelessWindow::isMaximizedOrFullScreen() const { return isMaximized() || isFullScreen(); }

void FramelessWindow::toggleMaximized() {
  if (isMaximized()) {
    showNormal();
    // The rectangle is invalid until toggleMaximized() has maximised once; before that,
    // showNormal() alone decides the geometry.
    if (normalGeometry_.isValid()) setGeometry(normalGeometry_);
  } else {
    // Must be read before showMaximized() changes geometry(); dragging a maximised window loose
    // uses it too.
    normalGeometry_ = geometry();
    showMaximized();
  }
}

void FramelessWindow::updateTitleIcons() {
  titleMinBtn_->setIcon(titleIcon(":/icons/win-min.svg"));
  titleCloseBtn_->setIcon(titleIcon(":/icons/win-close.svg"));
  updateMaximizeButton();
}

void FramelessWindow::updateMaximizeButton() {
  if (titleMaxBtn_ == nullptr) return;
  const bool restore = isMaximizedOrFullScreen();
  titleMaxBtn_->setToolTip(restore ? tr("还原") : tr("最大化"));
  titleMaxBtn_->setIcon(titleIcon(restore ? ":/icons/win-restore.svg" : ":/icons/win-max.svg"));
  titleMaxBtn_->setIconSize(kTitleButtonSize);
}

FramelessWindow::ResizeEdge FramelessWindow::edgeAt(const QPoint& pos) const {
  if (isMaximizedOrFullScreen()) return None;
  // The limits are inclusive: in a 600 high window, y from 0 to 5 is the top and from 595 to 599
  // the bottom.
  const Qt::Edges edges = borderEdges(pos.y() <= kEdgeMargin, pos.y() >= height() - kEdgeMargin,
                                      pos.x() <= kEdgeMargin, pos.x() >= width() - kEdgeMargin);
  // Reads the table in reverse. borderEdges() returns no side, one side or a corner, and each of
  // these has a row; no side matches None.
  for (const auto& [edge, sides] : kEdgeSides) {
    if (sides == edges) return edge;
  }
  return None;
}

bool FramelessWindow::isTitleBarGrip(const QPoint& pos) const {
  if (!titleBar_->isVisible() || !titleBar_->geometry().contains(pos)) return false;
  // childAt() returns the deepest child, so the walk up through the parents also catches a press
  // on something inside a button. The icon and the title text still count as grip.
  for (QWidget* child = titleBar_->childAt(titleBar_->mapFrom(this, pos));
       child != nullptr && child != titleBar_; child = child->parentWidget()) {
    if (qobject_cast<QPushButton*>(child) != nullptr) return false;
  }
  return true;
}

bool FramelessWindow::startSystemResizeAt(const QPoint& pos) {
  QWindow* window = windowHandle();
  // There is no window handle until the native window exists.
  if (window == nullptr || isMaximizedOrFullScreen()) return false;
  const qreal ratio = devicePixelRatioF();
  // frameBorderAt() expects physical pixels: at a ratio of 1.5 the border is 8 wide, and a pointer
  // at x 5 becomes 7, still on it.
  const QPoint physical(qFloor(pos.x() * ratio), qFloor(pos.y() * ratio));
  const QSize physicalSize(qRound(width() * ratio), qRound(height() * ratio));
  const Qt::Edges edges = frameBorderAt(physical, physicalSize, frameBorderWidth(ratio));
  // startSystemResize() returns false where the platform does not support it, which sends the
  // press on to the mouse-driven path.
  return edges != Qt::Edges() && window->startSystemResize(edges);
}

// Leaves doubleClicked_ alone; the next press that starts a gesture clears it.
void FramelessWindow::endGesture() {
  pressed_ = false;
  dragging_ = false;
  resizeEdge_ = None;
}

void FramelessWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // The window system resizes from the border where it can; the mouse-driven resize below is
  // the fallback (and what runs without a window system that offers it).
  if (startSystemResizeAt(event->pos())) {
    // The release may not reach this window once the window system runs the resize, so no gesture
    // state may stay set.
    endGesture();
    event->accept();
    return;
  }
  pressed_ = true;
  doubleClicked_ = false;
  // The grabbed point within the window: a window at (100, 50) pressed at (130, 60) gives (30,
  // 10), and subtracting this from later pointer positions keeps that point under the pointer.
  dragOffset_ = event->globalPos() - pos();
  pressGlobalPos_ = event->globalPos();
  // Fixed for the whole gesture, so the resize goes on after the pointer leaves the narrow border.
  resizeEdge_ = edgeAt(event->pos());
  dragging_ = false;
  event->accept();
  QWidget::mousePressEvent(event);
}

void FramelessWindow::resizeFromEdge(const QPoint& global) {
  QRect r = geometry();
  const Qt::Edges sides = sidesOf(resizeEdge_);
  // Each side is checked on its own, so in a corner drag one axis can stop at its minimum while
  // the other goes on. With a right edge at 499 and a minimum width of 300, the left side follows
  // the pointer up to x 199 and ignores it beyond.
  if ((sides & Qt::TopEdge) && r.bottom() - global.y() >= minimumHeight()) r.setTop(global.y());
  if ((sides & Qt::BottomEdge) && global.y() - r.top() >= minimumHeight()) {
    r.setBottom(global.y());
  }
  if ((sides & Qt::LeftEdge) && r.right() - global.x() >= minimumWidth()) r.setLeft(global.x());
  if ((sides & Qt::RightEdge) && global.x() - r.left() >= minimumWidth()) r.setRight(global.x());
  setGeometry(r);
}

void FramelessWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) {
    setCursor(cursorFor(edgeAt(event->pos())));
    QWidget::mouseMoveEvent(event);
    return;
  }
  if (doubleClicked_) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  const QPoint global = event->globalPos();
  // Either axis is enough, and the test is strict: 5 pixels do nothing, 6 count as a move.
  const bool moved = qAbs(global.x() - pressGlobalPos_.x()) > kDragThreshold ||
                     qAbs(global.y() - pressGlobalPos_.y()) > kDragThreshold;
  // Resizing follows the pointer at once; the threshold only keeps a slightly shaky click on the
  // title bar from moving the window.
  if (resizeEdge_ != None) {
    resizeFromEdge(global);
  } else if (moved) {
    bool started = false;
    // The press point decides, not the present position, which may already have left the title
    // bar.
    if (!dragging_ && isTitleBarGrip(mapFromGlobal(pressGlobalPos_))) {
      dragging_ = true;
      started = true;
    }
    if (dragging_) {
      if (isMaximizedOrFullScreen()) {
        // Keep the pointer at the same fraction of the restored title bar.
        const float ratio = float(event->pos().x()) / float(width());
        showNormal();
        if (normalGeometry_.isValid()) setGeometry(normalGeometry_);
        // The ratio had to be taken before showNormal() changed width(). Grabbed at x 960 of 1920,
        // it is 0.5, and a window restored to 800 wide gets an offset of 400.
        dragOffset_ = QPoint(int(float(width()) * ratio), event->pos().y());
        updateMaximizeButton();
      }
      move(global - dragOffset_);
      // Where the window system moves windows itself, it takes the rest of the drag over.
      if (started && windowHandle() != nullptr && windowHandle()->startSystemMove()) {
        endGesture();
      }
    }
  }
  event->accept();
  QWidget::mouseMoveEvent(event);
}

void FramelessWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) endGesture();
  QWidget::mouseReleaseEvent(event);
}

void FramelessWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isTitleBarGrip(event->pos())) {
    // The base class passes this on to mousePressEvent(), so a quick second click on a border
    // still acts as a press.
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  toggleMaximized();
  updateMaximizeButton();
  endGesture();
  doubleClicked_ = true;
  event->accept();
}

void FramelessWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    // Also catches state changes that did not come from the title bar, such as those made by the
    // window system.
    updateMaximizeButton();
  } else if (event->type() == QEvent::LanguageChange) {
    titleMinBtn_->setToolTip(tr("最小化"));
    titleCloseBtn_->setToolTip(tr("关闭"));
    // Sets the maximise tool tip again in the new language, since its wording depends on the
    // window state.
    updateMaximizeButton();
  }
  QWidget::changeEvent(event);
}

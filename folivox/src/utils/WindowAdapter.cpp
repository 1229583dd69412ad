/*
 * Keeps windows within the usable area of their screen, shrinking, moving and if necessary making
 * them scrollable. Widget events seen by an application-wide filter and changes to the screens
 * lead to scheduleAdaptation, which merges requests and runs fitToScreen from the event loop. That
 * works out the area left inside the window frame, and applyAvailableArea fits the widget to it.
 * What must be remembered between passes is stored as dynamic properties on the widgets and their
 * native windows.
 */
#include "utils/WindowAdapter.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int kWorkAreaMargin = 6;

}  // namespace

WindowAdapter::WindowAdapter(QObject* application) : QObject(application) {
  // On the application object the filter receives events of other objects too, hence the early
  // exits in eventFilter.
  application->installEventFilter(this);
  for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
  connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    watchScreen(screen);
    adaptVisibleWindows();
  });
  connect(qApp, &QGuiApplication::screenRemoved, this, [this] { adaptVisibleWindows(); });
}

void WindowAdapter::watchScreen(QScreen* screen) {
  qInfo() << "Display scaling:" << screen->name() << "DPR" << screen->devicePixelRatio()
          << "logical DPI" << screen->logicalDotsPerInch() << "work area"
          << screen->availableGeometry();
  connect(screen, &QScreen::availableGeometryChanged, this, [this] { adaptVisibleWindows(); });
  connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { adaptVisibleWindows(); });
}

// The type must match exactly, so popups, tooltips and splash screens are left alone although they
// are windows. An unset exclusion property reads as false, so windows take part by default.
bool WindowAdapter::isAdaptable(const QWidget* widget) {
  if (widget == nullptr || !widget->isWindow()) return false;
  const Qt::WindowType type = widget->windowType();
  if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) return false;
  return !widget->property("dpiAdaptationExcluded").toBool();
}

bool WindowAdapter::eventFilter(QObject* object, QEvent* event) {
  if (!object->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(object);
  if (!isAdaptable(widget)) return false;

  switch (event->type()) {
    case QEvent::Show: {
      // Fitted at once, and again through the queue below, since the frame margins may not be
      // known yet at this point.
      fitToScreen(widget);
      QWindow* window = widget->windowHandle();
      // The mark sits on the native window, not the widget: if the widget gets a new one, that is
      // connected afresh, while repeated shows add no second connection.
      if (window != nullptr && !window->property("dpiAdapterConnected").toBool()) {
        window->setProperty("dpiAdapterConnected", true);
        QPointer<QWidget> guarded(widget);
        connect(window, &QWindow::screenChanged, this, [this, guarded] {
          if (guarded) scheduleAdaptation(guarded);
        });
      }
      scheduleAdaptation(widget);
      break;
    }
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::WindowStateChange:
    case QEvent::ScreenChangeInternal:
      scheduleAdaptation(widget);
      break;
    default:
      break;
  }
  return false;
}

// Several requests before the event loop runs again end in one pass. A window hidden by then is
// skipped, and its next Show event fits it.
void WindowAdapter::scheduleAdaptation(QWidget* widget) {
  if (widget->property("dpiAdaptationPending").toBool()) return;
  widget->setProperty("dpiAdaptationPending", true);
  QPointer<QWidget> guarded(widget);
  QTimer::singleShot(0, this, [this, guarded] {
    if (!guarded) return;
    // Cleared before fitting, so an event caused by the fit itself can request another pass.
    guarded->setProperty("dpiAdaptationPending", false);
    if (guarded->isVisible()) fitToScreen(guarded);
  });
}

void WindowAdapter::adaptVisibleWindows() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (isAdaptable(widget) && widget->isVisible() &&
        !widget->property("dpiAdaptationPending").toBool()) {
      scheduleAdaptation(widget);
    }
  }
}

void WindowAdapter::fitToScreen(QWidget* widget) {
  QWindow* window = widget->windowHandle();
  QScreen* screen = window ? window->screen() : nullptr;
  // A widget without a native window of its own takes the screen of its parent's window, then the
  // primary one.
  if (screen == nullptr && widget->parentWidget() != nullptr) {
    QWindow* parentWindow = widget->parentWidget()->window()->windowHandle();
    if (parentWindow != nullptr) screen = parentWindow->screen();
  }
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;

  const QMargins frame = window ? window->frameMargins() : QMargins();
  // A 1920 x 1040 area at 0,0 with a frame of 30 on top and 1 on the other sides becomes 1906 x
  // 997 at 7,36.
  const QRect area = screen->availableGeometry().adjusted(
      frame.left() + kWorkAreaMargin, frame.top() + kWorkAreaMargin,
      -(frame.right() + kWorkAreaMargin), -(frame.bottom() + kWorkAreaMargin));
  applyAvailableArea(widget, area);
  widget->update();
}

void WindowAdapter::applyAvailableArea(QWidget* widget, const QRect& area) {
  if (area.isEmpty() || widget->isFullScreen() || widget->isMinimized()) return;

  // Saved once, before the minimum is lowered below; reading it later would return the reduced
  // value, and the window could not regain its own minimum on a larger screen.
  if (!widget->property("dpiPreferredMinimum").isValid()) {
    widget->setProperty("dpiPreferredMinimum", widget->minimumSize());
  }
  // Brings the layout up to date, so that the size hint read next reflects the current font and
  // style.
  if (widget->layout() != nullptr) widget->layout()->activate();
  const QSize needed = widget->minimumSize().expandedTo(widget->minimumSizeHint());

  const bool tooSmall = area.width() < needed.width() || area.height() < needed.height();
  // The property keeps later passes from wrapping the content a second time.
  if (tooSmall && widget->layout() != nullptr &&
      !widget->property("dpiScrollableWindow").toBool()) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("dpiWindowContent"));
    content->setLayout(widget->layout());  // takes the layout and its items over
    // Holds the content at its full needed size, so a smaller window shows scroll bars instead of
    // squeezing it.
    content->setMinimumSize(needed);
    auto* scroll = new QScrollArea(widget);
    scroll->setObjectName(QStringLiteral("dpiWindowScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    // Possible only after the old layout has moved to content, because a widget accepts no second
    // layout.
    auto* wrapper = new QVBoxLayout(widget);
    wrapper->setContentsMargins(0, 0, 0, 0);
    // Keeps the wrapper from imposing a minimum size of its own on the window.
    wrapper->setSizeConstraint(QLayout::SetNoConstraint);
    wrapper->addWidget(scroll);
    widget->setProperty("dpiScrollableWindow", true);
  }

  const QSize preferred = widget->property("dpiPreferredMinimum").toSize();
  // A preferred 1200 x 900 becomes 1014 x 700 in an area of that size, and 1200 x 900 again once
  // the area allows it.
  widget->setMinimumSize(preferred.boundedTo(area.size()));

  if (widget->isMaximized()) return;
  // The area and setGeometry are both in client coordinates; x() and y() would include the
  // frame and move the window by its width at every adaptation.
  const QRect current = widget->geometry();
  const QSize size = current.size().boundedTo(area.size()).expandedTo(QSize(1, 1));
  // QRect's right() is left + width - 1, hence the + 1. With left 7 and right 1912, a window 800
  // wide at x 1500 moves to 1913 - 800 = 1113.
  const int x = std::max(area.left(), std::min(area.right() + 1 - size.width(), current.x()));
  const int y = std::max(area.top(), std::min(area.bottom() + 1 - size.height(), current.y()));
  const QRect target(QPoint(x, y), size);
  if (target != current) widget->setGeometry(target);
}

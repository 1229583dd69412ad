/*
 * Tests the border geometry as plain functions, then drives a shown frameless window with
 * synthetic mouse events. The window starts at (100, 100) with 500 by 400 pixels, so its last
 * column and row are 599 and 499 on screen. A gesture is a press, some moves and a release, sent
 * to the window itself in screen coordinates; the press decides whether it resizes, drags or does
 * nothing. The theme belongs to a shared manager, so the fixture sets it back to light after each
 * test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "MouseEvents.h"
#include "views/ThemeManager.h"
#include "views/shared/FrameBorderHitTest.h"
#include "views/shared/FramelessWindow.h"

namespace {

using folivox::testing::doubleClick;
using folivox::testing::moveTo;
using folivox::testing::press;
using folivox::testing::release;

TEST(FrameBorderHitTest, BorderWidthFollowsTheDevicePixelRatio) {
  // The border is 5 pixels times the ratio, rounded: 6.25 gives 6 and 7.5 gives 8.
  const struct {
    qreal ratio;
    int border;
  } cases[] = {{1.0, 5}, {1.25, 6}, {1.5, 8}, {2.0, 10}};
  for (const auto& c : cases) EXPECT_EQ(frameBorderWidth(c.ratio), c.border) << c.ratio;
}

TEST(FrameBorderHitTest, CornersWinOverSidesAndTheInsideIsNoBorder) {
  const QSize window(400, 300);
  // With 8 pixels on a 400 by 300 window, the left border is x 0 to 7, the right 392 to 399 and
  // the bottom y 292 to 299. So 8 and 391 are the first and last inside columns.
  const int b = 8;
  const struct {
    QPoint pointer;
    Qt::Edges edges;
  } cases[] = {
      {{0, 0}, Qt::TopEdge | Qt::LeftEdge},
      {{7, 7}, Qt::TopEdge | Qt::LeftEdge},
      {{392, 3}, Qt::TopEdge | Qt::RightEdge},
      {{3, 292}, Qt::BottomEdge | Qt::LeftEdge},
      {{399, 299}, Qt::BottomEdge | Qt::RightEdge},
      {{200, 7}, Qt::TopEdge},
      {{200, 292}, Qt::BottomEdge},
      {{7, 150}, Qt::LeftEdge},
      {{392, 150}, Qt::RightEdge},
      {{8, 8}, {}},
      {{391, 291}, {}},
      {{200, 150}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(frameBorderAt(c.pointer, window, b), c.edges)
        << c.pointer.x() << "," << c.pointer.y();
  }
}

class FramelessWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setMinimumSize(300, 200);
    window.setGeometry(100, 100, 500, 400);
    window.setTitle(QStringLiteral("Folivox"));
    window.show();
    // The tests map widget positions to the screen, which needs a window that is really shown and
    // laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override { ThemeManager::instance()->setTheme(ThemeManager::Light); }

  // A point on the title text, in screen coordinates.
  QPoint titlePoint() const {
    auto* label = window.findChild<QLabel*>(QStringLiteral("titleLabel"));
    return label->mapToGlobal(label->rect().center());
  }
  QPushButton* button(const char* name) const {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
  }

  FramelessWindow window;
};

TEST_F(FramelessWindowTest, BuildsTheTitleBarTheStyleSheetSelectsOn) {
  auto* titleBar = window.findChild<QWidget*>(QStringLiteral("titleBar"));
  ASSERT_NE(titleBar, nullptr);
  EXPECT_EQ(titleBar->height(), 28);
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), "Folivox");
  EXPECT_EQ(window.windowTitle(), "Folivox");
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("titleIcon"))->size(), QSize(18, 18));
  EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("contentWidget")), nullptr);
  const struct {
    const char* name;
    const char* toolTip;
  } buttons[] = {{"titleMinBtn", "最小化"}, {"titleMaxBtn", "最大化"}, {"titleCloseBtn", "关闭"}};
  for (const auto& b : buttons) {
    ASSERT_NE(button(b.name), nullptr) << b.name;
    EXPECT_EQ(button(b.name)->size(), QSize(44, 28)) << b.name;
    EXPECT_EQ(button(b.name)->toolTip(), QString::fromUtf8(b.toolTip)) << b.name;
  }
  // A property that was not set would read as an invalid QVariant, so this also shows that it
  // exists from the start.
  EXPECT_EQ(button("titleMaxBtn")->property("maximized"), QVariant(false));
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(FramelessWindowTest, TitleButtonsMinimiseMaximiseAndClose) {
  QSignalSpy minimized(&window, &FramelessWindow::minimizeClicked);
  QSignalSpy maximized(&window, &FramelessWindow::maximizeClicked);
  QSignalSpy closed(&window, &FramelessWindow::closeClicked);
  const QRect normal = window.geometry();

  button("titleMaxBtn")->click();
  EXPECT_TRUE(window.isMaximized());
  EXPECT_EQ(maximized.size(), 1);
  EXPECT_EQ(button("titleMaxBtn")->toolTip(), QString::fromUtf8("还原"));
  button("titleMaxBtn")->click();
  EXPECT_FALSE(window.isMaximized());
  EXPECT_EQ(window.geometry(), normal);
  EXPECT_EQ(button("titleMaxBtn")->toolTip(), QString::fromUtf8("最大化"));

  button("titleMinBtn")->click();
  EXPECT_TRUE(window.isMinimized());
  EXPECT_EQ(minimized.size(), 1);
  // Brings the window back so that the close button acts on a normal window.
  window.showNormal();

  button("titleCloseBtn")->click();
  EXPECT_EQ(closed.size(), 1);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(FramelessWindowTest, HoverOverTheBorderShowsTheResizeCursor) {
  // Positions are inside the 500 by 400 window. On the left the resize cursor still shows at x 5
  // and is gone at x 6.
  const struct {
    QPoint local;
    Qt::CursorShape shape;
  } cases[] = {
      {{5, 5}, Qt::SizeFDiagCursor},   {{495, 2}, Qt::SizeBDiagCursor},
      {{0, 395}, Qt::SizeBDiagCursor}, {{499, 399}, Qt::SizeFDiagCursor},
      {{250, 0}, Qt::SizeVerCursor},   {{250, 395}, Qt::SizeVerCursor},
      {{5, 200}, Qt::SizeHorCursor},   {{495, 200}, Qt::SizeHorCursor},
      {{6, 200}, Qt::ArrowCursor},     {{250, 200}, Qt::ArrowCursor},
  };
  for (const auto& c : cases) {
    folivox::testing::sendMouse(&window, QEvent::MouseMove, window.mapToGlobal(c.local),
                                Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window.cursor().shape(), c.shape) << c.local.x() << "," << c.local.y();
  }
  // A maximised window offers no resizing, so even its corner keeps the arrow.
  window.showMaximized();
  folivox::testing::sendMouse(&window, QEvent::MouseMove, window.mapToGlobal(QPoint(0, 0)),
                              Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FramelessWindowTest, MouseResizeStopsEachEdgeAtTheMinimumSize) {
  // Grab the top-left corner and pull it far right (past the minimum width) and up.
  press(&window, QPoint(102, 102));
  // A left edge at 450 would leave 599 - 450 + 1 = 150 pixels, below the minimum of 300. That edge
  // stays at 100 instead of moving as far as it could, while the top still follows to 40.
  moveTo(&window, QPoint(450, 40));
  EXPECT_EQ(window.geometry(), QRect(QPoint(100, 40), QPoint(599, 499)));
  // The same gesture goes on, and the left edge moves again because 450 pixels remain. It lands on
  // the pointer itself: the 2 pixels between the grab at 102 and the edge at 100 are not kept.
  moveTo(&window, QPoint(150, 60));
  EXPECT_EQ(window.geometry(), QRect(QPoint(150, 60), QPoint(599, 499)));
  release(&window, QPoint(150, 60));

  // The bottom-right corner: down and right grow; a release ends the resize.
  press(&window, QPoint(598, 498));
  moveTo(&window, QPoint(700, 520));
  EXPECT_EQ(window.geometry(), QRect(QPoint(150, 60), QPoint(700, 520)));
  release(&window, QPoint(700, 520));
  moveTo(&window, QPoint(720, 540));
  EXPECT_EQ(window.geometry(), QRect(QPoint(150, 60), QPoint(700, 520)));
}

TEST_F(FramelessWindowTest, TitleDragStartsBeyondFivePixels) {
  const QPoint start = titlePoint();
  const QPoint origin = window.pos();
  press(&window, start);
  // Five pixels on both axes do not start a drag although they add up to ten, so the axes are
  // compared separately.
  moveTo(&window, start + QPoint(5, -5));
  EXPECT_EQ(window.pos(), origin);
  moveTo(&window, start + QPoint(6, 0));
  // Once the drag starts, the window moves by the whole distance from the press, including the
  // pixels used up by the threshold.
  EXPECT_EQ(window.pos(), origin + QPoint(6, 0));
  moveTo(&window, start + QPoint(40, 30));
  EXPECT_EQ(window.pos(), origin + QPoint(40, 30));
  release(&window, start + QPoint(40, 30));
  moveTo(&window, start + QPoint(80, 30));
  EXPECT_EQ(window.pos(), origin + QPoint(40, 30));
}

TEST_F(FramelessWindowTest, PressOnATitleButtonDoesNotDrag) {
  QPushButton* minimise = button("titleMinBtn");
  const QPoint start = minimise->mapToGlobal(minimise->rect().center());
  const QPoint origin = window.pos();
  // The press goes to the window and not to the button, so the window itself has to notice the
  // button under the pointer.
  press(&window, start);
  moveTo(&window, start + QPoint(30, 30));
  EXPECT_EQ(window.pos(), origin);
  release(&window, start + QPoint(30, 30));
}

TEST_F(FramelessWindowTest, DoubleClickOnTheTitleTogglesButNotOnAButton) {
  const QRect normal = window.geometry();
  QPushButton* close = button("titleCloseBtn");
  doubleClick(&window, close->mapToGlobal(close->rect().center()));
  EXPECT_FALSE(window.isMaximized());

  doubleClick(&window, titlePoint());
  EXPECT_TRUE(window.isMaximized());
  // Moving with the button still down after a double click does not drag.
  const QPoint maximisedPos = window.pos();
  moveTo(&window, titlePoint() + QPoint(50, 50));
  EXPECT_TRUE(window.isMaximized());
  EXPECT_EQ(window.pos(), maximisedPos);
  // Ends the gesture of the first double click before the next one begins.
  release(&window, titlePoint());

  doubleClick(&window, titlePoint());
  EXPECT_FALSE(window.isMaximized());
  EXPECT_EQ(window.geometry(), normal);
}

TEST_F(FramelessWindowTest, DraggingAMaximisedWindowRestoresItUnderThePointer) {
  button("titleMaxBtn")->click();
  ASSERT_TRUE(window.isMaximized());
  QCoreApplication::processEvents();  // the new geometry and the title bar's layout
  // The normal width is 500; a maximised window no wider than that would not show the restore.
  ASSERT_GT(window.width(), 500);
  // For a width of 1920 the press is at x 1440, and the restored window has to lie so that the
  // pointer is at x 375 of its 500. The 14 is half the height of the title bar.
  const int maximisedWidth = window.width();
  // Three quarters along the title bar.
  const QPoint start = window.mapToGlobal(QPoint(maximisedWidth * 3 / 4, 14));
  const int maximisedTop = window.y();
  press(&window, start);
  // Six pixels down is the shortest move that starts a drag.
  const QPoint end = start + QPoint(0, 6);
  moveTo(&window, end);
  EXPECT_FALSE(window.isMaximized());
  EXPECT_EQ(window.size(), QSize(500, 400));
  // Worked out in float from the truncated position, because the result is truncated again: a
  // width of 1366 gives 1024 / 1366 and so 374, not 375.
  const float ratio = float(maximisedWidth * 3 / 4) / float(maximisedWidth);
  // The pointer stays at the same fraction of the width and the same height in the window.
  EXPECT_EQ(end - window.pos(), QPoint(int(500 * ratio), end.y() - maximisedTop));
  EXPECT_EQ(button("titleMaxBtn")->toolTip(), QString::fromUtf8("最大化"));
  release(&window, end);
}

TEST_F(FramelessWindowTest, ThemeChangeRecoloursTheTitleIcons) {
  const auto iconPixel = [this](const char* name) {
    // Samples the centre of the 44 by 28 icon, where the minimise line and the close cross have
    // ink.
    return button(name)->icon().pixmap(QSize(44, 28)).toImage().pixelColor(22, 14);
  };
  EXPECT_EQ(iconPixel("titleMinBtn"), QColor("#606060"));
  // The window is already built, so the icons must be drawn again when the theme changes.
  ThemeManager::instance()->setTheme(ThemeManager::Dark);
  EXPECT_EQ(iconPixel("titleMinBtn"), QColor("#C0C0C0"));
  EXPECT_EQ(iconPixel("titleCloseBtn"), QColor("#C0C0C0"));
  EXPECT_EQ(iconPixel("titleMaxBtn").alpha(), 0);  // the middle of the square is empty
  button("titleMaxBtn")->click();
  EXPECT_EQ(button("titleMaxBtn")->toolTip(), QString::fromUtf8("还原"));
}

}  // namespace

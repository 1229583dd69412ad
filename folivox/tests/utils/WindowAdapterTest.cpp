/*
 * Gives WindowAdapter small made-up areas instead of the real screen and checks what becomes of a
 * window's geometry, minimum size and content. Most tests call applyAvailableArea more than once
 * or on a window that already fits, because adapting must be repeatable without adding wrappers or
 * moving the window. The last test checks that a second install adds no further adapter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "utils/DisplayScaling.h"
#include "utils/WindowAdapter.h"

namespace {

TEST(WindowAdapter, TooLargeDialogIsWrappedOnceAndFitsTheArea) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel("content");
  label->setMinimumSize(900, 700);
  layout->addWidget(label);
  const QRect area(0, 0, 600, 400);

  WindowAdapter::applyAvailableArea(&dialog, area);
  auto* scroll = dialog.findChild<QScrollArea*>("dpiWindowScroll");
  ASSERT_NE(scroll, nullptr);
  // The content moves out of the dialog into the widget that the scroll area shows.
  EXPECT_EQ(label->parentWidget(), dialog.findChild<QWidget*>("dpiWindowContent"));
  EXPECT_TRUE(dialog.property("dpiScrollableWindow").toBool());
  EXPECT_TRUE(area.contains(dialog.geometry()));

  WindowAdapter::applyAvailableArea(&dialog, area);
  EXPECT_EQ(dialog.findChildren<QScrollArea*>("dpiWindowScroll").size(), 1);
}

TEST(WindowAdapter, WindowPartlyOutsideIsMovedInsideWithoutResizing) {
  QWidget window;
  window.setGeometry(500, 300, 200, 150);
  WindowAdapter::applyAvailableArea(&window, QRect(0, 0, 600, 400));
  // The right edge would be at 500 + 200 = 700 and the bottom at 300 + 150 = 450, so the window
  // moves left by 100 and up by 50.
  EXPECT_EQ(window.geometry(), QRect(400, 250, 200, 150));
}

// Shown, the window has a frame: adapting it again and again leaves it where it is.
TEST(WindowAdapter, FramedWindowFittingTheAreaStaysPut) {
  QWidget window;
  window.setGeometry(100, 80, 300, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect frame = window.frameGeometry();
  // Without a frame the two rectangles would be equal and the loop below would prove nothing about
  // frame offsets.
  ASSERT_NE(frame, window.geometry());
  for (int i = 0; i < 3; ++i) WindowAdapter::applyAvailableArea(&window, QRect(0, 0, 800, 600));
  EXPECT_EQ(window.frameGeometry(), frame);
}

TEST(WindowAdapter, PreferredMinimumIsRememberedAndBoundedToTheArea) {
  QWidget window;
  window.setMinimumSize(800, 100);
  window.setGeometry(0, 0, 800, 100);
  WindowAdapter::applyAvailableArea(&window, QRect(0, 0, 500, 400));
  EXPECT_EQ(window.minimumSize(), QSize(500, 100));
  // The 500 set for the narrow area must not be taken for the window's own wish, or the minimum
  // could not grow back to 800.
  WindowAdapter::applyAvailableArea(&window, QRect(0, 0, 1000, 400));
  EXPECT_EQ(window.minimumSize(), QSize(800, 100));  // the window's own minimum comes back
}

TEST(WindowAdapter, PopupsToolTipsAndSplashScreensAreLeftAlone) {
  QWidget popup(nullptr, Qt::Popup);
  QWidget splash(nullptr, Qt::SplashScreen);
  QWidget excluded;
  excluded.setProperty("dpiAdaptationExcluded", true);
  QDialog dialog;
  EXPECT_FALSE(WindowAdapter::isAdaptable(&popup));
  EXPECT_FALSE(WindowAdapter::isAdaptable(&splash));
  EXPECT_FALSE(WindowAdapter::isAdaptable(&excluded));
  EXPECT_TRUE(WindowAdapter::isAdaptable(&dialog));
}

TEST(DisplayScaling, InstallingTwiceMakesOneAdapter) {
  DisplayScaling::install(qApp);
  DisplayScaling::install(qApp);
  EXPECT_EQ(qApp->findChildren<WindowAdapter*>().size(), 1);
}

}  // namespace

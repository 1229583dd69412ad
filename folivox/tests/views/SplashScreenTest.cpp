#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "views/shared/SplashScreen.h"

namespace {

TEST(SplashScreen, ShrinksToTheAvailableAreaKeepingTheCoversAspect) {
  const struct {
    QSize base;
    QSize available;
    QSize fitted;
  } cases[] = {
      {{752, 564}, {684, 484}, {645, 484}}, {{752, 564}, {1584, 984}, {752, 564}},
      {{752, 564}, {752, 564}, {752, 564}}, {{752, 564}, {700, 900}, {700, 525}},
      {{520, 300}, {400, 400}, {400, 230}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplashScreen::fittedSize(c.base, c.available), c.fitted)
        << c.available.width() << "x" << c.available.height();
  }
}

TEST(SplashScreen, CentredOnTheWorkAreaFadesInAndHandsOver) {
  QPointer<SplashScreen> splash = new SplashScreen;
  ASSERT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(splash->windowType(), Qt::SplashScreen);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry().adjusted(8, 8, -8, -8);
  const QSize size = SplashScreen::fittedSize(QSize(752, 564), area.size());
  EXPECT_EQ(splash->size(), size);
  EXPECT_EQ(splash->pos(), area.topLeft() + QPoint((area.width() - size.width()) / 2,
                                                   (area.height() - size.height()) / 2));
  EXPECT_LT(splash->opacity(), 1.0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash->opacity() == 1.0; }));

  QWidget mainWindow;
  splash->finish(&mainWindow);
  EXPECT_TRUE(mainWindow.isVisible());
  EXPECT_TRUE(mainWindow.isMaximized());
  EXPECT_LT(mainWindow.windowOpacity(), 1.0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindow.windowOpacity() == 1.0; }));
}

TEST(SplashScreen, FinishWithoutAWindowOnlyFadesOut) {
  QPointer<SplashScreen> splash = new SplashScreen;
  splash->finish(nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }));
}

}  // namespace

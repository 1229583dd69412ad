/*
 * Checks the splash screen in four steps: the pure size calculation, the fade-in and hand-over to
 * a main window, the repaint on a language change, and closing with no window to show. The splash
 * objects are made with new and never deleted here: finish() starts the fade-out, and the splash
 * destroys itself once the event loop has run it. A QPointer follows that, turning null at
 * destruction, which is why the tests wait on it.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTranslator>

#include "views/LanguageTable.h"
#include "views/shared/SplashScreen.h"

namespace {

TEST(SplashScreen, ShrinksToTheAvailableAreaKeepingTheCoversAspect) {
  // The tighter side sets the scale and fractions are cut: 752x564 in 684x484 is bound by height,
  // 752 * 484 / 564 = 645.3, giving 645x484. 520x300 in 400x400 is bound by width, 300 * 400 / 520
  // = 230.8, giving 230. A larger area never enlarges the base.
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
  // The work area loses 8 px on each side before both fitting and centring, so the expected
  // position must start from this reduced rectangle.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry().adjusted(8, 8, -8, -8);
  const QSize size = SplashScreen::fittedSize(QSize(752, 564), area.size());
  EXPECT_EQ(splash->size(), size);
  EXPECT_EQ(splash->pos(), area.topLeft() + QPoint((area.width() - size.width()) / 2,
                                                   (area.height() - size.height()) / 2));
  // Read before the test waits on the event loop, while the fade-in must still be under way.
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

// The cover carries no words of its own: what the splash says follows the language.
TEST(SplashScreen, ItsWordsFollowTheLanguage) {
  QString englishPath;
  const QVector<LanguageEntry>& entries = LanguageTable::entries();
  for (int i = 0; i < entries.size(); ++i) {
    if (entries[i].displayName == QLatin1String("English"))
      englishPath = LanguageTable::translationPath(i);
  }
  QTranslator english;
  ASSERT_TRUE(english.load(englishPath)) << englishPath.toStdString();
  QPointer<SplashScreen> splash = new SplashScreen;
  EXPECT_EQ(SplashScreen::tr("正在启动…"), QString::fromUtf8("正在启动…"));
  const QImage chinese = splash->grab().toImage();
  QCoreApplication::installTranslator(&english);
  EXPECT_EQ(SplashScreen::tr("正在启动…"), QStringLiteral("Starting…"));
  const QImage translated = splash->grab().toImage();
  QCoreApplication::removeTranslator(&english);
  EXPECT_NE(chinese, translated);
  // The same widget is grabbed three times, so the texts must be looked up again after the
  // translator goes in and after it comes out; a text cached at construction would make the grabs
  // equal.
  EXPECT_EQ(splash->grab().toImage(), chinese);
  splash->finish(nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }));
}

TEST(SplashScreen, FinishWithoutAWindowOnlyFadesOut) {
  QPointer<SplashScreen> splash = new SplashScreen;
  splash->finish(nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }));
}

}  // namespace

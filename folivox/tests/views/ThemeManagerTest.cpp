/*
 * Checks the theme singleton: its token table and the style sheet filled from it, the change
 * signal, the colour accessors and the recolouring of SVG icons. The manager is shared by the
 * whole process, so a mode set in one test would carry over to the next; the fixture returns it to
 * Light after each of its tests. A last test covers the initial state of the main window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "views/MainWindow.h"
#include "views/ThemeManager.h"

namespace {

class ThemeManagerTest : public ::testing::Test {
 protected:
  // Tests here assume they begin in Light: the signal test expects no emission for it, and the
  // accessor test reads light colours first.
  void TearDown() override { ThemeManager::instance()->setTheme(ThemeManager::Light); }
};

TEST_F(ThemeManagerTest, FortyEightTokensAndNoPlaceholderLeftInEitherSheet) {
  ThemeManager* themes = ThemeManager::instance();
  EXPECT_EQ(themes->tokens().size(), 48);
  for (const auto mode : {ThemeManager::Light, ThemeManager::Dark}) {
    themes->setTheme(mode);
    themes->applyStyleSheet();
    const QString sheet = themes->filledStyleSheet();
    ASSERT_FALSE(sheet.isEmpty());
    // An opening brace pair left in the sheet means a placeholder had no matching token. The loop
    // runs in both modes, because the filled text differs, as the icon file names show.
    EXPECT_FALSE(sheet.contains("{{")) << mode;
    EXPECT_TRUE(
        sheet.contains(mode == ThemeManager::Dark ? "delete_dark.svg" : "delete_light.svg"));
    EXPECT_EQ(qApp->styleSheet(), sheet);
  }
}

TEST_F(ThemeManagerTest, SettingTheCurrentModeEmitsNothing) {
  QSignalSpy changed(ThemeManager::instance(), &ThemeManager::themeChanged);
  ThemeManager::instance()->setTheme(ThemeManager::Light);
  EXPECT_EQ(changed.size(), 0);
  ThemeManager::instance()->setTheme(ThemeManager::Dark);
  // Setting Light emitted nothing, so the switch to Dark is the sole entry, and its argument is
  // the new mode.
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).value<ThemeManager::Mode>(), ThemeManager::Dark);
}

TEST_F(ThemeManagerTest, AccessorsFollowTheModeAndRgbaTokensAreNotColourNames) {
  EXPECT_EQ(ThemeManager::bgColor(), QColor("#F3F3F3"));
  EXPECT_EQ(ThemeManager::overlayColor(), QColor(121, 121, 121, 77));
  ThemeManager::instance()->setTheme(ThemeManager::Dark);
  EXPECT_EQ(ThemeManager::bgColor(), QColor("#1C1C1C"));
  EXPECT_EQ(ThemeManager::overlayColor(), QColor(0, 0, 0, 120));
  EXPECT_EQ(ThemeManager::instance()->color("icon"), QColor("#C0C0C0"));
  // overlayColor() returns a colour with alpha, yet color() gives an invalid one for the same
  // token. Callers needing such a token must use the accessor.
  EXPECT_FALSE(ThemeManager::instance()->color("overlay").isValid());
  EXPECT_FALSE(ThemeManager::instance()->color("no-such-token").isValid());
}

// Renders the icon at 20x20 and reads the pixel at (10, 10), where a hole in the middle shows up
// as alpha 0.
QColor centrePixel(const QIcon& icon) {
  return icon.pixmap(QSize(20, 20)).toImage().pixelColor(10, 10);
}

TEST_F(ThemeManagerTest, ThemedIconsAreRecolouredAndTheGearHasItsHole) {
  const QIcon camera =
      ThemeManager::themedIcon(":/icons/camera.svg", QColor("#FF0000"), QSize(), QColor());
  ASSERT_FALSE(camera.isNull());
  EXPECT_EQ(centrePixel(camera).alpha(), 0);  // invalid background: transparent
  const QIcon backed =
      ThemeManager::themedIcon(":/icons/camera.svg", QColor("#FF0000"), QSize(), QColor("#00FF00"));
  // A pixel near the corner lies outside the camera drawing, so it shows the background colour.
  EXPECT_EQ(backed.pixmap(QSize(20, 20)).toImage().pixelColor(1, 1), QColor("#00FF00"));
  const QIcon disabled(backed.pixmap(QSize(20, 20), QIcon::Disabled));
  // The disabled pixmap must equal the normal one, meaning that Qt's usual greying does not apply
  // to these icons.
  EXPECT_EQ(backed.pixmap(QSize(20, 20), QIcon::Disabled).toImage(),
            backed.pixmap(QSize(20, 20)).toImage());

  EXPECT_TRUE(ThemeManager::themedIcon(":/icons/none.svg", Qt::red, QSize()).isNull());
  // The region has zero width (0 by 824), which yields a null icon, just as a missing resource
  // does above.
  EXPECT_TRUE(ThemeManager::themedIconRegion(":/icons/settings.svg", Qt::red, QSize(), 100, 100, 0,
                                             824, 503.04, 512, 157.517)
                  .isNull());
  // The plain rendering is opaque in the middle, which proves that the transparent centre below
  // comes from themedIconRegion() and not from the SVG.
  const QIcon solidGear = ThemeManager::themedIcon(":/icons/settings.svg", Qt::red, QSize());
  EXPECT_EQ(centrePixel(solidGear).alpha(), 255);
  const QIcon gear = ThemeManager::themedIconRegion(":/icons/settings.svg", Qt::red, QSize(), 100,
                                                    100, 824, 824, 503.04, 512.0, 157.517);
  EXPECT_EQ(centrePixel(gear).alpha(), 0);
}

TEST(MainWindow, ScrollsByItselfAndIsNotShownWhenBuilt) {
  MainWindow window(nullptr);
  EXPECT_TRUE(window.property("dpiScrollableWindow").toBool());
  EXPECT_FALSE(window.isVisible());
}

}  // namespace

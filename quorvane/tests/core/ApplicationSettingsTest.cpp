/*
 * Checks that the application settings and the user's native QSettings store agree in both
 * directions. The fixture empties the store around each test, and the tests open it under the same
 * organization and application names to plant values or look at what was written.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "QtPrinters.h"
#include "core/ApplicationSettings.h"

namespace {

class ApplicationSettingsTest : public ::testing::Test {
 protected:
  // Clearing beforehand as well removes values left by an interrupted run.
  void SetUp() override { clearStore(); }
  void TearDown() override { clearStore(); }
  static void clearStore() {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "quendal", "Folivox");
    store.clear();
  }
};

TEST_F(ApplicationSettingsTest, EmptyStoreGivesDefaults) {
  const ApplicationSettings& settings = ApplicationSettings::getInstance();
  EXPECT_EQ(settings.getCurrentProfile(), "Default");
  EXPECT_EQ(settings.getTiffBwCompression(), 4);
  EXPECT_EQ(settings.getTiffColorCompression(), 5);
  EXPECT_EQ(settings.getUnits(), "mm");
  EXPECT_TRUE(settings.isBlackOnWhiteDetectionEnabled());
  EXPECT_TRUE(settings.isBlackOnWhiteDetectionOutputEnabled());
  EXPECT_FALSE(settings.isOpenGlEnabled());
}

TEST_F(ApplicationSettingsTest, ReadsStoredValuesUnderTheSettingsGroup) {
  {
    // The block ends this object before the getters run, and its destructor writes out pending
    // changes.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "quendal", "Folivox");
    store.setValue("settings/bw_compression", "2");
    store.setValue("settings/color_compression", "lzw");
    store.setValue("settings/units", "in");
    store.setValue("settings/enable_opengl", true);
    store.setValue("settings/black_on_white_detection", false);
    store.setValue("black_on_white_detection_at_output", false);  // outside the group
  }
  const ApplicationSettings& settings = ApplicationSettings::getInstance();
  EXPECT_EQ(settings.getTiffBwCompression(), 2);
  // A stored value that can't be converted gives 0, not the default of 5 that an empty store
  // gives.
  EXPECT_EQ(settings.getTiffColorCompression(), 0);  // not a number
  EXPECT_EQ(settings.getUnits(), "in");
  EXPECT_TRUE(settings.isOpenGlEnabled());
  EXPECT_FALSE(settings.isBlackOnWhiteDetectionEnabled());
  // The false above was stored without the "settings/" prefix, so the default of true must hold.
  EXPECT_TRUE(settings.isBlackOnWhiteDetectionOutputEnabled());
}

TEST_F(ApplicationSettingsTest, CurrentProfileIsStored) {
  ApplicationSettings::getInstance().setCurrentProfile("Books");
  EXPECT_EQ(ApplicationSettings::getInstance().getCurrentProfile(), "Books");
  // Reads the store directly, so a value merely kept in memory would not pass.
  QSettings store(QSettings::NativeFormat, QSettings::UserScope, "quendal", "Folivox");
  EXPECT_EQ(store.value("settings/current_profile").toString(), "Books");
}

}  // namespace

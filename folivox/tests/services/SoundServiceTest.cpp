#include <gtest/gtest.h>

#include <QDir>

#include "services/ConfigService.h"
#include "services/SoundService.h"

namespace {

TEST(SoundService, TheSettingGatesTheSoundAtEveryCall) {
  ConfigService config;
  SoundService::initialize(&config);
  SoundService* sound = SoundService::instance();
  ASSERT_NE(sound, nullptr);
  SoundService::initialize(nullptr);  // a second call keeps the first instance
  EXPECT_EQ(SoundService::instance(), sound);

  EXPECT_TRUE(sound->isEnabled());  // missing key: on
  sound->playCaptureSound();        // silent where there is no audio output, no error
  config.setValue("General/Sound", false);
  EXPECT_FALSE(sound->isEnabled());
  sound->playCaptureSound();
  config.setValue("General/Sound", true);
  EXPECT_TRUE(sound->isEnabled());

  SoundService::shutdown();
  EXPECT_EQ(SoundService::instance(), nullptr);
}

}  // namespace

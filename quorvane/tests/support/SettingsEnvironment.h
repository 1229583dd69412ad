#pragma once

// Included by one source file of each test program that reads the library's settings.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace quorvane_test {

// Points the user's settings store at a folder of this run before any test touches it.
class SettingsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir->path());
  }
  void TearDown() override { m_dir.reset(); }

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
};

inline const auto* const kSettingsEnvironment =
    ::testing::AddGlobalTestEnvironment(new SettingsEnvironment);

}  // namespace quorvane_test

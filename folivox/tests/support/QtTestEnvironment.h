// Test processes get a private home: HOME and the XDG folders point into one temporary folder
// for the whole run, so no test touches the real user's files. The Qt application object is
// created once per process, after those variables are set.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace folivox::testing {

inline QTemporaryDir& privateHome() {
  static QTemporaryDir home;
  return home;
}

// Points HOME, the XDG folders and the runtime folder (mode 0700) into the private home. A
// death test's child process inherits the parent's home instead of making its own.
inline void usePrivateHome() {
  if (!qEnvironmentVariableIsSet("FOLIVOX_TEST_HOME")) {
    qputenv("FOLIVOX_TEST_HOME", QFile::encodeName(privateHome().path()));
  }
  const QString root = qEnvironmentVariable("FOLIVOX_TEST_HOME");
  const auto set = [&](const char* name, const QString& sub) {
    const QString path = root + sub;
    QDir().mkpath(path);
    qputenv(name, QFile::encodeName(path));
  };
  set("HOME", "/home");
  set("XDG_DATA_HOME", "/home/.local/share");
  set("XDG_CONFIG_HOME", "/home/.config");
  set("XDG_CACHE_HOME", "/home/.cache");
  set("XDG_DOCUMENTS_DIR", "/home/Documents");
  set("XDG_RUNTIME_DIR", "/runtime");
  QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Creates the application object of type `App` for the whole test program.
template <typename App>
class QtTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    usePrivateHome();
    static int argc = 1;
    static char name[] = "folivox_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<App>(argc, argv);
  }
  void TearDown() override { application_.reset(); }

 private:
  std::unique_ptr<App> application_;
};

}  // namespace folivox::testing

// One line per test program: registers the environment before gtest_main runs the tests.
#define FOLIVOX_QT_TEST_ENVIRONMENT(App)                                       \
  [[maybe_unused]] static ::testing::Environment* const folivoxQtEnvironment = \
      ::testing::AddGlobalTestEnvironment(new ::folivox::testing::QtTestEnvironment<App>)

// The application's main window for the tests that drive it: the first call starts the
// application (settings, services, modules and the window) as the program does.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "app/Application.h"
#include "views/MainWindow.h"

namespace folivox::testing {

inline MainWindow* startedWindow() {
  Application* application = Application::instance();
  if (application->mainWindow() == nullptr) {
    EXPECT_TRUE(application->initialize());
  }
  return application->mainWindow();
}

// The started window, shown and exposed on the screen.
inline MainWindow* shownWindow() {
  MainWindow* window = startedWindow();
  if (window == nullptr) return nullptr;
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  return window;
}

}  // namespace folivox::testing

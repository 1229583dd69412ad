#pragma once

#include <QApplication>

// The one application object of a test program, made on first use: results and signals are
// delivered by its event loop, and the panel widgets need a widget application.
inline QApplication& testApplication() {
  static int argc = 1;
  static char name[] = "quorvane_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    // The host's names, under which the panel widgets keep their state.
    QCoreApplication::setOrganizationName("quorvane-tests");
    QCoreApplication::setApplicationName("quorvane_tests");
    new QApplication(argc, argv);  // Lives as long as the test program.
  }
  return *qApp;
}

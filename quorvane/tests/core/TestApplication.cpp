#include "TestApplication.h"

#include <QApplication>

QApplication& testApplication() {
  static int argc = 1;
  static char name[] = "quorvane_core_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    // The host's names, under which the panel widgets keep their state.
    QCoreApplication::setOrganizationName("quorvane-tests");
    QCoreApplication::setApplicationName("quorvane_core_tests");
    new QApplication(argc, argv);  // Lives as long as the test program.
  }
  return *qApp;
}

#pragma once

#include <QApplication>

namespace bench {

// The one application the widget benchmarks need, offscreen unless the caller chose a platform.
inline QApplication& benchApplication() {
  static int argc = 1;
  static char name[] = "quorvane_bench";
  static char* argv[] = {name, nullptr};
  if (!qApp) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
  }
  return *static_cast<QApplication*>(qApp);
}

}  // namespace bench

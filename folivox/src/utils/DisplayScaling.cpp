/*
 * Sets Qt's process-wide high-DPI attributes and attaches one window adapter to the application.
 */
#include "utils/DisplayScaling.h"

#include <QApplication>

#include "utils/WindowAdapter.h"

namespace DisplayScaling {

void configureHighDpi() {
  QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void install(QApplication* application) {
  // The mark is kept on the application object itself, so a repeated or null call ends here.
  if (application == nullptr || application->property("displayScalingInstalled").toBool()) return;
  application->setProperty("displayScalingInstalled", true);
  new WindowAdapter(application);
}

}  // namespace DisplayScaling

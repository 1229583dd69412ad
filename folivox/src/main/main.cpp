// Entry point of Folivox: process-wide handlers first, one instance per user, splash screen
// while the services start, the event loop, then the ordered shut-down.

#include <QDebug>
#include <QFile>
#include <QTimer>
#include <memory>

#include "app/Application.h"
#include "app/ModuleManager.h"
#include "main/RelaunchFlags.h"
#include "main/SingleInstance.h"
#include "main/TerminationSignals.h"
#include "services/update/UpdateService.h"
#include "utils/AppPaths.h"
#include "utils/CrashHandler.h"
#include "utils/DisplayScaling.h"
#include "utils/FileLogHandler.h"
#include "views/MainWindow.h"
#include "views/shared/SplashScreen.h"

namespace {

// Runs after initialize(). The service pointer may be null, in which case the check is silently
// skipped.
void startUpdateCheck(Application& application, const RelaunchPlan& plan) {
  switch (plan.updateCheck) {
    case RelaunchPlan::UpdateCheck::Now:
      if (application.updateService()) application.updateService()->checkForUpdates();
      break;
    case RelaunchPlan::UpdateCheck::Delayed:
      // The application is the timer's context object, so the call is dropped if the application
      // is destroyed within the delay. The service is looked up again when the timer fires, not
      // captured now.
      QTimer::singleShot(RelaunchPlan::kDelayedCheckMs, &application, [&application] {
        if (application.updateService()) application.updateService()->checkForUpdates();
      });
      break;
    case RelaunchPlan::UpdateCheck::Never:
      break;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  FileLogHandler::install();
  DisplayScaling::configureHighDpi();
  CrashHandler::install();

  // Held by pointer so that the shut-down below can destroy it at a chosen point and not at the
  // end of main().
  auto application = std::make_unique<Application>(argc, argv);
  DisplayScaling::install(application.get());

  // Needs the application to exist first, since a socket notifier depends on the thread's event
  // dispatcher.
  TerminationSignals terminationSignals;
  QObject::connect(
      &terminationSignals, &TerminationSignals::terminationRequested, application.get(),
      [](int signalNumber) {
        qInfo() << "Termination signal" << signalNumber << "received, shutting down";
        QCoreApplication::quit();
      },
      Qt::QueuedConnection);  // also when it arrives before the loop runs

  auto instance =
      std::make_unique<SingleInstance>(QStringLiteral("Folivox"), AppPaths::runtimeDir());
  // Losing the lock is a normal outcome: the second start pokes the first one and exits with 0,
  // before any service or window is created.
  if (!instance->tryAcquire()) {
    const QString hint = QStringLiteral("pkill -x folivox; rm -f ") + instance->lockFilePath();
    qWarning() << "Folivox is already running (or stale lock at" << instance->lockFilePath()
               << "). Raise existing window or run:" << qUtf8Printable(hint);
    instance->pokeRunningInstance();
    return 0;
  }

  application->installStoredLanguage();  // the splash already speaks the chosen language
  auto* splash = new SplashScreen;       // closes and deletes itself after its fade-out
  // The event loop is not running yet; this single pass gives the splash a chance to paint before
  // initialize() occupies the thread.
  QCoreApplication::processEvents();

  if (!application->initialize()) {
    qCritical() << "Failed to initialize application";
    return -1;
  }
  ModuleManager::instance()->switchModule(ModuleManager::Photo);

  MainWindow* mainWindow = application->mainWindow();
  // With the window as context, the connection ends when the window is destroyed. showNormal()
  // brings back a minimised window, raise() puts it on top and activateWindow() asks for the
  // focus.
  QObject::connect(instance.get(), &SingleInstance::raiseRequested, mainWindow, [mainWindow] {
    mainWindow->showNormal();
    mainWindow->raise();
    mainWindow->activateWindow();
  });
  // The splash is the context here, so nothing is called on it should it have deleted itself
  // already.
  QTimer::singleShot(200, splash, [splash, mainWindow] { splash->finish(mainWindow); });

  const RelaunchPlan plan = RelaunchPlan::fromArguments(QCoreApplication::arguments());
  // Reached only after a successful initialize(), so a start that fails before this leaves the
  // marker in place.
  if (plan.removePendingMarker) QFile::remove(AppPaths::updatePendingMarkerPath());
  if (!plan.warning.isEmpty()) qWarning().noquote() << plan.warning;
  startUpdateCheck(*application, plan);

  const int exitCode = application->exec();

  // The order matters: modules end while the application still exists, then the lock and server go
  // so that no raise request reaches a window being torn down, and the application goes last.
  ModuleManager::shutdown();
  instance.reset();
  application.reset();
  return exitCode;
}

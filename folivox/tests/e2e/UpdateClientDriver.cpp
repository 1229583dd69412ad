// The update client run headless for the end-to-end update test. Installed as the program of
// a test installation folder, it reads its version from the folder's "VERSION" file, then:
// - started by the helper ("--update-success" or "--update-failed"): appends
//   "started <version> <flag>" to the file FOLIVOX_E2E_RECORD names and ends;
// - otherwise: checks the update server (FOLIVOX_UPDATE_URL), downloads, verifies and prepares
//   whatever it offers, starts the helper's apply phase and quits, printing its outcome:
//   "applying", "no update" (exit 4) or "failed: <error>" (exit 3).
// FOLIVOX_E2E_PUBLIC_KEY is the test server's signing key.
// The test server builds its archives with the client's own archive writer:
//   folivox_update_driver --make-archive <output> <file list> <parent folder> <bundle name>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "services/update/PackageVerification.h"
#include "services/update/TarCreator.h"
#include "services/update/UpdateService.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 6 && arguments[1] == "--make-archive") {
    return Quendal::TarCreator::create(arguments[2], arguments[3], arguments[4], arguments[5]) ? 0
                                                                                               : 1;
  }
  QFile versionFile(QCoreApplication::applicationDirPath() + "/VERSION");
  versionFile.open(QIODevice::ReadOnly);
  const QString version = QString::fromUtf8(versionFile.readAll()).trimmed();
  QCoreApplication::setApplicationVersion(version);

  for (const QString& flag :
       {QStringLiteral("--update-success"), QStringLiteral("--update-failed")}) {
    if (!arguments.contains(flag)) continue;
    QFile record(qEnvironmentVariable("FOLIVOX_E2E_RECORD"));
    if (!record.open(QIODevice::Append | QIODevice::Text)) return 1;
    QTextStream(&record) << "started " << version << " " << flag << "\n";
    return 0;
  }

  Quendal::setUpdatePublicKeyHex(qEnvironmentVariable("FOLIVOX_E2E_PUBLIC_KEY"));
  Quendal::UpdateService service(nullptr);
  int exitCode = 0;
  const auto finish = [&](int code, const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
    exitCode = code;
    QCoreApplication::exit(code);
  };
  QObject::connect(&service, &Quendal::UpdateService::updateAvailable, &service,
                   [&] { service.startUpdate(); });
  QObject::connect(&service, &Quendal::UpdateService::updateReady, &service,
                   [&] { service.launchHelper(); });
  QObject::connect(&service, &Quendal::UpdateService::aboutToApplyUpdate, &service,
                   [&] { finish(0, QStringLiteral("applying")); });
  QObject::connect(&service, &Quendal::UpdateService::updateFailed, &service,
                   [&](const QString& error) { finish(3, "failed: " + error); });
  QObject::connect(&service, &Quendal::UpdateService::stateChanged, &service,
                   [&](Quendal::UpdateState state) {
                     if (state == Quendal::UpdateState::Idle)
                       finish(4, QStringLiteral("no update"));
                   });
  service.checkForUpdates();
  application.exec();
  return exitCode;
}

/*
 * Builds every location from two bases, the data root and the documents folder, by appending fixed
 * names. The path functions other than runtimeDir only compute strings; ensureLogDir,
 * ensureDirectories and showInFolder create folders. showInFolder also hands over to the desktop,
 * through D-Bus when a file is to be selected and through the plain folder URL otherwise.
 */
#include "utils/AppPaths.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "users/UserAccounts.h"

namespace AppPaths {
namespace {

void openFolder(const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }

// These two are part of every path built on dataRoot, so changing one makes the program look for
// existing settings and caches elsewhere. They are built during static initialisation, so no other
// file's static initialiser may rely on the paths.
const QString kMakerName = QStringLiteral("Quendal");
const QString kProductName = QStringLiteral("Folivox");

QString documentsDir() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QDir::homePath() + QStringLiteral("/Documents") : documents;
}

// Asks the desktop's file manager to show the file selected (freedesktop FileManager1), without
// waiting on the GUI thread: the folder opens instead once the call is refused or times out.
void showItemInFileManager(const QString& filePath, const QString& folder) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(filePath).toString()} << QString();
  // The call is given 3000 ms. The watcher belongs to qApp, because this function returns before
  // the answer arrives.
  auto* watcher =
      new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 3000), qApp);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [folder](QDBusPendingCallWatcher* finished) {
                     // The watcher deletes itself through the event loop, as it is still emitting
                     // its signal here.
                     finished->deleteLater();
                     if (finished->isError()) openFolder(folder);
                   });
}

}  // namespace

QString dataRoot() {
  // The generic location carries no application name, so the result does not depend on what
  // QCoreApplication was told. A typical result is ~/.local/share/Quendal/Folivox.
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  return QDir::cleanPath(base + QLatin1Char('/') + kMakerName + QLatin1Char('/') + kProductName);
}

QString configDir() { return dataRoot() + QStringLiteral("/config"); }
QString configFilePath() { return configDir() + QStringLiteral("/settings.json"); }
QString logDir() { return dataRoot() + QStringLiteral("/log"); }
QString crashDir() { return dataRoot() + QStringLiteral("/crashes"); }
QString cacheDir() { return dataRoot() + QStringLiteral("/cache"); }
QString thumbnailDir() { return cacheDir() + QStringLiteral("/thumbnails"); }
QString updateCacheDir() { return dataRoot() + QStringLiteral("/update_cache"); }
QString updatePendingMarkerPath() { return dataRoot() + QStringLiteral("/update_pending"); }
// The suffix is appended unchanged; an empty one yields the common update_backup folder itself, so
// callers need to pass a real name.
QString updateBackupDir(const QString& suffix) {
  return dataRoot() + QStringLiteral("/update_backup/") + suffix;
}

QString defaultSaveDir() {
  // Typically ~/Documents/Folivox/Capture, with the documents folder as the desktop has it
  // configured.
  return documentsDir() + QLatin1Char('/') + kProductName + QStringLiteral("/Capture");
}

// These names become folders on disk, as written under the output folder and in lower case under
// the cache. They are fixed and untranslated: renaming one would leave earlier captures behind in
// the old folder.
QString moduleFolderName(ModuleManager::ModuleType type) {
  switch (type) {
    case ModuleManager::Photo:
      return QStringLiteral("Photograph");
    case ModuleManager::Document:
      return QStringLiteral("Document");
    case ModuleManager::Barcode:
      return QStringLiteral("Barcode");
    case ModuleManager::Whiteboard:
      return QStringLiteral("Whiteboard");
    case ModuleManager::BookScan:
      return QStringLiteral("Book");
  }
  // Reached for a value outside the cases above, so a new module type without a case would share
  // this folder with any other such type.
  return QStringLiteral("Unknown");
}

QString moduleCacheDir(ModuleManager::ModuleType type) {
  // For BookScan this gives cache/book, and unsavedCapturesDir then adds /unsaved.
  return cacheDir() + QLatin1Char('/') + moduleFolderName(type).toLower();
}

QString unsavedCapturesDir(ModuleManager::ModuleType type) {
  return moduleCacheDir(type) + QStringLiteral("/unsaved");
}

QString moduleSaveDir(ModuleManager::ModuleType type) {
  return defaultSaveDir() + QLatin1Char('/') + moduleFolderName(type);
}

QString runtimeDir() {
  // XDG_RUNTIME_DIR when usable (Qt checks owner and mode); otherwise a per-user folder that
  // Qt makes under the temporary folder, never the shared temporary folder itself.
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) {
    runtime = QDir::tempPath() + QStringLiteral("/runtime-") +
              QString::number(platform::users::realUserId());
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  return runtime;
}

void ensureLogDir() { QDir().mkpath(logDir()); }

void ensureDirectories() {
  // mkpath also creates missing parents and counts an existing folder as success, so repeated
  // calls do no harm. The results are ignored, so code that writes into these folders still has to
  // handle one that is missing.
  QDir dir;
  dir.mkpath(configDir());
  dir.mkpath(logDir());
  dir.mkpath(crashDir());
  dir.mkpath(cacheDir());
  dir.mkpath(defaultSaveDir());
  // The list is written out by hand; a new module type has to be added here as well as in
  // moduleFolderName.
  for (const auto type : {ModuleManager::Photo, ModuleManager::Document, ModuleManager::Barcode,
                          ModuleManager::Whiteboard, ModuleManager::BookScan}) {
    dir.mkpath(moduleSaveDir(type));
  }
  dir.mkpath(moduleCacheDir(ModuleManager::Document));
  dir.mkpath(moduleCacheDir(ModuleManager::BookScan));
  dir.mkpath(cacheDir() + QStringLiteral("/document_idc"));
  // Must stay the same path as thumbnailDir().
  dir.mkpath(cacheDir() + QStringLiteral("/thumbnails"));
}

void showInFolder(const QString& folder, const QString& file) {
  const QString target = folder.isEmpty() ? defaultSaveDir() : folder;
  // Creates the folder first, so a default output folder that was never used can still be opened.
  QDir().mkpath(target);
  // A file that is gone, for example moved since it was saved, leads to the plain folder view.
  if (!file.isEmpty() && QFileInfo::exists(file)) {
    showItemInFileManager(QFileInfo(file).absoluteFilePath(), target);
  } else {
    openFolder(target);
  }
}

}  // namespace AppPaths

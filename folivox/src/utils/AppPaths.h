// Where the application keeps its files: the per-user data root (XDG data folder) with its
// config, log, crash, cache and update folders, and the output folders under Documents.
// Computed afresh on every call.
#pragma once

#include <QString>

#include "app/ModuleManager.h"

namespace AppPaths {

QString dataRoot();
QString configDir();
QString configFilePath();
QString logDir();
QString crashDir();
QString cacheDir();
QString thumbnailDir();
QString updateCacheDir();
QString updatePendingMarkerPath();
QString updateBackupDir(const QString& suffix);
QString defaultSaveDir();
QString moduleFolderName(ModuleManager::ModuleType type);
QString moduleCacheDir(ModuleManager::ModuleType type);
// Captures of the module that wait to be saved (a full disk at capture time).
QString unsavedCapturesDir(ModuleManager::ModuleType type);
QString moduleSaveDir(ModuleManager::ModuleType type);
// The per-user folder for private runtime files (single-instance lock, local sockets).
QString runtimeDir();

void ensureLogDir();
void ensureDirectories();

// Opens `folder` (the default output folder when empty) in the desktop's file manager, with
// `file` selected when it exists and the file manager offers selection.
void showInFolder(const QString& folder, const QString& file = QString());

}  // namespace AppPaths

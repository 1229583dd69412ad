#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "utils/AppPaths.h"

namespace {

TEST(AppPaths, DataRootLivesInTheUsersXdgDataFolder) {
  const QString expected =
      QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME") + "/Quendal/Folivox");
  EXPECT_EQ(AppPaths::dataRoot(), expected);
  EXPECT_EQ(AppPaths::configFilePath(), expected + "/config/settings.json");
  EXPECT_EQ(AppPaths::crashDir(), expected + "/crashes");
  EXPECT_EQ(AppPaths::updateBackupDir("4.1.0"), expected + "/update_backup/4.1.0");
  EXPECT_FALSE(AppPaths::dataRoot().endsWith('/'));
}

TEST(AppPaths, ModuleFoldersAreNamedPerModuleAndUnknownOutsideTheEnumeration) {
  const struct {
    int type;
    const char* folder;
  } cases[] = {{ModuleManager::Photo, "Photograph"}, {ModuleManager::Document, "Document"},
               {ModuleManager::Barcode, "Barcode"},  {ModuleManager::Whiteboard, "Whiteboard"},
               {ModuleManager::BookScan, "Book"},    {17, "Unknown"}};
  for (const auto& c : cases) {
    const auto type = static_cast<ModuleManager::ModuleType>(c.type);
    EXPECT_EQ(AppPaths::moduleFolderName(type), c.folder);
    EXPECT_EQ(AppPaths::moduleSaveDir(type), AppPaths::defaultSaveDir() + "/" + c.folder);
    EXPECT_EQ(AppPaths::moduleCacheDir(type),
              AppPaths::cacheDir() + "/" + QString(c.folder).toLower());
  }
  EXPECT_TRUE(AppPaths::defaultSaveDir().endsWith("/Folivox/Capture"));
}

TEST(AppPaths, EnsureDirectoriesMakesOnlyTheListedFolders) {
  AppPaths::ensureDirectories();
  for (const QString& folder :
       {AppPaths::configDir(), AppPaths::logDir(), AppPaths::crashDir(), AppPaths::thumbnailDir(),
        AppPaths::cacheDir() + "/document_idc", AppPaths::moduleCacheDir(ModuleManager::Document),
        AppPaths::moduleCacheDir(ModuleManager::BookScan),
        AppPaths::moduleSaveDir(ModuleManager::Whiteboard)}) {
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
  }
  for (const QString& absent :
       {AppPaths::moduleCacheDir(ModuleManager::Photo),
        AppPaths::moduleCacheDir(ModuleManager::Barcode),
        AppPaths::moduleCacheDir(ModuleManager::Whiteboard), AppPaths::updateCacheDir()}) {
    EXPECT_FALSE(QFileInfo::exists(absent)) << absent.toStdString();
  }
}

TEST(AppPaths, RuntimeFolderIsPrivateToTheUser) {
  const QFileInfo runtime(AppPaths::runtimeDir());
  EXPECT_TRUE(runtime.isDir());
  EXPECT_NE(runtime.absoluteFilePath(), QDir::tempPath());
  EXPECT_EQ(runtime.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
}

}  // namespace

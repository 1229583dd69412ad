// Feeds arbitrary bytes to the application's stored JSON files. The first byte picks the file:
//   's': the rest is "settings.json": loaded by the settings store, every setting the
//        application reads is asked for (the stored Wi-Fi passwords are opened with the per-user
//        key), one setting is changed and the file saved; the diagnostics redactor reads it too;
//   else: the rest is a cache folder's "cache_meta.json", read alone and with the folder and its
//        two captures.
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "FuzzScratch.h"
#include "FuzzSecretKey.h"
#include "services/ConfigService.h"
#include "services/DiagnosticsRedactor.h"
#include "services/DpapiSecret.h"
#include "utils/AppPaths.h"
#include "viewmodels/shared/CacheListViewModel.h"

namespace {

const char* const kSettingPaths[] = {"General/Sound",
                                     "Settings/book_keep_originals",
                                     "Settings/jpg_compression",
                                     "Settings/pdf_img_compression",
                                     "System/helpUrl",
                                     "System/language",
                                     "UI/Theme",
                                     "Modules",
                                     "config_version",
                                     "Wifi/RecentIps",
                                     "",
                                     "/"};
// The modules' sections under "Modules".
const char* const kModuleNames[] = {"Photo", "Document", "Barcode", "Whiteboard", "Book"};

void loadSettings(const uint8_t* data, size_t size) {
  fuzzscratch::writeFile(AppPaths::configFilePath(), data, size);
  {
    ConfigService config;
    config.load();
    for (const char* path : kSettingPaths) config.value(QString::fromLatin1(path), 0);
    for (const char* name : kModuleNames) config.moduleConfig(QString::fromLatin1(name));
    config.jpegQuality();
    config.pdfImageQuality();
    config.recentIps();
    const QList<WifiStaProfile> profiles = config.staProfiles();
    config.setValue(QStringLiteral("Settings/jpg_compression/level"), 2);
    if (!profiles.isEmpty()) config.removeStaProfile(profiles.first().ssid);
  }  // saved as it goes
  const DiagnosticsRedactor redactor =
      DiagnosticsRedactor::fromFiles(AppPaths::configFilePath(), DpapiSecret::keyFilePath());
  redactor.isCredentialLine("2024-01-01 00:00:00.000 [info] ?:0 ssid=office");
}

// The seeds name the captures under "@CACHE@", which stands for the folder made at start.
void readCacheMeta(const uint8_t* data, size_t size) {
  const QString folder = fuzzscratch::path(QStringLiteral("cache"));
  const QString meta = QDir(folder).filePath(QStringLiteral("cache_meta.json"));
  QByteArray text(reinterpret_cast<const char*>(data), int(size));
  text.replace("@CACHE@", QFile::encodeName(folder));
  fuzzscratch::writeFile(meta, reinterpret_cast<const uint8_t*>(text.constData()),
                         size_t(text.size()));
  CacheListViewModel::readMetaFile(meta);
  CacheListViewModel::scanCacheEntries(folder, meta);
}

}  // namespace

// Qt 5.15's JSON parser loses the earlier value of a key an object repeats (a few bytes a parse,
// in Qt): not a fault of the readers this target tries. Qt keeps no frame pointers, so the
// leak's stack often stops inside Qt before it reaches the parser's name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:QJsonDocument::fromJson\nleak:libQt5Core.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzscratch::setUp();
  QDir().mkpath(AppPaths::configDir());
  fuzzsecret::installKey(DpapiSecret::keyFilePath());
  // Two captures in the cache folder, which the meta file may name, order or leave out.
  const QString folder = fuzzscratch::path(QStringLiteral("cache"));
  QDir().mkpath(folder);
  QImage capture(16, 12, QImage::Format_RGB888);
  capture.fill(Qt::darkCyan);
  capture.save(QDir(folder).filePath(QStringLiteral("first.jpg")), "JPG");
  capture.save(QDir(folder).filePath(QStringLiteral("second.png")), "PNG");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] == 's') {
    loadSettings(data + 1, size - 1);
  } else {
    readCacheMeta(data + 1, size - 1);
  }
  return 0;
}

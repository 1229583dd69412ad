/*
 * Clears the cache folder of other archives, then brings in the new one by renaming it, or by
 * copying when that cannot be done. Errors are collected in error codes and end in a log line, so
 * the caller is not told of them.
 */
#include "ArchiveCache.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "HelperLog.h"

namespace tindrel {
namespace fs = std::filesystem;

void cacheArchive(const std::string& archivePath, const std::string& cacheDir,
                  const std::string& version) {
  std::error_code code;
  fs::create_directories(cacheDir, code);
  const std::string keptName = version + ".tar";
  const std::string cacheFile = cacheDir + "/" + keptName;
  for (fs::directory_iterator entry(cacheDir, code), end; !code && entry != end;
       entry.increment(code)) {
    const std::string name = entry->path().filename().string();
    // With version "1.2.0", "1.1.0.tar" is removed, while "1.2.0.tar" and files with other
    // extensions stay.
    if (entry->path().extension() != ".tar" || name == keptName) continue;
    std::error_code removeCode;
    if (fs::remove(entry->path(), removeCode)) logMessage("Removed old cache: %s", name.c_str());
  }
  // An archive already cached under this name is replaced by a copy, as a move would not.
  if (!fs::exists(cacheFile, code) && std::rename(archivePath.c_str(), cacheFile.c_str()) == 0) {
    logMessage("Cached tar (move) -> %s", cacheFile.c_str());
    return;
  }
  // Also reached when the rename fails, as it does between two file systems. The copy leaves the
  // source archive where it was.
  fs::copy_file(archivePath, cacheFile, fs::copy_options::overwrite_existing, code);
  if (!code) {
    logMessage("Cached tar (copy) -> %s", cacheFile.c_str());
    return;
  }
  logMessage("WARN: Failed to cache tar (err=%lu)", static_cast<unsigned long>(code.value()));
}

}  // namespace tindrel

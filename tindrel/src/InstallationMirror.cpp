#include "InstallationMirror.h"

#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "FolderSwap.h"

namespace tindrel {
namespace fs = std::filesystem;
namespace {

bool fail(std::string* error, const std::string& what, const std::error_code& code) {
  if (error) *error = what + ": " + code.message();
  return false;
}

// `path` names `folder` or something below it.
bool isWithin(const fs::path& path, const fs::path& folder) {
  const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

}  // namespace

bool replaceBackup(const std::string& installation, const std::string& backupDir,
                   std::string* error) {
  std::error_code code;
  // A copy into itself would never end.
  const fs::path source = fs::weakly_canonical(installation, code);
  const fs::path backup = fs::weakly_canonical(backupDir, code);
  if (!code && isWithin(backup, source)) {
    return fail(error, "the backup folder " + backupDir + " lies inside the installation",
                std::make_error_code(std::errc::invalid_argument));
  }
  const std::string incoming = backupDir + ".incoming";
  const std::string outgoing = backupDir + ".outgoing";
  // Leftovers of an interrupted run.
  fs::remove_all(incoming, code);
  fs::remove_all(outgoing, code);
  fs::create_directories(fs::path(backupDir).parent_path(), code);
  if (code) return fail(error, "cannot create the folder of " + backupDir, code);

  fs::copy(installation, incoming, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
           code);
  if (code) {
    const std::error_code copyCode = code;
    fs::remove_all(incoming, code);
    return fail(error, "cannot copy " + installation + " to " + incoming, copyCode);
  }
  std::string swapError;
  if (fs::exists(backupDir, code)) {
    if (!exchangeFolders(incoming, backupDir, outgoing, &swapError)) {
      if (error) *error = swapError;
      return false;
    }
    fs::remove_all(incoming, code);
  } else if (rename(incoming.c_str(), backupDir.c_str()) != 0) {
    const std::error_code renameCode(errno, std::generic_category());
    fs::remove_all(incoming, code);
    return fail(error, "cannot move " + incoming, renameCode);
  }
  return true;
}

}  // namespace tindrel

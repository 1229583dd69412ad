#include "InstallationMirror.h"

#include <stdio.h>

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

}  // namespace

bool replaceBackup(const std::string& previousTree, const std::string& backupDir,
                   std::string* error) {
  const std::string incoming = backupDir + ".incoming";
  const std::string outgoing = backupDir + ".outgoing";
  std::error_code code;
  // Leftovers of an interrupted run.
  fs::remove_all(incoming, code);
  fs::remove_all(outgoing, code);
  fs::create_directories(fs::path(backupDir).parent_path(), code);
  if (code) return fail(error, "cannot create the folder of " + backupDir, code);

  if (rename(previousTree.c_str(), incoming.c_str()) != 0) {
    if (errno != EXDEV) {
      return fail(error, "cannot move " + previousTree,
                  std::error_code(errno, std::generic_category()));
    }
    fs::copy(previousTree, incoming, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             code);
    if (code) {
      const std::error_code copyCode = code;
      fs::remove_all(incoming, code);
      return fail(error, "cannot copy " + previousTree + " to " + incoming, copyCode);
    }
    fs::remove_all(previousTree, code);
  }
  std::string swapError;
  if (fs::exists(backupDir, code)) {
    if (!exchangeFolders(incoming, backupDir, outgoing, &swapError)) {
      if (error) *error = swapError;
      return false;
    }
    fs::remove_all(incoming, code);
  } else if (rename(incoming.c_str(), backupDir.c_str()) != 0) {
    return fail(error, "cannot move " + incoming, std::error_code(errno, std::generic_category()));
  }
  return true;
}

}  // namespace tindrel

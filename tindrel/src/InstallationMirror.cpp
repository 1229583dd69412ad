#include "InstallationMirror.h"

#include <filesystem>
#include <system_error>

namespace tindrel {
namespace fs = std::filesystem;
namespace {

constexpr fs::copy_options kTreeCopy = fs::copy_options::recursive |
                                       fs::copy_options::copy_symlinks |
                                       fs::copy_options::overwrite_existing;

bool fail(std::string* error, const std::string& what, const std::error_code& code) {
  if (error) *error = what + ": " + code.message();
  return false;
}

}  // namespace

bool backupTarget(const std::string& targetDir, const std::string& backupDir, std::string* error) {
  std::error_code code;
  if (!fs::is_directory(targetDir, code)) {
    return fail(error, "not a folder: " + targetDir,
                code ? code : std::make_error_code(std::errc::not_a_directory));
  }
  fs::remove_all(backupDir, code);
  if (code) return fail(error, "cannot clear " + backupDir, code);
  fs::create_directories(backupDir, code);
  if (code) return fail(error, "cannot create " + backupDir, code);
  fs::copy(targetDir, backupDir, kTreeCopy, code);
  if (code) return fail(error, "cannot copy " + targetDir + " to " + backupDir, code);
  return true;
}

bool rollBack(const std::string& backupDir, const std::string& targetDir, std::string* error) {
  std::error_code code;
  if (!fs::is_directory(backupDir, code)) {
    return fail(error, "no backup at " + backupDir,
                code ? code : std::make_error_code(std::errc::no_such_file_or_directory));
  }
  fs::create_directories(targetDir, code);
  if (code) return fail(error, "cannot create " + targetDir, code);
  for (fs::directory_iterator entry(targetDir, code), end; !code && entry != end;
       entry.increment(code)) {
    fs::remove_all(entry->path(), code);
    if (code) return fail(error, "cannot remove " + entry->path().string(), code);
  }
  if (code) return fail(error, "cannot list " + targetDir, code);
  fs::copy(backupDir, targetDir, kTreeCopy, code);
  if (code) return fail(error, "cannot copy " + backupDir + " to " + targetDir, code);
  return true;
}

}  // namespace tindrel

/*
 * Keeps the scanner's registration as one line in a file inside a folder, counting, writing and
 * removing it there; an older file name is still counted and removed, but only the current one is
 * written.
 */
#include "FileDeviceStore.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

bool FileDeviceStore::countDevices(std::size_t& count, std::string& error) {
  std::error_code code;
  count = 0;
  // A missing folder means no devices, not an error.
  if (!fs::is_directory(folder_, code)) {
    if (code && code != std::errc::no_such_file_or_directory) {
      error = code.message();
      return false;
    }
    return true;
  }
  for (const char* name : {kFileName, kOlderFileName}) {
    std::ifstream file(fs::path(folder_) / name);
    bool registered = false;
    for (std::string line; std::getline(file, line);)
      registered = registered || line == kBackendLine;
    // Repeated lines in one file count once, so the result is at most 2. A file that cannot be
    // opened yields no lines and adds 0.
    count += registered ? 1 : 0;
  }
  return true;
}

bool FileDeviceStore::registerDevice(const std::string&, std::string& error) {
  std::error_code code;
  fs::create_directories(folder_, code);
  const fs::path target = fs::path(folder_) / kFileName;
  // In the same folder as the target, so the rename stays within one file system.
  const fs::path temporary = target.string() + ".tmp";
  {
    std::ofstream file(temporary, std::ios::trunc);
    file << kBackendLine << '\n';
    // Flushing brings out write errors, such as a full disk, before the rename can replace a good
    // file.
    if (!file.flush()) {
      error = std::strerror(errno);
      fs::remove(temporary, code);
      return false;
    }
  }
  // Renamed into place so a reader never sees half a file.
  fs::rename(temporary, target, code);
  if (code) {
    error = code.message();
    fs::remove(temporary, code);
    return false;
  }
  return true;
}

bool FileDeviceStore::removeDevices(std::string& error) {
  for (const char* name : {kFileName, kOlderFileName}) {
    std::error_code code;
    // A file that does not exist sets no error, so removing twice succeeds.
    fs::remove(fs::path(folder_) / name, code);
    if (code) {
      error = code.message();
      return false;
    }
  }
  return true;
}

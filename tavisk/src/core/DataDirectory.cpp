/*
 * Holds one process-wide folder path behind a mutex: setting trims the text before taking the
 * lock, and reading returns a copy, so no caller keeps a reference to text another thread may
 * replace.
 */
#include "core/DataDirectory.h"

#include <mutex>

namespace tavisk {
namespace {

std::mutex dataDirectoryMutex;  // guards currentDataDirectory
std::string currentDataDirectory;

}  // namespace

std::string dataDirectory() {
  std::lock_guard lock(dataDirectoryMutex);
  return currentDataDirectory;
}

std::string trimmedDataDirectory(std::string path) {
  while (path.size() >= 2 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

void setDataDirectory(std::string path) {
  path = trimmedDataDirectory(std::move(path));
  std::lock_guard lock(dataDirectoryMutex);
  currentDataDirectory = std::move(path);
}

}  // namespace tavisk

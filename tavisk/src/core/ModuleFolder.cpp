#include "core/ModuleFolder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace tavisk {

std::string parentFolder(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string executableFolder() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer)) return {};
  return parentFolder(std::string(buffer, static_cast<size_t>(length)));
}

std::string sdkLibraryFolder() {
  // The object that holds this very function: libtavisk.so, or a program linking the SDK
  // statically. dladdr takes no reference on it.
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&sdkLibraryFolder), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  std::string file = info.dli_fname;
  // A program's own entry may come back as a bare name; resolve it the way the loader did.
  if (file.find('/') == std::string::npos) return executableFolder();
  if (file.front() != '/') {
    char resolved[PATH_MAX];
    if (realpath(file.c_str(), resolved) != nullptr) file = resolved;
  }
  return parentFolder(file);
}

}  // namespace tavisk

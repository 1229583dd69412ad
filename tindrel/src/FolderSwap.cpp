#include "FolderSwap.h"

#include <stdio.h>

#include <cerrno>
#include <cstring>

#include "files/FileAccess.h"

namespace tindrel {
namespace {

bool renamed(const std::string& from, const std::string& to, std::string* error) {
  if (rename(from.c_str(), to.c_str()) == 0) return true;
  if (error) *error = "cannot rename " + from + " to " + to + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool exchangeFolders(const std::string& first, const std::string& second, const std::string& aside,
                     std::string* error) {
  const int exchange = platform::files::exchangePaths(first, second);
  if (exchange == 0) return true;
  if (exchange != EINVAL && exchange != ENOSYS && exchange != ENOTSUP) {
    if (error)
      *error = "cannot exchange " + first + " and " + second + ": " + std::strerror(exchange);
    return false;
  }
  if (!renamed(second, aside, error)) return false;
  if (!renamed(first, second, error)) {
    renamed(aside, second, nullptr);
    return false;
  }
  return renamed(aside, first, error);
}

}  // namespace tindrel

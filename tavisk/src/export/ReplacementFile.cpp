#include "export/ReplacementFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace tavisk {
namespace {

std::string temporaryName(const std::string& target) {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".part-%012llx",
                static_cast<unsigned long long>(generator() & 0xffffffffffffULL));
  return target + suffix;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string targetPath) : target(std::move(targetPath)) {
  if (target.empty()) return;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string candidate = temporaryName(target);
    // Mode 0666 under the umask, as the target itself would be created.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      temporary = std::move(candidate);
      return;
    }
    if (errno != EEXIST) return;
  }
}

ReplacementFile::~ReplacementFile() {
  if (!temporary.empty()) ::unlink(temporary.c_str());
}

bool ReplacementFile::commit() {
  if (temporary.empty()) return false;
  if (std::rename(temporary.c_str(), target.c_str()) != 0) return false;
  temporary.clear();
  return true;
}

bool writeFileBytes(const std::string& path, const uint8_t* bytes, size_t length) {
  ReplacementFile file(path);
  if (!file.isOpen()) return false;
  const int fd = ::open(file.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < length) {
    const ssize_t step = ::write(fd, bytes + written, length - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) break;
    written += static_cast<size_t>(step);
  }
  const bool closed = ::close(fd) == 0;
  return written == length && closed && file.commit();
}

}  // namespace tavisk

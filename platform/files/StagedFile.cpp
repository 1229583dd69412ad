#include "files/StagedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace platform::files {
namespace {

constexpr int kNameAttempts = 100;
constexpr size_t kNameKept = 64;
constexpr char kStagedEnd[] = ".part";
constexpr size_t kSuffixDigits = 16;

// What the path names after symbolic links: 0 with `info` filled, ENOENT when nothing is
// there, else the errno of the look-up.
int lookUp(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0 ? 0 : errno;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Hidden and not ending in the target's extension, so folder listings and file filters never
// show it.
std::string temporaryName(const std::string& target) {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, ".%016llx.part",
                static_cast<unsigned long long>(generator()));
  const std::string folder = folderOf(target);
  return (folder == "/" ? "" : folder) + "/." + nameOf(target).substr(0, kNameKept) + suffix;
}

// The target a symbolic link leads to, so that the link stays and its file is replaced.
std::string resolved(const std::string& path) {
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) != nullptr ? std::string(real) : path;
}

bool isRegularOrAbsent(const std::string& path, int& error) {
  struct stat info;
  error = lookUp(path, info);
  if (error == ENOENT) {
    error = 0;
    return true;
  }
  return error == 0 && S_ISREG(info.st_mode);
}

void syncFolder(const std::string& path) {
  // The move is on disk once the folder is; a folder that cannot be synced keeps the new file.
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool isStagedFileName(const std::string& name) {
  const size_t end = sizeof kStagedEnd - 1;
  const size_t suffix = 1 + kSuffixDigits + end;  // "." + digits + ".part"
  if (name.size() < 1 + suffix || name[0] != '.') return false;
  if (name.compare(name.size() - end, end, kStagedEnd) != 0) return false;
  const size_t dot = name.size() - suffix;
  if (name[dot] != '.') return false;
  for (size_t i = dot + 1; i < dot + 1 + kSuffixDigits; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

StagedFile::StagedFile(const std::string& path) {
  if (path.empty()) {
    failure = ENOENT;
    return;
  }
  struct stat info;
  const int found = lookUp(path, info);
  if (found != 0 && found != ENOENT) {
    failure = found;
    return;
  }
  if (found == 0 && !S_ISREG(info.st_mode)) {
    refuse();
    return;
  }
  if (found == 0 && isStagedFileName(nameOf(path))) {
    temporary = path;
    borrowed = true;
    return;
  }
  target = found == 0 ? resolved(path) : path;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string candidate = temporaryName(target);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      fail();
      return;
    }
    // A replaced file keeps who may read it.
    if (found == 0) ::fchmod(fd, info.st_mode & 0777);
    ::flock(fd, LOCK_EX | LOCK_NB);
    lock = fd;
    temporary = std::move(candidate);
    return;
  }
  failure = EEXIST;
}

StagedFile::~StagedFile() {
  if (!temporary.empty() && !borrowed) ::unlink(temporary.c_str());
  unlock();
}

void StagedFile::unlock() {
  if (lock >= 0) ::close(lock);
  lock = -1;
}

std::string StagedFile::errorText() const {
  if (refused) return "not a regular file";
  return failure != 0 ? std::strerror(failure) : std::string();
}

bool StagedFile::refuse() {
  refused = true;
  failure = EEXIST;
  return false;
}

bool StagedFile::fail() {
  refused = false;
  failure = errno;
  return false;
}

bool StagedFile::flushToDisk() {
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail();
  const bool synced = ::fsync(fd) == 0;
  if (!synced) fail();
  ::close(fd);
  return synced;
}

bool StagedFile::commit() {
  if (!isOpen()) return false;
  if (!flushToDisk()) return false;
  if (borrowed) return true;  // its owner moves it
  int error = 0;
  if (!isRegularOrAbsent(target, error)) {
    if (error == 0) return refuse();
    failure = error;
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail();
  temporary.clear();
  unlock();
  syncFolder(target);
  return true;
}

bool StagedFile::commitExclusive(const std::string& path, bool* clashed) {
  if (clashed) *clashed = false;
  if (!isOpen()) return false;
  if (borrowed) {
    failure = EINVAL;  // another writer's file is not this one's to move
    return false;
  }
  if (!flushToDisk()) return false;
  int status = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
  if (status != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // File systems without the no-replace move: a hard link fails just as atomically when the
    // name exists; the temporary name is dropped afterwards.
    status = ::link(temporary.c_str(), path.c_str());
    if (status == 0) ::unlink(temporary.c_str());
  }
  if (status != 0) {
    if (clashed) *clashed = errno == EEXIST;
    return fail();
  }
  temporary.clear();
  unlock();
  syncFolder(path);
  return true;
}

int removeAbandonedStagedFiles(const std::string& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (!isStagedFileName(name)) continue;
    const std::string path = (folder == "/" ? "" : folder) + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened, named;
    // A lock taken means its writer is gone; the name must still be the file that was locked.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
        ::unlink(path.c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  ::closedir(listing);
  return removed;
}

bool writeFileBytes(const std::string& path, const uint8_t* bytes, size_t length) {
  StagedFile file(path);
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

}  // namespace platform::files

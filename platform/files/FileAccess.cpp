#include "files/FileAccess.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::files {
namespace {

FileStatus statusFrom(const struct stat& info) {
  FileStatus status;
  status.type = S_ISREG(info.st_mode)   ? FileType::Regular
                : S_ISDIR(info.st_mode) ? FileType::Folder
                                        : FileType::Other;
  status.size = static_cast<uint64_t>(info.st_size);
  status.owner = info.st_uid;
  status.links = info.st_nlink;
  status.modifiedSeconds = info.st_mtim.tv_sec;
  status.modifiedNanoseconds = info.st_mtim.tv_nsec;
  return status;
}

}  // namespace

std::optional<FileStatus> statusOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return statusFrom(info);
}

std::optional<FileStatus> statusOf(int descriptor) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return std::nullopt;
  return statusFrom(info);
}

FileDescriptor openToRead(const std::string& path) {
  return FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
}

FileDescriptor openToReadWithoutWaiting(const std::string& path) {
  return FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

FileDescriptor openFolder(const std::string& path) {
  return FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FileDescriptor openPrivateSubfolder(int folder, const char* name) {
  if (::mkdirat(folder, name, 0700) != 0 && errno != EEXIST) return FileDescriptor();
  return FileDescriptor(::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

FileDescriptor openPrivateFileToAppend(int folder, const char* name) {
  return FileDescriptor(::openat(
      folder, name, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
}

FileDescriptor createUniqueFile(std::string& path, int suffixLength) {
  return FileDescriptor(::mkostemps(path.data(), suffixLength, O_CLOEXEC));
}

FileDescriptor createUnnamedFile(const std::string& folder) {
  FileDescriptor unnamed(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (unnamed.valid()) return unnamed;
  std::string name = folder + "/.unnamed-XXXXXX";
  FileDescriptor named(::mkostemp(name.data(), O_CLOEXEC));
  if (named.valid()) ::unlink(name.c_str());
  return named;
}

bool createPrivateFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

void createPrivateFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    createPrivateFolder(path.substr(0, slash));
    if (slash == std::string::npos) return;
  }
}

bool writeAll(int descriptor, const void* bytes, size_t length) {
  const auto* next = static_cast<const char*>(bytes);
  for (size_t done = 0; done < length;) {
    const ssize_t written = ::write(descriptor, next + done, length - done);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

ssize_t readSome(int descriptor, void* bytes, size_t length) {
  for (;;) {
    const ssize_t count = ::read(descriptor, bytes, length);
    if (count >= 0 || errno != EINTR) return count;
  }
}

ssize_t readSomeAt(int descriptor, void* bytes, size_t length, int64_t offset) {
  for (;;) {
    const ssize_t count = ::pread(descriptor, bytes, length, static_cast<off_t>(offset));
    if (count >= 0 || errno != EINTR) return count;
  }
}

bool createPipe(FileDescriptor& readEnd, FileDescriptor& writeEnd) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  readEnd = FileDescriptor(ends[0]);
  writeEnd = FileDescriptor(ends[1]);
  return true;
}

int exchangePaths(const std::string& first, const std::string& second) {
  if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0)
    return 0;
  return errno;
}

}  // namespace platform::files

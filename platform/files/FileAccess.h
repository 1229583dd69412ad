// Plain file access over the POSIX calls: status, opening, reading and writing whole buffers,
// private folders and files of the user's own. Every call that can fail reports it (an invalid
// descriptor, false, -1 or an empty status) with errno telling why.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "files/FileDescriptor.h"

namespace platform::files {

enum class FileType { Regular, Folder, Other };

struct FileStatus {
  FileType type = FileType::Other;
  uint64_t size = 0;
  uint32_t owner = 0;               // the owning user's id
  uint64_t links = 0;               // names the file has
  int64_t modifiedSeconds = 0;      // last change of the contents, since 1970 UTC
  int64_t modifiedNanoseconds = 0;  // within that second
};

// What `path` names, after symbolic links.
std::optional<FileStatus> statusOf(const std::string& path);
std::optional<FileStatus> statusOf(int descriptor);

// For reading, never as the controlling terminal. Without waiting: a pipe or device in the
// file's place does not block the open (nor later reads).
FileDescriptor openToRead(const std::string& path);
FileDescriptor openToReadWithoutWaiting(const std::string& path);
// A folder, for the calls below that work inside it.
FileDescriptor openFolder(const std::string& path);
// The folder `name` inside `folder`, made 0700 when missing; never through a symbolic link.
FileDescriptor openPrivateSubfolder(int folder, const char* name);
// The file `name` inside `folder` for appending, made 0600 when missing; never through a
// symbolic link.
FileDescriptor openPrivateFileToAppend(int folder, const char* name);

// A new file made exclusively (0600) from `path`, whose six characters before the last
// `suffixLength` are "XXXXXX": they become a unique name, which `path` then holds.
FileDescriptor createUniqueFile(std::string& path, int suffixLength);
// A file without a name in `folder` (0600), gone with its last descriptor; where the file
// system cannot make such files, one named for a moment and removed at once.
FileDescriptor createUnnamedFile(const std::string& folder);
// Makes the folder 0700; true when it was made or something of that name exists already.
bool createPrivateFolder(const std::string& path);
// Makes every missing folder of the absolute `path` 0700, as far as it can.
void createPrivateFolders(const std::string& path);

// All `length` bytes, again after interruptions; false when the file takes no more (ENOSPC
// when a write wrote nothing).
bool writeAll(int descriptor, const void* bytes, size_t length);
// Up to `length` bytes, again after interruptions: the count, 0 at the end, -1 on an error.
ssize_t readSome(int descriptor, void* bytes, size_t length);
// The same from `offset` on, the descriptor's position untouched.
ssize_t readSomeAt(int descriptor, void* bytes, size_t length, int64_t offset);

// Both ends of a pipe, closed in programs this one starts.
bool createPipe(FileDescriptor& readEnd, FileDescriptor& writeEnd);
// Exchanges what the two paths name in one step; 0, else the errno (EINVAL, ENOSYS or ENOTSUP
// where the file system cannot).
int exchangePaths(const std::string& first, const std::string& second);

}  // namespace platform::files

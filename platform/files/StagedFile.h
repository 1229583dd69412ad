#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::files {

// A file written beside its target under a hidden temporary name and moved over the target only
// once complete and flushed to disk, so a failed or interrupted write never leaves a partial file
// where a good one stood. The target is what its path names after symbolic links. An existing
// target that is not a regular file (a folder, a device, a pipe, a socket) is refused before
// anything is written, and again just before the move. The temporary file gets the existing
// target's permissions, else 0666 less the umask; it is removed unless committed.
//
// Staging never nests: a target that is itself another writer's temporary file (a writer handed
// the staged path of its caller) is written in place, and its owner alone commits or removes it.
// While its writer lives, a temporary file is locked (flock), so that removeAbandonedStagedFiles
// tells the leftovers of a killed writer from files being written.
class StagedFile {
 public:
  // Creates the empty temporary file; check isOpen.
  explicit StagedFile(const std::string& target);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  bool isOpen() const { return !temporary.empty(); }
  // Where the writer puts the bytes; empty when not open.
  const std::string& path() const { return temporary; }
  // Moves the finished file over the target; false (and nothing replaced) on failure.
  bool commit();
  // Moves the finished file to `path` only when nothing exists there yet, atomically, so two
  // writers never take the same name; false with `clashed` set when something does.
  bool commitExclusive(const std::string& path, bool* clashed);

  // Why the last step failed: an errno value, EEXIST too for a target that is not a regular
  // file; 0 when nothing failed.
  int error() const { return failure; }
  // The failure as text: "not a regular file" for a refused target, else the system's text.
  std::string errorText() const;

 private:
  bool refuse();
  bool fail();
  bool flushToDisk();
  void unlock();

  std::string target;
  std::string temporary;  // empty when it could not be created or was committed
  int lock = -1;          // open on the temporary file, which it locks, while it is ours
  int failure = 0;
  bool refused = false;
  bool borrowed = false;  // the target is another writer's temporary file
};

// True for the names StagedFile gives its temporary files.
bool isStagedFileName(const std::string& name);

// Removes from `folder` (not its subfolders) the temporary files of writers that ended without
// committing them (killed, or crashed); files still being written are kept. Answers how many
// went.
int removeAbandonedStagedFiles(const std::string& folder);

// Writes the bytes as the whole file at `path` through a StagedFile.
bool writeFileBytes(const std::string& path, const uint8_t* bytes, size_t length);

}  // namespace platform::files

#include "PrivateArchiveCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tindrel {
namespace {

constexpr std::size_t kPiece = 1 << 20;

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// Unnamed from the start where the file system can; else named for a moment and removed.
int createUnnamed(const std::string& folder) {
  const int unnamed = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (unnamed >= 0) return unnamed;
  std::string name = folder + "/.tindrel-archive-XXXXXX";
  const int named = mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) unlink(name.c_str());
  return named;
}

}  // namespace

PrivateArchiveCopy::~PrivateArchiveCopy() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool PrivateArchiveCopy::make(int source, const std::string& folder, Sha256Digest& digest,
                              std::string* error) {
  descriptor_ = createUnnamed(folder);
  if (descriptor_ < 0) return fail(error, "cannot create a private copy in " + folder);
  Sha256Stream hash;
  std::vector<unsigned char> piece(kPiece);
  for (off_t offset = 0;;) {
    const ssize_t count = pread(source, piece.data(), piece.size(), offset);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return fail(error, "cannot read the archive");
    if (count == 0) break;
    hash.update(piece.data(), static_cast<std::size_t>(count));
    for (ssize_t done = 0; done < count;) {
      const ssize_t written = write(descriptor_, piece.data() + done, count - done);
      if (written < 0 && errno == EINTR) continue;
      if (written == 0) errno = ENOSPC;
      if (written <= 0) return fail(error, "cannot copy the archive");
      done += written;
    }
    offset += count;
  }
  if (!hash.finish(digest)) {
    errno = EIO;
    return fail(error, "cannot hash the archive");
  }
  return true;
}

}  // namespace tindrel

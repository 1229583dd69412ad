#include "PrivateArchiveCopy.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "files/FileAccess.h"

namespace tindrel {
namespace {

constexpr std::size_t kPiece = 1 << 20;

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool PrivateArchiveCopy::make(int source, const std::string& folder, Sha256Digest& digest,
                              std::string* error) {
  // Unnamed from the start where the file system can; else named for a moment and removed.
  descriptor_ = platform::files::createUnnamedFile(folder);
  if (!descriptor_.valid()) return fail(error, "cannot create a private copy in " + folder);
  Sha256Stream hash;
  std::vector<unsigned char> piece(kPiece);
  for (off_t offset = 0;;) {
    const ssize_t count = platform::files::readSomeAt(source, piece.data(), piece.size(), offset);
    if (count < 0) return fail(error, "cannot read the archive");
    if (count == 0) break;
    hash.update(piece.data(), static_cast<std::size_t>(count));
    if (!platform::files::writeAll(descriptor_.get(), piece.data(),
                                   static_cast<std::size_t>(count))) {
      return fail(error, "cannot copy the archive");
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

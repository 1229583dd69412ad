// The archive to install sits in a folder its user may write, and its user could change it
// after it was checked. The apply phase therefore checks and unpacks a copy of its own: a
// file without a name in the folder given, which vanishes with the helper however it ends.
#pragma once

#include <string>

#include "Sha256.h"
#include "files/FileDescriptor.h"

namespace tindrel {

class PrivateArchiveCopy {
 public:
  // Copies what `source` holds from its start into the folder `folder`, computing the SHA-256
  // of the bytes copied on the way. False, with `error` set, when that fails.
  bool make(int source, const std::string& folder, Sha256Digest& digest, std::string* error);
  int descriptor() const { return descriptor_.get(); }

 private:
  platform::files::FileDescriptor descriptor_;
};

}  // namespace tindrel

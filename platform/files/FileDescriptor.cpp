#include "files/FileDescriptor.h"

#include <unistd.h>

#include <utility>

namespace platform::files {

FileDescriptor::~FileDescriptor() { close(); }

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

int FileDescriptor::release() { return std::exchange(descriptor_, -1); }

bool FileDescriptor::close() {
  const int descriptor = release();
  return descriptor < 0 || ::close(descriptor) == 0;
}

}  // namespace platform::files

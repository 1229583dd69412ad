// Files of the prepare phase: a closing handle and writing a whole buffer.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

namespace tindrel {

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// False when a write makes no progress.
bool writeAll(std::FILE* file, const void* bytes, std::size_t length);

}  // namespace tindrel

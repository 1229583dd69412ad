#include "OutputFile.h"

namespace tindrel {

bool writeAll(std::FILE* file, const void* bytes, std::size_t length) {
  const auto* cursor = static_cast<const unsigned char*>(bytes);
  while (length > 0) {
    const std::size_t written = std::fwrite(cursor, 1, length, file);
    if (written == 0) return false;
    cursor += written;
    length -= written;
  }
  return true;
}

}  // namespace tindrel

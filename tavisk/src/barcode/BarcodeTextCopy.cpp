#include "barcode/BarcodeTextCopy.h"

#include <algorithm>
#include <cstring>

namespace tavisk {

std::size_t copyUtf8Bounded(std::string_view text, char* target, std::size_t capacity) {
  if (capacity == 0) return 0;
  std::size_t length = std::min(text.size(), capacity - 1);
  // A continuation byte right after the cut means the cut falls inside a character.
  if (length < text.size()) {
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(target, text.data(), length);
  target[length] = '\0';
  return length;
}

}  // namespace tavisk

#pragma once

// The error buffer a caller of the flat book interfaces hands in as pointer and size: emptied on
// entry, then given a message cut to size - 1 bytes and terminated. A null buffer or a size of 0
// receives nothing.

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace quendal::bookscan {

inline void clearCallerError(char* error, size_t size) {
  if (error != nullptr && size != 0) error[0] = '\0';
}

inline void writeCallerError(char* error, size_t size, const char* text) {
  if (error == nullptr || size == 0) return;
  const size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(error, text, length);
  error[length] = '\0';
}

}  // namespace quendal::bookscan

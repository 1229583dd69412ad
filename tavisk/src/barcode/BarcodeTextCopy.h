#pragma once

#include <cstddef>
#include <string_view>

namespace tavisk {

// Copies at most capacity - 1 bytes of UTF-8 text and a terminating NUL, ending the copy before
// a character that would not fit whole. Returns the bytes copied.
std::size_t copyUtf8Bounded(std::string_view text, char* target, std::size_t capacity);

}  // namespace tavisk

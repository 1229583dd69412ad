#pragma once

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).

#include <cstddef>
#include <string_view>

namespace tavisk {

// Length of the well-formed sequence at `s` (`left` bytes readable, at least 1), or 0 when the
// byte starts none.
std::size_t utf8SequenceLength(const unsigned char* s, std::size_t left);
bool isWellFormedUtf8(std::string_view text);

}  // namespace tavisk

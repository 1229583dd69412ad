#pragma once

#include <cstdint>

namespace quendal::bookscan {

// Exact dot product of two 16-bit rows, accumulated in 32 bits: callers pass unit descriptors
// scaled by 16384, whose products sum to at most 2^28.
int packedDot(const std::int16_t* a, const std::int16_t* b, int length);

}  // namespace quendal::bookscan

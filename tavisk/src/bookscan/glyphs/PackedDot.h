#pragma once

#include <cstdint>

namespace quendal::bookscan {

// Exact dot product of two 16-bit rows, accumulated in 32 bits: callers pass unit descriptors
// scaled by 16384, whose products sum to at most 2^28.
int packedDot(const std::int16_t* a, const std::int16_t* b, int length);

// packedDot of four rows against one, out[k] for queries[k]: each element of `b` is read once for
// all four, so a block of queries streams the atlas once instead of once per query.
void packedDots4(const std::int16_t* const queries[4], const std::int16_t* b, int length,
                 int out[4]);

}  // namespace quendal::bookscan

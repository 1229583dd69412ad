#include "bookscan/PackedDot.h"

#include "core/CpuClones.h"

namespace quendal::bookscan {

TAVISK_AVX2_CLONES int packedDot(const std::int16_t* a, const std::int16_t* b, int length) {
  // Plain 32-bit lanes: the compiler turns this into multiply-add steps of 8 or 16 elements.
  std::int32_t sum = 0;
  for (int i = 0; i < length; ++i) sum += static_cast<std::int32_t>(a[i]) * b[i];
  return sum;
}

}  // namespace quendal::bookscan

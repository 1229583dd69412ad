#pragma once

#include <cstdint>

namespace tavisk {

// 64 bytes a vector for loops cloned per processor: one register on AVX-512, two on AVX2, four
// on SSE2. Vectors are loaded through TAVISK_BYTES_AT, a macro: a function returning such a
// vector has another calling convention without AVX-512.
constexpr int kByteLanes = 64;
using ByteLanes = uint8_t __attribute__((vector_size(kByteLanes)));
using ByteLanesAt = uint8_t __attribute__((vector_size(kByteLanes), aligned(1)));

}  // namespace tavisk

#define TAVISK_BYTES_AT(p) (*reinterpret_cast<const ::tavisk::ByteLanesAt*>(p))

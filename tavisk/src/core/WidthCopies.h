#pragma once

// Vector kernels written once over vectors of a width in bytes and compiled once per width: 64
// bytes for processors of the x86-64-v4 level (AVX-512), 32 for AVX2 and 16 for the x86-64
// baseline. GCC builds a vector wider than the processor's registers from pieces that pass
// through the stack, so one 64-byte source cloned for every processor (CpuClones.h) spills on
// AVX2 and SSE2 where it is quick on AVX-512; a copy here works in the width its registers have.
//
// A kernel is an always-inline template over the width; TAVISK_WIDTH_COPIES instantiates it in
// one function a width and TAVISK_WIDEST_COPY picks, once, the copy the processor runs. Plain
// target attributes need no resolver at load time, so the ThreadSanitizer builds keep all three.

#include <cstdint>

#define TAVISK_WIDTH_64 __attribute__((target("arch=x86-64-v4")))
#define TAVISK_WIDTH_32 __attribute__((target("avx2")))

// name64, name32 and name16: `kernel`<width> called with `arguments`, as functions taking
// `parameters` (both in parentheses) and returning `result`.
#define TAVISK_WIDTH_COPIES(result, name, kernel, parameters, arguments)      \
  TAVISK_WIDTH_64 result name##64 parameters { return kernel<64> arguments; } \
  TAVISK_WIDTH_32 result name##32 parameters { return kernel<32> arguments; } \
  result name##16 parameters { return kernel<16> arguments; }

// The copy of `name` for this processor, picked once where this stands.
#define TAVISK_WIDEST_COPY(name)                                                 \
  [] {                                                                           \
    static const auto copy = ::tavisk::widestCopy(name##64, name##32, name##16); \
    return copy;                                                                 \
  }()

namespace tavisk {

// The vector types of one width: bytes, 16-bit words, 32-bit unsigned integers and floats, and
// the bytes that many words or integers narrow to.
template <int Width>
struct VectorsOf;

#define TAVISK_VECTORS_OF(width)                                             \
  template <>                                                                \
  struct VectorsOf<width> {                                                  \
    using Bytes = uint8_t __attribute__((vector_size(width)));               \
    using BytesAt = uint8_t __attribute__((vector_size(width), aligned(1))); \
    using Words = uint16_t __attribute__((vector_size(width)));              \
    using NarrowedWords = uint8_t __attribute__((vector_size(width / 2)));   \
    using Ints = uint32_t __attribute__((vector_size(width)));               \
    using NarrowedInts = uint8_t __attribute__((vector_size(width / 4)));    \
    using Floats = float __attribute__((vector_size(width)));                \
    using FloatsAt = float __attribute__((vector_size(width), aligned(4)));  \
  };
TAVISK_VECTORS_OF(64)
TAVISK_VECTORS_OF(32)
TAVISK_VECTORS_OF(16)
#undef TAVISK_VECTORS_OF

// The copy for this processor of a kernel compiled for 64, 32 and 16 bytes.
template <typename Function>
Function widestCopy(Function width64, Function width32, Function width16) {
  if (__builtin_cpu_supports("x86-64-v4")) return width64;
  return __builtin_cpu_supports("avx2") ? width32 : width16;
}

}  // namespace tavisk

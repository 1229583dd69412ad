// Runs the zstd step of the prepare phase on arbitrary bytes as the package, with the output
// bounded as the manifest's archive size bounds it.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "ZstdDecompressor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::FILE* const sink = std::fopen("/dev/null", "wb");
  // fmemopen refuses an empty buffer: the empty package is an empty file.
  std::FILE* input =
      size ? fmemopen(const_cast<std::uint8_t*>(data), size, "rb") : std::fopen("/dev/null", "rb");
  if (!input) __builtin_trap();
  constexpr std::uint64_t kDeclared = 16 << 20;
  std::uint64_t total = 0;
  const bool ok = tindrel::decompressStream(input, sink, kDeclared, total);
  std::fclose(input);
  // What it accepts is never empty and never beyond the bound.
  if (ok && (total == 0 || total > kDeclared)) __builtin_trap();
  return 0;
}

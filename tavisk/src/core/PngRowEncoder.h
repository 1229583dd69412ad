#pragma once

// One libpng encoder of 8-bit and packed 1-bit grey rows and of 8-bit BGR rows, for the SDK's
// page files. The bytes go to a sink the caller supplies: a file, or memory.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace tavisk {

enum class PngRowColour { kGray, kBgr };
enum class PngEncodeStatus { kOk, kNoEncoder, kEncodeFailed };

// Where the encoded bytes go. `write` and `flush` return false on failure, which ends the
// encoding with kEncodeFailed.
struct PngByteSink {
  void* context = nullptr;
  bool (*write)(void* context, const uint8_t* data, size_t length) = nullptr;
  bool (*flush)(void* context) = nullptr;
};

struct PngRows {
  const uint8_t* data = nullptr;
  size_t stride = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 8;  // 1 (grey only, packed, most significant bit first) or 8
  PngRowColour colour = PngRowColour::kGray;
};

// Deflates at `compressionLevel` (0 to 9).
PngEncodeStatus encodePngRows(const PngRows& rows, int compressionLevel, const PngByteSink& sink);

// Sinks over a C file and over a growing byte vector (`context` is a std::vector<uint8_t>*).
PngByteSink filePngSink(std::FILE* file);
PngByteSink memoryPngSink(void* bytes);

}  // namespace tavisk

#pragma once

// Bitmap files assembled field by field for the bitmap reader's tests and fuzz seeds: any header
// kind, bit count, compression, masks and palette, including values no writer should produce.

#include <cstdint>
#include <optional>
#include <vector>

namespace tavisk::testing {

struct BmpFileSpec {
  uint32_t headerBytes = 40;  // 12 (OS/2), 40, 52, 56, 108, 124 or another size up to 1024
  int32_t width = 1;
  int32_t height = 1;  // negative: rows top-down
  uint16_t planes = 1;
  uint16_t bitCount = 24;
  uint32_t compression = 0;
  uint32_t usedColours = 0;
  // Red, green, blue and alpha masks: inside headers of 52 bytes or more, else after the header.
  std::vector<uint32_t> masks = {};
  std::vector<uint32_t> palette = {};  // 0xRRGGBB entries, three bytes each after a 12-byte header
  std::vector<uint8_t> pixels = {};    // the rows as stored
  // The offset field, written as given (the pixels still follow the palette); when not given,
  // the offset of the pixels right after the palette.
  std::optional<uint32_t> pixelOffset = {};
};

inline void putBmpTestBytes(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline std::vector<uint8_t> bmpFileBytes(const BmpFileSpec& spec) {
  const bool core = spec.headerBytes == 12;
  std::vector<uint8_t> bytes(14 + spec.headerBytes, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  putBmpTestBytes(bytes, 14, spec.headerBytes, 4);
  if (core) {
    putBmpTestBytes(bytes, 18, static_cast<uint32_t>(spec.width), 2);
    putBmpTestBytes(bytes, 20, static_cast<uint32_t>(spec.height), 2);
    putBmpTestBytes(bytes, 22, spec.planes, 2);
    putBmpTestBytes(bytes, 24, spec.bitCount, 2);
  } else if (spec.headerBytes >= 36) {
    putBmpTestBytes(bytes, 18, static_cast<uint32_t>(spec.width), 4);
    putBmpTestBytes(bytes, 22, static_cast<uint32_t>(spec.height), 4);
    putBmpTestBytes(bytes, 26, spec.planes, 2);
    putBmpTestBytes(bytes, 28, spec.bitCount, 2);
    putBmpTestBytes(bytes, 30, spec.compression, 4);
    putBmpTestBytes(bytes, 46, spec.usedColours, 4);
  }
  for (size_t i = 0; i < spec.masks.size(); ++i) {
    const size_t at = 54 + 4 * i;
    if (at + 4 > bytes.size()) bytes.resize(at + 4);  // after a 40-byte header
    putBmpTestBytes(bytes, at, spec.masks[i], 4);
  }
  for (const uint32_t colour : spec.palette) {
    const size_t at = bytes.size();
    bytes.resize(at + (core ? 3 : 4));
    putBmpTestBytes(bytes, at, colour, 3);
  }
  putBmpTestBytes(bytes, 10, spec.pixelOffset.value_or(static_cast<uint32_t>(bytes.size())), 4);
  bytes.insert(bytes.end(), spec.pixels.begin(), spec.pixels.end());
  putBmpTestBytes(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
  return bytes;
}

}  // namespace tavisk::testing

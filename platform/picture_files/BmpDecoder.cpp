/*
 * Decodes a bitmap file held in memory into 8-bit BGRA pixels. decodeBmp first has bmpReadLayout
 * check headers, masks, palette and row extent against the byte count and record them in a
 * BmpLayout. One of two row decoders, chosen by bit count, then fills the picture from that
 * layout. The row decoders test no bounds themselves, so they may run only on a layout that was
 * accepted. Errors travel as constant strings, with null for success.
 */
#include "picture_files/BmpDecoder.h"

#include <array>
#include <bit>
#include <exception>

namespace tavisk::platform {
namespace {

constexpr size_t kBmpFileHeaderBytes = 14;
constexpr uint32_t kBmpCoreHeaderBytes = 12;  // OS/2 1.x: 16-bit sides, 3-byte palette entries

enum BmpCompression : uint32_t {
  kBmpRgb = 0,
  kBmpRle8 = 1,
  kBmpRle4 = 2,
  kBmpBitFields = 3,
  kBmpJpeg = 4,
  kBmpPng = 5,
  kBmpAlphaBitFields = 6,
};

// Put together byte by byte, so neither the alignment of the data nor the host's byte order
// matters: the bytes 34 12 read as 0x1234.
uint32_t bmpU16(const uint8_t* at) { return uint32_t{at[0]} | uint32_t{at[1]} << 8; }

uint32_t bmpU32(const uint8_t* at) { return bmpU16(at) | bmpU16(at + 2) << 16; }

// One colour channel of a 16- or 32-bit pixel.
struct BmpChannel {
  uint32_t mask = 0;
  int shift = 0;
  // Zero for an absent channel, which bmpChannelValue reads as 0.
  int bits = 0;
};

// False when the mask has gaps or reaches past the pixel's bits.
bool bmpChannelOf(uint32_t mask, int bitCount, BmpChannel& channel) {
  channel = {mask, 0, 0};
  if (mask == 0) return true;
  // Shifting a 32-bit value by 32 is undefined, so that width skips the test; no mask can reach
  // past it anyway.
  if (bitCount < 32 && (mask >> bitCount) != 0) return false;
  channel.shift = std::countr_zero(mask);
  channel.bits = std::popcount(mask);
  // The run of ones from the lowest set bit must hold all set bits. 0x03e0 has shift 5 and a run
  // of 5, equal to its 5 bits; 0x0500 has two bits but a run of 1 and is refused.
  return std::countr_one(mask >> channel.shift) == channel.bits;
}

uint8_t bmpChannelValue(uint32_t pixel, const BmpChannel& channel) {
  if (channel.bits == 0) return 0;
  const uint32_t value = (pixel & channel.mask) >> channel.shift;
  // A wide channel keeps its top eight bits.
  if (channel.bits >= 8) return static_cast<uint8_t>(value >> (channel.bits - 8));
  const uint32_t top = (1u << channel.bits) - 1;
  // Narrow channels are stretched to 0 to 255 with rounding. For 5 bits top is 31, so 16 gives
  // (4080 + 15) / 31 = 132 and 31 gives 255.
  return static_cast<uint8_t>((value * 255 + top / 2) / top);
}

struct BmpLayout {
  uint32_t width = 0;
  uint32_t height = 0;
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = kBmpRgb;
  size_t paletteAt = 0;
  // Stays 0 above 8 bits per pixel, where any palette in the file is ignored.
  uint32_t paletteEntries = 0;
  size_t paletteEntryBytes = 4;
  std::array<BmpChannel, 4> channels{};  // blue, green, red, alpha
  bool hasAlpha = false;
  uint64_t pixelsAt = 0;
  // Distance between row starts in the file, padding included.
  uint64_t rowBytes = 0;
};

const char* bmpCompressionError(uint32_t compression, int bitCount) {
  switch (compression) {
    case kBmpRgb:
      return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
                     bitCount == 32
                 ? nullptr
                 : "bitmap bit count not supported";
    case kBmpBitFields:
    case kBmpAlphaBitFields:
      return bitCount == 16 || bitCount == 32 ? nullptr : "bitmap bit masks need 16 or 32 bits";
    case kBmpRle8:
    case kBmpRle4:
      return "run-length compressed bitmaps are not supported";
    case kBmpJpeg:
    case kBmpPng:
      return "bitmaps holding JPEG or PNG data are not supported";
    default:
      return "bitmap compression not supported";
  }
}

// The masks of a 16- or 32-bit bitmap: the file's for bit-field compression, else the defaults
// (5-5-5 and 8-8-8, no alpha).
const char* bmpReadMasks(const uint8_t* data, size_t size, uint32_t headerBytes,
                         BmpLayout& layout) {
  std::array<uint32_t, 4> masks{};  // red, green, blue, alpha as the file orders them
  if (layout.compression == kBmpRgb) {
    masks = layout.bitCount == 16 ? std::array<uint32_t, 4>{0x7c00, 0x03e0, 0x001f, 0}
                                  : std::array<uint32_t, 4>{0xff0000, 0xff00, 0xff, 0};
  } else {
    // Masks sit inside headers of 52 bytes or more, else right after the 40-byte header.
    const size_t count = layout.compression == kBmpAlphaBitFields || headerBytes >= 56 ? 4 : 3;
    const size_t at = kBmpFileHeaderBytes + 40;
    const size_t end = headerBytes >= 52 ? kBmpFileHeaderBytes + headerBytes : at + 4 * count;
    // The second test catches a header too short for its masks: a 52-byte header ends at 66, but
    // four masks would end at 54 + 16 = 70.
    if (end > size || at + 4 * count > end) return "bitmap bit masks cut off";
    for (size_t i = 0; i < count; ++i) masks[i] = bmpU32(data + at + 4 * i);
    // After a 40-byte header the masks push this back from 54 to 66 or 70; for longer headers it
    // is the header's end, as before.
    layout.paletteAt = end;
  }
  // Turned round from the file's red, green, blue to the blue, green, red order of the output
  // pixels.
  const uint32_t byOrder[4] = {masks[2], masks[1], masks[0], masks[3]};
  for (size_t i = 0; i < 4; ++i) {
    if (!bmpChannelOf(byOrder[i], layout.bitCount, layout.channels[i]))
      return "bitmap bit mask not usable";
  }
  // Without an alpha mask the fourth byte of a 32-bit pixel is not read as alpha.
  layout.hasAlpha = masks[3] != 0;
  return nullptr;
}

// Returns null once the layout is complete, else the reason, with the layout perhaps half filled.
// The order of the checks matters: each read relies on an earlier test that its bytes exist.
const char* bmpReadLayout(const uint8_t* data, size_t size, uint32_t maxSide, BmpLayout& layout) {
  // 18 bytes are the least that hold the file header and the size field of the header after it.
  if (size < kBmpFileHeaderBytes + 4 || data[0] != 'B' || data[1] != 'M')
    return "not a bitmap file";
  const uint32_t headerBytes = bmpU32(data + kBmpFileHeaderBytes);
  const bool core = headerBytes == kBmpCoreHeaderBytes;
  if (!core && headerBytes != 40 && headerBytes != 52 && headerBytes != 56 && headerBytes != 108 &&
      headerBytes != 124) {
    return "bitmap header kind not supported";
  }
  if (size < kBmpFileHeaderBytes + headerBytes) return "bitmap header cut off";
  const uint8_t* info = data + kBmpFileHeaderBytes;
  int64_t width = 0;
  int64_t height = 0;
  uint32_t planes = 0;
  uint32_t usedColours = 0;
  if (core) {
    width = bmpU16(info + 4);
    height = bmpU16(info + 6);
    planes = bmpU16(info + 8);
    layout.bitCount = static_cast<int>(bmpU16(info + 10));
    layout.paletteEntryBytes = 3;
  } else {
    // Read as signed 32-bit and kept in 64, so that negating even the lowest possible height below
    // cannot overflow.
    width = static_cast<int32_t>(bmpU32(info + 4));
    height = static_cast<int32_t>(bmpU32(info + 8));
    planes = bmpU16(info + 12);
    layout.bitCount = static_cast<int>(bmpU16(info + 14));
    layout.compression = bmpU32(info + 16);
    usedColours = bmpU32(info + 32);
  }
  if (planes != 1) return "bitmap plane count is not 1";
  if (core && layout.bitCount != 1 && layout.bitCount != 4 && layout.bitCount != 8 &&
      layout.bitCount != 24) {
    return "bitmap bit count not supported";
  }
  if (const char* error = bmpCompressionError(layout.compression, layout.bitCount)) return error;
  // A negative height marks rows stored top first. The short header's unsigned height cannot be
  // negative, so its rows are bottom-up.
  layout.topDown = height < 0;
  if (layout.topDown) height = -height;
  if (width <= 0 || height <= 0) return "bitmap has no pixels";
  if (width > maxSide || height > maxSide) return "bitmap too large";
  layout.width = static_cast<uint32_t>(width);
  layout.height = static_cast<uint32_t>(height);
  layout.paletteAt = kBmpFileHeaderBytes + headerBytes;
  if (layout.bitCount == 16 || layout.bitCount == 32) {
    if (const char* error = bmpReadMasks(data, size, headerBytes, layout)) return error;
  }
  if (layout.bitCount <= 8) {
    const uint32_t full = 1u << layout.bitCount;
    // A count past what the indices can name is read as the full palette.
    layout.paletteEntries = usedColours == 0 || usedColours > full ? full : usedColours;
  }
  const uint64_t paletteEnd =
      layout.paletteAt + uint64_t{layout.paletteEntries} * layout.paletteEntryBytes;
  if (paletteEnd > size) return "bitmap palette cut off";
  layout.pixelsAt = bmpU32(data + 10);
  // A gap between palette and pixels is accepted, an overlap is not.
  if (layout.pixelsAt < paletteEnd) return "bitmap pixels overlap its header";
  // Rounded up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, and (240 + 31) / 32 * 4
  // gives 32 bytes for 30 bytes of pixels.
  layout.rowBytes = (uint64_t{layout.width} * static_cast<uint32_t>(layout.bitCount) + 31) / 32 * 4;
  // Rows are padded to four bytes; the last row's padding may be missing.
  const uint64_t lastRowBytes = (uint64_t{layout.width} * layout.bitCount + 7) / 8;
  if (layout.pixelsAt + layout.rowBytes * (layout.height - 1) + lastRowBytes > size)
    return "bitmap pixels cut off";
  return nullptr;
}

void bmpDecodePaletteRows(const uint8_t* data, const BmpLayout& layout, cv::Mat& bgra) {
  // Indices past the palette show black.
  std::array<cv::Vec4b, 256> palette;
  palette.fill(cv::Vec4b(0, 0, 0, 255));
  for (uint32_t i = 0; i < layout.paletteEntries; ++i) {
    const uint8_t* entry = data + layout.paletteAt + i * layout.paletteEntryBytes;
    // Entries hold blue, green, red; the fourth byte of the longer kind is ignored and the colour
    // made opaque.
    palette[i] = cv::Vec4b(entry[0], entry[1], entry[2], 255);
  }
  const int bits = layout.bitCount;
  const uint32_t indexMask = (1u << bits) - 1;
  for (uint32_t y = 0; y < layout.height; ++y) {
    // Bottom-up files store the last row first: with a height of 3, output row 0 comes from file
    // row 2.
    const uint32_t fileRow = layout.topDown ? y : layout.height - 1 - y;
    const uint8_t* row = data + layout.pixelsAt + fileRow * layout.rowBytes;
    auto* out = bgra.ptr<cv::Vec4b>(static_cast<int>(y));
    for (uint32_t x = 0; x < layout.width; ++x) {
      const uint64_t bit = uint64_t{x} * bits;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 (the upper
      // half of the byte) and x = 1 gives shift 0.
      const uint32_t shift = 8 - bits - static_cast<uint32_t>(bit % 8);
      out[x] = palette[(row[bit / 8] >> shift) & indexMask];
    }
  }
}

void bmpDecodeDirectRows(const uint8_t* data, const BmpLayout& layout, cv::Mat& bgra) {
  const size_t pixelBytes = static_cast<size_t>(layout.bitCount) / 8;
  for (uint32_t y = 0; y < layout.height; ++y) {
    const uint32_t fileRow = layout.topDown ? y : layout.height - 1 - y;
    const uint8_t* in = data + layout.pixelsAt + fileRow * layout.rowBytes;
    auto* out = bgra.ptr<cv::Vec4b>(static_cast<int>(y));
    for (uint32_t x = 0; x < layout.width; ++x, in += pixelBytes) {
      if (layout.bitCount == 24) {
        // 24-bit pixels are already in blue, green, red order and need no masks.
        out[x] = cv::Vec4b(in[0], in[1], in[2], 255);
        continue;
      }
      const uint32_t pixel = layout.bitCount == 16 ? bmpU16(in) : bmpU32(in);
      out[x] = cv::Vec4b(bmpChannelValue(pixel, layout.channels[0]),
                         bmpChannelValue(pixel, layout.channels[1]),
                         bmpChannelValue(pixel, layout.channels[2]),
                         layout.hasAlpha ? bmpChannelValue(pixel, layout.channels[3]) : 255);
    }
  }
}

}  // namespace

BmpPicture decodeBmp(const uint8_t* data, size_t size, uint32_t maxSide, PictureAlpha alpha) {
  BmpLayout layout;
  if (const char* error = bmpReadLayout(data, size, maxSide, layout)) return {{}, error};
  // Cleared only after the layout was read, so an unusable alpha mask is refused even when alpha
  // is not wanted.
  if (alpha == PictureAlpha::Opaque) layout.hasAlpha = false;
  BmpPicture picture;
  try {
    // Memory is taken after the layout check, so a header claiming more rows than the bytes hold
    // costs no allocation.
    picture.bgra.create(static_cast<int>(layout.height), static_cast<int>(layout.width), CV_8UC4);
  } catch (const std::exception&) {
    return {{}, "no memory for the bitmap"};
  }
  if (layout.bitCount <= 8) {
    bmpDecodePaletteRows(data, layout, picture.bgra);
  } else {
    bmpDecodeDirectRows(data, layout, picture.bgra);
  }
  return picture;
}

}  // namespace tavisk::platform

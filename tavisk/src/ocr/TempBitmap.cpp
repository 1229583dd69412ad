/*
 * Serialises an image as an uncompressed BMP, either into one byte vector or directly into a
 * uniquely named temporary file. Both routes derive a single layout from the image, build the
 * header from it and append padded rows, so that the sizes in the header agree with the rows that
 * follow. The file route holds one chunk of rows at a time and, on failure, removes the partial
 * file and returns an empty path.
 */
#include "ocr/TempBitmap.h"

#include <algorithm>

#include "files/FileAccess.h"

namespace tavisk {
namespace {

// 14 bytes of file header and 40 of information header.
constexpr uint32_t kHeaderBytes = 54;
constexpr uint32_t kGreyTableBytes = 256 * 4;

// BMP fields are little-endian, so bytes are stored low first whatever the host order. The vector
// must already reach past `at` + 1.
void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

struct BitmapLayout {
  uint32_t channels;    // of the file's pixels
  uint32_t pixelBytes;  // of one row
  uint32_t rowSize;     // padded to four bytes
  size_t stride;        // of the source rows
  uint32_t dataOffset;
  bool firstChannel;  // the file's grey levels are the first of three source channels
};

BitmapLayout bitmapLayoutOf(const tavisk_image& image, BitmapPixels pixels) {
  const uint32_t imageChannels = image.channels > 0 ? static_cast<uint32_t>(image.channels) : 3;
  const bool firstChannel = pixels == BitmapPixels::FirstChannelAsGrey;
  const uint32_t channels = firstChannel ? 1 : imageChannels;
  const uint32_t pixelBytes = static_cast<uint32_t>(image.width) * channels;
  // A grey bitmap without its colour table is malformed; readers then guess or refuse.
  const uint32_t tableBytes = channels == 1 ? kGreyTableBytes : 0;
  // Five pixels of three channels make 15 bytes and a padded row of 16. A stride of 0 or less
  // means tightly packed source rows, measured with the image's own channels even when grey is
  // written.
  return {channels,
          pixelBytes,
          (pixelBytes + 3) / 4 * 4,
          image.stride > 0 ? static_cast<size_t>(image.stride)
                           : static_cast<size_t>(image.width) * imageChannels,
          kHeaderBytes + tableBytes,
          firstChannel};
}

// The file header, the information header and, for grey, the colour table.
std::vector<uint8_t> bitmapHeaderBytes(const tavisk_image& image, const BitmapLayout& layout) {
  const uint32_t channels = layout.channels;
  const auto height = static_cast<uint32_t>(image.height);
  // Zero filling also sets the fields not written below, among them compression, where 0 means
  // uncompressed.
  std::vector<uint8_t> bytes(layout.dataOffset, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(bytes, 2, layout.dataOffset + layout.rowSize * height);
  put32(bytes, 10, layout.dataOffset);
  put32(bytes, 14, 40);
  put32(bytes, 18, static_cast<uint32_t>(image.width));
  // A negative height declares the rows as top first, so they can be written in source order
  // without flipping.
  put32(bytes, 22, static_cast<uint32_t>(-static_cast<int32_t>(height)));
  put16(bytes, 26, 1);
  put16(bytes, 28, static_cast<uint16_t>(8 * channels));
  put32(bytes, 34, layout.rowSize * height);
  // The offset exceeds the two headers only for 8-bit grey. Each entry maps a level to equal blue,
  // green and red, and its fourth byte stays 0.
  if (layout.dataOffset > kHeaderBytes) {
    put32(bytes, 46, 256);
    for (uint32_t level = 0; level < 256; ++level) {
      const size_t at = kHeaderBytes + level * 4;
      bytes[at] = bytes[at + 1] = bytes[at + 2] = static_cast<uint8_t>(level);
    }
  }
  return bytes;
}

// Appends rows [first, end) of the image, each padded with zero bytes.
void appendBitmapRows(std::vector<uint8_t>& bytes, const tavisk_image& image,
                      const BitmapLayout& layout, int first, int end) {
  for (int y = first; y < end; ++y) {
    const uint8_t* row = image.data + static_cast<size_t>(y) * layout.stride;
    if (layout.firstChannel) {
      const size_t at = bytes.size();
      // Resizing to the full row zeroes the padding too; pixelBytes equals the width here, as the
      // file has one channel.
      bytes.resize(at + layout.rowSize, 0);
      for (uint32_t x = 0; x < layout.pixelBytes; ++x) bytes[at + x] = row[3 * x];
      continue;
    }
    bytes.insert(bytes.end(), row, row + layout.pixelBytes);
    bytes.insert(bytes.end(), layout.rowSize - layout.pixelBytes, 0);
  }
}

constexpr size_t kBitmapWriteChunkBytes = 1 << 20;

}  // namespace

// The caller must supply an image with pixels and positive dimensions. The whole file is held in
// memory.
std::vector<uint8_t> bitmapFileBytes(const tavisk_image& image) {
  const BitmapLayout layout = bitmapLayoutOf(image, BitmapPixels::OwnChannels);
  std::vector<uint8_t> bytes = bitmapHeaderBytes(image, layout);
  bytes.reserve(bytes.size() + static_cast<size_t>(layout.rowSize) * image.height);
  appendBitmapRows(bytes, image, layout, 0, image.height);
  return bytes;
}

std::string writeTempBitmap(const tavisk_image& image, const std::filesystem::path& folder,
                            BitmapPixels pixels) {
  if (image.data == nullptr || image.width < 1 || image.height < 1 || folder.empty()) return {};
  if (pixels == BitmapPixels::FirstChannelAsGrey && image.channels != 3) return {};
  std::string path = (folder / "TVKXXXXXX.bmp").string();
  ::platform::files::FileDescriptor file = ::platform::files::createUniqueFile(path, 4);
  if (!file.valid()) return {};
  bool written = false;
  try {
    // Straight from the image's rows, a chunk at a time: no copy of the whole page is made.
    const BitmapLayout layout = bitmapLayoutOf(image, pixels);
    std::vector<uint8_t> chunk = bitmapHeaderBytes(image, layout);
    // A row of 6000 bytes gives 174 rows per chunk. A row longer than the chunk size is still
    // written, one at a time, because a step of 0 would never end the loop below.
    const int rowsPerChunk =
        static_cast<int>(std::max<size_t>(1, kBitmapWriteChunkBytes / layout.rowSize));
    // Room for the larger of header and full chunk, so the buffer need not grow inside the loop.
    chunk.reserve(std::max(chunk.size(), static_cast<size_t>(rowsPerChunk) * layout.rowSize));
    written = ::platform::files::writeAll(file.get(), chunk.data(), chunk.size());
    for (int y = 0; written && y < image.height; y += rowsPerChunk) {
      chunk.clear();
      appendBitmapRows(chunk, image, layout, y, std::min(image.height, y + rowsPerChunk));
      written = ::platform::files::writeAll(file.get(), chunk.data(), chunk.size());
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory is handled like a failed write, so the file is still closed and
    // removed below.
    written = false;
  }
  // close stands first so that it runs even after a failed write; its own failure also discards
  // the file.
  written = file.close() && written;
  if (!written) {
    // The error_code form does not throw, and a failed removal does not change the result.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return {};
  }
  return path;
}

}  // namespace tavisk

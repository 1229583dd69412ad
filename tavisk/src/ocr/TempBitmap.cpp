#include "ocr/TempBitmap.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace tavisk {
namespace {

constexpr uint32_t kHeaderBytes = 54;
constexpr uint32_t kGreyTableBytes = 256 * 4;

void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

std::vector<uint8_t> bitmapFileBytes(const tavisk_image& image) {
  const uint32_t channels = image.channels > 0 ? static_cast<uint32_t>(image.channels) : 3;
  const auto width = static_cast<uint32_t>(image.width);
  const auto height = static_cast<uint32_t>(image.height);
  const uint32_t pixelBytes = width * channels;
  const uint32_t rowSize = (pixelBytes + 3) / 4 * 4;
  const size_t stride = image.stride > 0 ? static_cast<size_t>(image.stride) : pixelBytes;
  // A grey bitmap without its colour table is malformed; readers then guess or refuse.
  const uint32_t tableBytes = channels == 1 ? kGreyTableBytes : 0;
  const uint32_t dataOffset = kHeaderBytes + tableBytes;
  std::vector<uint8_t> bytes(dataOffset + static_cast<size_t>(rowSize) * height, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
  put32(bytes, 10, dataOffset);
  put32(bytes, 14, 40);
  put32(bytes, 18, width);
  put32(bytes, 22, static_cast<uint32_t>(-static_cast<int32_t>(height)));
  put16(bytes, 26, 1);
  put16(bytes, 28, static_cast<uint16_t>(8 * channels));
  put32(bytes, 34, rowSize * height);
  if (tableBytes != 0) {
    put32(bytes, 46, 256);
    for (uint32_t level = 0; level < 256; ++level) {
      const size_t at = kHeaderBytes + level * 4;
      bytes[at] = bytes[at + 1] = bytes[at + 2] = static_cast<uint8_t>(level);
    }
  }
  for (uint32_t y = 0; y < height; ++y) {
    std::memcpy(bytes.data() + dataOffset + static_cast<size_t>(y) * rowSize,
                image.data + static_cast<size_t>(y) * stride, pixelBytes);
  }
  return bytes;
}

std::string writeTempBitmap(const tavisk_image& image, const std::filesystem::path& folder) {
  if (image.data == nullptr || image.width < 1 || image.height < 1 || folder.empty()) return {};
  std::string path = (folder / "TVKXXXXXX.bmp").string();
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) return {};
  bool written = false;
  try {
    written = writeAll(fd, bitmapFileBytes(image));
  } catch (const std::bad_alloc&) {
    written = false;
  }
  written = ::close(fd) == 0 && written;
  if (!written) {
    ::unlink(path.c_str());
    return {};
  }
  return path;
}

}  // namespace tavisk

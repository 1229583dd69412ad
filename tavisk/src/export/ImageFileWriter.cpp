#include "export/ImageFileWriter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "core/ImageMat.h"
#include "export/ExportRaster.h"
#include "export/PngWriter.h"
#include "export/TiffWriter.h"
#include "files/StagedFile.h"
#include "tavisk/tavisk_image_export.h"

namespace tavisk {
namespace {

void putU16(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void putU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  putU16(bytes, offset, value & 0xffff);
  putU16(bytes, offset + 2, value >> 16);
}

int writeBitonalBmp(const tavisk_image& image, const std::string& path) {
  constexpr uint32_t kPixelOffset = 62;
  const uint32_t width = static_cast<uint32_t>(image.width);
  const uint32_t height = static_cast<uint32_t>(image.height);
  const uint32_t rowBytes = (width + 7) / 8;
  const uint32_t padded = (rowBytes + 3) & ~3u;
  if (padded > (0x100000000ULL - 63) / height) return kExportNoMemory;
  const uint32_t pixelBytes = padded * height;
  std::vector<uint8_t> file;
  try {
    file.assign(kPixelOffset + static_cast<size_t>(pixelBytes), 0xff);
  } catch (const std::bad_alloc&) {
    return kExportNoMemory;
  }
  std::memset(file.data(), 0, kPixelOffset);
  file[0] = 'B';
  file[1] = 'M';
  putU32(file, 2, kPixelOffset + pixelBytes);
  putU32(file, 10, kPixelOffset);
  putU32(file, 14, 40);
  putU32(file, 18, width);
  putU32(file, 22, height);
  putU16(file, 26, 1);
  putU16(file, 28, 1);
  putU32(file, 34, pixelBytes);
  putU32(file, 46, 2);
  // Palette: entry 0 black, entry 1 white, so a set bit shows white.
  file[58] = file[59] = file[60] = 255;
  for (uint32_t y = 0; y < height; ++y) {
    std::memcpy(file.data() + kPixelOffset + static_cast<size_t>(height - 1 - y) * padded,
                image.data + static_cast<size_t>(y) * image.stride, rowBytes);
  }
  return ::platform::files::writeFileBytes(path, file.data(), file.size())
             ? kExportOk
             : kExportBitonalWriteFailed;
}

const char* extensionOfType(int type) {
  switch (type) {
    case TAVISK_FILE_BMP:
      return ".bmp";
    case TAVISK_FILE_PNG:
      return ".png";
    case TAVISK_FILE_JPEG:
      return ".jpg";
    case TAVISK_FILE_TIFF:
      return ".tif";
    default:
      return nullptr;
  }
}

}  // namespace

int saveImageFile(const tavisk_image& image, const std::string& path, int type, int quality) {
  const char* extension = extensionOfType(type);
  if (extension == nullptr || image.channels < 1) return kExportBadArgument;
  // PNG and TIFF stream their rows into the file; alpha is dropped, not composited.
  if (type == TAVISK_FILE_PNG) {
    return writePng(image, path, kExportBadArgument) == kExportOk ? kExportOk : kExportBadArgument;
  }
  if (type == TAVISK_FILE_TIFF) {
    const tavisk_image* pages[] = {&image};
    const TiffLayout layout{AlphaRule::Drop, true};
    return writeTiff(pages, 1, path, TAVISK_TIFF_LZW, layout) == kExportOk ? kExportOk
                                                                           : kExportBadArgument;
  }
  try {
    const cv::Mat pixels = matOverImage(image);
    cv::Mat bgr;
    if (image.format == TAVISK_IMAGE_BGRA) {
      cv::cvtColor(pixels, bgr, cv::COLOR_BGRA2BGR);  // alpha dropped, not composited
    } else if (image.format == TAVISK_IMAGE_RGB) {
      cv::cvtColor(pixels, bgr, cv::COLOR_RGB2BGR);
    } else {
      bgr = pixels;
    }
    std::vector<int> parameters;
    if (type == TAVISK_FILE_JPEG) {
      parameters = {cv::IMWRITE_JPEG_QUALITY, std::clamp(quality, 1, 100)};
    }
    std::vector<uint8_t> encoded;
    if (!cv::imencode(extension, bgr, encoded, parameters)) return kExportBadArgument;
    return ::platform::files::writeFileBytes(path, encoded.data(), encoded.size())
               ? kExportOk
               : kExportBadArgument;
  } catch (const std::exception&) {
    return kExportBadArgument;
  }
}

int saveBitonalImage(const tavisk_image& image, const std::string& path, int type) {
  switch (type) {
    case TAVISK_FILE_TIFF: {
      const tavisk_image* pages[] = {&image};
      return writeTiff(pages, 1, path, TAVISK_TIFF_LZW);
    }
    case TAVISK_FILE_PNG:
      return writePng(image, path, kExportBitonalWriteFailed);
    case TAVISK_FILE_BMP:
      return writeBitonalBmp(image, path);
    default:
      return kExportBitonalRefused;
  }
}

}  // namespace tavisk

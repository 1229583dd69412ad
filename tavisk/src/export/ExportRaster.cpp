#include "export/ExportRaster.h"

#include <cstring>
#include <new>

namespace tavisk {
namespace {

int32_t formatOfChannels(int32_t channels) {
  switch (channels) {
    case 1:
      return TAVISK_IMAGE_GRAY8;
    case 3:
      return TAVISK_IMAGE_BGR;
    case 4:
      return TAVISK_IMAGE_BGRA;
    default:
      return 0;
  }
}

uint8_t overWhite(uint8_t colour, uint8_t alpha) {
  return static_cast<uint8_t>((alpha * colour + 255 * (255 - alpha) + 127) / 255);
}

}  // namespace

bool describeExportImage(const tavisk_image* image, tavisk_image& work) {
  if (image == nullptr || image->data == nullptr || image->width < 1 || image->height < 1 ||
      image->stride < 0 || image->size < 0) {
    return false;
  }
  const int32_t format = image->format != 0 ? image->format : formatOfChannels(image->channels);
  const int channels = channelsOfFormat(format);
  if (channels < 0 || channels != image->channels) return false;
  const uint64_t rowBytes = channels == 0 ? (static_cast<uint64_t>(image->width) + 7) / 8
                                          : static_cast<uint64_t>(channels) * image->width;
  if (rowBytes > kMaxImageBytes) return false;
  tavisk_image_view view{};
  view.data = image->data;
  view.stride = image->stride != 0 ? static_cast<size_t>(image->stride) : rowBytes;
  // A size of 0 is not checked; imageFromView then measures the span itself.
  view.size = image->size != 0 ? static_cast<size_t>(image->size) : SIZE_MAX;
  view.width = image->width;
  view.height = image->height;
  view.format = format;
  return imageFromView(&view, work);
}

bool describeExportImages(const tavisk_image* const* images, int count,
                          std::vector<tavisk_image>& work) {
  if (images == nullptr || count <= 0) return false;
  work = std::vector<tavisk_image>(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (!describeExportImage(images[i], work[static_cast<size_t>(i)])) return false;
  }
  return true;
}

int exportRaster(const tavisk_image& image, bool keepAlpha, std::vector<uint8_t>& out,
                 int& components) {
  const size_t width = static_cast<size_t>(image.width);
  const size_t height = static_cast<size_t>(image.height);
  if (image.format == TAVISK_IMAGE_BITONAL) {
    const size_t rowBytes = (width + 7) / 8;
    try {
      out.resize(rowBytes * height);
    } catch (const std::bad_alloc&) {
      return kExportNoMemory;
    }
    for (size_t y = 0; y < height; ++y) {
      std::memcpy(out.data() + y * rowBytes, image.data + y * image.stride, rowBytes);
    }
    components = 1;
    return kExportOk;
  }
  const int sourceChannels = image.channels;
  components = sourceChannels == 4 && !keepAlpha ? 3 : sourceChannels;
  try {
    out.resize(width * height * static_cast<size_t>(components));
  } catch (const std::bad_alloc&) {
    return kExportRasterNoMemory;
  }
  uint8_t* target = out.data();
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* row = image.data + y * image.stride;
    for (size_t x = 0; x < width; ++x, row += sourceChannels) {
      switch (image.format) {
        case TAVISK_IMAGE_GRAY8:
          *target++ = row[0];
          break;
        case TAVISK_IMAGE_RGB:
          *target++ = row[0];
          *target++ = row[1];
          *target++ = row[2];
          break;
        case TAVISK_IMAGE_BGR:
          *target++ = row[2];
          *target++ = row[1];
          *target++ = row[0];
          break;
        default:  // BGRA
          if (keepAlpha) {
            *target++ = row[2];
            *target++ = row[1];
            *target++ = row[0];
            *target++ = row[3];
          } else {
            *target++ = overWhite(row[2], row[3]);
            *target++ = overWhite(row[1], row[3]);
            *target++ = overWhite(row[0], row[3]);
          }
          break;
      }
    }
  }
  return kExportOk;
}

}  // namespace tavisk

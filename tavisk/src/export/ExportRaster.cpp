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

int exportComponents(const tavisk_image& image, AlphaRule alpha) {
  if (image.format == TAVISK_IMAGE_BITONAL) return 1;
  return image.channels == 4 && alpha != AlphaRule::Keep ? 3 : image.channels;
}

void exportRow(const tavisk_image& image, int32_t y, AlphaRule alpha, uint8_t* out) {
  const size_t width = static_cast<size_t>(image.width);
  const uint8_t* row = image.data + static_cast<size_t>(y) * image.stride;
  switch (image.format) {
    case TAVISK_IMAGE_BITONAL:
      std::memcpy(out, row, (width + 7) / 8);
      return;
    case TAVISK_IMAGE_GRAY8:
      std::memcpy(out, row, width);
      return;
    case TAVISK_IMAGE_RGB:
      std::memcpy(out, row, width * 3);
      return;
    case TAVISK_IMAGE_BGR:
      for (size_t x = 0; x < width; ++x, row += 3, out += 3) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
      }
      return;
    default:  // BGRA
      break;
  }
  switch (alpha) {
    case AlphaRule::Keep:
      for (size_t x = 0; x < width; ++x, row += 4, out += 4) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
        out[3] = row[3];
      }
      return;
    case AlphaRule::OverWhite:
      for (size_t x = 0; x < width; ++x, row += 4, out += 3) {
        out[0] = overWhite(row[2], row[3]);
        out[1] = overWhite(row[1], row[3]);
        out[2] = overWhite(row[0], row[3]);
      }
      return;
    case AlphaRule::Drop:
      for (size_t x = 0; x < width; ++x, row += 4, out += 3) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
      }
      return;
  }
}

int exportRaster(const tavisk_image& image, bool keepAlpha, std::vector<uint8_t>& out,
                 int& components) {
  const AlphaRule alpha = keepAlpha ? AlphaRule::Keep : AlphaRule::OverWhite;
  components = exportComponents(image, alpha);
  const size_t width = static_cast<size_t>(image.width);
  const size_t rowBytes = image.format == TAVISK_IMAGE_BITONAL
                              ? (width + 7) / 8
                              : width * static_cast<size_t>(components);
  try {
    out.resize(rowBytes * static_cast<size_t>(image.height));
  } catch (const std::bad_alloc&) {
    return image.format == TAVISK_IMAGE_BITONAL ? kExportNoMemory : kExportRasterNoMemory;
  }
  for (int32_t y = 0; y < image.height; ++y) {
    exportRow(image, y, alpha, out.data() + static_cast<size_t>(y) * rowBytes);
  }
  return kExportOk;
}

}  // namespace tavisk

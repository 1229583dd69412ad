// Validation and channel-order normalisation shared by every image entry point.

#include <opencv2/imgproc.hpp>

#include "core/Image.h"
#include "core/ImageMat.h"

namespace tavisk {
namespace {

void describe(tavisk_image& work, uint8_t* data, int32_t width, int32_t height, int32_t channels,
              int32_t size, int32_t stride, int32_t format) {
  work.data = data;
  work.width = width;
  work.height = height;
  work.channels = channels;
  work.size = size;
  work.stride = stride;
  work.format = format;
  work.owner.reset();
}

// The view an image's own fields describe; false when a field cannot be one.
bool viewOfImage(const tavisk_image& image, tavisk_image_view& view) {
  if (image.size < 0 || image.stride < 0) return false;
  makeImageView(view, image);
  return true;
}

}  // namespace

// Describes the view's pixels in work without copying them, so the view's buffer must outlive
// work; work is written only once every check has passed.
bool imageFromView(const tavisk_image_view* view, tavisk_image& work) {
  if (view == nullptr || view->data == nullptr || view->width == 0 || view->height == 0) {
    return false;
  }
  const uint64_t m = kMaxImageBytes;
  uint64_t maxWidth = 0;
  const int channels = channelsOfFormat(view->format);
  // Capping the width first keeps rowBytes within the limit; zero channels stands for packed 1-bit
  // pixels, whose width is capped as if each took a byte.
  switch (channels) {
    case 4:
    case 3:
      maxWidth = m / static_cast<uint64_t>(channels);
      break;
    case 1:
    case 0:
      maxWidth = m;
      break;
    default:
      return false;
  }
  const uint64_t width = static_cast<uint32_t>(view->width);
  const uint64_t height = static_cast<uint32_t>(view->height);
  if (width > maxWidth || height > m) return false;
  // Packed rows round up to whole bytes: 10 pixels take (10 + 7) / 8 = 2.
  const uint64_t rowBytes =
      channels == 0 ? (width + 7) / 8 : static_cast<uint64_t>(channels) * width;
  const uint64_t stride = view->stride;
  if (stride < rowBytes || stride > m) return false;
  // Dividing avoids a product that could overflow; height and stride are at least 1 here, so the
  // subtraction cannot wrap and the divisor is not zero.
  if ((m - rowBytes) / stride < height - 1) return false;
  // The last row needs no padding: 100 x 50 BGR pixels with stride 304 span 49 * 304 + 300 = 15196
  // bytes.
  const uint64_t span = (height - 1) * stride + rowBytes;
  if (view->size < span) return false;
  describe(work, const_cast<uint8_t*>(view->data), view->width, view->height, channels,
           static_cast<int32_t>(span), static_cast<int32_t>(stride), view->format);
  return true;
}

bool isValidImage(const tavisk_image* image, bool allowBitonal) {
  if (image == nullptr) return false;
  tavisk_image_view view{};
  if (!viewOfImage(*image, view)) return false;
  tavisk_image work;
  if (!imageFromView(&view, work)) return false;
  if (image->channels != channelsOfFormat(image->format)) return false;
  return allowBitonal || image->format != TAVISK_IMAGE_BITONAL;
}

// After success, work either borrows the input's pixels or, for RGB, owns a converted copy; after
// false its fields must not be relied on.
bool normalizeImage(const tavisk_image* input, tavisk_image& work) {
  if (input == nullptr || input->format == TAVISK_IMAGE_BITONAL) return false;
  tavisk_image_view view{};
  if (!viewOfImage(*input, view) || !imageFromView(&view, work)) return false;
  if (input->channels != work.channels) return false;
  if (input->format != TAVISK_IMAGE_RGB) return true;
  try {
    auto converted = std::make_shared<cv::Mat>();
    cv::cvtColor(matOverImage(work), *converted, cv::COLOR_RGB2BGR);
    describe(work, converted->data, work.width, work.height, 3,
             static_cast<int32_t>((converted->rows - 1) * converted->step[0] +
                                  converted->elemSize() * static_cast<size_t>(converted->cols)),
             static_cast<int32_t>(converted->step[0]), TAVISK_IMAGE_BGR);
    // Set after describe, which resets the owner; from here the converted pixels live as long as
    // work does.
    work.owner = std::move(converted);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Takes over result: it comes back swapped in place, untouched when there is nothing to swap, or
// is released with null returned.
tavisk_image* restoreRgbOrder(tavisk_image* result, const tavisk_image* input) {
  if (result == nullptr || input == nullptr || input->format != TAVISK_IMAGE_RGB ||
      result->channels != 3) {
    return result;
  }
  if (result->data == nullptr || result->stride < result->width * 3) {
    tavisk_image_release(result);
    return nullptr;
  }
  for (int32_t y = 0; y < result->height; ++y) {
    uint8_t* pixel = result->data + static_cast<size_t>(y) * static_cast<size_t>(result->stride);
    // BGR 10, 20, 30 becomes 30, 20, 10; starting each row from its stride skips padding.
    for (int32_t x = 0; x < result->width; ++x, pixel += 3) std::swap(pixel[0], pixel[2]);
  }
  result->format = TAVISK_IMAGE_RGB;
  return result;
}

}  // namespace tavisk

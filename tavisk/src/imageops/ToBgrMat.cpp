/*
 * Brings an image to three-channel BGR by its format, and throws for a format without a case here.
 */
#include "imageops/ToBgrMat.h"

#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "core/ImageMat.h"

namespace tavisk {
namespace {

cv::Mat overWhite(const cv::Mat& bgra) {
  cv::Mat page(bgra.size(), CV_8UC3);
  for (int y = 0; y < bgra.rows; ++y) {
    const cv::Vec4b* in = bgra.ptr<cv::Vec4b>(y);
    cv::Vec3b* out = page.ptr<cv::Vec3b>(y);
    for (int x = 0; x < bgra.cols; ++x) {
      const int a = in[x][3];
      // Adding 127 before dividing rounds to nearest: black at alpha 128 gives (0 + 255 x 127 +
      // 127) / 255 = 127, and alpha 0 gives 255 whatever the colour.
      for (int c = 0; c < 3; ++c)
        out[x][c] = a == 255 ? in[x][c]
                             : static_cast<uint8_t>((a * in[x][c] + 255 * (255 - a) + 127) / 255);
    }
  }
  return page;
}

}  // namespace

cv::Mat toBgrMat(const tavisk_image& image) {
  const cv::Mat pixels = matOverImage(image);
  cv::Mat page;
  switch (image.format) {
    case TAVISK_IMAGE_GRAY8:
      cv::cvtColor(pixels, page, cv::COLOR_GRAY2BGR);
      return page;
    case TAVISK_IMAGE_RGB:
      cv::cvtColor(pixels, page, cv::COLOR_RGB2BGR);
      return page;
    case TAVISK_IMAGE_BGR:
      // Not copied, so writing to the result would change the caller's image.
      return pixels;
    case TAVISK_IMAGE_BGRA:
      return overWhite(pixels);
    default:
      throw std::invalid_argument("Image format has no BGR page");
  }
}

}  // namespace tavisk

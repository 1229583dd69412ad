/*
 * Converts between OpenCV matrices and image objects, with three kinds of ownership. matOverImage
 * borrows the pixels, so the image must outlive the matrix; imageFromMat shares the matrix's
 * buffer through owner; copyMatToImage and toGrayImage produce separate pixels.
 */
#include "core/ImageMat.h"

#include <cstring>
#include <new>
#include <opencv2/imgproc.hpp>

namespace tavisk {

cv::Mat matOverImage(const tavisk_image& image) {
  const int channels = image.channels > 0 ? image.channels : 1;
  const size_t step = image.stride > 0 ? static_cast<size_t>(image.stride)
                                       : static_cast<size_t>(channels) * image.width;
  return cv::Mat(image.height, image.width, CV_8UC(channels), image.data, step);
}

tavisk_image* imageFromMat(const cv::Mat& mat, int32_t format, int32_t width) {
  if (mat.empty()) return nullptr;
  if (width == 0) width = mat.cols;
  // The last row counts only its pixels, because a submatrix may end before a full step. Four rows
  // of 30 BGR pixels with step 100 span 3 * 100 + 90 = 390 bytes.
  const uint64_t span = static_cast<uint64_t>(mat.rows - 1) * mat.step[0] +
                        static_cast<uint64_t>(mat.elemSize()) * static_cast<uint64_t>(mat.cols);
  if (span > kMaxImageBytes) return nullptr;
  auto* image = new (std::nothrow) tavisk_image;
  if (image == nullptr) return nullptr;
  // The copied header shares the matrix's pixels and its reference count, so no pixel is copied.
  image->owner = std::make_shared<cv::Mat>(mat);
  image->data = mat.data;
  image->width = width;
  image->height = mat.rows;
  image->stride = static_cast<int32_t>(mat.step[0]);
  image->size = static_cast<int32_t>(span);
  image->format = format;
  image->channels = format == TAVISK_IMAGE_BITONAL ? 0 : mat.channels();
  if (!isValidImage(image, true)) {
    // Plain delete is enough here: destroying owner drops the matrix, and data was not malloc'ed.
    delete image;
    return nullptr;
  }
  return image;
}

cv::Mat toGrayImage(const cv::Mat& image) {
  cv::Mat grey;
  if (image.channels() == 4) {
    cv::cvtColor(image, grey, cv::COLOR_BGRA2GRAY);
  } else if (image.channels() == 3) {
    cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
  } else {
    // Cloned so that the result does not share pixels with the input in this case either.
    grey = image.clone();
  }
  return grey;
}

tavisk_image* copyMatToImage(const cv::Mat& mat) {
  // Channel counts are left to createImage, which refuses others than 1, 3 and 4, so a 2-channel
  // matrix gives null.
  if (mat.empty() || mat.depth() != CV_8U) return nullptr;
  tavisk_image* image = createImage(mat.cols, mat.rows, mat.channels());
  if (image == nullptr) return nullptr;
  const size_t rowBytes = static_cast<size_t>(image->stride);
  for (int y = 0; y < mat.rows; ++y) {
    std::memcpy(image->data + static_cast<size_t>(y) * rowBytes, mat.ptr(y), rowBytes);
  }
  return image;
}

}  // namespace tavisk

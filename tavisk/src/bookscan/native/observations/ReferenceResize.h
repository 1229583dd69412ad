#pragma once

// The exact pixels the text-line recogniser feeds its model: a moderate downscale of a colour
// row is a fixed-point bilinear interpolation with 8-bit weights whose every rounding is fixed,
// so the model sees the same bytes on every machine; enlargements and strong reductions go to
// OpenCV's bilinear resize.

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan::native_observation {

// One interpolation tap along an axis: the share of `second` is weight / 256.
struct ResizeTap {
  int32_t first = 0;
  int32_t second = 0;
  int32_t weight = 0;
};

// The taps of output samples 0 .. target - 1 over source samples 0 .. source - 1.
std::vector<ResizeTap> horizontalResizeTaps(int sourceWidth, int targetWidth);
std::vector<ResizeTap> verticalResizeTaps(int sourceHeight, int targetHeight);

// A new CV_8UC3 image of `size`; OpenCV's assertion error for another source type or an empty
// size.
cv::Mat referenceTextResize(const cv::Mat& source, cv::Size size);

}  // namespace quendal::bookscan::native_observation

#include "bookscan/native/ReferenceResize.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan::native_observation {
namespace {

// The centre of output sample i in 16.16 fixed point, less half a pixel and half a weight step
// (0x7F80) so that the 8-bit weight is rounded rather than truncated.
ResizeTap tapAt(int64_t numerator, int source, int target) {
  const int64_t centre = numerator / target;
  const int64_t start = centre - 32640;
  const int64_t lower = start >> 16;
  ResizeTap tap;
  tap.first = static_cast<int32_t>(std::clamp<int64_t>(lower, 0, source - 1));
  tap.second = static_cast<int32_t>(std::clamp<int64_t>(lower + 1, 0, source - 1));
  tap.weight = static_cast<int32_t>((start >> 8) & 255);
  return tap;
}

std::vector<ResizeTap> resizeTaps(int source, int target) {
  std::vector<ResizeTap> taps;
  taps.reserve(static_cast<size_t>(std::max(target, 0)));
  // n * 32768 * (2 i + 1) + m / 2, advanced by n * 65536 per output sample.
  int64_t numerator = int64_t{source} * 32768 + target / 2;
  for (int i = 0; i < target; ++i) {
    taps.push_back(tapAt(numerator, source, target));
    numerator += int64_t{source} * 65536;
  }
  return taps;
}

bool takesExactPath(cv::Size source, cv::Size target) {
  return target.width >= 3 && source.width >= target.width && source.height > target.height &&
         source.width <= 3 * target.width && source.height <= 3 * target.height;
}

int32_t blend(int32_t low, int32_t high, int32_t weight) {
  return (low * 256 + (high - low) * weight + 128) >> 8;
}

// The vertical step runs once per source byte of the two rows (a straight loop the compiler
// vectorises); the horizontal step then reads two of those values per output byte.
cv::Mat exactResize(const cv::Mat& source, cv::Size size) {
  const std::vector<ResizeTap> rows = verticalResizeTaps(source.rows, size.height);
  const std::vector<ResizeTap> columns = horizontalResizeTaps(source.cols, size.width);
  const int sourceBytes = 3 * source.cols;
  std::vector<int32_t> blended(static_cast<size_t>(sourceBytes));
  cv::Mat result(size, CV_8UC3);
  for (int y = 0; y < size.height; ++y) {
    const ResizeTap& vertical = rows[static_cast<size_t>(y)];
    const uint8_t* upper = source.ptr<uint8_t>(vertical.first);
    const uint8_t* lower = source.ptr<uint8_t>(vertical.second);
    for (int j = 0; j < sourceBytes; ++j) blended[j] = blend(upper[j], lower[j], vertical.weight);
    uint8_t* out = result.ptr<uint8_t>(y);
    for (int x = 0; x < size.width; ++x) {
      const ResizeTap& horizontal = columns[static_cast<size_t>(x)];
      const int32_t* left = blended.data() + 3 * horizontal.first;
      const int32_t* right = blended.data() + 3 * horizontal.second;
      for (int k = 0; k < 3; ++k)
        out[3 * x + k] = static_cast<uint8_t>(blend(left[k], right[k], horizontal.weight));
    }
  }
  return result;
}

}  // namespace

std::vector<ResizeTap> horizontalResizeTaps(int sourceWidth, int targetWidth) {
  return resizeTaps(sourceWidth, targetWidth);
}

std::vector<ResizeTap> verticalResizeTaps(int sourceHeight, int targetHeight) {
  return resizeTaps(sourceHeight, targetHeight);
}

cv::Mat referenceTextResize(const cv::Mat& source, cv::Size size) {
  if (!(source.type() == CV_8UC3 && size.width > 0 && size.height > 0)) {
    cv::error(cv::Error::StsAssert, "source.type() == CV_8UC3 && size.width > 0 && size.height > 0",
              "referenceTextResize", __FILE__, __LINE__);
  }
  if (takesExactPath(source.size(), size)) return exactResize(source, size);
  cv::Mat result;
  cv::resize(source, result, size, 0.0, 0.0, cv::INTER_LINEAR);
  return result;
}

}  // namespace quendal::bookscan::native_observation

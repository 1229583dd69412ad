#include "bookscan/native/observations/ReferenceResize.h"

#include <algorithm>
#include <opencv2/core/hal/intrin.hpp>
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

// (low * 256 + (high - low) * weight + 128) >> 8, written as two non-negative products so
// that it stays within 16 bits.
int32_t blend(int32_t low, int32_t high, int32_t weight) {
  return (low * (256 - weight) + high * weight + 128) >> 8;
}

// The vertical blend of two source rows, a vector of bytes at a time.
void blendRows(const uint8_t* upper, const uint8_t* lower, int weight, int count, uint8_t* out) {
  int j = 0;
#if CV_SIMD
  const cv::v_uint16 lowWeight = cv::vx_setall_u16(static_cast<uint16_t>(256 - weight));
  const cv::v_uint16 highWeight = cv::vx_setall_u16(static_cast<uint16_t>(weight));
  const cv::v_uint16 half = cv::vx_setall_u16(128);
  const auto mix = [&](const cv::v_uint16& a, const cv::v_uint16& b) {
    return cv::v_shr<8>(cv::v_add_wrap(
        cv::v_add_wrap(cv::v_mul_wrap(a, lowWeight), cv::v_mul_wrap(b, highWeight)), half));
  };
  for (; j + cv::v_uint8::nlanes <= count; j += cv::v_uint8::nlanes) {
    cv::v_uint16 a0, a1, b0, b1;
    cv::v_expand(cv::vx_load(upper + j), a0, a1);
    cv::v_expand(cv::vx_load(lower + j), b0, b1);
    cv::v_store(out + j, cv::v_pack(mix(a0, b0), mix(a1, b1)));
  }
#endif
  for (; j < count; ++j) out[j] = static_cast<uint8_t>(blend(upper[j], lower[j], weight));
}

// One output pixel's horizontal tap as the inner loop reads it: byte offsets of its two source
// pixels and both weights.
struct PixelTap {
  int32_t first;
  int32_t second;
  int32_t low;
  int32_t high;
};

// The vertical step runs once per source byte of the two rows (vectorised; each blend lies in
// 0 .. 255); the horizontal step then blends two of those pixels per output pixel.
cv::Mat exactResize(const cv::Mat& source, cv::Size size) {
  const std::vector<ResizeTap> rows = verticalResizeTaps(source.rows, size.height);
  std::vector<PixelTap> columns;
  columns.reserve(static_cast<size_t>(size.width));
  for (const ResizeTap& tap : horizontalResizeTaps(source.cols, size.width))
    columns.push_back({3 * tap.first, 3 * tap.second, 256 - tap.weight, tap.weight});
  std::vector<uint8_t> blended(static_cast<size_t>(3 * source.cols));
  cv::Mat result(size, CV_8UC3);
  for (int y = 0; y < size.height; ++y) {
    const ResizeTap& vertical = rows[static_cast<size_t>(y)];
    blendRows(source.ptr<uint8_t>(vertical.first), source.ptr<uint8_t>(vertical.second),
              vertical.weight, 3 * source.cols, blended.data());
    const uint8_t* mixed = blended.data();
    uint8_t* out = result.ptr<uint8_t>(y);
    for (const PixelTap& tap : columns) {
      const uint8_t* left = mixed + tap.first;
      const uint8_t* right = mixed + tap.second;
      out[0] = static_cast<uint8_t>((left[0] * tap.low + right[0] * tap.high + 128) >> 8);
      out[1] = static_cast<uint8_t>((left[1] * tap.low + right[1] * tap.high + 128) >> 8);
      out[2] = static_cast<uint8_t>((left[2] * tap.low + right[2] * tap.high + 128) >> 8);
      out += 3;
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

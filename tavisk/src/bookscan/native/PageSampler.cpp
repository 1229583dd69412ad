#include "bookscan/native/PageSampler.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/pixels/FinishingBands.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr int kSamplerSideLimit = 32767;
constexpr int64_t kSamplerPixelLimit = 12000000;

bool sampleableSizes(const cv::Mat& photo, const cv::Mat& support, const cv::Mat& map) {
  return support.cols == photo.cols && support.rows == photo.rows &&
         photo.cols < kSamplerSideLimit && photo.rows < kSamplerSideLimit && map.cols >= 2 &&
         map.rows >= 2 && map.cols < kSamplerSideLimit && map.rows < kSamplerSideLimit &&
         int64_t(map.cols) * map.rows <= kSamplerPixelLimit;
}

// Bilinear, first along x with fx, then along y with fy, in float.
inline float samplerBilinear(float fx, float fy, float a, float b, float c, float d) {
  return (1 - fy) * ((1 - fx) * a + fx * b) + fy * ((1 - fx) * c + fx * d);
}

// The page colour of summed weighted colours h over the summed weight.
inline void samplerColour(float area, const float (&h)[3], cv::Vec3b& colour) {
  if (area > 0.000001f) {
    for (int c = 0; c < 3; ++c) colour[c] = cv::saturate_cast<uint8_t>(h[c] / area);
  } else {
    colour = cv::Vec3b(255, 255, 255);
  }
}

// One output row: support-weighted bilinear colour and the weight's own bilinear coverage, as
// 8 bits (the float coverage times 255, rounded and saturated).
void samplePageRow(const cv::Mat& photo, const cv::Mat& support,
                   const std::array<float, 256>& weight, const cv::Point2f* positions, int cols,
                   cv::Vec3b* page, uint8_t* coverage) {
  const int width = photo.cols, height = photo.rows;
  for (int x = 0; x < cols; ++x) {
    const float px = positions[x].x, py = positions[x].y;
    // NaN fails every comparison: test finiteness first, it would reach the int conversion.
    if (!std::isfinite(px) || !std::isfinite(py) || px < -1.0f || py < -1.0f || px >= width ||
        py >= height) {
      page[x] = cv::Vec3b(255, 255, 255);
      coverage[x] = 0;
      continue;
    }
    // floor by truncation (the positions are finite and above -2 here): std::floor is a call
    // on the baseline instruction set.
    const int x0 = static_cast<int>(px) - (px < static_cast<int>(px) ? 1 : 0);
    const int y0 = static_cast<int>(py) - (py < static_cast<int>(py) ? 1 : 0);
    const float fx = px - static_cast<float>(x0), fy = py - static_cast<float>(y0);
    float area;
    float h[3];
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height) {
      // All four neighbours inside: no test per neighbour.
      const cv::Vec3b* top = photo.ptr<cv::Vec3b>(y0) + x0;
      const cv::Vec3b* bottom = photo.ptr<cv::Vec3b>(y0 + 1) + x0;
      const uint8_t* upper = support.ptr<uint8_t>(y0) + x0;
      const uint8_t* lower = support.ptr<uint8_t>(y0 + 1) + x0;
      const float w00 = weight[upper[0]], w01 = weight[upper[1]];
      const float w10 = weight[lower[0]], w11 = weight[lower[1]];
      area = samplerBilinear(fx, fy, w00, w01, w10, w11);
      for (int c = 0; c < 3; ++c)
        h[c] = samplerBilinear(fx, fy, w00 * top[0][c], w01 * top[1][c], w10 * bottom[0][c],
                               w11 * bottom[1][c]);
    } else {
      float w[2][2] = {};
      float v[2][2][3] = {};
      for (int dy = 0; dy < 2; ++dy) {
        const int y = y0 + dy;
        if (y < 0 || y >= height) continue;
        const auto* colours = photo.ptr<cv::Vec3b>(y);
        const uint8_t* weights = support.ptr<uint8_t>(y);
        for (int dx = 0; dx < 2; ++dx) {
          const int xx = x0 + dx;
          if (xx < 0 || xx >= width) continue;
          w[dy][dx] = weight[weights[xx]];
          for (int c = 0; c < 3; ++c) v[dy][dx][c] = w[dy][dx] * colours[xx][c];
        }
      }
      area = samplerBilinear(fx, fy, w[0][0], w[0][1], w[1][0], w[1][1]);
      for (int c = 0; c < 3; ++c)
        h[c] = samplerBilinear(fx, fy, v[0][0][c], v[0][1][c], v[1][0][c], v[1][1][c]);
    }
    coverage[x] = cv::saturate_cast<uint8_t>(area * 255.0f);
    samplerColour(area, h, page[x]);
  }
}

}  // namespace

SampledPage samplePageThroughMap(const cv::Mat& photo, const cv::Mat& support, const cv::Mat& map) {
  if (!sampleableSizes(photo, support, map))
    throw std::runtime_error("Invalid camera map size or support");
  std::array<float, 256> weight;
  for (int v = 0; v < 256; ++v) weight[v] = v / 255.0f;

  SampledPage sampled;
  sampled.page.create(map.size(), CV_8UC3);
  sampled.gray.create(map.size(), CV_8UC1);
  sampled.coverage.create(map.size(), CV_8UC1);
  // The grey of a band is made while its rows are still in the cache; per row it equals one
  // conversion of the whole plane.
  finishing::forEachRowBand(map.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      samplePageRow(photo, support, weight, map.ptr<cv::Point2f>(y), map.cols,
                    sampled.page.ptr<cv::Vec3b>(y), sampled.coverage.ptr<uint8_t>(y));
    cv::Mat gray = sampled.gray.rowRange(begin, end);
    cv::cvtColor(sampled.page.rowRange(begin, end), gray, cv::COLOR_BGR2GRAY);
  });
  return sampled;
}

cv::Mat samplePictureMask(const cv::Mat& pictureMask, const cv::Mat& map) {
  if (pictureMask.empty()) return cv::Mat::zeros(map.size(), CV_8UC1);
  CV_Assert(pictureMask.type() == CV_8UC1 && map.type() == CV_32FC2);
  cv::Mat sampled;
  cv::remap(pictureMask, sampled, map, cv::noArray(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, 0);
  return sampled;
}

}  // namespace quendal::bookscan::native_spread

#include "bookscan/native/PageSampler.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/pixels/FinishingBands.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr int kSideLimit = 32767;
constexpr int64_t kSamplerPixelLimit = 12000000;

bool sampleableSizes(const cv::Mat& photo, const cv::Mat& support, const cv::Mat& map) {
  return support.cols == photo.cols && support.rows == photo.rows && photo.cols < kSideLimit &&
         photo.rows < kSideLimit && map.cols >= 2 && map.rows >= 2 && map.cols < kSideLimit &&
         map.rows < kSideLimit && int64_t(map.cols) * map.rows <= kSamplerPixelLimit;
}

// One output row: support-weighted bilinear colour and the weight's own bilinear coverage.
void sampleRow(const cv::Mat& photo, const cv::Mat& support, const std::array<float, 256>& weight,
               const cv::Point2f* positions, int cols, cv::Vec3b* page, float* coverage) {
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
    const float fx0 = std::floor(px), fy0 = std::floor(py);
    const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
    const float fx = px - fx0, fy = py - fy0;
    float w[2][2] = {};
    float h[2][2][3] = {};
    for (int dy = 0; dy < 2; ++dy) {
      const int y = y0 + dy;
      if (y < 0 || y >= height) continue;
      const auto* colours = photo.ptr<cv::Vec3b>(y);
      const uint8_t* weights = support.ptr<uint8_t>(y);
      for (int dx = 0; dx < 2; ++dx) {
        const int xx = x0 + dx;
        if (xx < 0 || xx >= width) continue;
        const float v = weight[weights[xx]];
        w[dy][dx] = v;
        for (int c = 0; c < 3; ++c) h[dy][dx][c] = v * colours[xx][c];
      }
    }
    const auto lerp = [fx, fy](float a, float b, float c, float d) {
      const float top = (1 - fx) * a + fx * b, bottom = (1 - fx) * c + fx * d;
      return (1 - fy) * top + fy * bottom;
    };
    const float area = lerp(w[0][0], w[0][1], w[1][0], w[1][1]);
    coverage[x] = area;
    if (area > 0.000001f) {
      for (int c = 0; c < 3; ++c)
        page[x][c] =
            cv::saturate_cast<uint8_t>(lerp(h[0][0][c], h[0][1][c], h[1][0][c], h[1][1][c]) / area);
    } else {
      page[x] = cv::Vec3b(255, 255, 255);
    }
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
  cv::Mat coverage(map.size(), CV_32F);
  // The grey and 8-bit coverage of a band are made while its rows are still in the cache; per
  // row they equal one conversion of the whole plane.
  finishing::forEachRowBand(map.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      sampleRow(photo, support, weight, map.ptr<cv::Point2f>(y), map.cols,
                sampled.page.ptr<cv::Vec3b>(y), coverage.ptr<float>(y));
    cv::Mat gray = sampled.gray.rowRange(begin, end), bytes = sampled.coverage.rowRange(begin, end);
    cv::cvtColor(sampled.page.rowRange(begin, end), gray, cv::COLOR_BGR2GRAY);
    coverage.rowRange(begin, end).convertTo(bytes, CV_8U, 255.0);
  });
  return sampled;
}

}  // namespace quendal::bookscan::native_spread

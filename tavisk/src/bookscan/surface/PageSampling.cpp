/*
 * Renders a page's output raster by pulling colours from the photograph. samplePageImage walks the
 * output rows on worker threads: a LatticeRowTracer turns a row into source positions, then a
 * SourceRowSampler fills that row's colours and coverage and returns its weak count, which ends up
 * in the invalid fraction. sampleSourcePixel handles a single position in stages: a masked
 * bilinear base, a Catmull-Rom kernel over the 4 x 4 block where there is detail, an optional
 * boost, and a clamp to the nearest four pixels.
 */
#include "bookscan/surface/PageSampling.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/LatticeRowTracer.h"
#include "bookscan/surface/PageSurfaceModel.h"
#include "bookscan/surface/SourceRowSampler.h"
#include "bookscan/surface/SurfaceGridChecks.h"
#include "core/HugePageMat.h"

namespace quendal::bookscan {
namespace {

constexpr int kSamplingWorkers = 4;

// Weights for the pixels at offsets -1, 0, 1 and 2, for a position f (0 .. 1) past offset 0. They
// sum to 1; the outer two are never positive, which sharpens but can overshoot: f = 0.5 gives
// -0.0625, 0.5625, 0.5625, -0.0625.
std::array<float, 4> catmullRomWeights(float f) {
  const float f2 = f * f, f3 = f2 * f;
  return {f2 - 0.5f * f - 0.5f * f3, 1 - 2.5f * f2 + 1.5f * f3, 2 * f2 + 0.5f * f - 1.5f * f3,
          0.5f * f3 - 0.5f * f2};
}

// A 1-2-1 blur slid linearly from one pixel to the next, also summing to 1: f = 0 gives 0.25, 0.5,
// 0.25, 0 and f = 0.5 gives 0.125, 0.375, 0.375, 0.125.
std::array<float, 4> smoothBlockWeights(float f) {
  return {(1 - f) / 4, 0.5f - f / 4, f / 4 + 0.25f, f / 4};
}

std::array<float, 3> weighBlock(const cv::Mat& source, int x0, int y0,
                                const std::array<float, 4>& wx, const std::array<float, 4>& wy) {
  std::array<float, 3> value{0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const cv::Vec3b* row = source.ptr<cv::Vec3b>(y0 - 1 + i);
    for (int j = 0; j < 4; ++j) {
      const cv::Vec3b& pixel = row[x0 - 1 + j];
      const float w = wy[i] * wx[j];
      for (int ch = 0; ch < 3; ++ch) value[ch] += w * pixel[ch];
    }
  }
  return value;
}

bool wholeBlockUsable(const cv::Mat& mask, const cv::Mat& source, int x0, int y0) {
  if (mask.empty()) return true;
  // The mask is read at source coordinates below, so one of another size or type rules the block
  // out instead of being read out of range.
  if (mask.type() != CV_8UC1 || mask.size() != source.size()) return false;
  for (int y = y0 - 1; y <= y0 + 2; ++y)
    for (int x = x0 - 1; x <= x0 + 2; ++x)
      if (mask.at<uint8_t>(y, x) == 0) return false;
  return true;
}

}  // namespace

std::array<float, 4> sampleSourcePixel(const cv::Mat& source, const cv::Mat& mask, float x, float y,
                                       bool detailBoost) {
  const std::array<float, 4> base = sampleMaskedBgr(source, mask, x, y);
  // Past this test x0 - 1 >= 0 and x0 + 2 <= cols - 1, and likewise for rows, so the unchecked 4 x
  // 4 reads stay inside the image.
  if (base[3] < 0.999999f || x < 1 || y < 1 || x >= source.cols - 2 || y >= source.rows - 2)
    return base;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  std::array<float, 3> low{255, 255, 255}, high{0, 0, 0};
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const cv::Vec3b& pixel = source.at<cv::Vec3b>(y0 + dy, x0 + dx);
      for (int ch = 0; ch < 3; ++ch) {
        low[ch] = std::min<float>(low[ch], pixel[ch]);
        high[ch] = std::max<float>(high[ch], pixel[ch]);
      }
    }
  float range = 0;
  for (int ch = 0; ch < 3; ++ch) range = std::max(range, high[ch] - low[ch]);
  if (range < 12 || !wholeBlockUsable(mask, source, x0, y0)) return base;

  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  std::array<float, 3> value =
      weighBlock(source, x0, y0, catmullRomWeights(fx), catmullRomWeights(fy));
  if (detailBoost && (fx > 0.0001f || fy > 0.0001f)) {
    const std::array<float, 3> smooth =
        weighBlock(source, x0, y0, smoothBlockWeights(fx), smoothBlockWeights(fy));
    // Luma difference between the sharp and the blurred value, channels being in BGR order. The
    // first level is ignored as noise, 35% of the rest is added and the result is capped at 5: d =
    // 9 gives 2.8, d = -21 gives -5. Adding one amount to all three channels leaves their
    // differences unchanged.
    const float d = 0.587f * (value[1] - smooth[1]) + 0.114f * (value[0] - smooth[0]) +
                    0.299f * (value[2] - smooth[2]);
    const float boost = std::copysign(std::min(std::max(std::abs(d) - 1, 0.0f) * 0.35f, 5.0f), d);
    for (float& channel : value) channel += boost;
  }
  // Clamping comes last so that neither the kernel's negative weights nor the boost can leave a
  // halo around a stroke.
  for (int ch = 0; ch < 3; ++ch) value[ch] = std::clamp(value[ch], low[ch], high[ch]);
  return {value[0], value[1], value[2], base[3]};
}

void samplePageImage(const cv::Mat& source, const BookPageSurface& surface, const cv::Mat& lattice,
                     const cv::Matx33d& frameToSource, cv::Size frame, cv::Size outputSize,
                     UVDocResult& result, bool detailBoost) {
  const auto start = std::chrono::steady_clock::now();
  const int width = outputSize.width, height = outputSize.height;
  tavisk::createHugePageMat(result.image, outputSize, CV_8UC3);
  tavisk::createHugePageMat(result.coverage, outputSize, CV_32F);
  // One slot per row, so workers count without a lock; the sum is taken after the loop.
  std::vector<long> weakPerRow(std::max(height, 0), 0);
  const float columnStep = width > 1 ? 1.0f / static_cast<float>(width - 1) : 0.0f;
  const float rowStep = height > 1 ? 1.0f / static_cast<float>(height - 1) : 0.0f;
  cv::Mat& image = result.image;
  cv::Mat& coverage = result.coverage;
  const SourceRowSampler sampler(source, surface.supportMask, detailBoost);
  const LatticeRowTracer tracer(lattice, frameToSource, frame, columnStep, width);
  parallelFor(
      height,
      [&](int r) {
        // Checking for a stop on every 16th row keeps the test cheap while still ending a long
        // page early.
        if (r % 16 == 0) throwIfStopped();
        thread_local std::vector<float> xs, ys;
        xs.resize(width);
        ys.resize(width);
        tracer.trace(r * rowStep, xs.data(), ys.data());
        weakPerRow[r] = sampler.sampleRow(xs.data(), ys.data(), width, image.ptr<cv::Vec3b>(r),
                                          coverage.ptr<float>(r));
      },
      kSamplingWorkers);
  long weak = 0;
  for (long count : weakPerRow) weak += count;
  const double pixels = static_cast<double>(width) * height;
  result.invalidFraction = pixels > 0 ? weak / pixels : 0;
  result.samplingMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void samplePageImage(const cv::Mat& source, const BookPageSurface& surface, const cv::Mat& lattice,
                     const cv::Matx33d& frameToSource, cv::Size frame, cv::Size outputSize,
                     UVDocResult& result) {
  samplePageImage(source, surface, lattice, frameToSource, frame, outputSize, result, false);
}

}  // namespace quendal::bookscan

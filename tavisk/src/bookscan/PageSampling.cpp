/*
 * Resamples a photographed page into a flat output image. For each output row, traceLatticeRow
 * turns the columns into source positions through the surface lattice and the homography, and a
 * shared SourceRowSampler turns those positions into pixels and coverage weights. Rows are spread
 * over workers and write only to their own row and counter, so they need no lock; the counters are
 * summed once the loop is over. sampleSourcePixel is the floating-point route for a single
 * position, which the row sampler also uses wherever its integer route does not apply.
 */
#include "bookscan/PageSampling.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "bookscan/PageSurfaceModel.h"
#include "bookscan/ParallelWork.h"
#include "bookscan/ProcessingControl.h"
#include "bookscan/SourceRowSampler.h"
#include "bookscan/SurfaceGridChecks.h"

namespace quendal::bookscan {
namespace {

constexpr int kSamplingWorkers = 4;

// Catmull-Rom weights for the pixels at offsets -1, 0, 1 and 2, summing to 1. At f = 0.5 they are
// -0.0625, 0.5625, 0.5625, -0.0625; the negative outer weights can overshoot, which is why the
// caller clamps the result.
std::array<float, 4> catmullRomWeights(float f) {
  const float f2 = f * f, f3 = f2 * f;
  return {f2 - 0.5f * f - 0.5f * f3, 1 - 2.5f * f2 + 1.5f * f3, 2 * f2 + 0.5f * f - 1.5f * f3,
          0.5f * f3 - 0.5f * f2};
}

// A 1-2-1 blur shifted by f, also summing to 1: f = 0 gives 0.25, 0.5, 0.25, 0 and f = 1 gives 0,
// 0.25, 0.5, 0.25.
std::array<float, 4> smoothBlockWeights(float f) {
  return {(1 - f) / 4, 0.5f - f / 4, f / 4 + 0.25f, f / 4};
}

// Reads columns x0 - 1 to x0 + 2 and the same span of rows without a bounds check; the caller must
// keep the block inside the image.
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

// An empty mask allows everything, while a mask of the wrong type or size allows nothing, which
// leaves the caller with its bilinear sample.
bool wholeBlockUsable(const cv::Mat& mask, const cv::Mat& source, int x0, int y0) {
  if (mask.empty()) return true;
  if (mask.type() != CV_8UC1 || mask.size() != source.size()) return false;
  for (int y = y0 - 1; y <= y0 + 2; ++y)
    for (int x = x0 - 1; x <= x0 + 2; ++x)
      if (mask.at<uint8_t>(y, x) == 0) return false;
  return true;
}

// Source positions of one output row: the lattice read bilinearly at (c / (W - 1), v), as
// sampleGridBilinear reads it, carried through the homography, as mapFramePoint carries it.
void traceLatticeRow(const cv::Mat& lattice, const cv::Matx33d& h, cv::Size frame, float v,
                     float columnStep, int width, float* xs, float* ys) {
  if (lattice.type() != CV_32FC2 || lattice.empty())
    throw std::runtime_error("Invalid surface grid schema");
  v = std::clamp(v, 0.0f, 1.0f);
  const float y = v * static_cast<float>(lattice.rows - 1);
  // With 5 rows and v = 0.6, y is 2.4, so rows 2 and 3 are mixed with fy = 0.4. At v = 1 both
  // indices are the last row, so nothing is read past the end.
  const int r0 = static_cast<int>(y), r1 = std::min(lattice.rows - 1, r0 + 1);
  const float fy = y - static_cast<float>(r0);
  const cv::Point2f* top = lattice.ptr<cv::Point2f>(r0);
  const cv::Point2f* bottom = lattice.ptr<cv::Point2f>(r1);
  // Lattice values run from -1 to 1 across the frame: at a width of 1001, -1 maps to 0, 0 to 500
  // and 1 to 1000.
  const float halfWidth = static_cast<float>(frame.width - 1) * 0.5f;
  const float halfHeight = static_cast<float>(frame.height - 1) * 0.5f;
  // Without a perspective row the division by 1 changes nothing and is left out.
  const bool affine = h(2, 0) == 0 && h(2, 1) == 0 && h(2, 2) == 1;
  for (int c = 0; c < width; ++c) {
    const float u = std::clamp(c * columnStep, 0.0f, 1.0f);
    const float x = u * static_cast<float>(lattice.cols - 1);
    const int c0 = static_cast<int>(x), c1 = std::min(lattice.cols - 1, c0 + 1);
    const float fx = x - static_cast<float>(c0);
    const cv::Point2f n = (1 - fy) * ((1 - fx) * top[c0] + fx * top[c1]) +
                          fy * ((1 - fx) * bottom[c0] + fx * bottom[c1]);
    const double px = halfWidth * (n.x + 1), py = halfHeight * (n.y + 1);
    // A non-finite position skips this shortcut on purpose: below, zero times infinity makes d
    // NaN, so it ends in the error instead of in the output.
    if (affine && std::isfinite(px) && std::isfinite(py)) {
      xs[c] = static_cast<float>(h(0, 0) * px + h(0, 1) * py + h(0, 2));
      ys[c] = static_cast<float>(h(1, 0) * px + h(1, 1) * py + h(1, 2));
      continue;
    }
    const double d = h(2, 0) * px + h(2, 1) * py + h(2, 2);
    if (!std::isfinite(d) || std::abs(d) < 1e-10)
      mapFramePoint(h, {static_cast<float>(px), static_cast<float>(py)});  // throws
    xs[c] = static_cast<float>((h(0, 0) * px + h(0, 1) * py + h(0, 2)) / d);
    ys[c] = static_cast<float>((h(1, 0) * px + h(1, 1) * py + h(1, 2)) / d);
  }
}

}  // namespace

std::array<float, 4> sampleSourcePixel(const cv::Mat& source, const cv::Mat& mask, float x, float y,
                                       bool detailBoost) {
  const std::array<float, 4> base = sampleMaskedBgr(source, mask, x, y);
  // The 4 x 4 block must lie inside the image: with 100 columns x stays below 98, so x0 + 2 is at
  // most 99.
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
  // Nearly flat 2 x 2 neighbourhoods gain nothing from the sharper kernel and keep the bilinear
  // value.
  if (range < 12 || !wholeBlockUsable(mask, source, x0, y0)) return base;

  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  std::array<float, 3> value =
      weighBlock(source, x0, y0, catmullRomWeights(fx), catmullRomWeights(fy));
  // At a whole pixel position the cubic kernel returns the source pixel itself; skipping the boost
  // keeps it unchanged.
  if (detailBoost && (fx > 0.0001f || fy > 0.0001f)) {
    const std::array<float, 3> smooth =
        weighBlock(source, x0, y0, smoothBlockWeights(fx), smoothBlockWeights(fy));
    const float d = 0.587f * (value[1] - smooth[1]) + 0.114f * (value[0] - smooth[0]) +
                    0.299f * (value[2] - smooth[2]);
    // The first grey level of difference is ignored, 35 % of the rest is added, and the step is
    // capped at 5: d = -11 gives -3.5, d = 30 gives 5.
    const float boost = std::copysign(std::min(std::max(std::abs(d) - 1, 0.0f) * 0.35f, 5.0f), d);
    for (float& channel : value) channel += boost;
  }
  // Holding each channel within its four nearest pixels removes halos from the negative weights
  // and from the boost.
  for (int ch = 0; ch < 3; ++ch) value[ch] = std::clamp(value[ch], low[ch], high[ch]);
  return {value[0], value[1], value[2], base[3]};
}

void samplePageImage(const cv::Mat& source, const BookPageSurface& surface, const cv::Mat& lattice,
                     const cv::Matx33d& frameToSource, cv::Size frame, cv::Size outputSize,
                     UVDocResult& result, bool detailBoost) {
  const auto start = std::chrono::steady_clock::now();
  const int width = outputSize.width, height = outputSize.height;
  result.image.create(outputSize, CV_8UC3);
  result.coverage.create(outputSize, CV_32F);
  // One counter per row lets workers count without sharing a variable.
  std::vector<long> weakPerRow(std::max(height, 0), 0);
  // A single column or row gets step 0, which avoids a division by zero and samples the lattice's
  // first edge.
  const float columnStep = width > 1 ? 1.0f / static_cast<float>(width - 1) : 0.0f;
  const float rowStep = height > 1 ? 1.0f / static_cast<float>(height - 1) : 0.0f;
  cv::Mat& image = result.image;
  cv::Mat& coverage = result.coverage;
  const SourceRowSampler sampler(source, surface.supportMask, detailBoost);
  parallelFor(
      height,
      [&](int r) {
        if (r % 16 == 0) throwIfStopped();
        // The buffers belong to the worker thread and keep their capacity from row to row, so few
        // rows allocate.
        thread_local std::vector<float> xs, ys;
        xs.resize(width);
        ys.resize(width);
        traceLatticeRow(lattice, frameToSource, frame, r * rowStep, columnStep, width, xs.data(),
                        ys.data());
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

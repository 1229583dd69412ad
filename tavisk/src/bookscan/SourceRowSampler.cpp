/*
 * Turns a row of source positions into pixels and weights, using fixed-point kernel tables for the
 * interior of the photograph and sampleSourcePixel for everything else. sampleRow picks the route
 * per position; interiorPixel then chooses between a bilinear mix and a sharpened cubic one. Both
 * routes use the same kernels, the same contrast threshold of 12 and the same boost formula, so a
 * change to one has to be made in the other or seams appear where they meet. The tables are shared
 * by all samplers and never change once built.
 */
#include "bookscan/SourceRowSampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bookscan/PageSampling.h"

namespace quendal::bookscan {
namespace {

// Fractions are quantised to 1/1024 pixel; each kernel's four weights carry 11 fractional bits
// and sum to exactly 2048, so two passes stay within 32 bits (255 x 1.25^2 x 2^22 < 2^31).
constexpr int kRowFractionSteps = 1024;
constexpr int kRowWeightBits = 11;
constexpr int kRowWeightOne = 1 << kRowWeightBits;
// The horizontal and the vertical weight each contribute 11 bits, so a finished sum is scaled by
// 2^22.
constexpr int kRowValueShift = 2 * kRowWeightBits;
constexpr float kRowValueScale = 1.0f / static_cast<float>(1 << kRowValueShift);

using RowKernel = std::array<int32_t, 4>;
using RowKernelTable = std::array<RowKernel, kRowFractionSteps + 1>;

// Rounding each weight alone can miss the total, which would shift the brightness of flat areas,
// so the largest weight absorbs the error. The smooth kernel at 1/1024 rounds to 512, 1024, 513,
// 1, which is 2050; the second weight becomes 1022.
RowKernel quantiseRowKernel(const std::array<double, 4>& w) {
  RowKernel q{};
  int sum = 0, largest = 0;
  for (int i = 0; i < 4; ++i) {
    q[i] = static_cast<int32_t>(std::lround(w[i] * kRowWeightOne));
    sum += q[i];
    if (std::abs(w[i]) > std::abs(w[largest])) largest = i;
  }
  q[largest] += kRowWeightOne - sum;
  return q;
}

template <typename Weights>
RowKernelTable buildRowKernelTable(Weights weights) {
  RowKernelTable table{};
  // The end point 1024 is included because a fraction just below 1 rounds up to it.
  for (int i = 0; i <= kRowFractionSteps; ++i)
    table[i] = quantiseRowKernel(weights(static_cast<double>(i) / kRowFractionSteps));
  return table;
}

// The same formula as catmullRomWeights, in double precision; the local static is built once, even
// when several threads arrive together.
const RowKernelTable& catmullRomTable() {
  static const RowKernelTable table = buildRowKernelTable([](double f) {
    const double f2 = f * f, f3 = f2 * f;
    return std::array<double, 4>{f2 - 0.5 * f - 0.5 * f3, 1 - 2.5 * f2 + 1.5 * f3,
                                 2 * f2 + 0.5 * f - 1.5 * f3, 0.5 * f3 - 0.5 * f2};
  });
  return table;
}

const RowKernelTable& smoothBlockTable() {
  static const RowKernelTable table = buildRowKernelTable([](double f) {
    return std::array<double, 4>{(1 - f) / 4, 0.5 - f / 4, f / 4 + 0.25, f / 4};
  });
  return table;
}

// The bilinear pair sits in the middle two slots, so its users read only entries 1 and 2.
const RowKernelTable& bilinearTable() {
  static const RowKernelTable table = buildRowKernelTable([](double f) {
    return std::array<double, 4>{0, 1 - f, f, 0};
  });
  return table;
}

// Rounds to the nearest step: 0.9997 gives 1024, the last table entry.
int rowFractionIndex(float f) { return static_cast<int>(f * kRowFractionSteps + 0.5f); }

// Whether any of the four bytes is zero.
bool rowHasZeroByte(uint32_t v) { return ((v - 0x01010101u) & ~v & 0x80808080u) != 0; }

// One pass over the 4 x 4 block at (x0 - 1, y0 - 1) weighing it with two kernels at once, per
// channel, scaled by 2^22.
struct RowBlockValues {
  int32_t first[3] = {0, 0, 0};
  int32_t second[3] = {0, 0, 0};
};

// Each row is weighed horizontally, then added with its vertical weight. Without kBoth the second
// kernel pair is ignored and second stays zero.
template <bool kBoth>
RowBlockValues weighRowBlock(const uint8_t* origin, size_t step, const RowKernel& ax,
                             const RowKernel& ay, const RowKernel& bx, const RowKernel& by) {
  RowBlockValues value;
  for (int i = 0; i < 4; ++i) {
    const uint8_t* p = origin + i * step;
    int32_t a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    for (int j = 0; j < 4; ++j)
      for (int ch = 0; ch < 3; ++ch) {
        a[ch] += ax[j] * p[3 * j + ch];
        if constexpr (kBoth) b[ch] += bx[j] * p[3 * j + ch];
      }
    for (int ch = 0; ch < 3; ++ch) {
      value.first[ch] += ay[i] * a[ch];
      if constexpr (kBoth) value.second[ch] += by[i] * b[ch];
    }
  }
  return value;
}

uint8_t roundRowValue(float v) { return cv::saturate_cast<uint8_t>(v); }

}  // namespace

SourceRowSampler::SourceRowSampler(const cv::Mat& source, const cv::Mat& mask, bool detailBoost)
    : source_(source),
      mask_(mask),
      useMask_(!mask.empty()),
      maskMatches_(mask.type() == CV_8UC1 && mask.size() == source.size()),
      detailBoost_(detailBoost) {
  // Building the tables here keeps their first-use cost out of the row loops, which may run on
  // several threads.
  catmullRomTable();
  smoothBlockTable();
  bilinearTable();
}

bool SourceRowSampler::blockUsable(int x0, int y0) const {
  if (!useMask_) return true;
  for (int y = y0 - 1; y <= y0 + 2; ++y) {
    uint32_t v;
    // Loads the four mask bytes of a row in one go; memcpy is needed because the address may be
    // unaligned.
    std::memcpy(&v, mask_.ptr<uint8_t>(y) + x0 - 1, sizeof v);
    if (rowHasZeroByte(v)) return false;
  }
  return true;
}

// Relies on sampleRow for its bounds: 8-bit BGR source, the 4 x 4 block inside the image and the 2
// x 2 taps allowed by the mask.
cv::Vec3b SourceRowSampler::interiorPixel(float x, float y, int x0, int y0) const {
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const int qx = rowFractionIndex(fx), qy = rowFractionIndex(fy);
  const uint8_t* top = source_.ptr<uint8_t>(y0) + 3 * x0;
  const uint8_t* bottom = source_.ptr<uint8_t>(y0 + 1) + 3 * x0;
  int low[3], high[3], range = 0;
  for (int ch = 0; ch < 3; ++ch) {
    low[ch] = std::min(std::min(top[ch], top[3 + ch]), std::min(bottom[ch], bottom[3 + ch]));
    high[ch] = std::max(std::max(top[ch], top[3 + ch]), std::max(bottom[ch], bottom[3 + ch]));
    range = std::max(range, high[ch] - low[ch]);
  }
  // A blocked pixel in the outer ring only rules out the cubic kernel; the bilinear mix reads just
  // the four taps already checked.
  if (range < 12 || !blockUsable(x0, y0)) {
    const RowKernel& bx = bilinearTable()[qx];
    const RowKernel& by = bilinearTable()[qy];
    cv::Vec3b out;
    for (int ch = 0; ch < 3; ++ch) {
      const int32_t v = by[1] * (bx[1] * top[ch] + bx[2] * top[3 + ch]) +
                        by[2] * (bx[1] * bottom[ch] + bx[2] * bottom[3 + ch]);
      // Adding half a unit before the shift rounds to nearest. The weights are non-negative and
      // sum to 2^22, so the result can't exceed 255 and needs no clipping.
      out[ch] = static_cast<uint8_t>((v + (1 << (kRowValueShift - 1))) >> kRowValueShift);
    }
    return out;
  }
  const uint8_t* origin = source_.ptr<uint8_t>(y0 - 1) + 3 * (x0 - 1);
  const RowKernel &cx = catmullRomTable()[qx], &cy = catmullRomTable()[qy];
  const bool boosted = detailBoost_ && (fx > 0.0001f || fy > 0.0001f);
  const RowBlockValues block =
      boosted ? weighRowBlock<true>(origin, source_.step[0], cx, cy, smoothBlockTable()[qx],
                                    smoothBlockTable()[qy])
              : weighRowBlock<false>(origin, source_.step[0], cx, cy, cx, cy);
  const int32_t* cubic = block.first;
  float value[3] = {cubic[0] * kRowValueScale, cubic[1] * kRowValueScale,
                    cubic[2] * kRowValueScale};
  if (boosted) {
    const int32_t* smooth = block.second;
    // The difference is taken on the integers, so it is exact before the conversion to float.
    const float d = (0.587f * static_cast<float>(cubic[1] - smooth[1]) +
                     0.114f * static_cast<float>(cubic[0] - smooth[0]) +
                     0.299f * static_cast<float>(cubic[2] - smooth[2])) *
                    kRowValueScale;
    const float boost = std::copysign(std::min(std::max(std::abs(d) - 1, 0.0f) * 0.35f, 5.0f), d);
    for (float& channel : value) channel += boost;
  }
  cv::Vec3b out;
  // The limits are whole numbers, so rounding after the clamp can't leave the range of the four
  // nearest pixels.
  for (int ch = 0; ch < 3; ++ch)
    out[ch] = roundRowValue(
        std::clamp(value[ch], static_cast<float>(low[ch]), static_cast<float>(high[ch])));
  return out;
}

// Returns how many positions got a weight below 0.999. Pixels from the integer route are never
// among them, as that route demands at least 0.999999.
int SourceRowSampler::sampleRow(const float* xs, const float* ys, int count, cv::Vec3b* pixels,
                                float* weights) const {
  // Another pixel type or a mismatched mask sends the whole row through sampleSourcePixel.
  const bool integerPath = source_.type() == CV_8UC3 && (!useMask_ || maskMatches_);
  // Exclusive limits: with 4000 columns x stays below 3998, so the block ends at column 3999 at
  // the latest. A NaN position fails the comparisons and takes the slower route.
  const float maxX = static_cast<float>(source_.cols - 2),
              maxY = static_cast<float>(source_.rows - 2);
  int weak = 0;
  for (int c = 0; c < count; ++c) {
    const float x = xs[c], y = ys[c];
    // The interior of the photograph, with the 2 x 2 taps all allowed: a full-weight sample.
    if (integerPath && x >= 1 && y >= 1 && x < maxX && y < maxY) {
      // Truncation equals floor here because x and y are at least 1.
      const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
      const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
      const bool tapsAllowed =
          !useMask_ || (mask_.ptr<uint8_t>(y0)[x0] && mask_.ptr<uint8_t>(y0)[x0 + 1] &&
                        mask_.ptr<uint8_t>(y0 + 1)[x0] && mask_.ptr<uint8_t>(y0 + 1)[x0 + 1]);
      // The weight exactly as the masked bilinear sample sums it.
      const float total =
          std::min((1 - fx) * (1 - fy) + fx * (1 - fy) + (1 - fx) * fy + fx * fy, 1.0f);
      if (tapsAllowed && total >= 0.999999f) {
        pixels[c] = interiorPixel(x, y, x0, y0);
        weights[c] = total;
        continue;
      }
    }
    const std::array<float, 4> s = sampleSourcePixel(source_, mask_, x, y, detailBoost_);
    weights[c] = s[3];
    if (s[3] < 0.999f) ++weak;
    pixels[c] = cv::Vec3b(cv::saturate_cast<uint8_t>(s[0]), cv::saturate_cast<uint8_t>(s[1]),
                          cv::saturate_cast<uint8_t>(s[2]));
  }
  return weak;
}

}  // namespace quendal::bookscan

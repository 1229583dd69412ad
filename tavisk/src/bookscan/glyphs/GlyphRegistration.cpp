#include "bookscan/glyphs/GlyphRegistration.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"
#include "core/CpuClones.h"

namespace quendal::bookscan {

namespace {

constexpr int kGlyphPad = 10;
constexpr int kGlyphRegistrationUpdates = 28;

struct GlyphBilinearTap {
  int x0, y0, x1, y1;
  float fx, fy;
};

// Both are inlined into the registration loops, which spend most of their time in them.
[[gnu::always_inline]] inline GlyphBilinearTap glyphBilinearTap(int width, int height, double x,
                                                                double y) {
  x = std::clamp(x, 0.0, std::max(0.0, width - 1.001));
  y = std::clamp(y, 0.0, std::max(0.0, height - 1.001));
  GlyphBilinearTap tap;
  tap.x0 = static_cast<int>(x);
  tap.y0 = static_cast<int>(y);
  tap.x1 = std::min(tap.x0 + 1, width - 1);
  tap.y1 = std::min(tap.y0 + 1, height - 1);
  tap.fx = static_cast<float>(x - tap.x0);
  tap.fy = static_cast<float>(y - tap.y0);
  return tap;
}

[[gnu::always_inline]] inline float glyphTapValue(const cv::Mat& image, const GlyphBilinearTap& t) {
  const float* r0 = image.ptr<float>(t.y0);
  const float* r1 = image.ptr<float>(t.y1);
  const float top = r0[t.x0] + (r0[t.x1] - r0[t.x0]) * t.fx;
  const float bottom = r1[t.x0] + (r1[t.x1] - r1[t.x0]) * t.fx;
  return top + (bottom - top) * t.fy;
}

// Four doubles; on the baseline target two SSE2 registers, in the AVX2 copy one.
using Lanes = double __attribute__((vector_size(32)));
// The ink, x gradient and y gradient of one pixel side by side (and a spare lane), so that one
// load reads all three and one bilinear step interpolates them together.
using PixelTaps = float __attribute__((vector_size(16)));

std::vector<PixelTaps> interleavedTaps(const PreparedGlyph& prepared) {
  std::vector<PixelTaps> taps(prepared.ink.total());
  PixelTaps* out = taps.data();
  for (int y = 0; y < prepared.ink.rows; ++y) {
    const float* ink = prepared.ink.ptr<float>(y);
    const float* gx = prepared.gradX.ptr<float>(y);
    const float* gy = prepared.gradY.ptr<float>(y);
    for (int x = 0; x < prepared.ink.cols; ++x) *out++ = PixelTaps{ink[x], gx[x], gy[x], 0.0f};
  }
  return taps;
}

// For each tap origin (x0, y0): whether any of its four taps has a gradient. Where none has, the
// interpolated gradient is a zero too (of either sign), so the pixel adds nothing and its taps
// need not be read.
std::vector<uint8_t> gradientCells(const std::vector<PixelTaps>& taps, int width, int height) {
  std::vector<uint8_t> hasGradient(taps.size()), cells(taps.size());
  for (size_t i = 0; i < taps.size(); ++i)
    hasGradient[i] = taps[i][1] != 0.0f || taps[i][2] != 0.0f;
  for (int y = 0; y < height; ++y) {
    const uint8_t* top = hasGradient.data() + static_cast<size_t>(y) * width;
    const uint8_t* bottom =
        hasGradient.data() + static_cast<size_t>(std::min(y + 1, height - 1)) * width;
    uint8_t* out = cells.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const int right = std::min(x + 1, width - 1);
      out[x] = top[x] | top[right] | bottom[x] | bottom[right];
    }
  }
  return cells;
}

// The weighted normal equations of one update over the template's pixels in row order: H
// (symmetric: only its upper triangle is summed, then mirrored) and g. Every value is computed
// with the same operations in the same order as a scalar loop over one entry would, lane by
// lane, so the sums are the same to the bit: the lanes only let four entries (or the three
// planes of a tap) go at once.
TAVISK_AVX2_CLONES void sumNormalEquations(const cv::Mat& templ, const std::vector<PixelTaps>& taps,
                                           const std::vector<uint8_t>& cells, int width, int height,
                                           const cv::Vec6d& p, double cx, double cy, cv::Matx66d& h,
                                           cv::Vec6d& g) {
  // j = (gy, gy dy, gy dx, gx, gx dx, gx dy); the lanes hold these products j[a] j[b]:
  // u0 (0,0) (0,1) (0,2) (0,3)   u1 - (1,1) (1,2) (1,3)   u2 (2,2) (2,3) (3,3) -
  // u3 (0,4) (0,5) (1,4) (1,5)   u4 (2,4) (2,5) (3,4) (3,5)   u5 (4,4) (4,5) - (5,5)
  Lanes u0{}, u1{}, u2{}, u3{}, u4{}, u5{}, g03{}, g45{};
  for (int y = 0; y < templ.rows; ++y) {
    const float* t = templ.ptr<float>(y);
    const double dy = y - cy;
    for (int x = 0; x < templ.cols; ++x) {
      const double dx = x - cx;
      const GlyphBilinearTap tap = glyphBilinearTap(width, height, x + p[3] + p[4] * dx + p[5] * dy,
                                                    y + p[0] + p[2] * dx + p[1] * dy);
      // Without a gradient every term is a zero, which leaves every sum as it is (none of them
      // can be -0: they start at +0, and a sum that cancels gives +0).
      if (!cells[static_cast<size_t>(tap.y0) * width + tap.x0]) continue;
      const PixelTaps* top = taps.data() + static_cast<size_t>(tap.y0) * width;
      const PixelTaps* bottom = taps.data() + static_cast<size_t>(tap.y1) * width;
      const PixelTaps upper = top[tap.x0] + (top[tap.x1] - top[tap.x0]) * tap.fx;
      const PixelTaps lower = bottom[tap.x0] + (bottom[tap.x1] - bottom[tap.x0]) * tap.fx;
      const PixelTaps sample = upper + (lower - upper) * tap.fy;
      if (sample[1] == 0.0f && sample[2] == 0.0f) continue;
      const double r = sample[0] - t[x];
      const double gx = sample[1], gy = sample[2];
      const double w = std::min(0.25 / std::max(std::abs(r), 1e-6), 1.0);
      const double wr = w * r;
      const double j1 = gy * dy, j2 = gy * dx, j4 = gx * dx, j5 = gx * dy;
      const Lanes j03{gy, j1, j2, gx};
      const Lanes j45{j4, j5, j4, j5};
      g03 -= wr * j03;
      g45 -= wr * j45;
      u0 += w * (Lanes{gy, gy, gy, gy} * j03);
      u1 += w * (Lanes{j1, j1, j1, j1} * j03);
      u2 += w * (Lanes{j2, j2, gx, gx} * Lanes{j2, gx, gx, gx});
      u3 += w * (Lanes{gy, gy, j1, j1} * j45);
      u4 += w * (Lanes{j2, j2, gx, gx} * j45);
      u5 += w * (Lanes{j4, j4, j5, j5} * j45);
    }
  }
  const double sums[6][6] = {{u0[0], u0[1], u0[2], u0[3], u3[0], u3[1]},
                             {0, u1[1], u1[2], u1[3], u3[2], u3[3]},
                             {0, 0, u2[0], u2[1], u4[0], u4[1]},
                             {0, 0, 0, u2[2], u4[2], u4[3]},
                             {0, 0, 0, 0, u5[0], u5[1]},
                             {0, 0, 0, 0, 0, u5[3]}};
  for (int a = 0; a < 6; ++a)
    for (int b = a; b < 6; ++b) h(a, b) = h(b, a) = sums[a][b];
  g = {g03[0], g03[1], g03[2], g03[3], g45[0], g45[1]};
}

void blurPaddedGlyph(const cv::Mat& plane, cv::Mat& out) {
  cv::Mat padded;
  cv::copyMakeBorder(plane, padded, kGlyphPad, kGlyphPad, kGlyphPad, kGlyphPad, cv::BORDER_CONSTANT,
                     0);
  cv::GaussianBlur(padded, out, {5, 5}, 0.8, 0.8, cv::BORDER_REFLECT_101);
}

}  // namespace

double histogramPercentile(const std::array<int, 256>& histogram, int count, double q) {
  if (count <= 0) return 0.0;
  const double x = (count - 1) * q;
  const long c = static_cast<long>(std::floor(x));
  const auto levelOfRank = [&](long rank) {
    long seen = 0;
    for (int level = 0; level < 256; ++level) {
      seen += histogram[level];
      if (rank < seen) return level;
    }
    return 255;
  };
  const int a = levelOfRank(c);
  const int b = levelOfRank(std::min<long>(c + 1, count - 1));
  return a + (x - c) * (b - a);
}

cv::Mat normalizeInk(const cv::Mat& grayCrop) {
  CV_Assert(grayCrop.type() == CV_8UC1);
  std::array<int, 256> histogram{};
  for (int y = 0; y < grayCrop.rows; ++y) {
    const auto* row = grayCrop.ptr<std::uint8_t>(y);
    for (int x = 0; x < grayCrop.cols; ++x) ++histogram[row[x]];
  }
  const int count = grayCrop.rows * grayCrop.cols;
  const double lo = histogramPercentile(histogram, count, 0.05);
  const double hi = histogramPercentile(histogram, count, 0.95);
  const double range = std::max(hi - lo, 1.0);
  cv::Mat ink(grayCrop.size(), CV_32F);
  for (int y = 0; y < grayCrop.rows; ++y) {
    const auto* row = grayCrop.ptr<std::uint8_t>(y);
    float* out = ink.ptr<float>(y);
    for (int x = 0; x < grayCrop.cols; ++x) {
      const double v = std::clamp((hi - row[x]) / range, 0.0, 1.0);
      out[x] = v < 0.06 ? 0.0f : static_cast<float>(v);
    }
  }
  return ink;
}

PreparedGlyph prepareGlyphCrop(const cv::Mat& grayCrop) {
  PreparedGlyph prepared;
  blurPaddedGlyph(normalizeInk(grayCrop), prepared.ink);
  const cv::Mat derivative = (cv::Mat_<float>(1, 3) << -0.5f, 0.0f, 0.5f);
  cv::filter2D(prepared.ink, prepared.gradX, CV_32F, derivative, {-1, -1}, 0,
               cv::BORDER_REFLECT_101);
  cv::filter2D(prepared.ink, prepared.gradY, CV_32F, derivative.t(), {-1, -1}, 0,
               cv::BORDER_REFLECT_101);
  return prepared;
}

float sampleBilinear(const cv::Mat& image, double x, double y) {
  return glyphTapValue(image, glyphBilinearTap(image.cols, image.rows, x, y));
}

std::array<float, 3> samplePrepared(const PreparedGlyph& prepared, double x, double y) {
  const GlyphBilinearTap tap = glyphBilinearTap(prepared.ink.cols, prepared.ink.rows, x, y);
  return {glyphTapValue(prepared.ink, tap), glyphTapValue(prepared.gradX, tap),
          glyphTapValue(prepared.gradY, tap)};
}

GlyphRegistration registerGlyph(const cv::Mat& grayCrop, const GlyphAtlasEntry& entry,
                                const PreparedGlyph& prepared) {
  cv::Mat resized;
  cv::resize(entry.image, resized, grayCrop.size(), 0, 0, cv::INTER_CUBIC);
  resized.convertTo(resized, CV_32F, 1.0 / 255.0);
  cv::Mat templ;
  blurPaddedGlyph(resized, templ);
  const double cx = (templ.cols - 1) / 2.0;
  const double cy = (templ.rows - 1) / 2.0;

  // ty, syy, syx, tx, sxx, sxy
  cv::Vec6d p = cv::Vec6d::all(0.0);
  const auto warp = [&](int x, int y) {
    const double dx = x - cx, dy = y - cy;
    return cv::Point2d(x + p[3] + p[4] * dx + p[5] * dy, y + p[0] + p[2] * dx + p[1] * dy);
  };
  const int width = prepared.ink.cols, height = prepared.ink.rows;
  const std::vector<PixelTaps> taps = interleavedTaps(prepared);
  const std::vector<uint8_t> cells = gradientCells(taps, width, height);
  const cv::Vec6d stepLimit(0.5, 0.02, 0.02, 0.4, 0.02, 0.02);
  const cv::Vec6d paramLimit(4, 0.16, 0.35, 4, 0.16, 0.25);
  for (int update = 0; update < kGlyphRegistrationUpdates; ++update) {
    throwIfStopped();
    cv::Matx66d h;
    cv::Vec6d g;
    sumNormalEquations(templ, taps, cells, width, height, p, cx, cy, h, g);
    for (int k = 0; k < 6; ++k) h(k, k) += (k == 0 || k == 3) ? 0.001 : 0.05;
    cv::Matx61d solved;
    if (!cv::solve(h, cv::Matx61d(g.val), solved, cv::DECOMP_CHOLESKY)) break;
    cv::Vec6d delta(solved.val);
    for (int k = 0; k < 6; ++k) {
      delta[k] = std::clamp(delta[k], -stepLimit[k], stepLimit[k]);
      p[k] = std::clamp(p[k] + delta[k], -paramLimit[k], paramLimit[k]);
    }
    const double size = delta[0] * delta[0] + delta[3] * delta[3] +
                        400.0 * (delta[1] * delta[1] + delta[2] * delta[2] + delta[4] * delta[4] +
                                 delta[5] * delta[5]);
    if (size < 1e-6) break;
  }

  double sumSq = 0.0, sumAB = 0.0, sumAA = 0.0, sumBB = 0.0;
  for (int y = 0; y < templ.rows; ++y) {
    const float* t = templ.ptr<float>(y);
    for (int x = 0; x < templ.cols; ++x) {
      const cv::Point2d q = warp(x, y);
      const double a = t[x];
      const double b = glyphTapValue(prepared.ink, glyphBilinearTap(width, height, q.x, q.y));
      sumSq += (b - a) * (b - a);
      sumAB += a * b;
      sumAA += a * a;
      sumBB += b * b;
    }
  }
  GlyphRegistration out{p[0], p[1], p[2], p[3], p[4], p[5], 0.0, 0.0};
  out.mse = sumSq / (static_cast<double>(templ.rows) * templ.cols);
  out.ncc = sumAB / std::max(std::sqrt(sumAA * sumBB), 1e-9);
  return out;
}

}  // namespace quendal::bookscan

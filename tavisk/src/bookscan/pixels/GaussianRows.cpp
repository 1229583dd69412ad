#include "bookscan/pixels/GaussianRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/pixels/FinishingBands.h"
#include "bookscan/pixels/RecursiveGaussianColumns.h"

namespace quendal::bookscan {
namespace {

// Eight floats a step: the plain build splits them in two SSE registers, the AVX2 and FMA build
// (chosen at run time) uses one; the AVX-512 build takes sixteen floats a step.
// The inline helpers never cross a call, so the vector calling convention the compiler warns
// about is never used.
#pragma GCC diagnostic ignored "-Wpsabi"
using Floats8 = float __attribute__((vector_size(32)));
using Floats16 = float __attribute__((vector_size(64)));

// Columns of one strip of the vertical pass, and rows of one block of it.
constexpr int kStrip = 256;
constexpr int kBlockRows = 32;

template <typename Floats>
[[gnu::always_inline]] inline Floats loadFloats(const float* p) {
  Floats v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename Floats>
[[gnu::always_inline]] inline void storeFloats(float* p, Floats v) {
  std::memcpy(p, &v, sizeof v);
}

// Output rows of the vertical pass computed together: each source row is read once for all of
// them, which keeps the pass from waiting on the cache.
constexpr int kRowsTogether = 4;

// Four output rows at once: out[o][x] = sum over j of full[j - o] * rows[j][x], where rows holds
// the 2 * radius + 4 source rows from radius above the first output row on, and full the whole
// kernel with three zeros before and after it (so full[j - o] is 0 where row j is out of reach
// of output o). Two vectors of columns at a time keep the eight sums in registers, then one;
// every value is summed in the same order whatever the width.
template <typename Floats>
[[gnu::always_inline]] inline void verticalSums(const float* const* rows, const float* full,
                                                int radius, int from, int width, float* out,
                                                size_t outStep) {
  constexpr int n = sizeof(Floats) / sizeof(float);
  const int sourceRows = 2 * radius + kRowsTogether;
  int x = from;
  const int end = from + width;
  for (; x + 2 * n <= end; x += 2 * n) {
    Floats a0{}, a1{}, b0{}, b1{}, c0{}, c1{}, d0{}, d1{};
    for (int j = 0; j < sourceRows; ++j) {
      const Floats v0 = loadFloats<Floats>(rows[j] + x);
      const Floats v1 = loadFloats<Floats>(rows[j] + x + n);
      const float* k = full + j;  // k[-o] is the tap of output o
      a0 += k[0] * v0;
      a1 += k[0] * v1;
      b0 += k[-1] * v0;
      b1 += k[-1] * v1;
      c0 += k[-2] * v0;
      c1 += k[-2] * v1;
      d0 += k[-3] * v0;
      d1 += k[-3] * v1;
    }
    storeFloats(out + x, a0);
    storeFloats(out + x + n, a1);
    storeFloats(out + outStep + x, b0);
    storeFloats(out + outStep + x + n, b1);
    storeFloats(out + 2 * outStep + x, c0);
    storeFloats(out + 2 * outStep + x + n, c1);
    storeFloats(out + 3 * outStep + x, d0);
    storeFloats(out + 3 * outStep + x + n, d1);
  }
  for (; x + n <= end; x += n) {
    Floats a{}, b{}, c{}, d{};
    for (int j = 0; j < sourceRows; ++j) {
      const Floats v = loadFloats<Floats>(rows[j] + x);
      const float* k = full + j;
      a += k[0] * v;
      b += k[-1] * v;
      c += k[-2] * v;
      d += k[-3] * v;
    }
    storeFloats(out + x, a);
    storeFloats(out + outStep + x, b);
    storeFloats(out + 2 * outStep + x, c);
    storeFloats(out + 3 * outStep + x, d);
  }
  for (; x < end; ++x)
    for (int o = 0; o < kRowsTogether; ++o) {
      float sum = 0;
      for (int j = 0; j < sourceRows; ++j) sum += full[j - o] * rows[j][x];
      out[static_cast<size_t>(o) * outStep + x] = sum;
    }
}

// The radius values on both sides of a row, mirrored about its end pixels.
inline void reflectEnds(float* row, int radius, int cols) {
  for (int i = 1; i <= radius; ++i) {
    row[-i] = row[cv::borderInterpolate(-i, cols, cv::BORDER_REFLECT_101)];
    row[cols - 1 + i] = row[cv::borderInterpolate(cols - 1 + i, cols, cv::BORDER_REFLECT_101)];
  }
}

// out[x] = taps[0] * in[x] + sum over i of taps[i] * (in[x - i] + in[x + i]); in is padded by
// radius values on both sides. Four vectors of Floats at a time, then one; every value is summed
// in the same order whatever the width, so all builds with fused multiply-adds agree.
template <typename Floats>
[[gnu::always_inline]] inline void horizontalSums(const float* in, const float* taps, int radius,
                                                  int cols, float* out) {
  constexpr int n = sizeof(Floats) / sizeof(float);
  int x = 0;
  for (; x + 4 * n <= cols; x += 4 * n) {
    const float* c = in + x;
    Floats s0 = taps[0] * loadFloats<Floats>(c), s1 = taps[0] * loadFloats<Floats>(c + n);
    Floats s2 = taps[0] * loadFloats<Floats>(c + 2 * n),
           s3 = taps[0] * loadFloats<Floats>(c + 3 * n);
    for (int i = 1; i <= radius; ++i) {
      const float k = taps[i];
      s0 += k * (loadFloats<Floats>(c - i) + loadFloats<Floats>(c + i));
      s1 += k * (loadFloats<Floats>(c + n - i) + loadFloats<Floats>(c + n + i));
      s2 += k * (loadFloats<Floats>(c + 2 * n - i) + loadFloats<Floats>(c + 2 * n + i));
      s3 += k * (loadFloats<Floats>(c + 3 * n - i) + loadFloats<Floats>(c + 3 * n + i));
    }
    storeFloats(out + x, s0);
    storeFloats(out + x + n, s1);
    storeFloats(out + x + 2 * n, s2);
    storeFloats(out + x + 3 * n, s3);
  }
  for (; x + n <= cols; x += n) {
    const float* c = in + x;
    Floats s = taps[0] * loadFloats<Floats>(c);
    for (int i = 1; i <= radius; ++i)
      s += taps[i] * (loadFloats<Floats>(c - i) + loadFloats<Floats>(c + i));
    storeFloats(out + x, s);
  }
  for (; x < cols; ++x) {
    float s = taps[0] * in[x];
    for (int i = 1; i <= radius; ++i) s += taps[i] * (in[x - i] + in[x + i]);
    out[x] = s;
  }
}

// Vertical sums of `count` output rows (a multiple of four) into sums, one row of cols values
// each, in strips of columns so the source rows a strip reads stay in the core's cache. rows
// holds the source rows from radius above the first output row on.
template <typename Floats>
[[gnu::always_inline]] inline void verticalBlock(const float* const* rows, const float* full,
                                                 int radius, int cols, int count, float* sums) {
  for (int x = 0; x < cols; x += kStrip) {
    const int width = std::min(kStrip, cols - x);
    for (int r = 0; r < count; r += kRowsTogether)
      verticalSums<Floats>(rows + r, full, radius, x, width, sums + static_cast<size_t>(r) * cols,
                           static_cast<size_t>(cols));
  }
}

__attribute__((target("arch=x86-64-v4"))) void verticalBlockAvx512(const float* const* rows,
                                                                   const float* full, int radius,
                                                                   int cols, int count,
                                                                   float* sums) {
  verticalBlock<Floats16>(rows, full, radius, cols, count, sums);
}
__attribute__((target("avx2,fma"))) void verticalBlockAvx2(const float* const* rows,
                                                           const float* full, int radius, int cols,
                                                           int count, float* sums) {
  verticalBlock<Floats8>(rows, full, radius, cols, count, sums);
}
void verticalBlockPlain(const float* const* rows, const float* full, int radius, int cols,
                        int count, float* sums) {
  verticalBlock<Floats8>(rows, full, radius, cols, count, sums);
}

__attribute__((target("arch=x86-64-v4"))) void horizontalAvx512(const float* in, const float* taps,
                                                                int radius, int cols, float* out) {
  horizontalSums<Floats16>(in, taps, radius, cols, out);
}
__attribute__((target("avx2,fma"))) void horizontalAvx2(const float* in, const float* taps,
                                                        int radius, int cols, float* out) {
  horizontalSums<Floats8>(in, taps, radius, cols, out);
}
void horizontalPlain(const float* in, const float* taps, int radius, int cols, float* out) {
  horizontalSums<Floats8>(in, taps, radius, cols, out);
}

using HorizontalPass = void (*)(const float*, const float*, int, int, float*);
using VerticalPass = void (*)(const float* const*, const float*, int, int, int, float*);

// The widest build of a pass this processor runs (the AVX-512 level of x86-64-v4 includes FMA).
template <typename Pass>
Pass widest(Pass avx512, Pass avx2, Pass plain) {
  if (__builtin_cpu_supports("x86-64-v4")) return avx512;
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return avx2;
  return plain;
}

// OpenCV's taps for a float image: a kernel of round(8 sigma + 1) | 1 values.
std::vector<float> halfKernel(double sigma) {
  const int size = cvRound(sigma * 8 + 1) | 1;
  const cv::Mat kernel = cv::getGaussianKernel(size, sigma, CV_32F);
  const int radius = size / 2;
  std::vector<float> taps(static_cast<size_t>(radius) + 1);
  for (int i = 0; i <= radius; ++i) taps[static_cast<size_t>(i)] = kernel.at<float>(radius + i);
  return taps;
}

// One row of column sums through the row pass, handed to row(y, ...).
void rowPass(const float* sums, const std::vector<float>& taps, int cols, int y,
             const std::function<void(int, const float*)>& row) {
  const int radius = static_cast<int>(taps.size()) - 1;
  thread_local std::vector<float> padded;
  thread_local std::vector<float> blurred;
  padded.resize(static_cast<size_t>(cols + 2 * radius));
  blurred.resize(static_cast<size_t>(cols));
  static const HorizontalPass horizontal =
      widest<HorizontalPass>(horizontalAvx512, horizontalAvx2, horizontalPlain);
  float* middle = padded.data() + radius;
  std::memcpy(middle, sums, static_cast<size_t>(cols) * sizeof(float));
  reflectEnds(middle, radius, cols);
  horizontal(middle, taps.data(), radius, cols, blurred.data());
  row(y, blurred.data());
}

void blurRows(const cv::Mat& src, const std::vector<float>& taps, int begin, int end,
              const std::function<void(int, const float*)>& row) {
  const int radius = static_cast<int>(taps.size()) - 1;
  const int cols = src.cols;
  thread_local std::vector<const float*> rowPointers;
  thread_local std::vector<float> fullKernel;
  thread_local std::vector<float> sums;
  rowPointers.resize(static_cast<size_t>(kBlockRows + 2 * radius));
  // The whole kernel, with kRowsTogether - 1 zeros on both sides.
  fullKernel.assign(static_cast<size_t>(2 * radius + 2 * kRowsTogether - 1), 0.0f);
  const float* full = fullKernel.data() + (kRowsTogether - 1);
  for (int i = -radius; i <= radius; ++i)
    fullKernel[static_cast<size_t>(kRowsTogether - 1 + radius + i)] =
        taps[static_cast<size_t>(std::abs(i))];
  sums.resize(static_cast<size_t>(kBlockRows) * cols);
  static const VerticalPass vertical =
      widest<VerticalPass>(verticalBlockAvx512, verticalBlockAvx2, verticalBlockPlain);
  for (int top = begin; top < end; top += kBlockRows) {
    const int count = std::min(kBlockRows, end - top);
    // Whole groups of rows: the rows past `end` are computed and dropped.
    const int groups = (count + kRowsTogether - 1) / kRowsTogether * kRowsTogether;
    for (int i = 0; i < groups + 2 * radius; ++i)
      rowPointers[static_cast<size_t>(i)] =
          src.ptr<float>(cv::borderInterpolate(top - radius + i, src.rows, cv::BORDER_REFLECT_101));
    vertical(rowPointers.data(), full, radius, cols, groups, sums.data());
    for (int r = 0; r < count; ++r)
      rowPass(sums.data() + static_cast<size_t>(r) * cols, taps, cols, top + r, row);
  }
}

// Rows begin .. end - 1 of the plane of column sums `columns` through the row pass.
void rowPasses(const cv::Mat& columns, const std::vector<float>& taps, int begin, int end,
               const std::function<void(int, const float*)>& row) {
  for (int y = begin; y < end; ++y) rowPass(columns.ptr<float>(y), taps, columns.cols, y, row);
}

}  // namespace

void forEachGaussianRow(const cv::Mat& src, double sigma,
                        const std::function<void(int, const float*)>& row, ColumnPass columnPass) {
  if (src.empty() || (src.type() != CV_8UC1 && src.type() != CV_32FC1) || !(sigma > 0))
    throw std::invalid_argument("Gaussian rows need GRAY8 or float pixels and a positive sigma");
  const std::vector<float> taps = halfKernel(sigma);
  if (columnPass == ColumnPass::recursive) {
    if (src.type() != CV_8UC1 || sigma < 2)
      throw std::invalid_argument("The recursive column pass needs GRAY8 pixels and sigma >= 2");
    thread_local cv::Mat columnsOfThread;  // the column pass, kept for the thread's next page
    cv::Mat& columns = columnsOfThread;
    columns.create(src.size(), CV_32FC1);
    finishing::forEachRowBand(src.rows, [&](int begin, int end) {
      recursiveGaussianColumns(src, sigma, begin, end, columns);
      rowPasses(columns, taps, begin, end, row);
    });
    return;
  }
  const cv::Mat* source = &src;
  thread_local cv::Mat convertedOfThread;  // grey pixels as floats, kept for the next page
  cv::Mat& converted = convertedOfThread;  // the caller's, also inside the bands
  if (src.type() == CV_8UC1) {
    converted.create(src.size(), CV_32FC1);
    finishing::forEachRowBand(src.rows, [&](int begin, int end) {
      cv::Mat band = converted.rowRange(begin, end);
      src.rowRange(begin, end).convertTo(band, CV_32F);
    });
    source = &converted;
  }
  finishing::forEachRowBand(source->rows,
                            [&](int begin, int end) { blurRows(*source, taps, begin, end, row); });
}

void gaussianBlurFloat(const cv::Mat& src, cv::Mat& dst, double sigma) {
  // A blur in place needs a plane of its own: later rows still read the source.
  cv::Mat out = dst.data == src.data ? cv::Mat() : dst;
  out.create(src.size(), CV_32FC1);
  forEachGaussianRow(src, sigma, [&](int y, const float* blurred) {
    std::memcpy(out.ptr<float>(y), blurred, static_cast<size_t>(src.cols) * sizeof(float));
  });
  dst = out;
}

}  // namespace quendal::bookscan

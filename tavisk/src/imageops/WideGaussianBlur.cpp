#include "imageops/WideGaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <opencv2/imgproc.hpp>

#include "core/CpuClones.h"
#include "core/WidthCopies.h"

namespace tavisk {
namespace {

// The row pass writes strips of 128 columns, the column pass reads them. Both work through a
// strip in parts of four vectors of the processor's width (AVX-512: the whole strip at once,
// AVX2: two parts, the baseline: four), so each copy keeps its sums in registers: a part's sums
// and the rows it adds take at most 16 registers. Sums wrap modulo 2^16, which is exact wherever
// the true sum fits.
constexpr int kStrip = 128;

#define TAVISK_LOAD_PART(name, pointer)                         \
  Lanes name##0, name##1, name##2, name##3;                     \
  std::memcpy(&name##0, (pointer), sizeof(Lanes));              \
  std::memcpy(&name##1, (pointer) + kLanes, sizeof(Lanes));     \
  std::memcpy(&name##2, (pointer) + 2 * kLanes, sizeof(Lanes)); \
  std::memcpy(&name##3, (pointer) + 3 * kLanes, sizeof(Lanes))

// v >> 16 rounded, from v modulo 2^16 (`low`) and the sum over upper bytes (`high`).
#define TAVISK_ROUND_PART(bytes, k)                                             \
  do {                                                                          \
    const Lanes shifted = high##k + (((low##k >> 8) - high##k) & 0xff);         \
    const Bytes rounded = __builtin_convertvector((shifted + 128) >> 8, Bytes); \
    std::memcpy((bytes) + kLanes * (k), &rounded, sizeof(Bytes));               \
  } while (false)

#define TAVISK_STORE_PART(pointer, name)                        \
  std::memcpy((pointer), &name##0, sizeof(Lanes));              \
  std::memcpy((pointer) + kLanes, &name##1, sizeof(Lanes));     \
  std::memcpy((pointer) + 2 * kLanes, &name##2, sizeof(Lanes)); \
  std::memcpy((pointer) + 3 * kLanes, &name##3, sizeof(Lanes))

int roundUp(int value, int step) { return (value + step - 1) / step * step; }

// OpenCV's 8-bit kernel: the Gaussian normalised in doubles, then turned into 256ths with the
// rounding error carried from tap to tap outwards in, the centre tap taking what is left.
std::vector<int> fixedPointTaps(double sigma) {
  const int n = cvRound(sigma * 3 * 2 + 1) | 1;
  const int half = (n - 1) / 2;
  const double scale = -0.125 / (sigma * sigma);
  std::vector<double> values(half);
  double sum = 0;
  for (int i = 0, x = 1 - n; i < half; ++i, x += 2) {
    values[i] = std::exp(static_cast<double>(x) * x * scale);
    sum += values[i];
  }
  sum = sum * 2 + 1;
  const double normaliser = 1 / sum;
  std::vector<int> taps(n);
  double carried = 0;
  int total = 0;
  for (int i = 0; i < half; ++i) {
    const double wanted = values[i] * normaliser * 256 + carried;
    const int tap = cvRound(wanted);
    carried = wanted - tap;
    taps[i] = taps[n - 1 - i] = tap;
    total += 2 * tap;
  }
  taps[half] = 256 - total;
  return taps;
}

// Each output is the signed sum of the bases at the terms' offsets from it (`bases` holds the
// three one after another), a strip of outputs at a time, each strip stripStep words on.
template <int Width>
__attribute__((always_inline)) inline void sumAcrossIn(const uint16_t* bases, const int* adds,
                                                       int addCount, const int* subs, int subCount,
                                                       uint16_t* out, size_t stripStep, int width) {
  using Lanes = typename VectorsOf<Width>::Words;
  constexpr int kLanes = Width / 2;
  for (int x = 0; x < width; x += kStrip, out += stripStep) {
    for (int part = 0; part < kStrip; part += 4 * kLanes) {
      const uint16_t* at = bases + x + part;
      Lanes sum0 = {}, sum1 = {}, sum2 = {}, sum3 = {};
      for (int i = 0; i < addCount; ++i) {
        TAVISK_LOAD_PART(s, at + adds[i]);
        sum0 += s0, sum1 += s1, sum2 += s2, sum3 += s3;
      }
      for (int i = 0; i < subCount; ++i) {
        TAVISK_LOAD_PART(s, at + subs[i]);
        sum0 -= s0, sum1 -= s1, sum2 -= s2, sum3 -= s3;
      }
      TAVISK_STORE_PART(out + part, sum);
    }
  }
}

// One strip top to bottom. Each output is v = sum of taps x row sums (up to 24 bits): `low`
// keeps v modulo 2^16 and `high` the exact sum H over the rows' upper bytes. Then v >> 8 = H +
// (sum over the lower bytes >> 8), whose low byte is that of `low` shifted down, so v >> 8, and
// v rounded to 2^16, follow in 16 bits.
template <int Width>
__attribute__((always_inline)) inline void sumDownIn(const uint16_t* const* rows, const int* taps,
                                                     int radius, const int* rises, const int* falls,
                                                     int steps, int height, uint8_t* out,
                                                     size_t outStep, int columns) {
  using Lanes = typename VectorsOf<Width>::Words;
  using Bytes = typename VectorsOf<Width>::NarrowedWords;
  constexpr int kLanes = Width / 2;
  constexpr int kPart = 4 * kLanes;
  for (int part = 0; part < columns; part += kPart) {
    const int partColumns = std::min(kPart, columns - part);
    Lanes low0 = {}, low1 = {}, low2 = {}, low3 = {};
    Lanes high0 = {}, high1 = {}, high2 = {}, high3 = {};
    // rows[i] is the row of image row i - radius.
    for (int m = 0; m <= 2 * radius; ++m) {
      TAVISK_LOAD_PART(s, rows[m] + part);
      const uint16_t tap = static_cast<uint16_t>(taps[m]);
      low0 += s0 * tap, low1 += s1 * tap, low2 += s2 * tap, low3 += s3 * tap;
      high0 += (s0 >> 8) * tap, high1 += (s1 >> 8) * tap;
      high2 += (s2 >> 8) * tap, high3 += (s3 >> 8) * tap;
    }
    uint8_t* at = out + part;
    for (int y = 0; y < height; ++y, at += outStep) {
      uint8_t narrow[kPart];  // the last part of an image whose width it does not divide
      uint8_t* blurred = partColumns == kPart ? at : narrow;
      TAVISK_ROUND_PART(blurred, 0);
      TAVISK_ROUND_PART(blurred, 1);
      TAVISK_ROUND_PART(blurred, 2);
      TAVISK_ROUND_PART(blurred, 3);
      if (blurred == narrow) std::memcpy(at, narrow, partColumns);
      if (y + 1 == height) break;
      const uint16_t* const* window = rows + y;
      // A rise and a fall a step: the taps climb from zero and fall back to it, so there are as
      // many of each.
      for (int i = 0; i < steps; ++i) {
        TAVISK_LOAD_PART(s, window[rises[i]] + part);
        TAVISK_LOAD_PART(t, window[falls[i]] + part);
        low0 += s0 - t0, low1 += s1 - t1, low2 += s2 - t2, low3 += s3 - t3;
        high0 += (s0 >> 8) - (t0 >> 8), high1 += (s1 >> 8) - (t1 >> 8);
        high2 += (s2 >> 8) - (t2 >> 8), high3 += (s3 >> 8) - (t3 >> 8);
      }
    }
  }
}

// out[i] = values[i] + values[i + 1] for i below count.
template <int Width>
__attribute__((always_inline)) inline void pairSumsIn(const uint16_t* values, int count,
                                                      uint16_t* out) {
  using Lanes = typename VectorsOf<Width>::Words;
  constexpr int kLanes = Width / 2;
  int i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    Lanes here, next;
    std::memcpy(&here, values + i, sizeof(Lanes));
    std::memcpy(&next, values + i + 1, sizeof(Lanes));
    here += next;
    std::memcpy(out + i, &here, sizeof(Lanes));
  }
  for (; i < count; ++i) out[i] = static_cast<uint16_t>(values[i] + values[i + 1]);
}

#undef TAVISK_LOAD_PART
#undef TAVISK_STORE_PART
#undef TAVISK_ROUND_PART

TAVISK_WIDTH_COPIES(void, sumAcross, sumAcrossIn,
                    (const uint16_t* bases, const int* adds, int addCount, const int* subs,
                     int subCount, uint16_t* out, size_t stripStep, int width),
                    (bases, adds, addCount, subs, subCount, out, stripStep, width))
TAVISK_WIDTH_COPIES(void, sumDown, sumDownIn,
                    (const uint16_t* const* rows, const int* taps, int radius, const int* rises,
                     const int* falls, int steps, int height, uint8_t* out, size_t outStep,
                     int columns),
                    (rows, taps, radius, rises, falls, steps, height, out, outStep, columns))
TAVISK_WIDTH_COPIES(void, pairSums, pairSumsIn, (const uint16_t* values, int count, uint16_t* out),
                    (values, count, out))

// out[i] = sum + in[0] + ... + in[i - 1] modulo 2^16 and values[i] = in[i] for i below count,
// eight at a time (a scan in three shifted additions); returns the sum of all count.
TAVISK_AVX2_CLONES uint16_t runningSums(const uint8_t* in, int count, uint16_t sum, uint16_t* out,
                                        uint16_t* values) {
  using Words = uint16_t __attribute__((vector_size(16)));
  using BytesAt = uint8_t __attribute__((vector_size(8), aligned(1)));
  const Words zero = {};
  // The sum so far in every lane: one vector addition from block to block, not a lane taken
  // out, added and spread again.
  Words carried = zero + sum;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const Words v = __builtin_convertvector(*reinterpret_cast<const BytesAt*>(in + i), Words);
    Words scan = v + __builtin_shuffle(v, zero, Words{8, 0, 1, 2, 3, 4, 5, 6});
    scan += __builtin_shuffle(scan, zero, Words{8, 8, 0, 1, 2, 3, 4, 5});
    scan += __builtin_shuffle(scan, zero, Words{8, 8, 8, 8, 0, 1, 2, 3});
    const Words before = scan - v + carried;
    std::memcpy(out + i, &before, sizeof(before));
    std::memcpy(values + i, &v, sizeof(v));
    carried += __builtin_shuffle(scan, Words{7, 7, 7, 7, 7, 7, 7, 7});
  }
  sum = carried[0];
  for (; i < count; ++i) {
    out[i] = sum;
    values[i] = in[i];
    sum = static_cast<uint16_t>(sum + in[i]);
  }
  return sum;
}

}  // namespace

WideGaussianBlur::WideGaussianBlur(double sigma) : sigma_(sigma), taps_(fixedPointTaps(sigma)) {
  radius_ = static_cast<int>(taps_.size()) / 2;
  // Tap m of the 2 r + 1 (m = 0 .. 2 r) weighs pixel x - r + m. Down the image each output row
  // follows from the previous one by the differences of the taps: the sum over m = 0 .. 2 r + 1
  // of (tap m - 1 - tap m) x row m.
  for (int m = 0; m <= 2 * radius_ + 1; ++m) {
    const int before = m > 0 ? taps_[m - 1] : 0;
    const int here = m <= 2 * radius_ ? taps_[m] : 0;
    for (int step = before - here; step > 0; --step) rises_.push_back(m);
    for (int step = before - here; step < 0; ++step) falls_.push_back(m);
  }
  // Across, the taps are stacked levels (tap >= 1, tap >= 2, ...), each a few runs of offsets;
  // a run [s, s + n) adds pixels s to s + n - 1: one pixel (n = 1, the rounding's scattered
  // ones), one pair sum (n = 2), or the difference of two running sums. For sigma 25 that is 36
  // terms instead of the 64 a difference of running sums per step of the taps would take.
  const int maxTap = *std::max_element(taps_.begin(), taps_.end());
  for (int level = 1; level <= maxTap; ++level) {
    for (int m = 0; m < 2 * radius_ + 1;) {
      if (taps_[m] < level) {
        ++m;
        continue;
      }
      int end = m;
      while (end < 2 * radius_ + 1 && taps_[end] >= level) ++end;
      if (end - m == 1) {
        adds_.push_back({Base::value, m});
      } else if (end - m == 2) {
        adds_.push_back({Base::pair, m});
      } else {
        adds_.push_back({Base::running, end});
        subs_.push_back({Base::running, m});
      }
      m = end;
    }
  }
}

void WideGaussianBlur::blurRows(const cv::Mat& src) {
  const int width = src.cols;
  const int padded = roundUp(width, kStrip);
  // Strip by strip, a strip's rows one after another: the column pass reads them in order,
  // from a few pages instead of one page per row of the kernel's reach.
  const int strips = padded / kStrip;
  across_.create(strips * src.rows, kStrip, CV_16U);
  const int extended = width + 2 * radius_;
  std::vector<int> columnOf(extended);
  for (int i = 0; i < extended; ++i) {
    columnOf[i] = cv::borderInterpolate(i - radius_, width, cv::BORDER_REFLECT_101);
  }
  // The three bases of a row lie one after another, `length` words each.
  const int length = padded + 2 * radius_ + 2;
  const auto offsetsOf = [&](const std::vector<Term>& terms) {
    std::vector<int> offsets;
    for (const Term& term : terms)
      offsets.push_back(static_cast<int>(term.base) * length + term.offset);
    return offsets;
  };
  const std::vector<int> adds = offsetsOf(adds_);
  const std::vector<int> subs = offsetsOf(subs_);
  const auto pairSums = TAVISK_WIDEST_COPY(pairSums);
  const auto sumAcross = TAVISK_WIDEST_COPY(sumAcross);
  // Rows are independent: OpenCV's threads (one when it is set to one) take bands of them.
  cv::parallel_for_(cv::Range(0, src.rows), [&](const cv::Range& band) {
    std::vector<uint16_t> bases(3 * length, 0);
    uint16_t* running = bases.data() + static_cast<int>(Base::running) * length;
    uint16_t* values = bases.data() + static_cast<int>(Base::value) * length;
    uint16_t* pairs = bases.data() + static_cast<int>(Base::pair) * length;
    for (int y = band.start; y < band.end; ++y) {
      const uint8_t* in = src.ptr<uint8_t>(y);
      // The reflected borders one by one, the row itself in vectors.
      uint16_t sum = 0;
      for (int i = 0; i < radius_; ++i) {
        running[i] = sum;
        values[i] = in[columnOf[i]];
        sum = static_cast<uint16_t>(sum + values[i]);
      }
      sum = runningSums(in, width, sum, running + radius_, values + radius_);
      for (int i = radius_ + width; i < extended; ++i) {
        running[i] = sum;
        values[i] = in[columnOf[i]];
        sum = static_cast<uint16_t>(sum + values[i]);
      }
      for (int i = extended; i < length; ++i) running[i] = sum;
      pairSums(values, extended, pairs);
      sumAcross(bases.data(), adds.data(), static_cast<int>(adds.size()), subs.data(),
                static_cast<int>(subs.size()), across_.ptr<uint16_t>(y),
                static_cast<size_t>(src.rows) * kStrip, width);
    }
  });
}

void WideGaussianBlur::blurColumns(cv::Mat& dst) const {
  const int strips = (dst.cols + kStrip - 1) / kStrip;
  std::vector<int> rowOf(dst.rows + 2 * radius_ + 1);
  for (int i = 0; i < static_cast<int>(rowOf.size()); ++i) {
    rowOf[i] = cv::borderInterpolate(i - radius_, dst.rows, cv::BORDER_REFLECT_101);
  }
  const auto sumDown = TAVISK_WIDEST_COPY(sumDown);
  cv::parallel_for_(cv::Range(0, strips), [&](const cv::Range& band) {
    std::vector<const uint16_t*> rows(rowOf.size());
    for (int strip = band.start; strip < band.end; ++strip) {
      const int x = strip * kStrip;
      for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = across_.ptr<uint16_t>(strip * dst.rows + rowOf[i]);
      }
      sumDown(rows.data(), taps_.data(), radius_, rises_.data(), falls_.data(),
              static_cast<int>(rises_.size()), dst.rows, dst.ptr<uint8_t>(0) + x, dst.step,
              std::min(kStrip, dst.cols - x));
    }
  });
}

void WideGaussianBlur::apply(const cv::Mat& src, cv::Mat& dst) {
  CV_Assert(src.type() == CV_8UC1);
  // Below the kernel's reach one border reflection is not enough; OpenCV is quick there.
  if (src.rows <= radius_ || src.cols <= radius_) {
    cv::GaussianBlur(src, dst, cv::Size(), sigma_);
    return;
  }
  blurRows(src);
  dst.create(src.size(), CV_8UC1);
  blurColumns(dst);
}

}  // namespace tavisk

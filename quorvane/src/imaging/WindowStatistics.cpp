/*
 * Computes the mean and variance of a window sliding over an 8-bit grey image, one image row per
 * call. Running column sums of levels and squares take in the lines that enter the window and drop
 * those that leave it; prefix sums along the row then turn each window total into one subtraction.
 * Small windows use 32-bit sums, with plain and AVX2 loops to choose from, and larger ones use
 * 64-bit sums. nextRow and nextLargestVariance advance the same state, so a call to either one
 * uses up a row.
 */
#include "imaging/WindowStatistics.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "dewarping/DewarpVectorRows.h"

namespace imageproc {

namespace {

// Adds row `added` to the column sums and takes row `removed` out of them; either may be a row
// of zeros. The sums wrap modulo 2^32, which their differences survive.
void windowColumnsPlain(const uint8_t* __restrict added, const uint8_t* __restrict removed,
                        uint32_t* __restrict sums, uint32_t* __restrict squares, int width) {
  for (int x = 0; x < width; ++x) {
    // A brighter row going out makes a - r wrap, and the sum still comes out right: with 10 in and
    // 200 out, a sum of 500 becomes 310.
    const uint32_t a = added[x];
    const uint32_t r = removed[x];
    sums[x] += a - r;
    squares[x] += a * a - r * r;
  }
}

// prefix[0] = 0, prefix[x + 1] = columns[0] + ... + columns[x], modulo 2^32.
void windowPrefixPlain(const uint32_t* __restrict columns, uint32_t* __restrict prefix, int width) {
  uint32_t sum = 0;
  prefix[0] = 0;
  for (int x = 0; x < width; ++x) {
    sum += columns[x];
    prefix[x + 1] = sum;
  }
}

// Mean and variance of columns from .. to - 1, whose windows are all `r` = 1 / area wide, from
// the spans' prefix sums.
void windowInnerPlain(const uint32_t* __restrict sums, const uint32_t* __restrict squares, int from,
                      int to, int left, int right, double r, double* __restrict mean,
                      double* __restrict variance) {
  for (int x = from; x < to; ++x) {
    // The prefixes may have wrapped along the row, but their difference is exact as long as the
    // window's own total fits 32 bits: 20 minus 4294967290 gives 26.
    const double m = r * double(sums[x + right + 1] - sums[x - left]);
    mean[x] = m;
    // Mean of the squares less the square of the mean: levels 10 and 20 give 250 - 225 = 25. In a
    // flat window rounding can leave a tiny negative value, which fabs turns positive.
    variance[x] = std::fabs(r * double(squares[x + right + 1] - squares[x - left]) - m * m);
  }
}

__attribute__((target("avx2"))) void windowColumnsAvx2(const uint8_t* __restrict added,
                                                       const uint8_t* __restrict removed,
                                                       uint32_t* __restrict sums,
                                                       uint32_t* __restrict squares, int width) {
  int x = 0;
  // Each load reads exactly eight bytes, so nothing past the end of a line is touched; the plain
  // version finishes the last pixels.
  for (; x + 8 <= width; x += 8) {
    const __m256i a =
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(added + x)));
    const __m256i r =
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(removed + x)));
    const __m256i difference = _mm256_sub_epi32(a, r);
    // a^2 - r^2 = (a - r)(a + r): the low halves hold both factors (the difference's high half
    // is its sign, which meets the sum's zero high half), so one multiply-add of 16-bit pairs.
    const __m256i squareDifference = _mm256_madd_epi16(difference, _mm256_add_epi32(a, r));
    __m256i* s = reinterpret_cast<__m256i*>(sums + x);
    __m256i* q = reinterpret_cast<__m256i*>(squares + x);
    _mm256_storeu_si256(s, _mm256_add_epi32(_mm256_loadu_si256(s), difference));
    _mm256_storeu_si256(q, _mm256_add_epi32(_mm256_loadu_si256(q), squareDifference));
  }
  windowColumnsPlain(added + x, removed + x, sums + x, squares + x, width - x);
}

__attribute__((target("avx2"))) void windowPrefixAvx2(const uint32_t* __restrict columns,
                                                      uint32_t* __restrict prefix, int width) {
  prefix[0] = 0;
  __m256i carry = _mm256_setzero_si256();
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    // The two byte shifts build running sums inside each 128-bit half: 1, 2, 3, 4 becomes 1, 3, 5,
    // 7 and then 1, 3, 6, 10. They do not cross between the halves, so the low half's total has to
    // be added separately.
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + x));
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
    v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
    // The low half's total into every lane of the high half.
    const __m256i lowTotal = _mm256_shuffle_epi32(v, 0xFF);
    // The control 0x08 zeroes the low half and puts the low half's total in the high one, so only
    // the upper four sums change.
    v = _mm256_add_epi32(v, _mm256_permute2x128_si256(lowTotal, lowTotal, 0x08));
    // The block's total joins the carry apart from the block's sums, so the only chain from
    // block to block is one addition.
    const __m256i total = _mm256_permutevar8x32_epi32(v, _mm256_set1_epi32(7));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(prefix + x + 1), _mm256_add_epi32(v, carry));
    carry = _mm256_add_epi32(carry, total);
  }
  // The last entry stored by the blocks is the total so far; with fewer than eight columns it is
  // the zero written at the start.
  uint32_t sum = prefix[x];
  for (; x < width; ++x) {
    sum += columns[x];
    prefix[x + 1] = sum;
  }
}

// The four window spans from x on (prefix points at x) as doubles.
__attribute__((target("avx2"), always_inline)) inline __m256d windowSpansAvx2(
    const uint32_t* prefix, int left, int right) {
  // prefix must have at least `left` entries before it and right + 4 after it, which holds for the
  // inner columns only.
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prefix + right + 1));
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prefix - left));
  // Unsigned: the top bit flipped makes them signed, 2^31 added back undoes it (both exact).
  const __m128i flipped = _mm_xor_si128(_mm_sub_epi32(high, low), _mm_set1_epi32(INT32_MIN));
  return _mm256_add_pd(_mm256_cvtepi32_pd(flipped), _mm256_set1_pd(2147483648.0));
}

__attribute__((target("avx2"))) void windowInnerAvx2(const uint32_t* __restrict sums,
                                                     const uint32_t* __restrict squares, int from,
                                                     int to, int left, int right, double r,
                                                     double* __restrict mean,
                                                     double* __restrict variance) {
  const __m256d reciprocal = _mm256_set1_pd(r);
  // All bits but the sign, so the AND below does the work of fabs.
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  int x = from;
  for (; x + 4 <= to; x += 4) {
    const __m256d m = _mm256_mul_pd(reciprocal, windowSpansAvx2(sums + x, left, right));
    const __m256d v = _mm256_sub_pd(
        _mm256_mul_pd(reciprocal, windowSpansAvx2(squares + x, left, right)), _mm256_mul_pd(m, m));
    _mm256_storeu_pd(mean + x, m);
    _mm256_storeu_pd(variance + x, _mm256_and_pd(v, magnitude));
  }
  windowInnerPlain(sums, squares, x, to, left, right, r, mean, variance);
}

// The largest of `largest` and the variances windowInnerPlain would give; variances are never
// NaN, so the order they are compared in does not matter.
double windowLargestInnerPlain(const uint32_t* __restrict sums, const uint32_t* __restrict squares,
                               int from, int to, int left, int right, double r, double largest) {
  for (int x = from; x < to; ++x) {
    const double m = r * double(sums[x + right + 1] - sums[x - left]);
    largest = std::max(largest,
                       std::fabs(r * double(squares[x + right + 1] - squares[x - left]) - m * m));
  }
  return largest;
}

__attribute__((target("avx2"))) double windowLargestInnerAvx2(const uint32_t* __restrict sums,
                                                              const uint32_t* __restrict squares,
                                                              int from, int to, int left, int right,
                                                              double r, double largest) {
  const __m256d reciprocal = _mm256_set1_pd(r);
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  // Every lane starts from the value passed in, so it still counts when the lanes are reduced to
  // one.
  __m256d lanes = _mm256_set1_pd(largest);
  int x = from;
  for (; x + 4 <= to; x += 4) {
    const __m256d m = _mm256_mul_pd(reciprocal, windowSpansAvx2(sums + x, left, right));
    const __m256d v = _mm256_sub_pd(
        _mm256_mul_pd(reciprocal, windowSpansAvx2(squares + x, left, right)), _mm256_mul_pd(m, m));
    lanes = _mm256_max_pd(lanes, _mm256_and_pd(v, magnitude));
  }
  // Four lanes fold to two and then to one, and the plain loop carries that maximum on through the
  // last columns.
  const __m128d half = _mm_max_pd(_mm256_castpd256_pd128(lanes), _mm256_extractf128_pd(lanes, 1));
  largest = std::max(_mm_cvtsd_f64(half), _mm_cvtsd_f64(_mm_unpackhi_pd(half, half)));
  return windowLargestInnerPlain(sums, squares, x, to, left, right, r, largest);
}

// The AVX2 functions may run only on a processor that has those instructions, so each choice
// between the two versions goes through this answer. It is asked for once and then kept.
bool windowStatisticsAvx2() {
  static const bool avx2 = dewarping::DewarpVectorRows::available();
  return avx2;
}

}  // namespace

WindowStatistics::WindowStatistics(const QImage& gray, QSize window)
    : m_gray(gray), m_windowWidth(window.width()), m_windowHeight(window.height()) {
  const size_t width = size_t(gray.width());
  // A window can never cover more than the image, so each side is limited to the image before the
  // width of the sums is chosen.
  const int64_t area = int64_t(std::min(m_windowWidth, gray.width())) *
                       int64_t(std::min(m_windowHeight, gray.height()));
  // The largest possible sum of squares must fit 32 bits. That allows 66051 pixels: a window of
  // 257 by 257 is narrow, one of 258 by 258 is not.
  m_narrow = area * 255 * 255 <= int64_t(UINT32_MAX);
  if (m_narrow) {
    m_narrowSums.resize(width);
    m_narrowSquares.resize(width);
    // One entry more than the columns, for the leading zero that lets a window start at column 0.
    m_narrowPrefixSums.resize(width + 1);
    m_narrowPrefixSquares.resize(width + 1);
    // Stays all zeros and takes the place of a missing row in advanceNarrow.
    m_zeroRow.resize(width);
  } else {
    m_columnSums.resize(width);
    m_columnSquares.resize(width);
    m_prefixSums.resize(width + 1);
    m_prefixSquares.resize(width + 1);
  }
}

// Both arrays must have room for one value per image column.
void WindowStatistics::nextRow(double* mean, double* variance) {
  ++m_y;
  if (m_narrow) {
    nextNarrowRow(mean, variance);
  } else {
    nextWideRow(mean, variance);
  }
}

// Brings the column sums, m_rows and both prefix arrays to row m_y. narrowBorder and the inner
// loops read all of these, so this has to run first.
void WindowStatistics::advanceNarrow() {
  const int height = m_gray.height();
  const int width = m_gray.width();
  // A window of 5 rows at y = 10 covers rows 8 to 12. An even height reaches one row further up
  // than down: 4 rows cover 8 to 11.
  const int top = std::max(0, m_y - m_windowHeight / 2);
  const int bottom = std::min(height - 1, m_y + (m_windowHeight - m_windowHeight / 2) - 1);
  const auto columns = windowStatisticsAvx2() ? windowColumnsAvx2 : windowColumnsPlain;
  // A row coming in and one going out in the same pass over the sums.
  while (m_bottom < bottom || m_top < top) {
    // Near the top of the image rows only come in, and near the bottom they only go out; the zero
    // row then fills the other side. In between, one pass does both.
    const uint8_t* added = m_zeroRow.data();
    const uint8_t* removed = m_zeroRow.data();
    if (m_bottom < bottom) {
      added = m_gray.constScanLine(++m_bottom);
    }
    if (m_top < top) {
      removed = m_gray.constScanLine(m_top++);
    }
    columns(added, removed, m_narrowSums.data(), m_narrowSquares.data(), width);
  }
  // The rows really covered, fewer than the window height near the top and bottom, so that the
  // means are not diluted there.
  m_rows = bottom - top + 1;
  const auto prefix = windowStatisticsAvx2() ? windowPrefixAvx2 : windowPrefixPlain;
  prefix(m_narrowSums.data(), m_narrowPrefixSums.data(), width);
  prefix(m_narrowSquares.data(), m_narrowPrefixSquares.data(), width);
}

// The side borders' windows are clipped, each to its own area.
void WindowStatistics::narrowBorder(int x, double* mean, double* variance) const {
  // With a window 5 wide, x = 0 covers columns 0 to 2, so its mean is taken over 3 * m_rows
  // pixels.
  const int width = m_gray.width();
  const int x0 = std::max(0, x - m_windowWidth / 2);
  const int x1 = std::min(width - 1, x + (m_windowWidth - m_windowWidth / 2) - 1);
  const uint32_t* sums = m_narrowPrefixSums.data();
  const uint32_t* squares = m_narrowPrefixSquares.data();
  const double r = 1.0 / (double(x1 - x0 + 1) * double(m_rows));
  const double m = r * double(sums[x1 + 1] - sums[x0]);
  *mean = m;
  *variance = std::fabs(r * double(squares[x1 + 1] - squares[x0]) - m * m);
}

void WindowStatistics::nextNarrowRow(double* mean, double* variance) {
  advanceNarrow();
  const int width = m_gray.width();
  const int left = m_windowWidth / 2;
  const int right = (m_windowWidth - m_windowWidth / 2) - 1;
  // Columns from innerFrom to innerTo - 1 have a window that fits the width: 2 to 97 for a window
  // of 5 in 100 columns. If the window is wider than the image the range is empty, and the two
  // border loops still visit each column once.
  const int innerFrom = std::min(width, left);
  const int innerTo = std::max(innerFrom, width - right);
  for (int x = 0; x < innerFrom; ++x) {
    narrowBorder(x, mean + x, variance + x);
  }
  for (int x = innerTo; x < width; ++x) {
    narrowBorder(x, mean + x, variance + x);
  }
  // The inner windows all have the full width, so one reciprocal serves them all.
  const double r = 1.0 / (double(m_windowWidth) * double(m_rows));
  (windowStatisticsAvx2() ? windowInnerAvx2 : windowInnerPlain)(
      m_narrowPrefixSums.data(), m_narrowPrefixSquares.data(), innerFrom, innerTo, left, right, r,
      mean, variance);
}

// Advances one row just as nextRow does but returns only the greatest variance. The narrow path
// stores no per-column results; the wide one fills scratch rows and searches them.
double WindowStatistics::nextLargestVariance() {
  ++m_y;
  const int width = m_gray.width();
  if (!m_narrow) {
    m_wideMeans.resize(size_t(width));
    m_wideVariances.resize(size_t(width));
    nextWideRow(m_wideMeans.data(), m_wideVariances.data());
    // An image without columns has no element to read, so it yields zero.
    return width > 0 ? *std::max_element(m_wideVariances.begin(), m_wideVariances.end()) : 0.0;
  }
  advanceNarrow();
  const int left = m_windowWidth / 2;
  const int right = (m_windowWidth - m_windowWidth / 2) - 1;
  const int innerFrom = std::min(width, left);
  const int innerTo = std::max(innerFrom, width - right);
  // No variance is below zero, so this start value cannot hide one.
  double largest = 0.0;
  auto border = [&](int from, int to) {
    for (int x = from; x < to; ++x) {
      double mean;
      double variance;
      narrowBorder(x, &mean, &variance);
      largest = std::max(largest, variance);
    }
  };
  border(0, innerFrom);
  border(innerTo, width);
  const double r = 1.0 / (double(m_windowWidth) * double(m_rows));
  // The borders' maximum goes in as the starting value, so the result covers the whole row.
  return (windowStatisticsAvx2() ? windowLargestInnerAvx2 : windowLargestInnerPlain)(
      m_narrowPrefixSums.data(), m_narrowPrefixSquares.data(), innerFrom, innerTo, left, right, r,
      largest);
}

// A row may be taken out only after it was added, as the sums are unsigned and hold just the rows
// now in the window.
void WindowStatistics::addWideRow(int y, int sign) {
  const uint8_t* __restrict line = m_gray.constScanLine(y);
  uint64_t* __restrict sums = m_columnSums.data();
  uint64_t* __restrict squares = m_columnSquares.data();
  const int width = m_gray.width();
  if (sign > 0) {
    for (int x = 0; x < width; ++x) {
      sums[x] += line[x];
      squares[x] += uint32_t(line[x]) * line[x];
    }
  } else {
    for (int x = 0; x < width; ++x) {
      sums[x] -= line[x];
      squares[x] -= uint32_t(line[x]) * line[x];
    }
  }
}

// Clamps both ends for every column, so it is right for any x; nextWideRow calls it for the
// borders only. m_rows and the prefix sums must already belong to the current row.
void WindowStatistics::computeWideRange(int from, int to, double* mean, double* variance) const {
  const int width = m_gray.width();
  const int left = m_windowWidth / 2;
  const int right = (m_windowWidth - m_windowWidth / 2) - 1;
  for (int x = from; x < to; ++x) {
    const int x0 = std::max(0, x - left);
    const int x1 = std::min(width - 1, x + right);
    const double r = 1.0 / (double(x1 - x0 + 1) * double(m_rows));
    // Whole numbers up to 2^53 are exact in a double, so the subtraction loses nothing until the
    // squares pass that, at some 138 billion full-white pixels.
    const double m = r * (m_prefixSums[x1 + 1] - m_prefixSums[x0]);
    mean[x] = m;
    variance[x] = std::fabs(r * (m_prefixSquares[x1 + 1] - m_prefixSquares[x0]) - m * m);
  }
}

void WindowStatistics::nextWideRow(double* mean, double* variance) {
  const int height = m_gray.height();
  const int width = m_gray.width();
  const int top = std::max(0, m_y - m_windowHeight / 2);
  const int bottom = std::min(height - 1, m_y + (m_windowHeight - m_windowHeight / 2) - 1);
  // Rows come in before any goes out, so a row is always in the sums by the time it is subtracted.
  while (m_bottom < bottom) {
    addWideRow(++m_bottom, +1);
  }
  while (m_top < top) {
    addWideRow(m_top++, -1);
  }
  m_rows = bottom - top + 1;
  // Summed as integers and then converted: the same exact values, without a chain of
  // floating-point additions each waiting for the one before.
  uint64_t sum = 0;
  uint64_t squares = 0;
  for (int x = 0; x < width; ++x) {
    sum += m_columnSums[size_t(x)];
    squares += m_columnSquares[size_t(x)];
    // The totals stay far below 2^63, so the signed cast keeps their value, and x86-64 converts
    // signed integers to double more cheaply than unsigned ones.
    m_prefixSums[size_t(x) + 1] = double(int64_t(sum));
    m_prefixSquares[size_t(x) + 1] = double(int64_t(squares));
  }

  // Away from the side borders every window has the same area: one reciprocal, no clamps.
  const int left = m_windowWidth / 2;
  const int right = (m_windowWidth - m_windowWidth / 2) - 1;
  const int innerFrom = std::min(width, left);
  const int innerTo = std::max(innerFrom, width - right);
  computeWideRange(0, innerFrom, mean, variance);
  computeWideRange(innerTo, width, mean, variance);
  const double r = 1.0 / (double(m_windowWidth) * double(m_rows));
  const double* __restrict sums = m_prefixSums.data();
  const double* __restrict squaresPrefix = m_prefixSquares.data();
  // x - left and x + right + 1 stay within the prefix array here, because innerFrom is at least
  // left and innerTo at most width - right whenever the range is not empty.
  for (int x = innerFrom; x < innerTo; ++x) {
    const double m = r * (sums[x + right + 1] - sums[x - left]);
    mean[x] = m;
    variance[x] = std::fabs(r * (squaresPrefix[x + right + 1] - squaresPrefix[x - left]) - m * m);
  }
}

}  // namespace imageproc

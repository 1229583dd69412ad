#include "imaging/ScaleToGray.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace imageproc {

namespace {

// Positions are in 1/32 source pixel: pixel p >> 5, fraction p & 31.
constexpr int kSubpixels = 32;

GrayImage blockMean(const GrayImage& src, QSize dstSize) {
  const int bw = src.width() / dstSize.width();
  const int bh = src.height() / dstSize.height();
  const uint64_t area = uint64_t(bw) * uint64_t(bh);
  GrayImage dst(dstSize);
  std::vector<uint64_t> sums(dstSize.width());
  for (int dy = 0; dy < dstSize.height(); ++dy) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int sy = dy * bh; sy < (dy + 1) * bh; ++sy) {
      const uint8_t* in = src.data() + sy * src.stride();
      for (int dx = 0; dx < dstSize.width(); ++dx) {
        for (int i = 0; i < bw; ++i) {
          sums[dx] += in[dx * bw + i];
        }
      }
    }
    uint8_t* out = dst.data() + dy * dst.stride();
    for (int dx = 0; dx < dstSize.width(); ++dx) {
      out[dx] = uint8_t((sums[dx] + area / 2) / area);
    }
  }
  return dst;
}

GrayImage replicate(const GrayImage& src, QSize dstSize) {
  const int fx = dstSize.width() / src.width();
  const int fy = dstSize.height() / src.height();
  GrayImage dst(dstSize);
  for (int dy = 0; dy < dstSize.height(); ++dy) {
    const uint8_t* in = src.data() + (dy / fy) * src.stride();
    uint8_t* out = dst.data() + dy * dst.stride();
    for (int dx = 0; dx < dstSize.width(); ++dx) {
      out[dx] = in[dx / fx];
    }
  }
  return dst;
}

// Step of the bilinear enlargement, lowered until the last destination pixel still has its
// right (lower) neighbour inside the source. A one-pixel source keeps every position at 0.
std::vector<int> bilinearPositions(int srcLength, int dstLength) {
  int numerator = kSubpixels * srcLength;
  double step = double(numerator) / dstLength;
  while (numerator > 0 && (int((dstLength - 1) * step) >> 5) + 1 >= srcLength) {
    --numerator;
    step = double(numerator) / dstLength;
  }
  std::vector<int> positions(dstLength);
  for (int k = 0; k < dstLength; ++k) {
    positions[k] = int(k * step);
  }
  return positions;
}

GrayImage bilinear(const GrayImage& src, QSize dstSize) {
  const std::vector<int> xs = bilinearPositions(src.width(), dstSize.width());
  const std::vector<int> ys = bilinearPositions(src.height(), dstSize.height());
  const int lastX = src.width() - 1;
  const int lastY = src.height() - 1;
  GrayImage dst(dstSize);
  for (int dy = 0; dy < dstSize.height(); ++dy) {
    const int sy = ys[dy] >> 5;
    const int fy = ys[dy] & 31;
    const uint8_t* top = src.data() + sy * src.stride();
    const uint8_t* bottom = src.data() + std::min(sy + 1, lastY) * src.stride();
    uint8_t* out = dst.data() + dy * dst.stride();
    for (int dx = 0; dx < dstSize.width(); ++dx) {
      const int sx = xs[dx] >> 5;
      const int fx = xs[dx] & 31;
      const int right = std::min(sx + 1, lastX);
      const unsigned a = top[sx], b = top[right], c = bottom[sx], d = bottom[right];
      out[dx] = uint8_t(
          ((32 - fy) * (a * (32 - fx) + b * fx) + fy * (c * (32 - fx) + d * fx) + 512) >> 10);
    }
  }
  return dst;
}

// The source pixels one destination pixel covers along an axis, with their covered lengths.
struct ScaleFootprint {
  int first = 0;
  std::vector<uint32_t> weights;
  uint32_t total = 0;
};

std::vector<ScaleFootprint> areaFootprints(int srcLength, int dstLength) {
  int numerator = kSubpixels * srcLength;
  double step = double(numerator) / dstLength;
  while (numerator > 0 && ((int(dstLength * step) - 1) >> 5) >= srcLength) {
    --numerator;
    step = double(numerator) / dstLength;
  }
  std::vector<ScaleFootprint> footprints(dstLength);
  for (int k = 0; k < dstLength; ++k) {
    const int begin = int(k * step);
    const int end = int((k + 1) * step);
    ScaleFootprint& f = footprints[k];
    if (end <= begin) {
      // Narrower than 1/32 pixel: the pixel it lies in.
      f.first = std::min(begin >> 5, srcLength - 1);
      f.weights = {1};
      f.total = 1;
      continue;
    }
    f.first = begin >> 5;
    for (int pixel = f.first; pixel <= (end - 1) >> 5; ++pixel) {
      const int from = std::max(begin, pixel * kSubpixels);
      const int to = std::min(end, (pixel + 1) * kSubpixels);
      f.weights.push_back(uint32_t(to - from));
      f.total += uint32_t(to - from);
    }
  }
  return footprints;
}

// A destination pixel's area divided out exactly without an integer division (slow): the
// product with the area's approximate reciprocal lies within one of the quotient, which one step
// either way corrects. The product of the two axes' reciprocals is off by a few units in the last
// place, far less than a whole quotient step.
uint8_t areaQuotient(uint64_t rounded, uint64_t area, double reciprocal) {
  uint64_t q = uint64_t(double(int64_t(rounded)) * reciprocal);
  if (q * area > rounded) {
    --q;
  } else if ((q + 1) * area <= rounded) {
    ++q;
  }
  return uint8_t(q);
}

// Areas below this many square 1/32 pixels take 16-bit column sums and 32-bit pixel sums.
constexpr uint64_t kNarrowAreaLimit = uint64_t{1} << 24;

// The same quotient for an area below kNarrowAreaLimit, exact without a correcting step: the
// integer quotient is the floor of (rounded + 1/2) / area, which lies at least 1/(2 area) from
// either neighbouring integer, far more than the few units in the last place the reciprocals
// are off by.
uint8_t narrowAreaQuotient(uint32_t rounded, double reciprocal) {
  return uint8_t(int((double(rounded) + 0.5) * reciprocal));
}

// columns = (columns if `add`) + wa a + wb b in 16 bits, sixteen columns at a time.
void addWeightedRowPair(const uint8_t* a, uint16_t wa, const uint8_t* b, uint16_t wb, bool add,
                        uint16_t* columns, int sw) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i weightA = _mm_set1_epi16(int16_t(wa));
  const __m128i weightB = _mm_set1_epi16(int16_t(wb));
  int x = 0;
  for (; x + 16 <= sw; x += 16) {
    const __m128i pixelsA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    const __m128i pixelsB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pixelsA, zero), weightA),
                                _mm_mullo_epi16(_mm_unpacklo_epi8(pixelsB, zero), weightB));
    __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pixelsA, zero), weightA),
                                 _mm_mullo_epi16(_mm_unpackhi_epi8(pixelsB, zero), weightB));
    __m128i* out = reinterpret_cast<__m128i*>(columns + x);
    if (add) {
      low = _mm_add_epi16(low, _mm_loadu_si128(out));
      high = _mm_add_epi16(high, _mm_loadu_si128(out + 1));
    }
    _mm_storeu_si128(out, low);
    _mm_storeu_si128(out + 1, high);
  }
  for (; x < sw; ++x) {
    columns[x] = uint16_t((add ? columns[x] : 0) + wa * a[x] + wb * b[x]);
  }
}

// The source rows of one destination row summed down each source column with their weights;
// 16-bit sums two rows at a time, the first two written rather than added.
template <typename Column>
void sumSourceRows(const GrayImage& src, const ScaleFootprint& fy, Column* __restrict columns) {
  const int sw = src.width();
  const auto rowAt = [&](size_t j) { return src.data() + (fy.first + int(j)) * src.stride(); };
  if constexpr (std::is_same_v<Column, uint16_t>) {
    const size_t rows = fy.weights.size();
    for (size_t j = 0; j < rows; j += 2) {
      const bool pair = j + 1 < rows;
      addWeightedRowPair(rowAt(j), uint16_t(fy.weights[j]), rowAt(pair ? j + 1 : j),
                         pair ? uint16_t(fy.weights[j + 1]) : 0, j > 0, columns, sw);
    }
  } else {
    std::fill(columns, columns + sw, Column{0});
    for (size_t j = 0; j < fy.weights.size(); ++j) {
      const uint8_t* __restrict in = rowAt(j);
      const Column weight = Column(fy.weights[j]);
      for (int sx = 0; sx < sw; ++sx) {
        columns[sx] = Column(columns[sx] + weight * in[sx]);
      }
    }
  }
}

// Rows of at most this height weight have three columns to two in 16 bits.
constexpr uint32_t kThreeToTwoRowLimit = 0xFFFF / (3 * 255);

// Three source columns to two destination pixels (weights 32 and 16, then 16 and 32), for a
// row whose area is 48 times its height weight (at most kThreeToTwoRowLimit). In float, which is
// exact here: the sums stay below 2^24, and an area below 2^14 leaves the quotient's floor
// 1/(2 area) from any error. Two pairs at a time from eight columns: 2 c[i] + c[i + 1] at the
// first column of each pair, c[i] + 2 c[i + 1] at the second.
void threeToTwoRow(const uint16_t* columns, int dw, uint32_t rowTotal, uint8_t* out) {
  const uint32_t area = 48 * rowTotal;
  const float half = float(area / 2) + 0.5f;
  const float reciprocal = 1.0f / float(area);
  const int pairs = dw / 2;
  const __m128i zero = _mm_setzero_si128();
  const __m128i firsts = _mm_setr_epi16(-1, 0, 0, -1, 0, 0, 0, 0);
  const __m128i seconds = _mm_setr_epi16(0, -1, 0, 0, -1, 0, 0, 0);
  const __m128i lowPair = _mm_setr_epi32(-1, 0, 0, 0);
  const __m128i highPair = _mm_setr_epi32(0, -1, 0, 0);
  const __m128 halves = _mm_set1_ps(half);
  const __m128 reciprocals = _mm_set1_ps(reciprocal);
  int m = 0;
  for (; 3 * m + 8 <= 3 * pairs; m += 2) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + 3 * m));
    const __m128i next = _mm_srli_si128(c, 2);
    const __m128i leftHeavy = _mm_add_epi16(_mm_add_epi16(c, c), next);
    const __m128i rightHeavy = _mm_add_epi16(c, _mm_add_epi16(next, next));
    // Lanes 0, 1, 3 and 4, then 3 and 4 moved down next to 0 and 1.
    const __m128i picked =
        _mm_or_si128(_mm_and_si128(leftHeavy, firsts), _mm_and_si128(rightHeavy, seconds));
    const __m128i sums = _mm_or_si128(_mm_and_si128(picked, lowPair),
                                      _mm_and_si128(_mm_srli_si128(picked, 2), highPair));
    const __m128i scaled = _mm_slli_epi32(_mm_unpacklo_epi16(sums, zero), 4);
    const __m128i levels =
        _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(scaled), halves), reciprocals));
    const int32_t four = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(levels, zero), zero));
    std::memcpy(out + 2 * m, &four, sizeof(four));
  }
  const auto level = [&](uint32_t sum) {
    return uint8_t(int((float(int(16 * sum)) + half) * reciprocal));
  };
  for (; m < pairs; ++m) {
    const uint32_t left = columns[3 * m], middle = columns[3 * m + 1], right = columns[3 * m + 2];
    out[2 * m] = level(2 * left + middle);
    out[2 * m + 1] = level(middle + 2 * right);
  }
}

// Pixels whose footprints span at most eight columns, of column sums below 2^15 and areas below
// 2^23, take them in one 16-bit multiply-add per pixel, four pixels at a time.
constexpr size_t kPackedSpan = 8;
constexpr uint32_t kPackedColumnLimit = 0x7FFF;
constexpr uint64_t kPackedAreaLimit = uint64_t{1} << 23;

// A row's pixels from their columns (padded with kPackedSpan zeros) and their kPackedSpan
// weights each; halves[dx] is half the pixel's area, reciprocals[dx] the area's reciprocal.
// The quotients as narrowAreaQuotient takes them.
void packedAreaRow(const uint16_t* columns, const int* firsts, const int16_t* weights,
                   const uint32_t* halves, const double* reciprocals, int dw, uint8_t* out) {
  const auto sumAt = [&](int dx) {
    return _mm_madd_epi16(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + firsts[dx])),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + size_t(dx) * kPackedSpan)));
  };
  const __m128d half = _mm_set1_pd(0.5);
  const __m128i zero = _mm_setzero_si128();
  int dx = 0;
  for (; dx + 4 <= dw; dx += 4) {
    const __m128i s0 = sumAt(dx), s1 = sumAt(dx + 1), s2 = sumAt(dx + 2), s3 = sumAt(dx + 3);
    // Each pixel's four partial sums added across: a 4 x 4 transpose of sums.
    const __m128i s01 = _mm_add_epi32(_mm_unpacklo_epi32(s0, s1), _mm_unpackhi_epi32(s0, s1));
    const __m128i s23 = _mm_add_epi32(_mm_unpacklo_epi32(s2, s3), _mm_unpackhi_epi32(s2, s3));
    const __m128i sums = _mm_add_epi32(_mm_unpacklo_epi64(s01, s23), _mm_unpackhi_epi64(s01, s23));
    const __m128i rounded =
        _mm_add_epi32(sums, _mm_loadu_si128(reinterpret_cast<const __m128i*>(halves + dx)));
    const __m128d low =
        _mm_mul_pd(_mm_add_pd(_mm_cvtepi32_pd(rounded), half), _mm_loadu_pd(reciprocals + dx));
    const __m128d high =
        _mm_mul_pd(_mm_add_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(rounded, 0x4E)), half),
                   _mm_loadu_pd(reciprocals + dx + 2));
    const __m128i levels = _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
    const int32_t four = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(levels, zero), zero));
    std::memcpy(out + dx, &four, sizeof(four));
  }
  for (; dx < dw; ++dx) {
    alignas(16) int32_t partial[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(partial), sumAt(dx));
    const uint32_t sum = uint32_t(partial[0] + partial[1] + partial[2] + partial[3]);
    out[dx] = narrowAreaQuotient(sum + halves[dx], reciprocals[dx]);
  }
}

// Separable: a destination row first sums its source rows down each source column, weighted,
// then each pixel sums its columns of that row. Integer sums, so the order changes no value.
// Every column footprint is padded with zero weights to the widest one's length, so the pixels
// of a row all take the same few steps. Narrow sums (16-bit columns, 32-bit pixels) wherever
// they cannot overflow, so more of them go through each vector step.
template <bool narrow>
GrayImage areaMeanWith(const GrayImage& src, QSize dstSize, const std::vector<ScaleFootprint>& xs,
                       const std::vector<ScaleFootprint>& ys, bool threeToTwo, bool packed) {
  using Column = std::conditional_t<narrow, uint16_t, uint64_t>;
  using Sum = std::conditional_t<narrow, uint32_t, uint64_t>;
  const int sw = src.width();
  const int dw = dstSize.width();
  size_t span = 1;
  for (const ScaleFootprint& fx : xs) {
    span = std::max(span, fx.weights.size());
  }
  std::vector<int> firsts(static_cast<size_t>(dw));
  std::vector<double> reciprocals(static_cast<size_t>(dw));
  std::vector<Sum> weights(size_t(dw) * span, 0);
  for (int dx = 0; dx < dw; ++dx) {
    const ScaleFootprint& fx = xs[size_t(dx)];
    // Moved left where the padding would run past the last column: a footprint is never
    // wider than the source.
    const int first = std::min(fx.first, sw - int(span));
    firsts[size_t(dx)] = first;
    reciprocals[size_t(dx)] = 1.0 / double(fx.total);
    std::copy(fx.weights.begin(), fx.weights.end(),
              weights.begin() + ptrdiff_t(size_t(dx) * span + size_t(fx.first - first)));
  }
  std::vector<int16_t> packedWeights(packed ? size_t(dw) * kPackedSpan : 0, 0);
  std::vector<uint32_t> halves(packed ? size_t(dw) : 0);
  std::vector<double> areaReciprocals(packed ? size_t(dw) : 0);
  uint32_t rowTotal = 0;
  for (int dx = 0; packed && dx < dw; ++dx) {
    std::copy(weights.begin() + ptrdiff_t(size_t(dx) * span),
              weights.begin() + ptrdiff_t(size_t(dx + 1) * span),
              packedWeights.begin() + ptrdiff_t(size_t(dx) * kPackedSpan));
  }
  GrayImage dst(dstSize);
  // Whole vectors may be read past the last column: zeros.
  std::vector<Column> columns(size_t(sw) + kPackedSpan, Column{0});
  for (int dy = 0; dy < dstSize.height(); ++dy) {
    const ScaleFootprint& fy = ys[size_t(dy)];
    sumSourceRows(src, fy, columns.data());
    uint8_t* out = dst.data() + dy * dst.stride();
    if constexpr (narrow) {
      if (threeToTwo) {
        threeToTwoRow(columns.data(), dw, fy.total, out);
        continue;
      }
      if (packed) {
        // Rows mostly share their height weight: the areas change only with it.
        if (fy.total != rowTotal) {
          rowTotal = fy.total;
          for (int dx = 0; dx < dw; ++dx) {
            const uint32_t area = xs[size_t(dx)].total * rowTotal;
            halves[size_t(dx)] = area / 2;
            areaReciprocals[size_t(dx)] = 1.0 / double(area);
          }
        }
        packedAreaRow(columns.data(), firsts.data(), packedWeights.data(), halves.data(),
                      areaReciprocals.data(), dw, out);
        continue;
      }
    }
    const double rowReciprocal = 1.0 / double(fy.total);
    for (int dx = 0; dx < dw; ++dx) {
      const Column* column = columns.data() + firsts[size_t(dx)];
      const Sum* weight = weights.data() + size_t(dx) * span;
      Sum sum = 0;
      for (size_t i = 0; i < span; ++i) {
        sum += weight[i] * column[i];
      }
      const Sum area = Sum(xs[size_t(dx)].total) * fy.total;
      const double reciprocal = reciprocals[size_t(dx)] * rowReciprocal;
      if constexpr (narrow) {
        out[dx] = narrowAreaQuotient(sum + area / 2, reciprocal);
      } else {
        out[dx] = areaQuotient(sum + area / 2, area, reciprocal);
      }
    }
  }
  return dst;
}

GrayImage areaMean(const GrayImage& src, QSize dstSize) {
  const std::vector<ScaleFootprint> xs = areaFootprints(src.width(), dstSize.width());
  const std::vector<ScaleFootprint> ys = areaFootprints(src.height(), dstSize.height());
  uint64_t widest = 0, tallest = 0;
  for (const ScaleFootprint& fx : xs) {
    widest = std::max<uint64_t>(widest, fx.total);
  }
  for (const ScaleFootprint& fy : ys) {
    tallest = std::max<uint64_t>(tallest, fy.total);
  }
  // A column sum is at most 255 times its row weight, a pixel's sum 255 times its area.
  const bool narrow = tallest * 255 <= 0xFFFF && widest * tallest < kNarrowAreaLimit;
  // Every third column whole and shared halves between: 2 sw = 3 dw makes the step exactly
  // 48/32 of a pixel.
  const bool threeToTwo = narrow && tallest <= kThreeToTwoRowLimit &&
                          2 * int64_t(src.width()) == 3 * int64_t(dstSize.width());
  size_t span = 1;
  for (const ScaleFootprint& fx : xs) {
    span = std::max(span, fx.weights.size());
  }
  const bool packed = narrow && span <= kPackedSpan && tallest * 255 <= kPackedColumnLimit &&
                      widest * tallest < kPackedAreaLimit;
  return narrow ? areaMeanWith<true>(src, dstSize, xs, ys, threeToTwo, packed)
                : areaMeanWith<false>(src, dstSize, xs, ys, threeToTwo, packed);
}

}  // namespace

GrayImage scaleToGray(const GrayImage& src, const QSize& dstSize) {
  if (src.isNull()) {
    return src;
  }
  if (!dstSize.isValid()) {
    throw std::invalid_argument("scaleToGray: dstSize is invalid");
  }
  if (dstSize.isEmpty()) {
    return GrayImage();
  }
  const int sw = src.width(), sh = src.height();
  const int dw = dstSize.width(), dh = dstSize.height();
  if (sw == dw && sh == dh) {
    return src;
  }
  if (sw % dw == 0 && sh % dh == 0) {
    return blockMean(src, dstSize);
  }
  if (dw % sw == 0 && dh % sh == 0) {
    return replicate(src, dstSize);
  }
  if (sw < dw && sh < dh) {
    return bilinear(src, dstSize);
  }
  return areaMean(src, dstSize);
}

}  // namespace imageproc

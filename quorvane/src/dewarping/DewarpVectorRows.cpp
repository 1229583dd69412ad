#include "dewarping/DewarpVectorRows.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace dewarping {

namespace {

// Eight boxes of an output row. Their float steps are the scalar rows' ones, operation for
// operation and without fused multiply-adds (AVX2 alone does not enable them), so every box is
// the one the scalar rows make.
struct DewarpVectorBoxes {
  __m256i x0, x1, y0, y1;
  __m256i background;  // all ones: far, or missing the source
  __m256i quick;       // all ones: inside the source within 2 x 2 pixels
  // The quick boxes' first and last source columns and rows and their weights; the others'
  // are those of the box (0, 1) x (0, 1), so that their reads stay inside the source.
  __m256i c0, c1, r0, r1, wx0, wx1, wy0, wy1, total;
};

// The boxes of pixels i .. i + 7; quickColumnLimit bounds a quick box's first column.
__attribute__((target("avx2"), always_inline)) inline DewarpVectorBoxes dewarpVectorBoxes(
    const DewarpVertexRow& topRow, const DewarpVertexRow& bottomRow, size_t i, int srcWidth,
    int srcHeight, int quickColumnLimit) {
  const __m256 sixteen = _mm256_set1_ps(16.0f);
  const __m256 tx0 = _mm256_loadu_ps(topRow.x.data() + i);
  const __m256 tx1 = _mm256_loadu_ps(topRow.x.data() + i + 1);
  const __m256 ty0 = _mm256_loadu_ps(topRow.y.data() + i);
  const __m256 ty1 = _mm256_loadu_ps(topRow.y.data() + i + 1);
  const __m256 bx0 = _mm256_loadu_ps(bottomRow.x.data() + i);
  const __m256 bx1 = _mm256_loadu_ps(bottomRow.x.data() + i + 1);
  const __m256 by0 = _mm256_loadu_ps(bottomRow.y.data() + i);
  const __m256 by1 = _mm256_loadu_ps(bottomRow.y.data() + i + 1);
  const __m256 topX = _mm256_mul_ps(_mm256_add_ps(tx0, tx1), sixteen);
  const __m256 topY = _mm256_mul_ps(_mm256_add_ps(ty0, ty1), sixteen);
  const __m256 rightX = _mm256_mul_ps(_mm256_add_ps(tx1, bx1), sixteen);
  const __m256 rightY = _mm256_mul_ps(_mm256_add_ps(ty1, by1), sixteen);
  const __m256 bottomX = _mm256_mul_ps(_mm256_add_ps(bx1, bx0), sixteen);
  const __m256 bottomY = _mm256_mul_ps(_mm256_add_ps(by1, by0), sixteen);
  const __m256 leftX = _mm256_mul_ps(_mm256_add_ps(tx0, bx0), sixteen);
  const __m256 leftY = _mm256_mul_ps(_mm256_add_ps(ty0, by0), sixteen);
  // vminps (a, b) is a < b ? a : b, the scalar code's choice, NaN included.
  const __m256 minX = _mm256_min_ps(_mm256_min_ps(topX, rightX), _mm256_min_ps(bottomX, leftX));
  const __m256 maxX = _mm256_max_ps(_mm256_max_ps(topX, rightX), _mm256_max_ps(bottomX, leftX));
  const __m256 minY = _mm256_min_ps(_mm256_min_ps(topY, rightY), _mm256_min_ps(bottomY, leftY));
  const __m256 maxY = _mm256_max_ps(_mm256_max_ps(topY, rightY), _mm256_max_ps(bottomY, leftY));
  const __m256 sumX = _mm256_add_ps(_mm256_add_ps(_mm256_add_ps(topX, rightX), bottomX), leftX);
  const __m256 sumY = _mm256_add_ps(_mm256_add_ps(_mm256_add_ps(topY, rightY), bottomY), leftY);
  const __m256 nonFinite = _mm256_add_ps(_mm256_sub_ps(sumX, sumX), _mm256_sub_ps(sumY, sumY));
  const __m256 low = _mm256_set1_ps(-320000.0f);
  const __m256 near = _mm256_and_ps(
      _mm256_and_ps(_mm256_cmp_ps(nonFinite, _mm256_setzero_ps(), _CMP_EQ_OQ),
                    _mm256_and_ps(_mm256_cmp_ps(minX, low, _CMP_GE_OQ),
                                  _mm256_cmp_ps(minY, low, _CMP_GE_OQ))),
      _mm256_and_ps(
          _mm256_cmp_ps(maxX, _mm256_set1_ps(float(srcWidth + 10000) * 32), _CMP_LE_OQ),
          _mm256_cmp_ps(maxY, _mm256_set1_ps(float(srcHeight + 10000) * 32), _CMP_LE_OQ)));
  DewarpVectorBoxes b;
  // Within the far test's bounds floor and ceil are the scalar code's truncations corrected.
  b.x0 = _mm256_cvttps_epi32(_mm256_floor_ps(minX));
  b.x1 = _mm256_cvttps_epi32(_mm256_ceil_ps(maxX));
  b.y0 = _mm256_cvttps_epi32(_mm256_floor_ps(minY));
  b.y1 = _mm256_cvttps_epi32(_mm256_ceil_ps(maxY));
  const __m256i nearI = _mm256_castps_si256(near);
  const __m256i one = _mm256_set1_epi32(1);
  b.background = _mm256_xor_si256(nearI, _mm256_set1_epi32(-1));
  const __m256i two = _mm256_set1_epi32(2);
  const __m256i minusOne = _mm256_set1_epi32(-1);
  const __m256i spanX = _mm256_sub_epi32(_mm256_srai_epi32(_mm256_sub_epi32(b.x1, one), 5),
                                         _mm256_srai_epi32(b.x0, 5));
  const __m256i spanY = _mm256_sub_epi32(_mm256_srai_epi32(_mm256_sub_epi32(b.y1, one), 5),
                                         _mm256_srai_epi32(b.y0, 5));
  __m256i quick = _mm256_and_si256(nearI, _mm256_cmpgt_epi32(b.x0, minusOne));
  quick = _mm256_and_si256(quick, _mm256_cmpgt_epi32(b.y0, minusOne));
  quick = _mm256_and_si256(quick, _mm256_cmpgt_epi32(_mm256_set1_epi32(srcWidth * 32 + 1), b.x1));
  quick = _mm256_and_si256(quick, _mm256_cmpgt_epi32(_mm256_set1_epi32(srcHeight * 32 + 1), b.y1));
  quick = _mm256_and_si256(quick, _mm256_cmpgt_epi32(b.x1, b.x0));
  quick = _mm256_and_si256(quick, _mm256_cmpgt_epi32(b.y1, b.y0));
  quick = _mm256_and_si256(quick, _mm256_cmpgt_epi32(two, spanX));
  quick = _mm256_and_si256(quick, _mm256_cmpgt_epi32(two, spanY));
  quick = _mm256_and_si256(
      quick, _mm256_cmpgt_epi32(_mm256_set1_epi32(quickColumnLimit), _mm256_srai_epi32(b.x0, 5)));
  b.quick = quick;
  const __m256i qx0 = _mm256_and_si256(b.x0, quick);
  const __m256i qy0 = _mm256_and_si256(b.y0, quick);
  const __m256i qx1 = _mm256_blendv_epi8(one, b.x1, quick);
  const __m256i qy1 = _mm256_blendv_epi8(one, b.y1, quick);
  b.c0 = _mm256_srai_epi32(qx0, 5);
  b.c1 = _mm256_srai_epi32(_mm256_sub_epi32(qx1, one), 5);
  b.r0 = _mm256_srai_epi32(qy0, 5);
  b.r1 = _mm256_srai_epi32(_mm256_sub_epi32(qy1, one), 5);
  const __m256i thirtyTwo = _mm256_set1_epi32(32);
  b.wx0 = _mm256_sub_epi32(
      _mm256_min_epi32(qx1, _mm256_add_epi32(_mm256_slli_epi32(b.c0, 5), thirtyTwo)), qx0);
  b.wx1 = _mm256_andnot_si256(_mm256_cmpeq_epi32(b.c1, b.c0),
                              _mm256_sub_epi32(qx1, _mm256_slli_epi32(b.c1, 5)));
  b.wy0 = _mm256_sub_epi32(
      _mm256_min_epi32(qy1, _mm256_add_epi32(_mm256_slli_epi32(b.r0, 5), thirtyTwo)), qy0);
  b.wy1 = _mm256_andnot_si256(_mm256_cmpeq_epi32(b.r1, b.r0),
                              _mm256_sub_epi32(qy1, _mm256_slli_epi32(b.r1, 5)));
  b.total = _mm256_mullo_epi32(_mm256_sub_epi32(qx1, qx0), _mm256_sub_epi32(qy1, qy0));
  return b;
}

// (n + d / 2) / d of every lane, as dewarpSmallQuotient.
__attribute__((target("avx2"))) inline __m256i dewarpVectorQuotient(__m256i n, __m256i d) {
  const __m256 q = _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(n, _mm256_srli_epi32(d, 1))),
                                 _mm256_cvtepi32_ps(d));
  return _mm256_cvttps_epi32(q);
}

// The lanes neither quick nor background, through dewarpResamplePixel.
template <typename Traits>
__attribute__((target("avx2"))) inline void dewarpVectorOthers(const DewarpTarget<Traits>& t,
                                                               const DewarpVectorBoxes& b, int row,
                                                               size_t i) {
  const int mask =
      _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_or_si256(b.quick, b.background))) ^ 0xff;
  if (mask == 0) {
    return;
  }
  alignas(32) int32_t x0[8], x1[8], y0[8], y1[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(x0), b.x0);
  _mm256_store_si256(reinterpret_cast<__m256i*>(x1), b.x1);
  _mm256_store_si256(reinterpret_cast<__m256i*>(y0), b.y0);
  _mm256_store_si256(reinterpret_cast<__m256i*>(y1), b.y1);
  for (int k = 0; k < 8; ++k) {
    if (mask & (1 << k)) {
      t.setPixel(int(i) + k, row, dewarpResamplePixel(t, x0[k], x1[k], y0[k], y1[k]));
    }
  }
}

// Asks for the source two rows below the first lane's box, which the next output rows read: the
// rows follow the page's curves, which the processor's own prefetching does not foresee (a
// third of an RGB32 page's time went in waiting for the source without this).
template <typename Traits>
__attribute__((target("avx2"), always_inline)) inline void dewarpPrefetchBelow(
    const DewarpTarget<Traits>& t, const DewarpVectorBoxes& b) {
  const int row = std::min(_mm256_cvtsi256_si32(b.r1) + 2, t.srcHeight - 1);
  _mm_prefetch(
      reinterpret_cast<const char*>(t.srcData) + ptrdiff_t(row) * t.srcStride +
          ptrdiff_t(_mm256_cvtsi256_si32(b.c0)) * ptrdiff_t(sizeof(typename Traits::Pixel)),
      _MM_HINT_T0);
}

// A quick grey box's two source columns come from one 32-bit read at its first column (the
// second byte weighs 0 when the box has one column), so such a box starts at least four bytes
// before the source row's end.
__attribute__((target("avx2"))) void dewarpGrayVectorRow(const DewarpTarget<DewarpGrayPixel>& t,
                                                         const DewarpVertexRow& topRow,
                                                         const DewarpVertexRow& bottomRow, int row,
                                                         size_t end) {
  const __m256i stride = _mm256_set1_epi32(t.srcStride);
  const __m256i byteMask = _mm256_set1_epi32(0xff);
  const __m256i background = _mm256_set1_epi32(t.background);
  const int* src = reinterpret_cast<const int*>(t.srcData);
  uint8_t* out = t.dstData + ptrdiff_t(row) * t.dstStride;
  for (size_t i = 0; i < end; i += 8) {
    const DewarpVectorBoxes b =
        dewarpVectorBoxes(topRow, bottomRow, i, t.srcWidth, t.srcHeight, t.srcWidth - 3);
    dewarpPrefetchBelow(t, b);
    const __m256i top =
        _mm256_i32gather_epi32(src, _mm256_add_epi32(_mm256_mullo_epi32(b.r0, stride), b.c0), 1);
    const __m256i bottom =
        _mm256_i32gather_epi32(src, _mm256_add_epi32(_mm256_mullo_epi32(b.r1, stride), b.c0), 1);
    const __m256i topSum = _mm256_add_epi32(
        _mm256_mullo_epi32(b.wx0, _mm256_and_si256(top, byteMask)),
        _mm256_mullo_epi32(b.wx1, _mm256_and_si256(_mm256_srli_epi32(top, 8), byteMask)));
    const __m256i bottomSum = _mm256_add_epi32(
        _mm256_mullo_epi32(b.wx0, _mm256_and_si256(bottom, byteMask)),
        _mm256_mullo_epi32(b.wx1, _mm256_and_si256(_mm256_srli_epi32(bottom, 8), byteMask)));
    const __m256i sum =
        _mm256_add_epi32(_mm256_mullo_epi32(b.wy0, topSum), _mm256_mullo_epi32(b.wy1, bottomSum));
    const __m256i pixels =
        _mm256_blendv_epi8(dewarpVectorQuotient(sum, b.total), background, b.background);
    const __m128i words =
        _mm_packus_epi32(_mm256_castsi256_si128(pixels), _mm256_extracti128_si256(pixels, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(words, words));
    dewarpVectorOthers(t, b, row, i);
  }
}

// The pixels at each lane's index and the one after it, read as one 64-bit value: half the
// reads of gathering them one by one.
__attribute__((target("avx2"), always_inline)) inline void dewarpGatherPairs(const int* src,
                                                                             __m256i index,
                                                                             __m256i& first,
                                                                             __m256i& second) {
  const auto* base = reinterpret_cast<const long long*>(src);
  const __m256 low =
      _mm256_castsi256_ps(_mm256_i32gather_epi64(base, _mm256_castsi256_si128(index), 4));
  const __m256 high =
      _mm256_castsi256_ps(_mm256_i32gather_epi64(base, _mm256_extracti128_si256(index, 1), 4));
  first = _mm256_permute4x64_epi64(
      _mm256_castps_si256(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0))),
      _MM_SHUFFLE(3, 1, 2, 0));
  second = _mm256_permute4x64_epi64(
      _mm256_castps_si256(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1))),
      _MM_SHUFFLE(3, 1, 2, 0));
}

// Each colour channel of two pixels as a pair of 16-bit values, the first pixel's in the low
// half, ready for a multiply-add with a pair of weights.
struct DewarpChannelPairs {
  __m256i red, green, blue;
};

__attribute__((target("avx2"), always_inline)) inline DewarpChannelPairs dewarpChannelPairs(
    __m256i first, __m256i second) {
  const __m256i lowBytes = _mm256_set1_epi32(0x00ff00ff);
  // Blue and green of both, then red and alpha of both.
  const __m256i blueGreen = _mm256_blend_epi16(first, _mm256_slli_epi32(second, 16), 0xaa);
  const __m256i redAlpha = _mm256_blend_epi16(_mm256_srli_epi32(first, 16), second, 0xaa);
  return {_mm256_and_si256(redAlpha, lowBytes),
          _mm256_and_si256(_mm256_srli_epi32(blueGreen, 8), lowBytes),
          _mm256_and_si256(blueGreen, lowBytes)};
}

// A channel's weighted sum over a lane's 2 x 2 pixels.
__attribute__((target("avx2"), always_inline)) inline __m256i dewarpChannelSum(
    __m256i topPair, __m256i bottomPair, __m256i topWeights, __m256i bottomWeights) {
  return _mm256_add_epi32(_mm256_madd_epi16(topPair, topWeights),
                          _mm256_madd_epi16(bottomPair, bottomWeights));
}

// A quick RGB32 box's two source columns come from one 64-bit read at its first column (the
// second weighs 0 when the box has one column), so such a box starts at least one pixel before
// the source row's end.
__attribute__((target("avx2"))) void dewarpRgbVectorRow(const DewarpTarget<DewarpRgbPixel>& t,
                                                        const DewarpVertexRow& topRow,
                                                        const DewarpVertexRow& bottomRow, int row,
                                                        size_t end) {
  const __m256i stride = _mm256_set1_epi32(t.srcStride / 4);
  const __m256i background = _mm256_set1_epi32(int(t.background));
  const __m256i opaque = _mm256_set1_epi32(int(0xff000000u));
  const int* src = reinterpret_cast<const int*>(t.srcData);
  auto* out = reinterpret_cast<uint32_t*>(t.dstData + ptrdiff_t(row) * t.dstStride);
  for (size_t i = 0; i < end; i += 8) {
    const DewarpVectorBoxes b =
        dewarpVectorBoxes(topRow, bottomRow, i, t.srcWidth, t.srcHeight, t.srcWidth - 1);
    dewarpPrefetchBelow(t, b);
    __m256i p00, p10, p01, p11;
    dewarpGatherPairs(src, _mm256_add_epi32(_mm256_mullo_epi32(b.r0, stride), b.c0), p00, p10);
    dewarpGatherPairs(src, _mm256_add_epi32(_mm256_mullo_epi32(b.r1, stride), b.c0), p01, p11);
    // Each lane's weights of a row's two pixels as a pair of 16-bit values (at most 1024 each).
    const __m256i columnWeights = _mm256_or_si256(b.wx0, _mm256_slli_epi32(b.wx1, 16));
    const DewarpChannelPairs top = dewarpChannelPairs(p00, p10);
    const DewarpChannelPairs bottom = dewarpChannelPairs(p01, p11);
    const __m256i topWeights = _mm256_mullo_epi32(columnWeights, b.wy0);
    const __m256i bottomWeights = _mm256_mullo_epi32(columnWeights, b.wy1);
    const __m256i red = dewarpVectorQuotient(
        dewarpChannelSum(top.red, bottom.red, topWeights, bottomWeights), b.total);
    const __m256i green = dewarpVectorQuotient(
        dewarpChannelSum(top.green, bottom.green, topWeights, bottomWeights), b.total);
    const __m256i blue = dewarpVectorQuotient(
        dewarpChannelSum(top.blue, bottom.blue, topWeights, bottomWeights), b.total);
    const __m256i colour = _mm256_or_si256(_mm256_or_si256(opaque, _mm256_slli_epi32(red, 16)),
                                           _mm256_or_si256(_mm256_slli_epi32(green, 8), blue));
    // A box inside one source pixel copies it unchanged.
    const __m256i single =
        _mm256_and_si256(_mm256_cmpeq_epi32(b.c0, b.c1), _mm256_cmpeq_epi32(b.r0, b.r1));
    const __m256i pixels =
        _mm256_blendv_epi8(_mm256_blendv_epi8(colour, p00, single), background, b.background);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), pixels);
    dewarpVectorOthers(t, b, row, i);
  }
}

}  // namespace

bool DewarpVectorRows::available() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}

void DewarpVectorRows::gray(const DewarpTarget<DewarpGrayPixel>& t, const DewarpVertexRow& topRow,
                            const DewarpVertexRow& bottomRow, int row, size_t end) {
  dewarpGrayVectorRow(t, topRow, bottomRow, row, end);
}

void DewarpVectorRows::rgb(const DewarpTarget<DewarpRgbPixel>& t, const DewarpVertexRow& topRow,
                           const DewarpVertexRow& bottomRow, int row, size_t end) {
  dewarpRgbVectorRow(t, topRow, bottomRow, row, end);
}

}  // namespace dewarping

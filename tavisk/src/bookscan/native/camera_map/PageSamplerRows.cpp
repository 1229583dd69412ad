/*
 * Turns a row of photo positions into page colours and coverage bytes. Each position blends its
 * four neighbouring pixels after multiplying them by their support weight, and the blend is
 * divided by the equally blended weight, so unsupported pixels lose their say without darkening
 * the result. samplePageRow picks the path: the vector one works in groups of eight and hands a
 * group with a position near or beyond the photo's border, and the columns left over, to the
 * scalar one. Both must keep the same float operations in the same order, or their bytes could
 * drift apart.
 */
#include "bookscan/native/camera_map/PageSamplerRows.h"

#include <immintrin.h>

#include <climits>
#include <cmath>
#include <cstring>

namespace quendal::bookscan::native_spread {
namespace {

// Bilinear, first along x with fx, then along y with fy, in float.
inline float samplerBilinear(float fx, float fy, float a, float b, float c, float d) {
  // a and b are the left and right values of the upper row, c and d those of the lower one. With
  // fx = 0.25, fy = 0.5 and the values 0, 1, 0, 0 the result is 0.5 * 0.25 = 0.125.
  return (1 - fy) * ((1 - fx) * a + fx * b) + fy * ((1 - fx) * c + fx * d);
}

// The page colour of summed weighted colours h over the summed weight.
inline void samplerColour(float area, const float (&h)[3], cv::Vec3b& colour) {
  // Dividing by the area undoes the weighting: a lone supported neighbour of colour 200 with a
  // share of 0.25 gives h = 50 and area = 0.25, hence 200 again. The threshold keeps the division
  // away from zero.
  if (area > 0.000001f) {
    for (int c = 0; c < 3; ++c) colour[c] = cv::saturate_cast<uint8_t>(h[c] / area);
  } else {
    colour = cv::Vec3b(255, 255, 255);
  }
}

// The vector rows address the photo and the support by 32-bit byte offsets from their first
// row.
bool byteOffsetsFit(const cv::Mat& photo, const cv::Mat& support) {
  // The products are taken in 64 bits so that they can't wrap before the comparison.
  return static_cast<int64_t>(photo.step[0]) * photo.rows <= INT_MAX &&
         static_cast<int64_t>(support.step[0]) * support.rows <= INT_MAX;
}

// The helpers carry the target attribute themselves, so the rest of the file can be built for a
// baseline processor; they can be inlined only into functions that enable AVX2 too.
#define SAMPLER_AVX2 __attribute__((target("avx2"), always_inline)) inline

// samplerBilinear on eight lanes, its multiplies and adds kept apart (no fused rounding).
SAMPLER_AVX2 __m256 samplerBilinear8(__m256 fx, __m256 fy, __m256 gx, __m256 gy, __m256 a, __m256 b,
                                     __m256 c, __m256 d) {
  const __m256 upper = _mm256_add_ps(_mm256_mul_ps(gx, a), _mm256_mul_ps(fx, b));
  const __m256 lower = _mm256_add_ps(_mm256_mul_ps(gx, c), _mm256_mul_ps(fx, d));
  return _mm256_add_ps(_mm256_mul_ps(gy, upper), _mm256_mul_ps(fy, lower));
}

// Byte `shift / 8` of each lane, as float.
SAMPLER_AVX2 __m256 samplerByte8(__m256i pixels, int shift) {
  return _mm256_cvtepi32_ps(
      _mm256_and_si256(_mm256_srli_epi32(pixels, shift), _mm256_set1_epi32(0xFF)));
}

SAMPLER_AVX2 __m256 samplerWeight8(const SupportWeights& weight, __m256i values, int shift) {
  const __m256i index = _mm256_and_si256(_mm256_srli_epi32(values, shift), _mm256_set1_epi32(0xFF));
  return _mm256_i32gather_ps(weight.data(), index, 4);
}

// Lanes 0 1 4 5 | 2 3 6 7 of a shuffle of two position vectors put back in order.
SAMPLER_AVX2 __m256 samplerInOrder8(__m256 v) {
  // 0xD8 picks the 64-bit quarters 0, 2, 1, 3; each quarter holds two floats, which travel
  // together as one double without conversion.
  return _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(v), 0xD8));
}

// Eight positions whose four neighbours, and the four bytes read from each, lie inside the
// photo; false, with nothing written, for any other.
__attribute__((target("avx2"))) bool samplePageEight(const cv::Mat& photo, const cv::Mat& support,
                                                     const SupportWeights& weight,
                                                     const cv::Point2f* positions, cv::Vec3b* page,
                                                     uint8_t* coverage) {
  const float* xy = reinterpret_cast<const float*>(positions);
  const __m256 first = _mm256_loadu_ps(xy), second = _mm256_loadu_ps(xy + 8);
  const __m256 px = samplerInOrder8(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
  const __m256 py = samplerInOrder8(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
  const __m256 left = _mm256_floor_ps(px), top = _mm256_floor_ps(py);
  // x0 + 3 < width and y0 + 1 < height; NaN fails every test.
  const __m256 zero = _mm256_setzero_ps();
  // The limit of three columns comes from the support gather, which reads bytes x0 to x0 + 3: in a
  // photo 100 wide the last accepted x0 is 96, reading up to byte 99.
  const __m256 inside = _mm256_and_ps(
      _mm256_and_ps(
          _mm256_cmp_ps(left, zero, _CMP_GE_OQ),
          _mm256_cmp_ps(left, _mm256_set1_ps(static_cast<float>(photo.cols - 3)), _CMP_LT_OQ)),
      _mm256_and_ps(
          _mm256_cmp_ps(top, zero, _CMP_GE_OQ),
          _mm256_cmp_ps(top, _mm256_set1_ps(static_cast<float>(photo.rows - 1)), _CMP_LT_OQ)));
  if (_mm256_movemask_ps(inside) != 0xFF) return false;

  const __m256i x0 = _mm256_cvttps_epi32(left), y0 = _mm256_cvttps_epi32(top);
  const __m256 fx = _mm256_sub_ps(px, left), fy = _mm256_sub_ps(py, top);
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256 gx = _mm256_sub_ps(one, fx), gy = _mm256_sub_ps(one, fy);

  const __m256i photoStep = _mm256_set1_epi32(static_cast<int>(photo.step[0]));
  // Byte offset y0 * step + 3 * x0, the tripling done by adding: with a step of 300, y0 = 2 and x0
  // = 5 give 615.
  const __m256i upperPixel = _mm256_add_epi32(_mm256_mullo_epi32(y0, photoStep),
                                              _mm256_add_epi32(x0, _mm256_add_epi32(x0, x0)));
  const __m256i lowerPixel = _mm256_add_epi32(upperPixel, photoStep);
  const auto* photoBytes = reinterpret_cast<const int*>(photo.data);
  const auto* photoNext = reinterpret_cast<const int*>(photo.data + 3);
  // Each gather loads four bytes, of which the low three are B, G and R; the fourth belongs to the
  // next pixel and is never extracted, since the shifts below stop at 16.
  const __m256i p00 = _mm256_i32gather_epi32(photoBytes, upperPixel, 1);
  const __m256i p01 = _mm256_i32gather_epi32(photoNext, upperPixel, 1);
  const __m256i p10 = _mm256_i32gather_epi32(photoBytes, lowerPixel, 1);
  const __m256i p11 = _mm256_i32gather_epi32(photoNext, lowerPixel, 1);

  const __m256i supportStep = _mm256_set1_epi32(static_cast<int>(support.step[0]));
  const __m256i upperSupport = _mm256_add_epi32(_mm256_mullo_epi32(y0, supportStep), x0);
  const auto* supportBytes = reinterpret_cast<const int*>(support.data);
  // One load per row serves both neighbours: byte 0 is the weight index of the left pixel, byte 1
  // that of the right.
  const __m256i upper = _mm256_i32gather_epi32(supportBytes, upperSupport, 1);
  const __m256i lower =
      _mm256_i32gather_epi32(supportBytes, _mm256_add_epi32(upperSupport, supportStep), 1);
  const __m256 w00 = samplerWeight8(weight, upper, 0), w01 = samplerWeight8(weight, upper, 8);
  const __m256 w10 = samplerWeight8(weight, lower, 0), w11 = samplerWeight8(weight, lower, 8);

  const __m256 area = samplerBilinear8(fx, fy, gx, gy, w00, w01, w10, w11);
  const __m256 covered = _mm256_cmp_ps(area, _mm256_set1_ps(0.000001f), _CMP_GT_OQ);
  const __m256i white = _mm256_set1_epi32(255);
  __m256i channel[3];
  for (int c = 0; c < 3; ++c) {
    const int shift = 8 * c;
    const __m256 h = samplerBilinear8(fx, fy, gx, gy, _mm256_mul_ps(w00, samplerByte8(p00, shift)),
                                      _mm256_mul_ps(w01, samplerByte8(p01, shift)),
                                      _mm256_mul_ps(w10, samplerByte8(p10, shift)),
                                      _mm256_mul_ps(w11, samplerByte8(p11, shift)));
    // Rounded to nearest, ties to even, as cv::saturate_cast rounds.
    const __m256i rounded = _mm256_cvtps_epi32(_mm256_div_ps(h, area));
    // Uncovered lanes may have divided by zero; the blend drops whatever came out and puts 255
    // there.
    channel[c] = _mm256_blendv_epi8(white, rounded, _mm256_castps_si256(covered));
  }
  const __m256i cover = _mm256_cvtps_epi32(_mm256_mul_ps(area, _mm256_set1_ps(255.0f)));
  // Saturated to 16 and then 8 bits: a 128-bit half holds B0-3 G0-3 R0-3 C0-3 of its four
  // pixels, shuffled into B G R of each pixel followed by the four coverages.
  const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(channel[0], channel[1]),
                                            _mm256_packs_epi32(channel[2], cover));
  const __m256i order = _mm256_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, 12, 13, 14, 15, 0, 4,
                                         8, 1, 5, 9, 2, 6, 10, 3, 7, 11, 12, 13, 14, 15);
  const __m256i pixels = _mm256_shuffle_epi8(bytes, order);
  const __m128i low = _mm256_castsi256_si128(pixels), high = _mm256_extracti128_si256(pixels, 1);
  auto* out = reinterpret_cast<uint8_t*>(page);
  // The first half's coverage bytes land on pixel 4, which the second half then writes.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
  // Only 8 + 4 bytes are stored from the second half: a full 16-byte store would reach byte 27,
  // past the 24 bytes of the eight pixels, and overwrite the next pixel or run off the row's end.
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 12), high);
  const int tail = _mm_extract_epi32(high, 2);
  std::memcpy(out + 20, &tail, 4);
  const int coverLow = _mm_extract_epi32(low, 3), coverHigh = _mm_extract_epi32(high, 3);
  std::memcpy(coverage, &coverLow, 4);
  std::memcpy(coverage + 4, &coverHigh, 4);
  return true;
}

__attribute__((target("avx2"))) void samplePageRowAvx2(const cv::Mat& photo, const cv::Mat& support,
                                                       const SupportWeights& weight,
                                                       const cv::Point2f* positions, int cols,
                                                       cv::Vec3b* page, uint8_t* coverage) {
  int x = 0;
  // With 20 columns this makes two groups and leaves 4 for the scalar call below; a refused group
  // has written nothing, so the scalar call fills all eight of its pixels.
  for (; x + 8 <= cols; x += 8)
    if (!samplePageEight(photo, support, weight, positions + x, page + x, coverage + x))
      samplePageRowScalar(photo, support, weight, positions + x, 8, page + x, coverage + x);
  samplePageRowScalar(photo, support, weight, positions + x, cols - x, page + x, coverage + x);
}

}  // namespace

void samplePageRowScalar(const cv::Mat& photo, const cv::Mat& support, const SupportWeights& weight,
                         const cv::Point2f* positions, int cols, cv::Vec3b* page,
                         uint8_t* coverage) {
  const int width = photo.cols, height = photo.rows;
  for (int x = 0; x < cols; ++x) {
    // Positions between -1 and 0 are let through because their right or lower neighbour is still
    // on the photo; the same holds for the left or upper neighbour between the last pixel and
    // width or height.
    const float px = positions[x].x, py = positions[x].y;
    // NaN fails every comparison: test finiteness first, it would reach the int conversion.
    if (!std::isfinite(px) || !std::isfinite(py) || px < -1.0f || py < -1.0f || px >= width ||
        py >= height) {
      page[x] = cv::Vec3b(255, 255, 255);
      coverage[x] = 0;
      continue;
    }
    // floor by truncation (the positions are finite and above -2 here): std::floor is a call
    // on the baseline instruction set.
    const int x0 = static_cast<int>(px) - (px < static_cast<int>(px) ? 1 : 0);
    // Truncation goes towards zero, so negative fractions need the extra step down: -0.25
    // truncates to 0, is less than 0, and gives y0 = -1 with fy = 0.75.
    const int y0 = static_cast<int>(py) - (py < static_cast<int>(py) ? 1 : 0);
    const float fx = px - static_cast<float>(x0), fy = py - static_cast<float>(y0);
    float area;
    float h[3];
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height) {
      // All four neighbours inside: no test per neighbour.
      const cv::Vec3b* top = photo.ptr<cv::Vec3b>(y0) + x0;
      const cv::Vec3b* bottom = photo.ptr<cv::Vec3b>(y0 + 1) + x0;
      const uint8_t* upper = support.ptr<uint8_t>(y0) + x0;
      const uint8_t* lower = support.ptr<uint8_t>(y0 + 1) + x0;
      const float w00 = weight[upper[0]], w01 = weight[upper[1]];
      const float w10 = weight[lower[0]], w11 = weight[lower[1]];
      area = samplerBilinear(fx, fy, w00, w01, w10, w11);
      for (int c = 0; c < 3; ++c)
        h[c] = samplerBilinear(fx, fy, w00 * top[0][c], w01 * top[1][c], w10 * bottom[0][c],
                               w11 * bottom[1][c]);
    } else {
      // Neighbours off the photo keep weight 0, which lowers the coverage but not the colour. At
      // px = -0.25 with full support and both rows inside, fx is 0.75 and only column 0 counts:
      // the area is 0.75, the coverage byte 191, and the colour is column 0's own after the
      // division.
      float w[2][2] = {};
      float v[2][2][3] = {};
      for (int dy = 0; dy < 2; ++dy) {
        const int y = y0 + dy;
        if (y < 0 || y >= height) continue;
        const auto* colours = photo.ptr<cv::Vec3b>(y);
        const uint8_t* weights = support.ptr<uint8_t>(y);
        for (int dx = 0; dx < 2; ++dx) {
          const int xx = x0 + dx;
          if (xx < 0 || xx >= width) continue;
          w[dy][dx] = weight[weights[xx]];
          for (int c = 0; c < 3; ++c) v[dy][dx][c] = w[dy][dx] * colours[xx][c];
        }
      }
      area = samplerBilinear(fx, fy, w[0][0], w[0][1], w[1][0], w[1][1]);
      for (int c = 0; c < 3; ++c)
        h[c] = samplerBilinear(fx, fy, v[0][0][c], v[0][1][c], v[1][0][c], v[1][1][c]);
    }
    coverage[x] = cv::saturate_cast<uint8_t>(area * 255.0f);
    samplerColour(area, h, page[x]);
  }
}

void samplePageRow(const cv::Mat& photo, const cv::Mat& support, const SupportWeights& weight,
                   const cv::Point2f* positions, int cols, cv::Vec3b* page, uint8_t* coverage) {
  // The processor is asked once, on the first call. Both conditions below matter: AVX2
  // instructions fault on a processor without them, and the gathers' 32-bit offsets would wrap on
  // a larger image.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2 && byteOffsetsFit(photo, support))
    samplePageRowAvx2(photo, support, weight, positions, cols, page, coverage);
  else
    samplePageRowScalar(photo, support, weight, positions, cols, page, coverage);
}

}  // namespace quendal::bookscan::native_spread

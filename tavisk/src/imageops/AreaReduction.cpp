#include "imageops/AreaReduction.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tavisk {
namespace {

struct Tap {
  int target;  // output index (pixel along the axis)
  int source;  // input index
  float weight;
};

// OpenCV's table of area weights along one axis, entry for entry.
std::vector<Tap> areaTaps(int sourceSize, int targetSize, double scale) {
  std::vector<Tap> taps;
  for (int d = 0; d < targetSize; ++d) {
    const double from = d * scale;
    const double to = from + scale;
    const double cell = std::min(scale, sourceSize - from);
    int first = static_cast<int>(std::ceil(from));
    int last = static_cast<int>(std::floor(to));
    last = std::min(last, sourceSize - 1);
    first = std::min(first, last);
    if (first - from > 1e-3) {
      taps.push_back({d, first - 1, static_cast<float>((first - from) / cell)});
    }
    for (int s = first; s < last; ++s) taps.push_back({d, s, static_cast<float>(1.0 / cell)});
    if (to - last > 1e-3) {
      taps.push_back(
          {d, last, static_cast<float>(std::min(std::min(to - last, 1.0), cell) / cell)});
    }
  }
  return taps;
}

// The taps of one axis by output pixel: those of pixel d are first[d] .. first[d + 1] - 1.
struct AxisTaps {
  std::vector<int> first;
  std::vector<int> offset;  // input index x channels
  std::vector<float> weight;
};

AxisTaps byTarget(const std::vector<Tap>& taps, int targetSize, int channels) {
  AxisTaps grouped;
  grouped.first.assign(targetSize + 1, 0);
  for (const Tap& tap : taps) {
    ++grouped.first[tap.target + 1];
    grouped.offset.push_back(tap.source * channels);
    grouped.weight.push_back(tap.weight);
  }
  for (int d = 0; d < targetSize; ++d) grouped.first[d + 1] += grouped.first[d];
  return grouped;
}

#ifdef __SSE2__

// The row as floats, four lanes per pixel whatever the channel count (the fourth lane of a
// 3-channel pixel is its right neighbour's first channel, never used).
void rowAsFloats(const uint8_t* row, int bytes, float* out) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 16 <= bytes; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    const __m128i low = _mm_unpacklo_epi8(v, zero);
    const __m128i high = _mm_unpackhi_epi8(v, zero);
    _mm_storeu_ps(out + i, _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)));
    _mm_storeu_ps(out + i + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)));
    _mm_storeu_ps(out + i + 8, _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)));
    _mm_storeu_ps(out + i + 12, _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)));
  }
  for (; i < bytes; ++i) out[i] = row[i];
}

// One input row across: sums[3 d + c] = sum over the taps of pixel x weight, in tap order, as
// OpenCV adds them (each lane is one channel). Taps of one output pixel are consecutive.
void sumRow(const float* row, const AxisTaps& taps, float* sums) {
  const int pixels = static_cast<int>(taps.first.size()) - 1;
  for (int d = 0; d < pixels; ++d) {
    __m128 sum = _mm_setzero_ps();
    for (int k = taps.first[d]; k < taps.first[d + 1]; ++k) {
      sum = _mm_add_ps(sum,
                       _mm_mul_ps(_mm_loadu_ps(row + taps.offset[k]), _mm_set1_ps(taps.weight[k])));
    }
    _mm_storeu_ps(sums + 3 * d, sum);  // the fourth lane is overwritten by the next pixel
  }
}

void addRow(float* total, const float* sums, float weight, int count, bool first) {
  const __m128 w = _mm_set1_ps(weight);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128 part = _mm_mul_ps(w, _mm_loadu_ps(sums + i));
    _mm_storeu_ps(total + i, first ? part : _mm_add_ps(_mm_loadu_ps(total + i), part));
  }
  for (; i < count; ++i) total[i] = first ? weight * sums[i] : total[i] + weight * sums[i];
}

void storeRow(const float* total, int count, uint8_t* out) {
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i a = _mm_cvtps_epi32(_mm_loadu_ps(total + i));
    const __m128i b = _mm_cvtps_epi32(_mm_loadu_ps(total + i + 4));
    const __m128i c = _mm_cvtps_epi32(_mm_loadu_ps(total + i + 8));
    const __m128i d = _mm_cvtps_epi32(_mm_loadu_ps(total + i + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
  }
  for (; i < count; ++i) out[i] = cv::saturate_cast<uint8_t>(total[i]);
}

#endif

}  // namespace

void reduceByArea(const cv::Mat& src, double scale, cv::Mat& dst) {
  CV_Assert(src.depth() == CV_8U && (src.channels() == 3 || src.channels() == 4));
  const cv::Size size(cv::saturate_cast<int>(src.cols * scale),
                      cv::saturate_cast<int>(src.rows * scale));
  const double step = 1.0 / scale;
  const bool whole = std::abs(step - cv::saturate_cast<int>(step)) < DBL_EPSILON;
#ifdef __SSE2__
  if (!whole && step >= 1) {
    const int channels = src.channels();
    const AxisTaps across = byTarget(areaTaps(src.cols, size.width, step), size.width, channels);
    const std::vector<Tap> down = areaTaps(src.rows, size.height, step);
    const int count = size.width * 3;
    const int bytes = src.cols * channels;
    std::vector<float> row(bytes + 4);  // the last pixel is read as four lanes
    std::vector<float> sums(count + 1);
    std::vector<float> total(count);
    dst.create(size, CV_8UC3);
    for (size_t k = 0; k < down.size(); ++k) {
      const Tap& tap = down[k];
      // A row that straddles two output rows is summed across once.
      if (k == 0 || down[k - 1].source != tap.source) {
        rowAsFloats(src.ptr(tap.source), bytes, row.data());
        sumRow(row.data(), across, sums.data());
      }
      const bool first = k == 0 || down[k - 1].target != tap.target;
      addRow(total.data(), sums.data(), tap.weight, count, first);
      if (k + 1 == down.size() || down[k + 1].target != tap.target) {
        storeRow(total.data(), count, dst.ptr(tap.target));
      }
    }
    return;
  }
#endif
  cv::Mat reduced;
  cv::resize(src, reduced, cv::Size(), scale, scale, cv::INTER_AREA);
  if (reduced.channels() == 4) {
    cv::cvtColor(reduced, dst, cv::COLOR_BGRA2BGR);
  } else {
    dst = reduced;
  }
}

}  // namespace tavisk

#include "imageops/ContrastLimitedEqualizer.h"

#include <algorithm>
#include <cstring>
#include <opencv2/imgproc.hpp>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tavisk {

ContrastLimitedEqualizer::ContrastLimitedEqualizer(double clipLimit, cv::Size grid)
    : clipLimit_(clipLimit), grid_(grid) {}

void ContrastLimitedEqualizer::buildTables(const cv::Mat& src) {
  constexpr int kBins = 256;
  const int tileArea = tile_.area();
  int clip = 0;
  if (clipLimit_ > 0) clip = std::max(static_cast<int>(clipLimit_ * tileArea / kBins), 1);
  const float toLevel = static_cast<float>(kBins - 1) / tileArea;
  tables_.resize(static_cast<size_t>(grid_.area()) * kBins);
  for (int ty = 0; ty < grid_.height; ++ty) {
    for (int tx = 0; tx < grid_.width; ++tx) {
      // Four part histograms: runs of equal pixels (paper, a plain desk) would otherwise wait on
      // the same counter pixel after pixel.
      int parts[4][kBins] = {};
      for (int y = ty * tile_.height; y < (ty + 1) * tile_.height; ++y) {
        const uint8_t* row = src.ptr<uint8_t>(y) + tx * tile_.width;
        int x = 0;
        for (; x + 4 <= tile_.width; x += 4) {
          ++parts[0][row[x]];
          ++parts[1][row[x + 1]];
          ++parts[2][row[x + 2]];
          ++parts[3][row[x + 3]];
        }
        for (; x < tile_.width; ++x) ++parts[0][row[x]];
      }
      int histogram[kBins];
      for (int i = 0; i < kBins; ++i)
        histogram[i] = parts[0][i] + parts[1][i] + parts[2][i] + parts[3][i];
      if (clip > 0) {
        int clipped = 0;
        for (int& count : histogram) {
          if (count > clip) {
            clipped += count - clip;
            count = clip;
          }
        }
        const int batch = clipped / kBins;
        int residual = clipped - batch * kBins;
        for (int& count : histogram) count += batch;
        if (residual != 0) {
          const int step = std::max(kBins / residual, 1);
          for (int i = 0; i < kBins && residual > 0; i += step, --residual) ++histogram[i];
        }
      }
      uint8_t* table = &tables_[static_cast<size_t>(ty * grid_.width + tx) * kBins];
      int sum = 0;
      for (int i = 0; i < kBins; ++i) {
        sum += histogram[i];
        table[i] = cv::saturate_cast<uint8_t>(sum * toLevel);
      }
    }
  }
}

void ContrastLimitedEqualizer::prepareColumns(int columns) {
  if (static_cast<int>(left_.size()) == columns) return;
  left_.resize(columns);
  right_.resize(columns);
  rightWeight_.resize(columns);
  leftWeight_.resize(columns);
  const float perTile = 1.0f / tile_.width;
  for (int x = 0; x < columns; ++x) {
    const float position = x * perTile - 0.5f;
    const int first = cvFloor(position);
    rightWeight_[x] = position - first;
    leftWeight_[x] = 1.0f - rightWeight_[x];
    left_[x] = std::max(first, 0) * 256;
    right_[x] = std::min(first + 1, grid_.width - 1) * 256;
  }
}

void ContrastLimitedEqualizer::apply(const cv::Mat& src, cv::Mat& dst) {
  CV_Assert(src.type() == CV_8UC1);
  if (src.cols % grid_.width != 0 || src.rows % grid_.height != 0 || src.empty()) {
    cv::createCLAHE(clipLimit_, grid_)->apply(src, dst);
    return;
  }
  const cv::Size tile(src.cols / grid_.width, src.rows / grid_.height);
  if (tile != tile_) left_.clear();
  tile_ = tile;
  buildTables(src);
  prepareColumns(src.cols);
  dst.create(src.size(), CV_8UC1);
  const float perTile = 1.0f / tile_.height;
  // Rows are independent: OpenCV's threads (one when it is set to one) take bands of them.
  cv::parallel_for_(cv::Range(0, src.rows), [&](const cv::Range& band) {
    for (int y = band.start; y < band.end; ++y) {
      const float position = y * perTile - 0.5f;
      const int first = cvFloor(position);
      const float lowerWeight = position - first;
      const float upperWeight = 1.0f - lowerWeight;
      const uint8_t* upper = &tables_[static_cast<size_t>(std::max(first, 0)) * grid_.width * 256];
      const uint8_t* lower =
          &tables_[static_cast<size_t>(std::min(first + 1, grid_.height - 1)) * grid_.width * 256];
      const uint8_t* in = src.ptr<uint8_t>(y);
      uint8_t* out = dst.ptr<uint8_t>(y);
      int x = 0;
#ifdef __SSE2__
      // Four pixels at a time with the same float operations in the same order.
      const __m128 upperW = _mm_set1_ps(upperWeight);
      const __m128 lowerW = _mm_set1_ps(lowerWeight);
      for (; x + 4 <= src.cols; x += 4) {
        // Mostly all four pixels lie between the same two tile centres: one table each.
        const bool oneSpan = left_[x] == left_[x + 3] && right_[x] == right_[x + 3];
        const auto entries = [&](const uint8_t* tables, const std::vector<int>& offsets) {
          if (oneSpan) {
            const uint8_t* table = tables + offsets[x];
            return _mm_cvtepi32_ps(
                _mm_setr_epi32(table[in[x]], table[in[x + 1]], table[in[x + 2]], table[in[x + 3]]));
          }
          return _mm_cvtepi32_ps(_mm_setr_epi32(
              tables[offsets[x] + in[x]], tables[offsets[x + 1] + in[x + 1]],
              tables[offsets[x + 2] + in[x + 2]], tables[offsets[x + 3] + in[x + 3]]));
        };
        const __m128 leftW = _mm_loadu_ps(&leftWeight_[x]);
        const __m128 rightW = _mm_loadu_ps(&rightWeight_[x]);
        const __m128 top = _mm_add_ps(_mm_mul_ps(entries(upper, left_), leftW),
                                      _mm_mul_ps(entries(upper, right_), rightW));
        const __m128 bottom = _mm_add_ps(_mm_mul_ps(entries(lower, left_), leftW),
                                         _mm_mul_ps(entries(lower, right_), rightW));
        const __m128i value =
            _mm_cvtps_epi32(_mm_add_ps(_mm_mul_ps(top, upperW), _mm_mul_ps(bottom, lowerW)));
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(value, value), value);
        const int packed = _mm_cvtsi128_si32(bytes);
        std::memcpy(out + x, &packed, 4);
      }
#endif
      for (; x < src.cols; ++x) {
        const int left = left_[x] + in[x];
        const int right = right_[x] + in[x];
        const float value =
            (upper[left] * leftWeight_[x] + upper[right] * rightWeight_[x]) * upperWeight +
            (lower[left] * leftWeight_[x] + lower[right] * rightWeight_[x]) * lowerWeight;
        out[x] = cv::saturate_cast<uint8_t>(value);
      }
    }
  });
}

}  // namespace tavisk

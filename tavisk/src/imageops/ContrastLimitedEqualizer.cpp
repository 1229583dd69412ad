#include "imageops/ContrastLimitedEqualizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <utility>

#include "core/WidthCopies.h"

namespace tavisk {

namespace {

// Fills `entries` with the corner tables' entries for pixels v[0 ..] in spans s[0 ..], in
// registers (a pointer, not a returned vector: the copies' vectors have other calling
// conventions).
template <typename Ints, size_t... I>
[[gnu::always_inline]] inline void entriesOf(const uint32_t* corners, const uint8_t* v,
                                             const int* s, std::index_sequence<I...>,
                                             Ints* entries) {
  constexpr size_t kLast = sizeof...(I) - 1;
  if (s[0] == s[kLast]) {  // mostly all lie between the same two tile centres
    const uint32_t* c = corners + s[0];
    *entries = Ints{c[v[I]]...};
  } else {
    *entries = Ints{corners[s[I] + v[I]]...};
  }
}

// One row from the corner tables: entry v of a span holds the upper left, upper right, lower
// left and lower right tiles' levels for v in its four bytes, so a pixel is one load. A vector
// of pixels at a time (four per 16 bytes of the copy's width, WidthCopies.h) with the same float
// operations in the same order as one at a time; the float to integer step rounds to nearest
// even as OpenCV's does (below 2^22, adding and taking off 1.5 x 2^23 leaves the rounded whole
// number). The AVX-512 copy has fused multiply-adds, which round once where OpenCV rounds
// twice: they are kept out.
template <int Width>
[[gnu::always_inline]] inline void interpolateRowIn(const uint8_t* in, int columns,
                                                    const uint32_t* corners, const int* span,
                                                    const float* leftWeight,
                                                    const float* rightWeight, float upperWeight,
                                                    float lowerWeight, uint8_t* out) {
  constexpr int kPixels = Width / 4;
  using Ints = typename VectorsOf<Width>::Ints;
  using Floats = typename VectorsOf<Width>::Floats;
  using FloatsAt = typename VectorsOf<Width>::FloatsAt;
  using Bytes = typename VectorsOf<Width>::NarrowedInts;
  constexpr float kRounder = 12582912.0f;  // 1.5 x 2^23
  int x = 0;
  for (; x + kPixels <= columns; x += kPixels) {
    Ints entries;
    entriesOf(corners, in + x, span + x, std::make_index_sequence<kPixels>{}, &entries);
    const Floats upperLeft = __builtin_convertvector(entries & 255, Floats);
    const Floats upperRight = __builtin_convertvector((entries >> 8) & 255, Floats);
    const Floats lowerLeft = __builtin_convertvector((entries >> 16) & 255, Floats);
    const Floats lowerRight = __builtin_convertvector(entries >> 24, Floats);
    const Floats leftW = *reinterpret_cast<const FloatsAt*>(leftWeight + x);
    const Floats rightW = *reinterpret_cast<const FloatsAt*>(rightWeight + x);
    const Floats top = upperLeft * leftW + upperRight * rightW;
    const Floats bottom = lowerLeft * leftW + lowerRight * rightW;
    const Floats value = top * upperWeight + bottom * lowerWeight;
    Ints rounded = __builtin_convertvector((value + kRounder) - kRounder, Ints);
    const Ints white = Ints{} + 255;
    rounded = rounded > white ? white : rounded;  // never below 0: no term is negative
    const Bytes bytes = __builtin_convertvector(rounded, Bytes);
    std::memcpy(out + x, &bytes, sizeof(bytes));
  }
  for (; x < columns; ++x) {
    const uint32_t entry = corners[span[x] + in[x]];
    const auto level = [&](int corner) { return static_cast<int>((entry >> (8 * corner)) & 255); };
    const float value = (level(0) * leftWeight[x] + level(1) * rightWeight[x]) * upperWeight +
                        (level(2) * leftWeight[x] + level(3) * rightWeight[x]) * lowerWeight;
    out[x] = cv::saturate_cast<uint8_t>(value);
  }
}

// clang-format off
#define TAVISK_NO_CONTRACTION __attribute__((optimize("fp-contract=off")))
TAVISK_WIDTH_COPIES(TAVISK_NO_CONTRACTION void, interpolateRow, interpolateRowIn,
                    (const uint8_t* in, int columns, const uint32_t* corners, const int* span,
                     const float* leftWeight, const float* rightWeight, float upperWeight,
                     float lowerWeight, uint8_t* out),
                    (in, columns, corners, span, leftWeight, rightWeight, upperWeight, lowerWeight,
                     out))
#undef TAVISK_NO_CONTRACTION
// clang-format on

}  // namespace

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
      // Eight part histograms: runs of equal pixels (paper, a plain desk) would otherwise wait on
      // the same counter pixel after pixel (with four, each counter still waited on the one
      // before it).
      int parts[8][kBins] = {};
      for (int y = ty * tile_.height; y < (ty + 1) * tile_.height; ++y) {
        const uint8_t* row = src.ptr<uint8_t>(y) + tx * tile_.width;
        int x = 0;
        for (; x + 8 <= tile_.width; x += 8) {
          ++parts[0][row[x]];
          ++parts[1][row[x + 1]];
          ++parts[2][row[x + 2]];
          ++parts[3][row[x + 3]];
          ++parts[4][row[x + 4]];
          ++parts[5][row[x + 5]];
          ++parts[6][row[x + 6]];
          ++parts[7][row[x + 7]];
        }
        for (; x < tile_.width; ++x) ++parts[0][row[x]];
      }
      int histogram[kBins];
      for (int i = 0; i < kBins; ++i) {
        histogram[i] = parts[0][i] + parts[1][i] + parts[2][i] + parts[3][i] + parts[4][i] +
                       parts[5][i] + parts[6][i] + parts[7][i];
      }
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
  // Span (i, j) lies between tile rows i - 1 and i and tile columns j - 1 and j (clamped).
  corners_.resize(static_cast<size_t>(grid_.height + 1) * (grid_.width + 1) * kBins);
  uint32_t* entry = corners_.data();
  for (int i = 0; i <= grid_.height; ++i) {
    for (int j = 0; j <= grid_.width; ++j) {
      const auto tableOf = [&](int ty, int tx) {
        ty = std::clamp(ty, 0, grid_.height - 1);
        tx = std::clamp(tx, 0, grid_.width - 1);
        return &tables_[static_cast<size_t>(ty * grid_.width + tx) * kBins];
      };
      const uint8_t* tables[4] = {tableOf(i - 1, j - 1), tableOf(i - 1, j), tableOf(i, j - 1),
                                  tableOf(i, j)};
      for (int v = 0; v < kBins; ++v, ++entry) {
        *entry = tables[0][v] | tables[1][v] << 8 | tables[2][v] << 16 |
                 static_cast<uint32_t>(tables[3][v]) << 24;
      }
    }
  }
}

void ContrastLimitedEqualizer::prepareColumns(int columns) {
  if (static_cast<int>(span_.size()) == columns) return;
  span_.resize(columns);
  rightWeight_.resize(columns);
  leftWeight_.resize(columns);
  const float perTile = 1.0f / tile_.width;
  for (int x = 0; x < columns; ++x) {
    const float position = x * perTile - 0.5f;
    const int first = cvFloor(position);
    rightWeight_[x] = position - first;
    leftWeight_[x] = 1.0f - rightWeight_[x];
    span_[x] = (first + 1) * 256;
  }
}

void ContrastLimitedEqualizer::apply(const cv::Mat& src, cv::Mat& dst) {
  CV_Assert(src.type() == CV_8UC1);
  if (src.cols % grid_.width != 0 || src.rows % grid_.height != 0 || src.empty()) {
    cv::createCLAHE(clipLimit_, grid_)->apply(src, dst);
    return;
  }
  const cv::Size tile(src.cols / grid_.width, src.rows / grid_.height);
  if (tile != tile_) span_.clear();
  tile_ = tile;
  buildTables(src);
  prepareColumns(src.cols);
  dst.create(src.size(), CV_8UC1);
  const float perTile = 1.0f / tile_.height;
  const auto interpolate = TAVISK_WIDEST_COPY(interpolateRow);
  // Rows are independent: OpenCV's threads (one when it is set to one) take bands of them.
  cv::parallel_for_(cv::Range(0, src.rows), [&](const cv::Range& band) {
    for (int y = band.start; y < band.end; ++y) {
      const float position = y * perTile - 0.5f;
      const int first = cvFloor(position);
      const float lowerWeight = position - first;
      const float upperWeight = 1.0f - lowerWeight;
      const uint32_t* corners = &corners_[static_cast<size_t>(first + 1) * (grid_.width + 1) * 256];
      interpolate(src.ptr<uint8_t>(y), src.cols, corners, span_.data(), leftWeight_.data(),
                  rightWeight_.data(), upperWeight, lowerWeight, dst.ptr<uint8_t>(y));
    }
  });
}

}  // namespace tavisk

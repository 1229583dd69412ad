/*
 * Works out, ahead of the pixel loop, which source pixel each wanted canvas pixel comes from, then
 * copies just those. nearestSourceIndices gives the columns and rows a later shrink would keep,
 * and warpNearest takes two such lists, so a turn and a shrink become one pass. Both follow
 * OpenCV's own rounding step by step, so a rearranged formula can change pixels.
 */
#include "barcode/NearestWarp.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tavisk {
namespace {

// OpenCV's fixed point for affine maps: 10 fraction bits, nearest by adding half.
constexpr int kWarpFractionBits = 10;
constexpr int kWarpScale = 1 << kWarpFractionBits;

int nearestWarpRound(double value) { return cv::saturate_cast<int>(value); }

}  // namespace

std::vector<int> nearestSourceIndices(int length, double scale) {
  if (length < 1) return {};
  if (scale >= 1.0) {
    std::vector<int> indices(static_cast<size_t>(length));
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
  }
  // The rounding takes halves to even: length 10 at scale 0.25 is 2.5, so 2 pixels, with step 4
  // and indices 0 and 4.
  const int target = nearestWarpRound(length * scale);
  if (target < 1) return {};
  std::vector<int> indices(static_cast<size_t>(target));
  const double step = 1.0 / scale;
  for (int i = 0; i < target; ++i) indices[i] = std::min(cvFloor(i * step), length - 1);
  return indices;
}

cv::Mat warpNearest(const cv::Mat& source, const cv::Mat& transform,
                    const std::vector<int>& columns, const std::vector<int>& rows, uint8_t border) {
  // The inverse map, inverted as warpAffine inverts it.
  const double* f = transform.ptr<double>();
  double m[6] = {f[0], f[1], f[2], f[3], f[4], f[5]};
  double d = m[0] * m[4] - m[1] * m[3];
  d = d != 0 ? 1. / d : 0;
  // Both are taken before m[0] and m[4] are overwritten, as each needs the other's old value. A
  // singular transform has d = 0, which sends every pixel to source (0, 0).
  const double a11 = m[4] * d, a22 = m[0] * d;
  m[0] = a11;
  m[1] *= -d;
  m[3] *= -d;
  m[4] = a22;
  const double b1 = -m[0] * m[2] - m[1] * m[5];
  const double b2 = -m[3] * m[2] - m[4] * m[5];
  m[2] = b1;
  m[5] = b2;

  const int width = static_cast<int>(columns.size()), height = static_cast<int>(rows.size());
  std::vector<int> stepX(columns.size()), stepY(columns.size());
  for (int u = 0; u < width; ++u) {
    const int x = columns[u];
    // Column and row shares are rounded apart and then added; rounding their sum once could pick a
    // neighbouring pixel.
    stepX[u] = nearestWarpRound(m[0] * x * kWarpScale);
    stepY[u] = nearestWarpRound(m[3] * x * kWarpScale);
  }
  const auto limitShort = [](int value) { return cv::saturate_cast<short>(value); };
  const unsigned sourceWidth = static_cast<unsigned>(source.cols);
  const unsigned sourceHeight = static_cast<unsigned>(source.rows);
  cv::Mat result(height, width, CV_8UC1);
  for (int v = 0; v < height; ++v) {
    const int y = rows[v];
    const int x0 = nearestWarpRound((m[1] * y + m[2]) * kWarpScale) + kWarpScale / 2;
    const int y0 = nearestWarpRound((m[4] * y + m[5]) * kWarpScale) + kWarpScale / 2;
    uint8_t* target = result.ptr<uint8_t>(v);
    for (int u = 0; u < width; ++u) {
      // For a shift right by 3, column 5 gives 5120 - 3072 + 512 = 2560, and 2560 >> 10 is source
      // column 2.
      const int sx = limitShort((x0 + stepX[u]) >> kWarpFractionBits);
      const int sy = limitShort((y0 + stepY[u]) >> kWarpFractionBits);
      // A negative coordinate turns into a huge unsigned value, so one comparison tests both ends.
      target[u] =
          static_cast<unsigned>(sx) < sourceWidth && static_cast<unsigned>(sy) < sourceHeight
              ? source.ptr<uint8_t>(sy)[sx]
              : border;
    }
  }
  return result;
}

}  // namespace tavisk

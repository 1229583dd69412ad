#include "imageops/OtsuThreshold.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>

namespace tavisk {

double otsuThreshold(const GreyHistogram& histogram) {
  int64_t total = 0;
  for (const int count : histogram) total += count;
  if (total == 0) return 0;
  const double scale = 1.0 / static_cast<double>(total);
  double mean = 0;
  for (int i = 0; i < 256; ++i) mean += i * static_cast<double>(histogram[i]);
  mean *= scale;
  double lowerMean = 0;
  double lowerShare = 0;
  double bestSpread = 0;
  double best = 0;
  for (int i = 0; i < 256; ++i) {
    const double share = histogram[i] * scale;
    lowerMean *= lowerShare;
    lowerShare += share;
    const double upperShare = 1.0 - lowerShare;
    if (std::min(lowerShare, upperShare) < FLT_EPSILON ||
        std::max(lowerShare, upperShare) > 1.0 - FLT_EPSILON) {
      continue;
    }
    lowerMean = (lowerMean + i * share) / lowerShare;
    const double upperMean = (mean - lowerShare * lowerMean) / upperShare;
    const double spread = lowerShare * upperShare * (lowerMean - upperMean) * (lowerMean - upperMean);
    if (spread > bestSpread) {
      bestSpread = spread;
      best = i;
    }
  }
  return best;
}

GreyHistogram maskedHistogram(const cv::Mat& image, const cv::Mat& mask) {
  CV_Assert(image.type() == CV_8UC1 && mask.type() == CV_8UC1 && image.size() == mask.size());
  // Eight pixels a step: a mask word of eight zeros is passed over and one without zeros counted
  // as it is; along the mask's edges, where a branch per pixel would mispredict, pixels outside
  // go to counters of their own (from 256 on). Eight part histograms: runs of equal pixels
  // (paper) would otherwise wait on the same counter pixel after pixel.
  constexpr int kParts = 8;
  std::array<std::array<int, 512>, kParts> parts{};
  for (int y = 0; y < image.rows; ++y) {
    const uint8_t* grey = image.ptr<uint8_t>(y);
    const uint8_t* inside = mask.ptr<uint8_t>(y);
    int x = 0;
    for (; x + kParts <= image.cols; x += kParts) {
      uint64_t word;
      std::memcpy(&word, inside + x, sizeof(word));
      if (word == 0) continue;
      // A byte is not zero exactly where byte | ((byte & 127) + 127) has its high bit set (the
      // sum never carries into the next byte).
      const uint64_t low = 0x7f7f7f7f7f7f7f7full;
      const bool noZero = ((((word & low) + low) | word) & ~low) == ~low;
      for (int k = 0; k < kParts; ++k) {
        const int outside = noZero ? 0 : ((inside[x + k] + 255) & 256) ^ 256;
        ++parts[k][(grey[x + k] | 256) ^ outside];
      }
    }
    for (; x < image.cols; ++x) ++parts[0][grey[x] | ((inside[x] + 255) & 256)];
  }
  GreyHistogram histogram{};
  for (int i = 0; i < 256; ++i) {
    for (int k = 0; k < kParts; ++k) histogram[i] += parts[k][256 + i];
  }
  return histogram;
}

}  // namespace tavisk

#pragma once

// Small pixel helpers the book binarizers share: rounding, odd windows, the stop check of long
// row loops and the contrast of a pixel against a pair of its neighbours.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/FinishingBands.h"
#include "tavisk/tavisk_bookscan_binarizer.hpp"

namespace quendal::bookscan::finishing {

// Nearest integer, ties to even.
inline int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// max(3, round(value) | 1).
inline int oddWindow(double value) { return std::max(3, roundEven(value) | 1); }

// The run control's stop test before every 32nd row (and every 256th component).
inline void checkRow(int y) {
  if (y % 32 == 0) throwIfStopped();
}
inline void checkLabel(int label) {
  if (label % 256 == 0) throwIfStopped();
}

// 8-connected components with 32-bit labels, their boxes, areas and centroids.
struct Components {
  cv::Mat labels, stats, centroids;
  int count = 0;
  explicit Components(const cv::Mat& mask) {
    labels = finishingPlane(mask.size(), CV_32S);
    count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  }
  int stat(int label, int which) const { return stats.at<int>(label, which); }
  int area(int label) const { return stat(label, cv::CC_STAT_AREA); }
  int maxSide(int label) const {
    return std::max(stat(label, cv::CC_STAT_WIDTH), stat(label, cv::CC_STAT_HEIGHT));
  }
};

// GRAY8: 255 on the pixels whose label is selected (selected[0], the background, stays 0).
cv::Mat maskOfLabels(const cv::Mat& labels, const std::vector<uint8_t>& selected);

// Scan directions as (column step, row step).
inline constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// Reads of the normalised grey and the coverage with the "usable" rule: inside the page and
// coverage of at least 0.5.
class UsablePlane {
 public:
  UsablePlane(const cv::Mat& normalizedGray, const cv::Mat& coverage)
      : gray(normalizedGray), cover(coverage) {}

  bool usable(int x, int y) const {
    return x >= 0 && y >= 0 && x < gray.cols && y < gray.rows && cover.at<float>(y, x) >= 0.5f;
  }
  float value(int x, int y) const { return gray.at<uint8_t>(y, x); }

  // The largest of 0 and (n(q + r u) + n(q - r u)) / 2 - n(q) over the radii {1, r}, counting
  // only pairs of usable pixels.
  float pairContrast(int x, int y, int dx, int dy, int r) const {
    const float centre = value(x, y);
    float best = 0.0f;
    for (int radius : {1, r}) {
      const int ax = x + radius * dx, ay = y + radius * dy;
      const int bx = x - radius * dx, by = y - radius * dy;
      if (!usable(ax, ay) || !usable(bx, by)) continue;
      best = std::max(best, (value(ax, ay) + value(bx, by)) * 0.5f - centre);
    }
    return best;
  }

 private:
  const cv::Mat& gray;
  const cv::Mat& cover;
};

// The same pair contrast read through row pointers within `kReach` rows of one row, without
// bounds tests, for pixels at least kReach pixels from every page edge; other pixels fall back
// to the plane's own reads.
class NeighbourRows {
 public:
  static constexpr int kReach = 6;

  NeighbourRows(const UsablePlane& plane, const cv::Mat& normalizedGray, const cv::Mat& coverage,
                int y)
      : plane(plane), y(y), width(normalizedGray.cols) {
    inner = y >= kReach && y < normalizedGray.rows - kReach;
    if (!inner) return;
    for (int dy = -kReach; dy <= kReach; ++dy) {
      gray[dy + kReach] = normalizedGray.ptr<uint8_t>(y + dy);
      cover[dy + kReach] = coverage.ptr<float>(y + dy);
    }
  }

  // Radii up to kReach.
  float pairContrast(int x, int dx, int dy, int r) const {
    if (!inner || x < kReach || x >= width - kReach) return plane.pairContrast(x, y, dx, dy, r);
    const float centre = gray[kReach][x];
    float best = 0.0f;
    for (int radius : {1, r}) {
      const int ax = x + radius * dx, ay = kReach + radius * dy;
      const int bx = x - radius * dx, by = kReach - radius * dy;
      if (cover[ay][ax] < 0.5f || cover[by][bx] < 0.5f) continue;
      best = std::max(best, (gray[ay][ax] + gray[by][bx]) * 0.5f - centre);
    }
    return best;
  }

 private:
  const UsablePlane& plane;
  int y;
  int width;
  bool inner = false;
  const uint8_t* gray[2 * kReach + 1] = {};
  const float* cover[2 * kReach + 1] = {};
};

inline void checkBinarizationStrengths(const BinarizationConfig& config) {
  for (float strength :
       {config.faintInkRetention, config.speckleRemoval, config.bleedthroughSuppression}) {
    if (!std::isfinite(strength) || strength < 0.0f || strength > 1.0f)
      throw std::invalid_argument("Book binarization strengths must be finite and within [0,1]");
  }
}

// Milliseconds since a steady-clock start in nanoseconds.
inline double millisecondsSince(int64_t startNs) {
  return static_cast<double>(steadyNowNanoseconds() - startNs) / 1000000.0;
}

}  // namespace quendal::bookscan::finishing

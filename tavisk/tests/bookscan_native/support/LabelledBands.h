#pragma once

// How straight labelled text bands lie in an image, measured as the page library's curved-page
// test does: line k drawn with the value 7 k, one centre track per label.

#include <algorithm>
#include <cmath>
#include <map>
#include <opencv2/core.hpp>
#include <utility>
#include <vector>

namespace quendal::bookscan::native_gcs {

// The photo's line labels: line k is drawn with the value 7 k.
inline constexpr int kLabelStep = 7;

struct BandStraightness {
  int lines = 0;
  double deviation = 0;  // mean distance of the centre tracks from their straight fits, pitches
};

// Per column the median row of every label (at least 3 rows); tracks of 50 columns and more
// are fitted by a straight line and their mean absolute deviation from it averaged.
inline BandStraightness bandStraightness(const cv::Mat& labels) {
  std::map<int, std::vector<std::pair<double, double>>> tracks;
  for (int x = 0; x < labels.cols; ++x) {
    std::map<int, std::vector<int>> column;
    for (int y = 0; y < labels.rows; ++y) {
      const int value = labels.at<uchar>(y, x);
      if (value != 0 && value % kLabelStep == 0) column[value / kLabelStep].push_back(y);
    }
    for (const auto& [line, rows] : column)
      if (rows.size() >= 3) tracks[line].emplace_back(x, rows[rows.size() / 2]);
  }
  BandStraightness result;
  std::vector<double> centres;
  double deviations = 0;
  for (const auto& [line, track] : tracks) {
    if (track.size() < 50) continue;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : track) {
      sx += x;
      sy += y;
      sxx += x * x;
      sxy += x * y;
    }
    const double n = static_cast<double>(track.size());
    const double k = (n * sxy - sx * sy) / (n * sxx - sx * sx), c = (sy - k * sx) / n;
    double deviation = 0;
    for (const auto& [x, y] : track) deviation += std::abs(y - (k * x + c));
    deviations += deviation / n;
    centres.push_back(sy / n);
    ++result.lines;
  }
  if (result.lines >= 2) {
    std::sort(centres.begin(), centres.end());
    const double pitch = (centres.back() - centres.front()) / (result.lines - 1);
    result.deviation = deviations / result.lines / pitch;
  }
  return result;
}

}  // namespace quendal::bookscan::native_gcs

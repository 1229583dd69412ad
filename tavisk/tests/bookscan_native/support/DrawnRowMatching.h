#pragma once

// The camera model's selected text lines matched against drawn text rows: a line matches a row
// when at least half its points lie over the row and their median distance from it is within a
// quarter of the line pitch.

#include <algorithm>
#include <cmath>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/native/gcs/GcsFeatures.h"

namespace quendal::bookscan::native_gcs::testing {

inline double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The row's y at x, linearly between its samples; NaN outside it.
inline double drawnRowY(const std::vector<cv::Point2d>& row, double x) {
  for (size_t i = 1; i < row.size(); ++i) {
    const cv::Point2d a = row[i - 1], b = row[i];
    if ((a.x <= x && x <= b.x) || (b.x <= x && x <= a.x))
      return a.y + (a.x == b.x ? 0 : (x - a.x) / (b.x - a.x)) * (b.y - a.y);
  }
  return std::nan("");
}

// The median gap between neighbouring rows, taken at each row's first sample.
inline double rowPitch(const std::vector<std::vector<cv::Point2d>>& rows) {
  std::vector<double> gaps;
  for (size_t k = 1; k < rows.size(); ++k) {
    const double y = drawnRowY(rows[k - 1], rows[k][0].x);
    gaps.push_back(rows[k][0].y - (std::isnan(y) ? rows[k - 1][0].y : y));
  }
  return medianOf(gaps);
}

struct RowMatches {
  int matched = 0;  // rows with at least one matching selected line
  int twice = 0;    // rows with more than one
};

// `origin`: where the features' input image lies in the rows' coordinates.
inline RowMatches matchSelectedLines(const GcsFeatures& features,
                                     const std::vector<std::vector<cv::Point2d>>& rows,
                                     double pitch, cv::Point2d origin = {}) {
  std::vector<int> hits(rows.size(), 0);
  for (const GcsLine& line : features.lines) {
    if (!line.selected) continue;
    for (size_t k = 0; k < rows.size(); ++k) {
      std::vector<double> offsets;
      for (const cv::Point2d& p : line.points) {
        const cv::Point2d q = p / features.scale + origin;
        const double y = drawnRowY(rows[k], q.x);
        if (!std::isnan(y)) offsets.push_back(std::abs(q.y - y));
      }
      if (!offsets.empty() && offsets.size() * 2 >= line.points.size() &&
          medianOf(offsets) <= 0.25 * pitch)
        ++hits[k];
    }
  }
  RowMatches result;
  for (int h : hits) {
    result.matched += h > 0 ? 1 : 0;
    result.twice += h > 1 ? 1 : 0;
  }
  return result;
}

}  // namespace quendal::bookscan::native_gcs::testing

/*
 * Traces a line down a rectified image along the columns that respond most, then judges how well
 * it is supported. responseMap turns either kind of input into a map where a higher value is more
 * spine-like, bandPath finds the best path through the middle of that map, and traceSpinePath
 * smooths the path, gathers support figures along it and sets accepted and score. The figures are
 * read along the smoothed line, not the raw path.
 */
#include "bookscan/detection/SpinePath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan {
namespace {

struct TraceConstants {
  double shiftPenalty;
  float supportThreshold;
};

cv::Mat responseMap(const cv::Mat& image, SpineTraceMode mode) {
  cv::Mat response;
  if (mode == SpineTraceMode::probability) {
    cv::GaussianBlur(image, response, {3, 7}, 0, 0, cv::BORDER_REFLECT_101);
    return response;
  }
  cv::Mat grey;
  image.convertTo(grey, CV_32F, 1.0 / 255.0);
  cv::Mat local;
  // GaussianBlur needs odd kernel sizes, so the lowest bit is set: 1200 rows give 40 and then 41.
  cv::GaussianBlur(grey, local, {5, std::max(7, (image.rows / 30) | 1)}, 0, 0,
                   cv::BORDER_REFLECT_101);
  const int broadWidth = std::max(21, (image.cols / 8) | 1);
  cv::Mat broad;
  cv::GaussianBlur(local, broad, {broadWidth, 1}, broadWidth / 3.0, 0, cv::BORDER_REFLECT_101);
  // A column darker than its wide surroundings responds: broad 0.62 less local 0.50 gives 0.12,
  // while a brighter one is cut to 0.
  cv::max(broad - local, 0.0, response);
  return response;
}

// One column per row from r0 to r1 - 1: the dynamic programme over the band's columns.
std::vector<int> bandPath(const cv::Mat& response, int x0, int x1, int r0, int r1, int maxShift,
                          double penalty) {
  const int columns = x1 - x0;
  const int rows = r1 - r0;
  std::vector<double> previous(columns, 0.0), current(columns);
  cv::Mat shifts(rows, columns, CV_16S);
  for (int r = r0; r < r1; ++r) {
    const float* row = response.ptr<float>(r);
    int16_t* shiftRow = shifts.ptr<int16_t>(r - r0);
    for (int i = 0; i < columns; ++i) {
      double best = -HUGE_VAL;
      int bestShift = 0;
      const int lowest = std::max(-maxShift, -i);
      const int highest = std::min(maxShift, columns - 1 - i);
      for (int u = lowest; u <= highest; ++u) {
        // The cost grows with the square of the shift, so at a penalty of 0.012 two shifts of 1
        // cost 0.024 but a single shift of 2 costs 0.048.
        const double candidate = previous[i + u] - penalty * u * u;
        if (candidate > best) {
          best = candidate;
          bestShift = u;
        }
      }
      current[i] = row[x0 + i] + best;
      shiftRow[i] = static_cast<int16_t>(bestShift);
    }
    previous.swap(current);
  }
  int at = static_cast<int>(std::max_element(previous.begin(), previous.end()) - previous.begin());
  std::vector<int> path(rows);
  // Walks back up: the shift stored for a row leads to the column taken in the row above it.
  for (int r = r1 - 1; r >= r0; --r) {
    path[r - r0] = x0 + at;
    at += shifts.at<int16_t>(r - r0, at);
  }
  return path;
}

}  // namespace

SpinePath traceSpinePath(const cv::Mat& rectified, SpineTraceMode mode) {
  const int width = rectified.cols;
  const int height = rectified.rows;
  SpinePath path;
  if (width < 80 || height < 80) return path;
  const bool probability = mode == SpineTraceMode::probability;
  const TraceConstants constants =
      probability ? TraceConstants{0.025, 0.45f} : TraceConstants{0.012, 0.035f};
  const cv::Mat response = responseMap(rectified, mode);

  const int x0 = static_cast<int>(0.18 * width);
  const int x1 = static_cast<int>(0.82 * width);
  const int r0 = std::max(2, height / 20);
  const int r1 = height - r0;
  const int traced = r1 - r0;
  const std::vector<int> band =
      bandPath(response, x0, x1, r0, r1, std::max(2, width / 180), constants.shiftPenalty);

  // Rows beyond the traced range repeat the nearest traced column, so the points can span the full
  // height.
  cv::Mat profile(height, 1, CV_32F);
  for (int r = 0; r < height; ++r)
    profile.at<float>(r) = float(band[std::clamp(r, r0, r1 - 1) - r0]);
  cv::GaussianBlur(profile, profile, {1, std::max(5, (height / 40) | 1)}, 0, 0,
                   cv::BORDER_REFLECT_101);

  const int flankOffset = std::max(3, width / 100);
  double sum = 0;
  int supported = 0, flankRows = 0, gap = 0, longestGap = 0;
  for (int r = r0; r < r1; ++r) {
    const int x = std::clamp(static_cast<int>(std::lround(profile.at<float>(r))), 0, width - 1);
    const float* row = response.ptr<float>(r);
    const float value = row[x];
    sum += value;
    if (value > constants.supportThreshold) {
      ++supported;
      gap = 0;
    } else {
      longestGap = std::max(longestGap, ++gap);
    }
    // Asking for some response on both sides favours a shaded fold; a thin dark line with no
    // shading beside it does not count.
    if (row[std::max(0, x - flankOffset)] > 0.008f &&
        row[std::min(width - 1, x + flankOffset)] > 0.008f)
      ++flankRows;
  }
  path.meanResponse = sum / traced;
  path.supportFraction = double(supported) / traced;
  path.longestGapFraction = double(longestGap) / traced;
  // With 900 traced rows, more than 612 must respond and the longest gap must stay under 144.
  const bool continuous = path.supportFraction > 0.68 && longestGap < 0.16 * traced;
  if (probability) {
    path.accepted = continuous && path.meanResponse > 0.5;
    path.score = path.supportFraction * path.meanResponse;
  } else {
    path.accepted = continuous && path.meanResponse > 0.048 && double(flankRows) / traced > 0.55;
    path.score = path.supportFraction * std::min(path.meanResponse / 0.18, 1.0);
  }

  const int step = std::max(1, height / 100);
  int last = 0;
  for (int y = 0; y < height; y += step) {
    path.points.emplace_back(profile.at<float>(y), float(y));
    last = y;
  }
  // A step that misses the bottom row would cut the line short: height 250 goes by steps of 2 to
  // 248, so 249 is added.
  if (last != height - 1)
    path.points.emplace_back(profile.at<float>(height - 1), float(height - 1));
  return path;
}

}  // namespace quendal::bookscan

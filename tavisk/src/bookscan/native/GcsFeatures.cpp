/*
 * Computes order statistics, spread and range over plain lists of doubles; both quantile functions
 * take their list by value, so the shared helper can erase NaN and sort in place on a copy of its
 * own.
 */
#include "bookscan/native/GcsFeatures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quendal::bookscan::native_gcs {
namespace {

// NaN is dropped first: std::sort with NaN among the values is undefined.
double interpolatedQuantile(std::vector<double>& values, double q) {
  std::erase_if(values, [](double v) { return std::isnan(v); });
  if (values.empty()) throw std::runtime_error("Empty native statistic");
  std::sort(values.begin(), values.end());
  // Four values and q 0.5 give pos 1.5, halfway between the second and third sorted values. A q
  // outside 0..1 would index past the list.
  const double pos = static_cast<double>(values.size() - 1) * q;
  const auto lo = static_cast<size_t>(std::floor(pos));
  const auto hi = static_cast<size_t>(std::ceil(pos));
  // At a whole pos, lo equals hi and the value is returned as it is.
  return values[lo] + (pos - static_cast<double>(lo)) * (values[hi] - values[lo]);
}

}  // namespace

double quantile(std::vector<double> values, double q) { return interpolatedQuantile(values, q); }

double residualQuantile(std::vector<double> values, double q) {
  return interpolatedQuantile(values, q);
}

double standardDeviation(const std::vector<double>& values) {
  if (values.empty()) return 0;
  double sum = 0;
  for (double v : values) sum += v;
  const double mean = sum / static_cast<double>(values.size());
  double squares = 0;
  for (double v : values) squares += (v - mean) * (v - mean);
  // Divides by n, not n - 1: the values 1 and 3 give 1.
  return std::sqrt(squares / static_cast<double>(values.size()));
}

std::vector<double> pointCoordinates(const std::vector<cv::Point2d>& points, int which) {
  std::vector<double> values;
  values.reserve(points.size());
  for (const cv::Point2d& p : points) values.push_back(which == 0 ? p.x : p.y);
  return values;
}

double valueRange(const std::vector<double>& values) {
  if (values.empty()) return 0;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  return *hi - *lo;
}

}  // namespace quendal::bookscan::native_gcs

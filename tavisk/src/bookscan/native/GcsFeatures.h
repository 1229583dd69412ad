#pragma once

// The page camera model's small statistics, shared by its feature pass, pose search, residual
// fit and fit quality, and by the text observations.

#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan::native_gcs {

// The interpolated q-quantile (q in 0..1) of the values that are not NaN; std::runtime_error
// "Empty native statistic" when none is left. The caller's list keeps its order.
double quantile(std::vector<double> values, double q);
// The same quantile for callers that pass finite values; it refuses an empty list alike.
double residualQuantile(std::vector<double> values, double q);
// Population standard deviation; 0 for an empty list.
double standardDeviation(const std::vector<double>& values);
// x of every point for `which` 0, y otherwise.
std::vector<double> pointCoordinates(const std::vector<cv::Point2d>& points, int which);
// Largest minus smallest value; 0 for an empty list.
double valueRange(const std::vector<double>& values);

}  // namespace quendal::bookscan::native_gcs

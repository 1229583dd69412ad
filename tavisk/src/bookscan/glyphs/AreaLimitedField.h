#pragma once

// A displacement field turned into a sampling grid that never folds or crushes a cell: where a
// cell would, the displacement is weakened locally and the grid built again.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

struct AreaLimitedField {
  cv::Mat grid;      // CV_32FC2 normalised source positions; empty when rejected or given up
  cv::Mat strength;  // CV_32F weight of every node; empty when rejected
  double minimumArea = 0.0;
  double strengthMin = 1.0;
  double strengthMedian = 1.0;
  double limitedFraction = 0.0;
  double maxDisplacement = 0.0;
  int limitedNodes = 0;
  int limiterPasses = 0;
};

// The softening element covers 24 page pixels either way: (2 rx + 1) x (2 ry + 1) nodes.
cv::Size fieldLimiterKernel(cv::Size fieldNodes, cv::Size pageSize);

// `field` holds CV_32FC2 displacements in pixels of a page of `pageSize`, corners on corners.
AreaLimitedField limitFieldArea(const cv::Mat& field, cv::Size pageSize);

}  // namespace quendal::bookscan

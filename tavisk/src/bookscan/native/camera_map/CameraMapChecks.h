#pragma once

// The tests every camera map of a page passes before the page driver keeps or samples it.
// Maps are CV_32FC2 (the callers pass no other), output to source in source pixels.

#include <opencv2/core.hpp>

namespace quendal::bookscan::native_spread {

// The smallest determinant of the cells' top-left corners (right and lower neighbour); +inf for
// a map of one row or column. std::runtime_error "Invalid camera map" for a non-finite value,
// FoldedCameraMap at the first determinant that is not positive.
double checkCameraMap(const cv::Mat& map);

// Whether the map's border, on a copy of the support reduced to at most 768 pixels a side,
// encloses at least 99.5 % of the eroded support. Never throws: an empty support is not covered.
bool mapCoversSupport(const cv::Mat& map, const cv::Mat& support);

}  // namespace quendal::bookscan::native_spread

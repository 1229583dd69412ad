#pragma once

// Conversions between what the surface models return and the page driver's camera maps and
// masks: normalised grids to maps in source pixels, a page's physical surface to its map, and
// a solver's source outline to a mask within the page's support.

#include <opencv2/core.hpp>

#include "bookscan/surface/BookPageSurface.h"

namespace quendal::bookscan::native_spread {

// grid: CV_32FC2 of normalised source positions (-1 and +1 the first and last pixel centres).
// Converted in float, then resized to `output` corner to corner (resizeCameraMap).
cv::Mat pixelCameraMap(const cv::Mat& grid, cv::Size source, cv::Size output);

// The other way: a CV_32FC2 map of source pixels scaled in place to [-1, 1] over the photo's
// columns and rows.
void normalizeToSource(cv::Mat& grid, cv::Size source);

// The camera map of a page's physical surface alone (its four edges), at the output size.
// The surface composition's errors pass unchanged.
cv::Mat physicalSurfaceMap(const BookPageSurface& surface, cv::Size source, cv::Size output);

// outline: exactly 964 [x, y] pairs in source pixels, each rounded to the nearest integer (ties
// to even). The filled polygon AND the support. std::runtime_error "Invalid source outline" for a
// value that is not a finite number of magnitude up to 100000, "Incomplete source outline" for
// another count.
cv::Mat sourceOutlineMask(const cv::FileNode& outline, const cv::Mat& support);

}  // namespace quendal::bookscan::native_spread

#pragma once

// Renders the source photo through a camera map, each source pixel weighted by the page's
// support, into the sampled page.

#include <opencv2/core.hpp>

#include "bookscan/native/documents/SampledPage.h"

namespace quendal::bookscan::native_spread {

// photo BGR8; support CV_8UC1 of the photo's size (0 never contributes, 255 fully); map
// CV_32FC2, at least 2 and below 32767 a side, at most 12,000,000 pixels. A position off the
// photo, or not finite, gives white with coverage 0. std::runtime_error "Invalid camera map
// size or support" otherwise.
SampledPage samplePageThroughMap(const cv::Mat& photo, const cv::Mat& support, const cv::Mat& map);

// The output picture mask of a map: the source picture mask (CV_8UC1) through `map`, nearest
// neighbour, 0 off the photo. All 0 for an empty picture mask.
cv::Mat samplePictureMask(const cv::Mat& pictureMask, const cv::Mat& map);

}  // namespace quendal::bookscan::native_spread

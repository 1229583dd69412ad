#pragma once

// A page sampled from the photo through a camera map: colour, its grey, and how much of each
// output pixel the support covered.

#include <opencv2/core.hpp>

namespace quendal::bookscan::native_spread {

struct SampledPage {
  cv::Mat page;      // CV_8UC3 (BGR), the map's size
  cv::Mat gray;      // CV_8UC1, `page` converted to grey
  cv::Mat coverage;  // CV_8UC1, 0..255
};

}  // namespace quendal::bookscan::native_spread

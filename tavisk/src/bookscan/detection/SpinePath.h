#pragma once

// The spine of a spread in an image rectified so that the spine runs from top to bottom: a
// smooth minimum-shift path through the columns that respond most, with its support figures.

#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

struct SpinePath {
  std::vector<cv::Point2f> points;  // top to bottom of the rectified image
  double score = 0;
  double meanResponse = 0;
  double supportFraction = 0;
  double longestGapFraction = 1;
  bool notchSupported = false;
  bool accepted = false;
};

enum class SpineTraceMode {
  probability,  // a CV_32F spine probability map in 0..1
  photograph,   // an 8-bit grey image; the spine is a column darker than its surroundings
};

// The empty path for images below 80 pixels on either side.
SpinePath traceSpinePath(const cv::Mat& rectified, SpineTraceMode mode);

}  // namespace quendal::bookscan

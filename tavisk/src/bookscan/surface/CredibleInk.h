#pragma once

// Credible ink: dark strokes on paper, measured on a reduced grey copy of the photograph. The
// surface's ink pressure, the source-ink audit and the evidence cache must agree on what counts
// as ink, so they all use this one test.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

struct CredibleInkImage {
  double scale = 1;  // working pixels per source pixel: min(1, 1200 / longer side)
  cv::Mat grey;      // CV_8U at the working size (area interpolation)
  cv::Mat ink;       // CV_8U, 255 where a pixel is credible ink
};

// The working scale and size of a source of this size.
double credibleInkScale(cv::Size source);
cv::Size credibleInkWorkingSize(cv::Size source, double scale);

// A BGR8 (or grey) source reduced and tested: more than 24 levels darker than its 31 x 31 box
// mean (reflect-101) and more than 20 levels darker than its 5 x 5 closing.
CredibleInkImage measureCredibleInk(const cv::Mat& source);

// The same test on a grey image at its own size: 255 where a pixel is credible ink.
cv::Mat credibleInkMask(const cv::Mat& grey);

}  // namespace quendal::bookscan

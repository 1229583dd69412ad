#pragma once

// Full-page passes of page finishing split into bands of rows that run on several threads under
// the caller's run control (its stop tests keep working inside every band). Filters run on row
// views of the whole plane, so every band reads its true neighbours and the pixels equal those
// of one call over the whole plane.

#include <cstdint>
#include <functional>
#include <opencv2/core.hpp>

namespace quendal::bookscan::finishing {

// Threads one finishing pass may use.
int finishingWorkers();

// body(begin, end) for consecutive row ranges covering 0 .. rows - 1, in any order and at once.
void forEachRowBand(int rows, const std::function<void(int begin, int end)>& body);

// An uninitialised plane whose untouched memory is hinted for huge pages: a finishing pass
// writes whole pages at once, and each first touch of a small page costs a fault.
cv::Mat finishingPlane(cv::Size size, int type);

// A plane of zeros, filled in bands: the first touch of a large plane's pages is its main cost.
cv::Mat zeroPlane(cv::Size size, int type);

// cv::GaussianBlur with a k x k kernel and the given sigma, band by band; dst becomes CV_32F.
void bandedGaussianBlur(const cv::Mat& src, cv::Mat& dst, int k, double sigma, int border);

// Normalised cv::boxFilter with a k x k window, band by band; dst becomes CV_32F.
void bandedBoxFilter(const cv::Mat& src, cv::Mat& dst, int k, int border);

// One dilation with a width x height rectangle anchored at its centre (the border never wins),
// band by band.
cv::Mat bandedDilated(const cv::Mat& mask, int width, int height);

// One 3 x 3 dilation of `mask` kept inside `limit` (and `second` when given), band by band.
cv::Mat bandedGrowStep(const cv::Mat& mask, const cv::Mat& limit, const cv::Mat& second);

// Whole-plane steps of the masks, band by band: a copy, `a & ~b`, `~a`, `dst |= src` and the
// count of non-zero pixels.
cv::Mat bandedCopy(const cv::Mat& plane);
cv::Mat bandedAndNot(const cv::Mat& a, const cv::Mat& b);
cv::Mat bandedNot(const cv::Mat& a);
void bandedOrInto(cv::Mat& dst, const cv::Mat& src);
int64_t bandedCountNonZero(const cv::Mat& mask);

}  // namespace quendal::bookscan::finishing

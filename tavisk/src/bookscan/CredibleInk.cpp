/*
 * Marks pixels clearly darker than both their wide surroundings and the paper right beside them,
 * working on a grey copy whose longer side is cut to about 1200 pixels. The scale used is returned
 * with the copy and its mask.
 */
#include "bookscan/CredibleInk.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan {

// Never enlarges: 2400 x 1800 gives 0.5, 800 x 600 gives 1.
double credibleInkScale(cv::Size source) {
  return std::min(1.0, 1200.0 / std::max(source.width, source.height));
}

cv::Size credibleInkWorkingSize(cv::Size source, double scale) {
  return {std::max(2, static_cast<int>(std::nearbyint(source.width * scale))),
          std::max(2, static_cast<int>(std::nearbyint(source.height * scale)))};
}

CredibleInkImage measureCredibleInk(const cv::Mat& source) {
  CredibleInkImage result;
  result.scale = credibleInkScale(source.size());
  cv::Mat reduced;
  cv::resize(source, reduced, credibleInkWorkingSize(source.size(), result.scale), 0, 0,
             cv::INTER_AREA);
  if (reduced.channels() == 3)
    cv::cvtColor(reduced, result.grey, cv::COLOR_BGR2GRAY);
  else
    result.grey = reduced;
  result.ink = credibleInkMask(result.grey);
  return result;
}

cv::Mat credibleInkMask(const cv::Mat& grey) {
  cv::Mat mean, closed, grey32, belowMean, belowClosed;
  cv::boxFilter(grey, mean, CV_32F, {31, 31}, {-1, -1}, true, cv::BORDER_REFLECT_101);
  cv::morphologyEx(grey, closed, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));
  grey.convertTo(grey32, CV_32F);
  cv::compare(mean - grey32, 24, belowMean, cv::CMP_GT);
  // Closing leaves the inside of broad dark areas unchanged, so this second test drops shadows
  // that the mean test alone would accept.
  cv::compare(closed - grey, 20, belowClosed, cv::CMP_GT);
  return belowMean & belowClosed;
}

}  // namespace quendal::bookscan

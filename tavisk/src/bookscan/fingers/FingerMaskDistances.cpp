/*
 * Builds distance maps from binary masks with OpenCV's distance transform, plus a dilation and a
 * threshold that turn masks and maps into new masks.
 */
#include "bookscan/fingers/FingerMaskDistances.h"

#include <opencv2/imgproc.hpp>

namespace quendal::bookscan::fingers {

cv::Mat insideDistance(const cv::Mat& mask) {
  cv::Mat padded, distance;
  // The padding makes the image border count as outside.
  cv::copyMakeBorder(mask, padded, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(0));
  cv::distanceTransform(padded, distance, cv::DIST_L2, cv::DIST_MASK_5, CV_32F);
  // The clone drops the padding and yields a continuous map of the mask's size.
  return distance(cv::Rect(1, 1, mask.cols, mask.rows)).clone();
}

cv::Mat distanceToMask(const cv::Mat& mask) {
  cv::Mat inverted, distance;
  cv::bitwise_not(mask, inverted);
  cv::distanceTransform(inverted, distance, cv::DIST_L2, cv::DIST_MASK_5, CV_32F);
  return distance;
}

cv::Mat boundaryDistance(const cv::Mat& mask) {
  // One term is 0 at each pixel, so 3 pixels inside and 3 outside both give about 3.
  return insideDistance(mask) + distanceToMask(mask);
}

cv::Mat squareDilated(const cv::Mat& mask, int side) {
  cv::Mat out;
  cv::dilate(mask, out, cv::getStructuringElement(cv::MORPH_RECT, {side, side}), {-1, -1}, 1,
             cv::BORDER_CONSTANT, cv::Scalar(0));
  return out;
}

cv::Mat atLeast(const cv::Mat& values, double threshold) {
  cv::Mat out;
  cv::compare(values, threshold, out, cv::CMP_GE);
  return out;
}

}  // namespace quendal::bookscan::fingers

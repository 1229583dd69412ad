#pragma once

// Paper normalisation and the standard bilevel page, shared by the finishing paths.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// Divides gray by a smooth estimate of its paper level so paper comes out near 245, where
// support >= 250; 255 elsewhere. Both GRAY8 of one size, gray not empty.
cv::Mat normalizePaper(const cv::Mat& gray, const cv::Mat& support);
// The same into `normalized`, reused when it already has the size and type (never gray itself).
void normalizePaper(const cv::Mat& gray, const cv::Mat& support, cv::Mat& normalized);

// Fixed threshold of a clean GRAY8 page: above 174 is paper (255), the rest ink (0).
cv::Mat standardBinary(const cv::Mat& cleanGray);
// The same into `binary`, reused when it already has the size and type.
void standardBinary(const cv::Mat& cleanGray, cv::Mat& binary);

}  // namespace quendal::bookscan

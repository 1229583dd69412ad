#pragma once

// The luminance, percentile, coverage share and bilinear BGR sample the book stages share, so that every stage
// measures paper and ink the same way.

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

// 0.587 G + 0.114 B + 0.299 R, summed in that order; bgr points at B, G, R.
double bgrLuminance(const uint8_t* bgr);
// The same sum for a mean colour.
double bgrLuminance(const cv::Vec3d& bgr);

// Linear interpolation between the sorted neighbours of fraction x (n - 1), the fraction held to
// 0 .. 1; 0 for no values.
double percentile(std::vector<double> values, double fraction);

// The share of a CV_32F coverage map's pixels below 0.999 (sampled from less than the whole
// pixel); 0 for an empty map.
double weakCoverageFraction(const cv::Mat& coverage);

// Bilinear sample of a BGR8 image, rounded half to even. False (result untouched) for a
// position that is not finite or not strictly inside the last pixel centres, or an image that is
// not BGR8.
bool sampleBgrBilinear(const cv::Mat& image, cv::Point2f position, uint8_t* result);

}  // namespace quendal::bookscan

#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// OpenCV's morphology of a whole 8-bit one-channel image (not a view: OpenCV would read the
// pixels around it) with a side x side square, side odd, and its default border (pixels outside
// the image take no part), pixel for pixel:
// cv::erode(src, dst, square).
void erodeSquare(const cv::Mat& src, int side, cv::Mat& dst);
// cv::morphologyEx with MORPH_CLOSE and then MORPH_OPEN, both with the same square. The two
// erosions in the middle are one with a square of 2 side - 1: each pixel outside the image is
// left out, so the corner reached through an inner pixel is the same.
void closeThenOpenSquare(const cv::Mat& src, int side, cv::Mat& dst);

}  // namespace tavisk

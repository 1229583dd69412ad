#pragma once

// The column pass of a wide Gaussian blur as Deriche's fourth-order recursive filter: a causal and
// an anticausal recursion of eight multiply-adds per pixel each, whatever the sigma (the exact
// column pass of sigma 18 takes 145 taps). Reflect-101 border like cv::GaussianBlur. Values stay
// within about a hundredth of a grey level of the exact pass; for blurs whose reader rounds to
// whole grey levels, not for exact references.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// Rows begin .. end - 1 of the column pass of src (GRAY8) into the same rows of dst (CV_32FC1,
// src's size, allocated by the caller); sigma >= 2. Bands of rows may run on several threads.
void recursiveGaussianColumns(const cv::Mat& src, double sigma, int begin, int end, cv::Mat& dst);

}  // namespace quendal::bookscan

#pragma once

// The rows of cv::GaussianBlur(src as float, {0, 0}, sigma, sigma, BORDER_REFLECT_101), handed
// out one at a time so callers fuse their own per-pixel work into the blur instead of keeping a
// float plane of the whole page. Same kernel taps as OpenCV's for float images (4 sigma on each
// side); the sums run column first and fused-multiply-add, so values differ from OpenCV's in the
// last float bits only.

#include <functional>
#include <opencv2/core.hpp>

namespace quendal::bookscan {

// How the column pass is done: with the exact taps, or (GRAY8 and sigma >= 2 only) as a recursive
// filter within about a hundredth of a grey level of them, at a cost that does not grow with sigma.
enum class ColumnPass { exact, recursive };

// src GRAY8 or CV_32FC1, not empty; sigma > 0. row(y, blurred) for every row, ascending within
// bands of rows that run on several threads at once; `blurred` holds src.cols values and lives
// until row returns.
void forEachGaussianRow(const cv::Mat& src, double sigma,
                        const std::function<void(int y, const float* blurred)>& row,
                        ColumnPass columnPass = ColumnPass::exact);

// The whole blurred plane, CV_32FC1 (dst is reused when it already has the size and type).
void gaussianBlurFloat(const cv::Mat& src, cv::Mat& dst, double sigma);

}  // namespace quendal::bookscan

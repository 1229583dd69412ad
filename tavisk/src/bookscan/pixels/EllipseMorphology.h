#pragma once

// Closing with OpenCV's elliptic structuring element, done as a union of horizontal runs: each
// row of the ellipse is a run of some half-width, the runs of one source row are built from one
// another by widening, and an output row takes the extreme of one run per ellipse row. Same
// pixels as cv::morphologyEx(MORPH_CLOSE, getStructuringElement(MORPH_ELLIPSE, {d, d})) with its
// default border (pixels outside the image never win), at a fraction of its cost.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// src GRAY8, not empty; diameter odd and >= 1. dst becomes GRAY8 of src's size (dst may be src).
void closeWithEllipse(const cv::Mat& src, cv::Mat& dst, int diameter);

}  // namespace quendal::bookscan

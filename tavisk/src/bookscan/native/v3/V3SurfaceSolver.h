#pragma once

// The full-page text-row surface: from the text rows observed on a rendered page (the chart),
// a smooth mapping from a new output frame, in which every row lies straight and level at a
// regular pitch, to positions in the page's source image.

#include <opencv2/core.hpp>

namespace quendal::bookscan::native_spread {

// input: the surface input document, open for reading. chartMap CV_32FC2 of gray's size: the
// source position of every chart pixel. gray and coverage GRAY8 of one size (coverage 250 and
// above is supported). output: an open writer that receives the surface document's keys.
// Every check runs before the first key is written, so a failure leaves `output` untouched.
// SurfaceEvidenceError when too few long rows carry the material direction; std::runtime_error
// for every other failure.
void solveV3Surface(cv::FileStorage& input, const cv::Mat& chartMap, const cv::Mat& gray,
                    const cv::Mat& coverage, cv::FileStorage& output);

}  // namespace quendal::bookscan::native_spread

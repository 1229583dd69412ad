#pragma once

// The text observations of the full-page text surface: at the page's own resolution, only on
// paper the coverage map supports, with the body text's em size and line pitch measured here.

#include <opencv2/core.hpp>

#include "bookscan/native/observations/NativeObservations.h"
#include "bookscan/native/observations/TextRecognizer.h"

namespace quendal::bookscan::native_observation {

// The page with its paper brought to a common brightness (255 off the supported paper, where
// coverage is below 250). OpenCV's assertion error unless both are CV_8UC1 of one size.
cv::Mat readingGray(const cv::Mat& gray, const cv::Mat& coverage);

// `page` is `gray` itself (shared). std::runtime_error "No supported central paper pixels",
// "Too little reliable text for row geometry" or "Fewer than five reliable text rows", and
// whatever the observation pass throws.
TextObservations observeFullPageText(const cv::Mat& gray, const cv::Mat& coverage,
                                     TextRecognizer& recognizer);

}  // namespace quendal::bookscan::native_observation

#pragma once

// One common output height for all pages of a detection, each page's width from its own
// aspect ratio, so the flattened pages of a spread share one scale within the pixel limit.

#include <cstdint>
#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/BookStageServices.h"

namespace quendal::bookscan {

inline constexpr int32_t kLargestSampledSide = 32766;

// Refits every page's physical edges from its surface and stores the chosen output sizes.
// keepOutputAspect: take each page's aspect from its current output size instead of its edges.
// Throws std::runtime_error when a size exceeds the limits (earlier pages keep their sizes).
void chooseCommonPageSampling(const BookStageServices& services, const cv::Mat& source,
                              DetectionResult& detection, int64_t pixelLimit,
                              bool keepOutputAspect);

}  // namespace quendal::bookscan

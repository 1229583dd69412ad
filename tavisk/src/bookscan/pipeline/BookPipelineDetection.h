#pragma once

// BookPipeline::detect over the stages it calls: detection, page-geometry preparation under
// the in-detection flag and the common page sampling.

#include <cstdint>
#include <opencv2/core.hpp>

#include "bookscan/detection/BookDetector.h"
#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/BookStageServices.h"

namespace quendal::bookscan {

DetectionResult detectBookPages(const BookStageServices& services, const BookDetector& detector,
                                int64_t pixelLimit, const cv::Mat& photo, Layout layout);

}  // namespace quendal::bookscan

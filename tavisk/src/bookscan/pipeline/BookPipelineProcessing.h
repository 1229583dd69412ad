#pragma once

// BookPipeline::process over the stages it calls: detection (or the reviewed one), geometry
// checks and preparation, the gutter preflight, the grid-model pass of every page with the
// geometry-only fallback, the crease refill and the source-paper choice.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineImpl.h"
#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/BookStageServices.h"

namespace quendal::bookscan {

inline constexpr const char* kBadPhotoMessage =
    "Expected a non-empty BGR8 image smaller than 32767 pixels per side.";
inline constexpr const char* kAllNeuralMessage =
    "CPU four-edge constrained UVDoc completed. Geometric validity does not guarantee content "
    "completeness.";

// Never throws for a processing failure: the result then carries the photo as its only page.
// given: a reviewed detection, or null to detect.
ProcessResult processBookPhoto(const BookStageServices& services, BookPipeline::Impl& impl,
                               const cv::Mat& photo, Layout layout,
                               const DetectionResult* given);

}  // namespace quendal::bookscan

#pragma once

// Renders white the outer-margin pixels of a flattened spread page that are clearly darker than
// the page's own paper and whose source position lies outside the page outline.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {

// Only for an experimental-partition spread of two pages without boundary risk. Commits both
// pages at once when it finishes; ProcessingStopped and mapping failures pass through with the
// pages as they were.
void selectOuterPaperLayer(std::vector<UVDocResult>& pages, const cv::Mat& source,
                           const DetectionResult& detection);

}  // namespace quendal::bookscan

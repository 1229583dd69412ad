#pragma once

// Repaints the thin dark spine line a flattened spread page can carry along its gutter edge with
// ink-free paper of the same leaf, sampled from the photograph beside the line.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {

// Only for a confident experimental-partition spread of two pages. Commits both pages at once
// when it finishes; ProcessingStopped and mapping failures pass through with the pages as they
// were.
void repaintSpineHairline(std::vector<UVDocResult>& pages, const cv::Mat& source,
                          const DetectionResult& detection);

}  // namespace quendal::bookscan

#pragma once

// The last finishing step of a processed photograph: goes back to the source photo and finishes
// the paper around each flattened page (gutter margins, spine line, outer layer, bottom crop,
// native selection and matting of the leaf edge, and the desk at the page's own border).

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {

// pages: every page of the photograph, done, changed in place; creaseSupportMasks: one per page
// from the crease sampling, or none. Only ProcessingStopped leaves; every other failure keeps
// the page (or pages) as the last finished pass left them, with a note.
void selectSourcePaper(std::vector<UVDocResult>& pages,
                       const std::vector<cv::Mat>& creaseSupportMasks, const cv::Mat& source,
                       const DetectionResult& detection);

}  // namespace quendal::bookscan

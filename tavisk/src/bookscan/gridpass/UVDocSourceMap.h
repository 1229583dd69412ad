#pragma once

// Absolute source maps of a verified grid-pass page at any output size, ready for cv::remap.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// CV_32FC2 of outputSize, source pixels. Throws std::invalid_argument("Cannot compose an
// unverified UVDoc result") for anything but a successful model page without content risk and
// a CV_32FC2 grid, or an output side of 1 or less; std::runtime_error("Singular UVDoc source
// map") when the page transform degenerates.
TAVISK_API cv::Mat composeUVDocSourceMap(const UVDocResult& result, const PageGeometry& page,
                                         cv::Size outputSize);

}  // namespace quendal::bookscan

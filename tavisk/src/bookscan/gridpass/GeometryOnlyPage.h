#pragma once

// The fallback flattening of a page the grid model did not produce: its four physical edges
// alone span the sampling lattice.

#include <cstdint>
#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {

// source: BGR8; maxSide 0 for none. Never throws for a page failure: success stays false,
// status holds the reason (also a caught stop, which the caller's next stop check raises again).
UVDocResult geometryOnlyPage(const cv::Mat& source, const PageGeometry& geometry,
                             int64_t pixelLimit, int maxSide);

}  // namespace quendal::bookscan

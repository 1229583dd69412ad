#pragma once

// The gate through which every bounded residual correction reaches the page: a blended grid
// that follows the candidate wherever the page's text rows and their glyph profile lines stay as
// good as under the reference, and keeps the reference grid on the band of every row that would
// get worse. Offending rows lose weight and the grid is rebuilt until every row is consistent.

#include "bookscan/pipeline/UVDocResult.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// page: the BGR8 analysis page (1000 columns). An empty reference grid is the identity.
// glyphHeightMode judges glyph lines by their glyph height instead of their shape and lowers
// offending weights in halves. Returns a copy of reference, or of candidate with a 321 x 65
// blended grid when at least one row clearly improves.
TAVISK_API TextGeometryCorrection
blendConsistentRowCorrection(const cv::Mat& page, const TextGeometryCorrection& candidate,
                             const TextGeometryCorrection& reference, bool glyphHeightMode);

}  // namespace quendal::bookscan

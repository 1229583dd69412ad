#pragma once

// Candidate atlas glyphs for a block of page-glyph descriptors: packed integer scores choose
// the rows, the floating-point product of the chosen rows gives the similarities.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/glyphs/GlyphDescriptorRows.h"

namespace quendal::bookscan {

struct GlyphShortlist {
  cv::Mat similarity;             // CV_32F, one row per query, one column per candidate slot
  std::vector<int> entryIndices;  // atlas entry of column j; later columns are zero padding
};

// Only the chosen rows of `descriptors` are read, unless the packed scores cannot be used (a small
// atlas, no packed rows, a query outside the packing's range): then every row is.
GlyphShortlist shortlistGlyphs(const cv::Mat& queries, const GlyphDescriptorRows& descriptors,
                               const cv::Mat& packedDescriptors,
                               const std::vector<double>& queryAspects,
                               const std::vector<double>& atlasAspects);

}  // namespace quendal::bookscan

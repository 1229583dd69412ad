#pragma once

// Repeated glyph shapes within each text row: glyphs far enough apart whose ink samples match
// share a class, and the rigid-band measurement uses such pairs as evidence that the two glyphs
// stand at the same height once the row is straight.

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/textrows/NativeTextRows.h"

namespace quendal::bookscan {

struct GlyphShapeClasses {
  std::vector<std::vector<int32_t>> perRow;  // per row, one class id per glyph; -1 for none
  int32_t classCount = 0;
};

GlyphShapeClasses classifyGlyphShapes(const cv::Mat& page, const NativeTextRows& set);

}  // namespace quendal::bookscan

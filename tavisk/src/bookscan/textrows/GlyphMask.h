#pragma once

// The glyph-sized ink of a flattened page: the components that the text-row stages read as
// glyphs, and their typical height.

#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

struct GlyphMask {
  double medianGlyphHeight = 0;  // 0 when the page has no glyph of measurable height
  cv::Mat mask;                  // CV_8U, page size: 1 on glyph-like components
};

// Otsu ink of a BGR8 page labelled into 8-connected components; a component of 3 to 3000 px,
// 3 to 60 px high and at most 80 px wide is glyph-like, and when it is also 9 to 45 px high with
// at least 30 px its height goes into heights. Returns the CV_8U mask of glyph-like pixels.
cv::Mat labelGlyphLikeComponents(const cv::Mat& page, std::vector<double>& heights);

GlyphMask buildGlyphMask(const cv::Mat& page);

}  // namespace quendal::bookscan

#pragma once

// The registered glyphs of every text row turned into its row field: knots where each glyph
// sits and where the row's reference line puts it, with its shear and vertical scale; a column
// map for stretching near the spine; a level line for short lines.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/glyphs/GlyphAtlas.h"
#include "bookscan/glyphs/GlyphRowField.h"
#include "bookscan/glyphs/GlyphSearch.h"

namespace quendal::bookscan {

// One field per row, same order. sumSq and measuredGlyphs accumulate the squared distance of
// every used glyph's reference-line estimate from its row's line, and the number used.
std::vector<GlyphRowField> buildGlyphRowFields(const std::vector<GlyphRow>& rows, int side,
                                               double& sumSq, int& measuredGlyphs,
                                               const cv::Mat& gray, const cv::Mat& ink,
                                               const GlyphAtlas& atlas);

// The stretch factor along a row where the glyphs' width-to-height ratio drifts from its
// reference, faded to 1 at both ends of the row.
struct RelativeAspectModel {
  double start = 0.0;
  double end = 0.0;
  double reference = 0.0;
  std::vector<double> knots;
  std::vector<double> fitted;
  double operator()(double column) const;
};

// Overwrites all of targetX with the row's relative-aspect map and returns true when the row's
// glyphs support one.
bool fitRelativeAspectMap(const GlyphRow& row, const std::vector<double>& sxList,
                          const std::vector<double>& syList, double syMedian, bool majoritySans,
                          std::vector<double>& targetX, const GlyphAtlas& atlas);

}  // namespace quendal::bookscan

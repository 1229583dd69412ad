#pragma once

// The page's two V5 fields from its field input document: the gate on how much well-spread text
// the page has, the horizontal field f(x) that evens out the character advance along the rows,
// and the fields document.

#include <cstdint>
#include <map>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/native/v5/V5FieldBasis.h"

namespace quendal::bookscan {

struct V5Glyph {
  int32_t row = 0;
  int32_t slot = 0;
  double x = 0.0;
  double y = 0.0;
  bool holdout = false;
};

// Row number to the row's glyphs in document order.
using V5GlyphGroups = std::map<int32_t, std::vector<V5Glyph>>;

struct SpacingPair {
  double x0 = 0.0;  // the lower slot
  double x1 = 0.0;
  double advance = 0.0;  // the row's pitch
};

// Reads "width", "height", "multicolumn" and "glyphs" and writes "x_knots", "y_knots", "x" and
// "y". Runtime errors "Invalid V5 frame" and "Invalid V5 glyph coordinates" before anything is
// written; the fits' own errors pass through.
void solveV5Fields(const cv::FileNode& input, cv::FileStorage& fields);

// The spacing pairs of a row's glyphs sorted by slot: neighbours one slot apart whose spacing is
// strictly within 0.6 and 1.4 pitches; a pair with a holdout glyph validates, the others train.
struct RowSpacingPairs {
  std::vector<SpacingPair> training;
  std::vector<SpacingPair> holdout;
};
RowSpacingPairs adjacentSpacingPairs(const std::vector<V5Glyph>& sorted, double pitch);

FieldFit fitV5HorizontalField(V5GlyphGroups groups, int width, const std::vector<double>& xKnots);

// The x advance per slot of a row's glyphs (in slot order) by a robust straight line of x
// against slot; 0 when it cannot be estimated.
double estimateRowPitch(const std::vector<V5Glyph>& glyphs);

// A fit is applied when it lowers the 90th-percentile holdout error by a tenth of its value and
// at least by the floor: 0.01 of the pitch along x, 0.1 pixels along y.
bool acceptsHorizontalFit(double before, double after);
bool acceptsVerticalFit(double before, double after);

// A direction of the fields document ("x" or "y"): its coefficients when its "applied" is not 0,
// else none. The list fails as readNumericArray does.
std::vector<double> appliedCoefficients(const cv::FileNode& direction);

}  // namespace quendal::bookscan

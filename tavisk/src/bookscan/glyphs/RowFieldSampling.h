#pragma once

// Row fields read column by column, and the page's displacement field composed from them:
// inside a row its own model, between rows a smooth blend, above the first and below the last
// a fade to zero.

#include <opencv2/core.hpp>
#include <utility>
#include <vector>

#include "bookscan/glyphs/GlyphRowField.h"

namespace quendal::bookscan {

// side +1: spine on the right, -1: on the left, 0: unknown.
RowFieldSample sampleRowField(const GlyphRowField& rowField, double x, int side);

// (dx, dy) in page pixels at page position (column, y); the samples must be filled.
std::pair<float, float> rowFieldDisplacement(const GlyphRowField& rowField, double column, double y,
                                             int side);

// Fills `field` (CV_32FC2, 1600 columns; node row i at page row (H - 1) i / (rows - 1)) and
// returns the largest displacement length written.
double buildDisplacementField(const std::vector<GlyphRowField>& rowFields, int pageHeight, int side,
                              cv::Mat& field);

// A polynomial of degree 1 to 3 in x chosen by five-fold cross-validation; false (out untouched)
// for under 8 samples, nearly constant y, or no degree that predicts clearly better than the
// median.
bool crossValidatedPolynomial(const std::vector<double>& x, const std::vector<double>& y,
                              std::vector<double>& out);

}  // namespace quendal::bookscan

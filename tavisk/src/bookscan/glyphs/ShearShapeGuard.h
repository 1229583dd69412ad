#pragma once

// Rows whose applied horizontal shear the source contradicts: the vertical strokes of a glyph
// fall into fewer columns without that shear than with it.

#include <cstddef>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/glyphs/GlyphAtlas.h"
#include "bookscan/glyphs/GlyphRowField.h"
#include "bookscan/glyphs/GlyphSearch.h"

namespace quendal::bookscan {

// Bilinear value of a node field whose corners lie on the corners of a page of `pageSize`.
cv::Vec2d sampleFieldBilinear(const cv::Mat& field, double x, double y, cv::Size pageSize);
// The page pixel a normalised grid samples at output position (x, y).
cv::Point2d sampleGridPixels(const cv::Mat& grid, double x, double y, cv::Size pageSize);

// Concentration of the gradient in sheared columns of one half (0 left, 1 right) of a glyph box
// that starts `originX` columns into `gradient`; large when the strokes line up.
double strokeConcentration(cv::Size box, const cv::Mat& gradient, int originX, double shear,
                           int half);
// The same measure over columns [first, end) of a band `bandHeight` rows high.
double columnStrokeConcentration(int bandHeight, const cv::Mat& gradient, double centreRow,
                                 int first, int end, double shear);

// Whether a glyph with these shears is worth checking: the field shears it clearly, the raw
// model hardly.
bool shearGuardExamines(double rawShear, double gridShear);
// Columns the gradient crop extends beyond the glyph box on either side.
int shearGuardMargin(int boxHeight, double rawShear, double gridShear);

// Indices, ascending, of the rows to withhold.
std::vector<std::size_t> findShearRejectedRows(const cv::Mat& gray,
                                               const std::vector<GlyphRow>& rows,
                                               const std::vector<GlyphRowField>& rowFields,
                                               const cv::Mat& rawField, const cv::Mat& limitedGrid,
                                               const GlyphAtlas& atlas);

}  // namespace quendal::bookscan

#pragma once

// The text rows of a page image measured on its own ink, glyph by glyph, at the image's own
// resolution: each glyph keeps a sample of its ink points, so that its envelope and position can
// be followed through a grid. Lengths are given for a page 1311 columns wide and scaled to the
// page.

#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

struct SourceRowGlyph {
  std::vector<cv::Point2d> sourcePoints;  // sampled ink pixels, page pixels
  std::vector<cv::Point2d> mappedPoints;  // where the target grid shows each of them
};

struct SourceRow {
  std::vector<SourceRowGlyph> glyphs;  // at least 5, in the band's label order
  double top = 0;                      // smallest y of the band, source and mapped points
  double bottom = 0;                   // largest y of the same
};

// The robust line and parabola through a row's glyph bottoms, in t = (x - centreX) / halfSpan.
struct SourceRowShape {
  double bow = 0;  // |quadratic|, pixels
  double tiltDegrees = 0;
  double linear = 0;
  double quadratic = 0;
  double centreX = 0;
  double halfSpan = 0;
};

// page: BGR8 (callers check type and width). Every ink point is taken through referenceGrid to
// its source position and back through targetGrid; with targetGrid = referenceGrid the mapped
// points are the source points. Both grids CV_32FC2 with at least 2 x 2 nodes. Checks the run
// control between row bands.
std::vector<SourceRow> measureSourceRows(const cv::Mat& page, const cv::Mat& targetGrid,
                                         const cv::Mat& referenceGrid);

// The 2 x 2 identity grid: node (r, c) is (2c - 1, 2r - 1).
cv::Mat identitySourceRowGrid();

// One point list per glyph, at least five, none empty.
SourceRowShape measureSourceRowShape(const std::vector<std::vector<cv::Point2d>>& glyphPoints);

// Six passes of reweighting on the residuals' median deviation, so stray glyphs do not bend the
// fit. Coefficient column as fitWeightedPolynomial's, lowest power first.
cv::Mat fitRobustPolynomial(const std::vector<double>& t, const std::vector<double>& y, int degree);

// The 1 % to 99 % extent of the points' y, plus one pixel.
double sourceGlyphHeight(const std::vector<cv::Point2d>& points);

}  // namespace quendal::bookscan

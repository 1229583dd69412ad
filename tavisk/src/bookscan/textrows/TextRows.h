#pragma once

// The printed text rows of a flattened page, which every text-geometry stage measures and moves.
// Rows are found on an analysis page exactly 1000 columns wide, so the strip positions and spans
// are absolute column numbers of that page.

#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace quendal::bookscan {

// Samples (x, y) in pixels of the page they were found on, x strictly increasing.
using TextRow = std::vector<cv::Point2d>;
// In the order the rows were closed during the scan, not by height: sort with rowMeanYLess.
using TextRows = std::vector<TextRow>;

// Rows of one sample per 25-column strip: the ink centroid of the row in that strip, or with
// baseline set the row where 88 % of its ink lies above. Empty when the page has too little
// glyph-sized ink, or when it is two columns of running text split by a gutter; only the gutter
// veto writes message. Throws std::invalid_argument for a page that is not BGR8 1000 wide.
TextRows extractTextRows(const cv::Mat& page, std::string& message, bool baseline);

// The baseline rows with at least 18 samples spanning 600 columns, in the order found.
TextRows extractLongBaselineRows(const cv::Mat& page, std::string& message);

// y at x, linear between the neighbouring samples and held at the ends; the row must not be
// empty.
double rowYAt(const TextRow& row, double x);

// Orders rows from the top of the page down by the mean y of their samples.
bool rowMeanYLess(const TextRow& a, const TextRow& b);

}  // namespace quendal::bookscan

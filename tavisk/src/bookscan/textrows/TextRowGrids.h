#pragma once

// Reading and inverting sampling grids: CV_32FC2, for every output position the normalised
// source position (-1 at the first, +1 at the last pixel). Output positions (u, v) run over
// 0 .. 1 with the corner nodes exactly on 0 and 1. An empty grid is the identity.

#include <opencv2/core.hpp>

#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {

// Bilinear in float; u and v are held to 0 .. 1 except on the empty grid. Throws
// std::runtime_error for a grid that is not CV_32FC2.
cv::Point2f sampleGrid(const cv::Mat& grid, double u, double v);

// Bilinear in double for grids of at least 2 x 2 nodes.
cv::Point2d sampleGridPoint(const cv::Mat& grid, cv::Point2d uv);

// Newton search, from the caller's uv, for the output position whose grid value is target.
// False on a folded or collapsed neighbourhood or when 16 steps do not reach it; uv holds the
// last estimate either way.
bool invertGridPoint(const cv::Mat& grid, cv::Point2d target, cv::Point2d& uv);

// Each sample (x, y) of a page of the given size becomes (x, y'), y' the output row whose grid
// value in that column points back at y. The grid's y must increase down every column.
TextRow mapRowThroughGrid(const TextRow& row, const cv::Mat& grid, cv::Size size);

}  // namespace quendal::bookscan

#pragma once

// The gate a candidate page grid passes before it replaces the established one: every text row of
// the current page image is carried through the candidate, and the row counts as regressed when
// the candidate bends or tilts it more than allowed or squeezes or stretches one of its glyphs.
// Without a candidate it counts the rows the established geometry leaves bowed or tilted.

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

struct EstablishedRowSelection {
  int32_t rows = 0;
  int32_t regressedRows = 0;  // regressed with a candidate, defective without one
  std::string message;        // empty when the page was refused
};

// page: BGR8, at least 600 columns, the output of referenceGrid; anything else gives
// {0, 0, ""}. candidateGrid: the grid to judge, or empty. Grids are CV_32FC2 with at least
// 2 x 2 nodes; an empty reference grid is the identity. Throws std::invalid_argument for any
// other grid.
TAVISK_API EstablishedRowSelection selectEstablishedSourceRows(const cv::Mat& page,
                                                               const cv::Mat& referenceGrid,
                                                               const cv::Mat& candidateGrid);

}  // namespace quendal::bookscan

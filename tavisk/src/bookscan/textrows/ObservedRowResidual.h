#pragma once

// How one text row asks to be moved by a residual correction, and the identity grid that stands
// in for a missing reference grid.

#include <opencv2/core.hpp>

#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {

struct ObservedRowResidual {
  TextRow fitSamples;       // the row after the reference grid, even positions
  TextRow withheldSamples;  // and odd positions
  TextRow observedSamples;  // the row as extracted
  cv::Mat residual = cv::Mat::zeros(4, 1, CV_64F);  // cubic in t, pixels to subtract from y
  double meanY = 0;  // of the row after the reference grid: the sort key
  double minY = 0;
  double maxY = 0;
  double firstX = 0;  // of the row as extracted
  double lastX = 0;
  double strength = 0;  // 0: the row is not moved
  bool bendMode = false;
};

// 81 x 65 nodes, node (i, j) = (j / 32 - 1, i / 40 - 1).
cv::Mat makeIdentityResidualGrid();

// strength x residual at x held to the row's ends, faded to 0 towards the page's left and right
// edges beyond them.
double residualRowDisplacementAt(const ObservedRowResidual& record, double x, double width);

}  // namespace quendal::bookscan

#pragma once

// A text row's axis: a smooth curve y(x) through its glyph points, robust against stray points,
// sampled at the surface solver's 193 grid positions. A row with too little evidence is level.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/native/v3/V3TextRow.h"

namespace quendal::bookscan::native_spread {

// xs: minLeft + e j / 192; penalty: the 13 x 13 roughness penalty. Returns the row's chart y at
// each xs, within 0.35 em of the row's median. "Unable to fit a finite row model" when a solve
// fails.
std::vector<double> fitV3RowModel(const V3TextRow& row, const std::vector<double>& xs,
                                  double minLeft, double e, double em, const cv::Mat& penalty,
                                  bool useInkBoxes);

}  // namespace quendal::bookscan::native_spread

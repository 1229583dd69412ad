#pragma once

// How much of every border segment of a grid is drawn, which segments are missing altogether
// (merged cells), and whether the grid as a whole is believable.

#include <opencv2/core.hpp>
#include <vector>

#include "ocr/TableAnalysis.h"

namespace tavisk {

// Fills both segment arrays; throws std::runtime_error "grid_borders_not_credible".
void measureBorderSegments(TableAnalysis& analysis, const cv::Mat& longHorizontal,
                           const cv::Mat& longVertical, const std::vector<float>& columnWidths,
                           const std::vector<float>& rowHeights);

// Whether no line-like component lies in the band of the segment from `from` to `to` on line p.
bool isBorderBandLineFree(TableAnalysis& analysis, LineDirection direction, int p, int from, int to,
                          int tolerance);

}  // namespace tavisk

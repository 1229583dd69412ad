#pragma once

// The cells of a measured grid: positions joined by absent borders become one merged cell when
// they form a clean, well drawn rectangle, and flagged single cells otherwise.

#include <opencv2/core.hpp>
#include <vector>

#include "ocr/TableAnalysis.h"

namespace tavisk {

void buildTableCells(TableAnalysis& analysis);
// Appends the cell over rows r0..r1 and columns c0..c1 (inclusive).
void addTableCell(TableAnalysis& analysis, const cv::Matx33d& inverse, int r0, int c0, int r1,
                  int c1, bool ambiguous);
int findRoot(std::vector<int>& parents, int position);
QuadF transformQuad(const QuadF& points, const cv::Matx33d& matrix);

}  // namespace tavisk

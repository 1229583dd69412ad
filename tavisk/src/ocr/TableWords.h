#pragma once

// The page's words placed into the table's cells, each cell's text in reading order, its
// confidence, and the flags of doubtful cells.

#include <vector>

#include "ocr/TableAnalysis.h"

namespace tavisk {

struct CellWordRef {
  const OcrWord* word;
  float left;  // rectified table pixels
  float top;
  float width;
  float height;
};

void assignWordsToCells(TableAnalysis& analysis, const std::vector<OcrWord>& words);
void composeCellText(OcrTableCell& cell, const std::vector<CellWordRef>& references);

}  // namespace tavisk

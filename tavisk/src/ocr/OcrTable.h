#pragma once

// The ruled table of an analysed page, cell by cell, and the reason codes of its doubts.

#include <array>
#include <string>
#include <vector>

#include "ocr/OcrWord.h"

namespace tavisk {

// Four points: top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<Point2, 4>;

struct OcrTableCell {
  int32_t row = 0;
  int32_t column = 0;
  int32_t row_span = 1;
  int32_t column_span = 1;
  std::string text;
  float confidence = -1.0f;
  Quad box{};
  std::vector<std::string> reasons;
};

struct OcrTable {
  int32_t rows = 0;
  int32_t columns = 0;
  Quad corners{};
  std::vector<OcrTableCell> cells;
  std::vector<OcrWord> outside_words;
  std::vector<double> column_widths;
  std::vector<double> row_heights;
  std::vector<std::string> warnings;
};

}  // namespace tavisk

#pragma once

// The working record of one table candidate: the table being built and the state the steps of
// the ruled-table analysis hand to each other.

#include <opencv2/core.hpp>
#include <vector>

#include "ocr/OcrTable.h"

namespace tavisk {

struct BorderSegment {
  float strength = 0.0f;  // fraction of the segment covered by line pixels
  bool absent = false;    // no border at all: the two positions it separates form one cell
};

// Four points in the order top-left, top-right, bottom-right, bottom-left.
using QuadF = std::array<cv::Point2f, 4>;

struct TableAnalysis {
  OcrTable table;
  cv::Matx33d transform;           // page pixels to rectified table pixels
  cv::Mat binary;                  // rectified table, ink 255, paper 0
  std::vector<int> columnBorders;  // X[0..columns], rectified x
  std::vector<int> rowBorders;     // Y[0..rows], rectified y
  std::vector<int> cellIndex;      // rows x columns, the covering cell's position in cells
  std::vector<BorderSegment> horizontalSegments;  // (rows + 1) x columns
  std::vector<BorderSegment> verticalSegments;    // rows x (columns + 1)
  // 8-connected components of `binary`, labelled on first need.
  cv::Mat componentLabels;
  cv::Mat componentStats;

  BorderSegment& horizontal(int row, int column) {
    return horizontalSegments[static_cast<size_t>(row * table.columns + column)];
  }
  BorderSegment& vertical(int row, int column) {
    return verticalSegments[static_cast<size_t>(row * (table.columns + 1) + column)];
  }
};

enum class LineDirection { kHorizontal, kVertical };

}  // namespace tavisk

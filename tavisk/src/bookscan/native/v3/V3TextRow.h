#pragma once

// One observed text row of the surface input document, read and checked against the chart, and
// the substitute glyph points its ink boxes give when its own glyph points are too few.

#include <array>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace quendal::bookscan::native_spread {

struct V3FontPoint {
  double x = 0;
  double y = 0;
  double boxCentre = 0;  // box top + (box height - 1) / 2
};

struct V3TextRow {
  double left = 0, right = 0;
  double top = 0, bottom = 0;
  double centre = 0;
  std::string text;
  std::vector<V3FontPoint> fontPoints;
  std::vector<std::array<double, 4>> inkBoxes;  // x, y, width, height
};

// A number of the surface input document; a missing or non-numeric entry reads as 0.
double readV3Number(const cv::FileNode& node);

// "Invalid text row bounds" unless 0 <= left < right <= width, 0 <= top < bottom <= height and
// top <= centre <= bottom; "Invalid glyph coordinate" for a non-finite font point. Ink boxes
// of other than four numbers or outside the chart are left out.
V3TextRow readV3TextRow(const cv::FileNode& node, int width, int height);

// The centres of the row's glyph-sized ink boxes, when at least eight of them spread over 55 % of
// the row; otherwise empty.
std::vector<V3FontPoint> inkBoxRowEvidence(const V3TextRow& row);

}  // namespace quendal::bookscan::native_spread

#pragma once

// Short straight strokes of the printed glyphs, which measure a row's local slope: the line
// segments of the page and their assignment to the rows and glyphs of a candidate set.

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/textrows/NativeTextRows.h"

namespace quendal::bookscan {

struct StrokeSegment {
  double x1 = 0;  // x1 <= x2
  double x2 = 0;
  double dy = 0;  // y2 - y1 of the ordered endpoints
  int32_t glyphIndex = 0;
};

// OpenCV's line segment detector with its default settings on the grey page.
std::vector<cv::Vec4f> detectLineSegments(const cv::Mat& page);

// One list per row of the set, in the set's order.
std::vector<std::vector<StrokeSegment>> assignStrokeSegments(const NativeTextRows& rows,
                                                             const std::vector<cv::Vec4f>& segments);

}  // namespace quendal::bookscan

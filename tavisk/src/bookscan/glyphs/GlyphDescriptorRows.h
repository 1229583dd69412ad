#pragma once

// The float descriptor rows of an atlas, read one row at a time on request, so an atlas can
// derive them from what it keeps instead of holding them all.

#include <functional>
#include <opencv2/core.hpp>

namespace quendal::bookscan {

struct GlyphDescriptorRows {
  int count = 0;
  // Writes row `row` (1024 CV_32F values) into the 1x1024 CV_32F `destination`.
  std::function<void(int row, cv::Mat destination)> copyRow;
};

}  // namespace quendal::bookscan

#pragma once

// A coarse spatial index over a polyline's segments, so that a search near one place of a long
// edge only tests the segments that pass there.

#include <cstdint>
#include <opencv2/core.hpp>
#include <unordered_map>
#include <vector>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

class SegmentGridIndex {
 public:
  // Segment j runs from point j - 1 to point j (j = 1 .. n - 1); it is entered in every 16-pixel
  // cell its bounding box (grown by 0.001 pixels) touches. Non-finite segments are left out.
  explicit SegmentGridIndex(const Polyline& polyline);

  // The segments of every cell the box (grown the same way) touches: sorted, without repeats.
  std::vector<int> query(cv::Point2f low, cv::Point2f high) const;

 private:
  std::unordered_map<int64_t, std::vector<int>> cells_;
};

}  // namespace quendal::bookscan

#pragma once

// The signed distance of a point to a closed polygon, bit for bit what
// cv::pointPolygonTest(polygon, point, true) returns, for passes that ask it of many points
// near one outline. Square cells over the polygon's surroundings each keep, in the polygon's
// order, only the edges that can be nearest to a point of the cell; horizontal bands keep the
// edges a point's crossing count can see. Cells are filled on first use, so one instance is not
// safe to share between threads.

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

class OutlineDistanceIndex {
 public:
  // The polygon must outlive the index.
  explicit OutlineDistanceIndex(const Polyline& polygon);

  // Positive inside, negative outside, as OpenCV's test with distance measurement.
  double signedDistance(cv::Point2f p) const;

 private:
  struct Cell {
    int32_t first = -1, count = 0;  // into cellEdges_; first -1: not filled yet
  };
  double fallback(cv::Point2f p) const;
  const Cell& cellAt(int column, int row) const;
  int bandOf(float y) const;

  const Polyline& polygon_;
  bool indexed_ = false;
  // Cells: origin, side, counts; bands: first row, height, count.
  double originX_ = 0, originY_ = 0, cellSide_ = 16, slack_ = 1;
  int columns_ = 0, rows_ = 0;
  double bandTop_ = 0, bandBottom_ = 0, bandHeight_ = 4;
  int bandCount_ = 0;
  std::vector<std::vector<int32_t>> bandEdges_;
  mutable std::vector<Cell> cells_;
  mutable std::vector<int32_t> cellEdges_;
};

}  // namespace quendal::bookscan

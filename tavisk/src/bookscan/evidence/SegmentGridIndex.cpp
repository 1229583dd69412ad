/*
 * Buckets polyline segments by 16-pixel grid cells in a hash map, so a query reads only the cells
 * its box touches. The constructor and query share segmentCellRange and segmentCellKey and must
 * keep doing so, or lookups would miss stored segments. Results are candidates: a segment can
 * share a cell with the box without meeting it.
 */
#include "bookscan/evidence/SegmentGridIndex.h"

#include <algorithm>
#include <cmath>

namespace quendal::bookscan {
namespace {

constexpr double kSegmentCellSize = 16;
constexpr double kSegmentBoxMargin = 0.001;

// The column fills the upper 32 bits and the row the lower. Going through uint32_t keeps a
// negative row from spreading its sign bits over the column.
int64_t segmentCellKey(int64_t column, int64_t row) {
  return (column << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(row));
}

// Cell ranges of a grown box; false for boxes that are not finite.
bool segmentCellRange(cv::Point2f low, cv::Point2f high, cv::Point& first, cv::Point& last) {
  const double x0 = std::min(low.x, high.x) - kSegmentBoxMargin;
  const double y0 = std::min(low.y, high.y) - kSegmentBoxMargin;
  const double x1 = std::max(low.x, high.x) + kSegmentBoxMargin;
  const double y1 = std::max(low.y, high.y) + kSegmentBoxMargin;
  // Beyond this a cell number would not fit; no photograph reaches it.
  constexpr double kLimit = 1e8;
  for (double v : {x0, y0, x1, y1})
    if (!std::isfinite(v) || std::abs(v) > kLimit) return false;
  // floor, not a plain cast: x = -5 belongs to cell -1, whereas truncation would put it in cell 0.
  first = {static_cast<int>(std::floor(x0 / kSegmentCellSize)),
           static_cast<int>(std::floor(y0 / kSegmentCellSize))};
  last = {static_cast<int>(std::floor(x1 / kSegmentCellSize)),
          static_cast<int>(std::floor(y1 / kSegmentCellSize))};
  return true;
}

}  // namespace

SegmentGridIndex::SegmentGridIndex(const Polyline& polyline) {
  for (size_t j = 1; j < polyline.size(); ++j) {
    cv::Point first, last;
    if (!segmentCellRange(polyline[j - 1], polyline[j], first, last)) continue;
    for (int64_t row = first.y; row <= last.y; ++row)
      for (int64_t column = first.x; column <= last.x; ++column)
        cells_[segmentCellKey(column, row)].push_back(static_cast<int>(j));
  }
}

std::vector<int> SegmentGridIndex::query(cv::Point2f low, cv::Point2f high) const {
  std::vector<int> found;
  cv::Point first, last;
  if (!segmentCellRange(low, high, first, last)) return found;
  for (int64_t row = first.y; row <= last.y; ++row)
    for (int64_t column = first.x; column <= last.x; ++column) {
      const auto cell = cells_.find(segmentCellKey(column, row));
      if (cell != cells_.end()) found.insert(found.end(), cell->second.begin(), cell->second.end());
    }
  // A segment spanning several cells is found once per cell; unique drops only adjacent repeats,
  // so the sort must come first.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace quendal::bookscan

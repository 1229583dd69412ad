#include "bookscan/finishing/OutlineDistanceIndex.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan {
namespace {

// Coordinates beyond this are left to OpenCV: the slack below would no longer cover rounding.
constexpr double kIndexedCoordinateLimit = 1e7;

double outlineSegmentDistance(double px, double py, cv::Point2f a, cv::Point2f b) {
  const double ax = a.x, ay = a.y, dx = double(b.x) - ax, dy = double(b.y) - ay;
  const double length = dx * dx + dy * dy;
  double t = length > 0 ? ((px - ax) * dx + (py - ay) * dy) / length : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

OutlineDistanceIndex::OutlineDistanceIndex(const Polyline& polygon) : polygon_(polygon) {
  if (polygon.empty()) return;
  float minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
  for (const cv::Point2f& p : polygon) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > kIndexedCoordinateLimit ||
        std::abs(p.y) > kIndexedCoordinateLimit)
      return;
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Cells cover the polygon's box and a margin around it; points farther out take OpenCV's loop.
  const double margin = std::max(64.0, 0.25 * std::max(maxX - minX, maxY - minY));
  originX_ = minX - margin;
  originY_ = minY - margin;
  columns_ = static_cast<int>(std::ceil((maxX - minX + 2 * margin) / cellSide_)) + 1;
  rows_ = static_cast<int>(std::ceil((maxY - minY + 2 * margin) / cellSide_)) + 1;
  cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), Cell{});
  // The computed distances differ from the true ones by float rounding of the coordinate
  // differences; an edge is dropped only when it is farther by more than that.
  slack_ =
      1.0 + 1e-6 * (std::max({std::abs(originX_), std::abs(originY_), double(maxX), double(maxY)}) +
                    margin);

  bandTop_ = minY;
  bandBottom_ = maxY;
  bandCount_ = std::max(1, static_cast<int>(std::ceil((bandBottom_ - bandTop_) / bandHeight_)));
  bandEdges_.assign(static_cast<size_t>(bandCount_), {});
  const int n = static_cast<int>(polygon.size());
  auto bandIndex = [&](float y) {
    return std::clamp(static_cast<int>((double(y) - bandTop_) / bandHeight_), 0, bandCount_ - 1);
  };
  for (int i = 0; i < n; ++i) {
    const cv::Point2f& a = polygon[size_t(i == 0 ? n - 1 : i - 1)];
    const cv::Point2f& b = polygon[size_t(i)];
    const int first = bandIndex(std::min(a.y, b.y)), last = bandIndex(std::max(a.y, b.y));
    for (int band = first; band <= last; ++band) bandEdges_[size_t(band)].push_back(i);
  }
  indexed_ = true;
}

double OutlineDistanceIndex::fallback(cv::Point2f p) const {
  return cv::pointPolygonTest(polygon_, p, true);
}

int OutlineDistanceIndex::bandOf(float y) const {
  // Only an edge with one end at or above y and the other below it can count a crossing.
  if (!(y >= bandTop_) || !(y < bandBottom_)) return -1;
  return std::clamp(static_cast<int>((double(y) - bandTop_) / bandHeight_), 0, bandCount_ - 1);
}

const OutlineDistanceIndex::Cell& OutlineDistanceIndex::cellAt(int column, int row) const {
  Cell& cell = cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                      static_cast<size_t>(column)];
  if (cell.first >= 0) return cell;
  const double x0 = originX_ + column * cellSide_, y0 = originY_ + row * cellSide_;
  const double x1 = x0 + cellSide_, y1 = y0 + cellSide_;
  const int n = static_cast<int>(polygon_.size());
  // Distance to a segment is convex, so its largest value over the cell is at a corner: no
  // point of the cell is farther than `reach` from its nearest edge.
  double reach = HUGE_VAL;
  for (int i = 0; i < n; ++i) {
    const cv::Point2f a = polygon_[size_t(i == 0 ? n - 1 : i - 1)], b = polygon_[size_t(i)];
    const double farthest =
        std::max({outlineSegmentDistance(x0, y0, a, b), outlineSegmentDistance(x1, y0, a, b),
                  outlineSegmentDistance(x0, y1, a, b), outlineSegmentDistance(x1, y1, a, b)});
    reach = std::min(reach, farthest);
  }
  cell.first = static_cast<int32_t>(cellEdges_.size());
  for (int i = 0; i < n; ++i) {
    const cv::Point2f a = polygon_[size_t(i == 0 ? n - 1 : i - 1)], b = polygon_[size_t(i)];
    const double gapX = std::max({0.0, std::min(a.x, b.x) - x1, x0 - std::max(a.x, b.x)});
    const double gapY = std::max({0.0, std::min(a.y, b.y) - y1, y0 - std::max(a.y, b.y)});
    if (std::sqrt(gapX * gapX + gapY * gapY) <= reach + slack_) cellEdges_.push_back(i);
  }
  cell.count = static_cast<int32_t>(cellEdges_.size()) - cell.first;
  return cell;
}

double OutlineDistanceIndex::signedDistance(cv::Point2f p) const {
  if (!indexed_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return fallback(p);
  const double gx = std::floor((p.x - originX_) / cellSide_);
  const double gy = std::floor((p.y - originY_) / cellSide_);
  if (!(gx >= 0 && gx < columns_ && gy >= 0 && gy < rows_)) return fallback(p);
  const Cell& cell = cellAt(static_cast<int>(gx), static_cast<int>(gy));
  const int n = static_cast<int>(polygon_.size());

  // OpenCV's loop over the edges that can be nearest, in the polygon's order and arithmetic:
  // float differences, double products, the first strictly smaller distance kept.
  double minNum = FLT_MAX, minDen = 1;
  int stop = n;  // OpenCV leaves its loop at the first edge at distance zero
  for (int k = 0; k < cell.count; ++k) {
    const int i = cellEdges_[size_t(cell.first + k)];
    const cv::Point2f v0 = polygon_[size_t(i == 0 ? n - 1 : i - 1)], v = polygon_[size_t(i)];
    const double dx = v.x - v0.x, dy = v.y - v0.y;
    const double dx1 = p.x - v0.x, dy1 = p.y - v0.y;
    const double dx2 = p.x - v.x, dy2 = p.y - v.y;
    double num, den = 1;
    if (dx1 * dx + dy1 * dy <= 0) {
      num = dx1 * dx1 + dy1 * dy1;
    } else if (dx2 * dx + dy2 * dy >= 0) {
      num = dx2 * dx2 + dy2 * dy2;
    } else {
      num = dy1 * dx - dx1 * dy;
      num *= num;
      den = dx * dx + dy * dy;
    }
    if (num * minDen < minNum * den) {
      minNum = num;
      minDen = den;
      if (minNum == 0) {
        stop = i;
        break;
      }
    }
  }

  // The crossing count over every edge before that stop whose y-range holds the point.
  int counter = 0;
  const int band = bandOf(p.y);
  if (band >= 0) {
    for (const int i : bandEdges_[size_t(band)]) {
      if (i >= stop) break;
      const cv::Point2f v0 = polygon_[size_t(i == 0 ? n - 1 : i - 1)], v = polygon_[size_t(i)];
      if ((v0.y <= p.y && v.y <= p.y) || (v0.y > p.y && v.y > p.y) || (v0.x < p.x && v.x < p.x))
        continue;
      const double dx = v.x - v0.x, dy = v.y - v0.y;
      const double dx1 = p.x - v0.x, dy1 = p.y - v0.y;
      double num = dy1 * dx - dx1 * dy;
      if (dy < 0) num = -num;
      counter += num > 0;
    }
  }
  const double result = std::sqrt(minNum / minDen);
  return counter % 2 == 0 ? -result : result;
}

}  // namespace quendal::bookscan

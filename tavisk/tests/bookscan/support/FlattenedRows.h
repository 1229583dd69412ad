#pragma once

// How straight the drawn text rows of a photographed page come out of a flattening: each drawn
// row's source points traced back onto the flattened page and fitted with a line.

#include <cmath>
#include <functional>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace quendal::bookscan::testing {

// The source point a flattening samples at the normalised output position (u, v), each 0 .. 1
// from the first to the last output pixel.
using SourceTrace = std::function<cv::Point2d(double u, double v)>;

// The output pixel that the flattened page traces back to a source point, by Newton steps on
// its trace; false when the point lies off the page.
inline bool flattenedPosition(const SourceTrace& traced, cv::Size output, cv::Point2f point,
                              cv::Point2f& at) {
  double u = 0.5, v = 0.5, best = 1e30;
  constexpr int kSeeds = 32;
  for (int r = 0; r <= kSeeds; ++r)
    for (int c = 0; c <= kSeeds; ++c) {
      const double d =
          cv::norm(traced(c / double(kSeeds), r / double(kSeeds)) - cv::Point2d(point));
      if (d < best) best = d, u = c / double(kSeeds), v = r / double(kSeeds);
    }
  constexpr double h = 1e-4;
  for (int step = 0; step < 30; ++step) {
    const cv::Point2d p = traced(u, v), error = cv::Point2d(point) - p;
    const cv::Point2d du = (traced(u + h, v) - p) / h, dv = (traced(u, v + h) - p) / h;
    const double det = du.x * dv.y - du.y * dv.x;
    if (std::abs(det) < 1e-12) return false;
    u += (error.x * dv.y - error.y * dv.x) / det;
    v += (du.x * error.y - du.y * error.x) / det;
  }
  if (u < 0 || u > 1 || v < 0 || v > 1 || cv::norm(traced(u, v) - cv::Point2d(point)) > 0.05)
    return false;
  at = {static_cast<float>(u * (output.width - 1)), static_cast<float>(v * (output.height - 1))};
  return true;
}

// Each drawn row with at least 8 points on the flattened page: its points there and their line.
struct FlattenedRowFit {
  std::vector<cv::Point2f> points;
  cv::Vec4f line;
  double offset(const cv::Point2f& p) const {
    return (p.x - line[2]) * line[1] - (p.y - line[3]) * line[0];
  }
};

inline std::vector<FlattenedRowFit> flattenedRowFits(
    const SourceTrace& traced, cv::Size output, const std::vector<std::vector<cv::Point2f>>& rows) {
  std::vector<FlattenedRowFit> fits;
  for (const auto& row : rows) {
    FlattenedRowFit fit;
    for (const cv::Point2f& p : row) {
      cv::Point2f at;
      if (flattenedPosition(traced, output, p, at)) fit.points.push_back(at);
    }
    if (fit.points.size() < 8) continue;
    cv::fitLine(fit.points, fit.line, cv::DIST_L2, 0, 0.01, 0.01);
    fits.push_back(std::move(fit));
  }
  return fits;
}

// Root mean square distance of the flattened text-row points from each row's straight fit.
inline double textRowBow(const std::vector<FlattenedRowFit>& fits) {
  double squares = 0;
  int count = 0;
  for (const FlattenedRowFit& fit : fits) {
    for (const cv::Point2f& p : fit.points) {
      const double d = fit.offset(p);
      squares += d * d;
      ++count;
    }
  }
  return count > 0 ? std::sqrt(squares / count) : 1e9;
}

}  // namespace quendal::bookscan::testing

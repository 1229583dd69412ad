/*
 * Moves the corners of a four-cornered outline to better positions and puts them in a fixed order.
 * Both refinements work on sides rather than corners: they find one line per side, from contour
 * points or from image brightness, and then take the crossings of neighbouring lines as the new
 * corners. Outlines without exactly four points are left as they are.
 */
#include "imageops/QuadRefinement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <optional>

namespace tavisk {
namespace {

struct Line {
  // A point the line passes through and a unit direction; the parallel test in intersectSides
  // relies on the unit length.
  cv::Point2d point;
  cv::Point2d direction;
};

using SideLines = std::array<std::optional<Line>, 4>;

// Corner k sits where side k - 1 meets side k; parallel or missing sides leave it in place.
void intersectSides(std::vector<cv::Point>& quad, const SideLines& sides, cv::Size image) {
  std::vector<cv::Point> corners = quad;
  for (int k = 0; k < 4; ++k) {
    const std::optional<Line>& before = sides[(k + 3) % 4];
    const std::optional<Line>& after = sides[k];
    if (!before || !after) continue;
    const cv::Point2d d1 = before->direction;
    const cv::Point2d d2 = after->direction;
    // For unit directions this is the sine of the angle between the sides, so the limit below
    // rejects nearly parallel ones whose crossing would be far away or undefined.
    const double determinant = d1.x * d2.y - d1.y * d2.x;
    if (std::abs(determinant) < 1e-5) continue;
    const cv::Point2d offset = after->point - before->point;
    // Distance along the earlier side to the crossing. From (0, 0) heading (1, 0), against a side
    // through (10, 5) heading (0, 1), t is 10 and the corner (10, 0).
    const double t = (offset.x * d2.y - offset.y * d2.x) / determinant;
    const cv::Point2d crossing = before->point + t * d1;
    if (!std::isfinite(crossing.x) || !std::isfinite(crossing.y)) continue;
    // Clamped while still a double, since converting a value beyond int's range is undefined. The
    // image must be at least one pixel each way for the bounds to be in order.
    corners[k] = {static_cast<int>(std::clamp(std::round(crossing.x), 0.0, image.width - 1.0)),
                  static_cast<int>(std::clamp(std::round(crossing.y), 0.0, image.height - 1.0))};
  }
  quad = std::move(corners);
}

cv::Point roundedPoint(const cv::Point2d& p) {
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

}  // namespace

void fitQuadToContour(std::vector<cv::Point>& quad, const std::vector<cv::Point>& contour,
                      cv::Size image) {
  if (quad.size() != 4 || contour.empty()) return;
  SideLines sides;
  for (int k = 0; k < 4; ++k) {
    const cv::Point2d start = quad[k];
    const cv::Point2d side = cv::Point2d(quad[(k + 1) % 4]) - start;
    const double length = std::hypot(side.x, side.y);
    // The side stays missing, so the corners at both its ends keep their place.
    if (length < 1e-5) continue;
    const cv::Point2d direction = side / length;
    std::vector<cv::Point2f> near;
    for (const cv::Point& p : contour) {
      const cv::Point2d relative = cv::Point2d(p) - start;
      const double along = relative.dot(direction);
      const double across = std::abs(direction.x * relative.y - direction.y * relative.x);
      // A side of 400 pixels takes points up to 48 beyond either end and 6 off the line; for one
      // of 100 the floor of 2 pixels applies instead of 1.5.
      if (along >= -0.12 * length && along <= 1.12 * length &&
          across <= std::max(0.015 * length, 2.0)) {
        near.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
      }
    }
    if (near.size() < 2) {
      // Too few points for a fit: the side keeps its own line, so its corners can still move along
      // it when a neighbour shifts.
      sides[k] = Line{start, direction};
      continue;
    }
    cv::Vec4f fit;
    cv::fitLine(near, fit, cv::DIST_L2, 0, 0.01, 0.01);
    // fitLine returns the direction first and the point second.
    sides[k] = Line{{fit[2], fit[3]}, {fit[0], fit[1]}};
  }
  intersectSides(quad, sides, image);
}

void snapQuadToEdges(std::vector<cv::Point>& quad, const LegacyAnalysis& analysis) {
  if (quad.size() != 4) return;
  const cv::Mat& plain = analysis.plain;
  const cv::Rect inside(cv::Point(), plain.size());
  // 8% of the shorter image side: 480 gives 38, and 1000 is held at 50.
  const int radius =
      std::clamp(static_cast<int>(std::lround(0.08 * std::min(plain.rows, plain.cols))), 10, 50);
  cv::Point2d centroid;
  for (const cv::Point& p : quad) centroid += cv::Point2d(p) * 0.25;

  SideLines sides;
  for (int k = 0; k < 4; ++k) {
    const cv::Point2d start = quad[k];
    const cv::Point2d side = cv::Point2d(quad[(k + 1) % 4]) - start;
    const double length = std::hypot(side.x, side.y);
    if (length < 1e-5) {
      sides[k] = Line{start, {1, 0}};
      continue;
    }
    const cv::Point2d direction = side / length;
    cv::Point2d normal(-direction.y, direction.x);
    // Turned away from the centroid, so positive offsets move the side outward.
    if ((start + side * 0.5 - centroid).dot(normal) < 0) normal = -normal;
    const int samples = std::clamp(static_cast<int>(length / 20), 12, 48);

    std::optional<double> valueAtZero;
    std::optional<int> bestOffset;
    double bestValue = 0;
    double bestMerit = 0;
    for (int t = -radius; t <= radius; ++t) {
      double sum = 0;
      int valid = 0;
      for (int m = 1; m <= samples; ++m) {
        // Dividing by samples + 1 leaves out both corners, where the neighbouring side's edge
        // would mix in.
        const cv::Point2d p = start + side * (static_cast<double>(m) / (samples + 1)) + normal * t;
        const cv::Point at = roundedPoint(p);
        const cv::Point before = roundedPoint(p - 2 * normal);
        const cv::Point after = roundedPoint(p + 2 * normal);
        // Bounds are checked against `plain` alone, so `gradient` must cover the same area.
        if (!inside.contains(at) || !inside.contains(before) || !inside.contains(after)) continue;
        sum += 2.0 * std::abs(plain.at<uint8_t>(before) - plain.at<uint8_t>(after)) +
               analysis.gradient.at<float>(at);
        ++valid;
      }
      if (valid == 0) continue;
      const double value = sum / valid;
      if (t == 0) valueAtZero = value;
      // Distance costs 2 per pixel: a value of 60 at offset 10 has merit 40 and loses to 45 at
      // offset 0. On equal merit the lower, more inward offset stays.
      const double merit = value - 2.0 * std::abs(t);
      if (!bestOffset || merit > bestMerit) {
        bestOffset = t;
        bestMerit = merit;
        bestValue = value;
      }
    }
    // The unpenalised value must reach 1.15 times that of the current position: from 40, at least
    // 46. Without a positive value at offset 0 the best offset is taken.
    const bool stays =
        !bestOffset || (valueAtZero && *valueAtZero > 0 && bestValue < 1.15 * *valueAtZero);
    sides[k] = Line{stays ? start : start + normal * *bestOffset, direction};
  }
  intersectSides(quad, sides, plain.size());
}

void orderQuadCorners(std::vector<cv::Point>& quad) {
  if (quad.size() != 4) return;
  // The smallest x + y becomes top-left and the largest bottom-right; the two between are told
  // apart by y - x. For (3, 70) and (100, 5) that is 67 and -95, so the second is top-right.
  std::vector<cv::Point> bySum = quad;
  std::stable_sort(bySum.begin(), bySum.end(),
                   [](const cv::Point& a, const cv::Point& b) { return a.x + a.y < b.x + b.y; });
  const cv::Point& first = bySum[1];
  const cv::Point& second = bySum[2];
  // Of the two middle points the smaller y - x is top-right; on a tie the later one.
  const bool firstIsTopRight = first.y - first.x < second.y - second.x;
  quad = {bySum[0], firstIsTopRight ? first : second, bySum[3], firstIsTopRight ? second : first};
}

}  // namespace tavisk

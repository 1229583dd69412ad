/*
 * Fits perspective quads around contours and converts points between image and rectified page. A
 * fit takes four corners from the convex hull, rectifies with them, widens the rectangle until the
 * mapped contour fits and maps it back. Because the quad can then leave the image, a second entry
 * point falls back to the bounding box. The functions share no state, but they rely on one corner
 * order, clockwise on the screen, which the perspective transform and the output size both assume.
 */
#include "bookscan/detection/PageQuadGeometry.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan {
namespace {

// Fractions of the hull's perimeter, tried from fine to coarse so the closest four-cornered fit
// wins. With a perimeter of 2000 they run from 24 to 120 pixels.
constexpr std::array<double, 5> kApproximationTolerances = {0.012, 0.02, 0.03, 0.045, 0.06};

// Clockwise on the screen from the corner nearest the image origin.
Quad orderCorners(const std::array<cv::Point2f, 4>& corners) {
  cv::Point2f centre(0, 0);
  for (const cv::Point2f& corner : corners) centre += corner;
  centre *= 0.25f;
  std::array<cv::Point2f, 4> sorted = corners;
  // Image y grows downwards, so increasing angles around the centre run clockwise on the screen.
  std::sort(sorted.begin(), sorted.end(), [&](const cv::Point2f& a, const cv::Point2f& b) {
    return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
  });
  int first = 0;
  for (int i = 1; i < 4; ++i)
    if (sorted[i].x + sorted[i].y < sorted[first].x + sorted[first].y) first = i;
  return rotateQuad(sorted, first);
}

std::array<cv::Point2f, 4> approximatedCorners(const Contour& contour) {
  Contour hull;
  cv::convexHull(contour, hull);
  const double perimeter = cv::arcLength(hull, true);
  for (double tolerance : kApproximationTolerances) {
    Contour polygon;
    cv::approxPolyDP(hull, polygon, tolerance * perimeter, true);
    if (polygon.size() == 4 && cv::isContourConvex(polygon))
      return {cv::Point2f(polygon[0]), cv::Point2f(polygon[1]), cv::Point2f(polygon[2]),
              cv::Point2f(polygon[3])};
  }
  // No tolerance gave a convex quadrilateral, so the smallest rotated rectangle stands in; it
  // encloses the region but ignores perspective.
  std::array<cv::Point2f, 4> corners;
  cv::minAreaRect(contour).points(corners.data());
  return corners;
}

int roundAway(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

// The division by w applies the perspective. Where w reaches zero the result is not finite, which
// fitQuadInsideImage tests for.
cv::Point2f transformPoint(const cv::Matx33d& m, double x, double y) {
  const double w = m(2, 0) * x + m(2, 1) * y + m(2, 2);
  return {static_cast<float>((m(0, 0) * x + m(0, 1) * y + m(0, 2)) / w),
          static_cast<float>((m(1, 0) * x + m(1, 1) * y + m(1, 2)) / w)};
}

Quad rotateQuad(const Quad& quad, int first) {
  Quad rotated;
  for (int i = 0; i < 4; ++i) rotated[i] = quad[(first + i) % 4];
  return rotated;
}

cv::Size quadOutputSize(const Quad& q) {
  const auto length = [](const cv::Point2f& a, const cv::Point2f& b) {
    return static_cast<float>(std::hypot(double(a.x) - b.x, double(a.y) - b.y));
  };
  const float width = std::max(length(q[3], q[2]), length(q[0], q[1]));
  const float height = std::max(length(q[1], q[2]), length(q[0], q[3]));
  // The minimum of 2 keeps the `size - 1` rectangle in quadToRectangle at least one pixel wide and
  // high, so its corners never coincide.
  return {std::max(2, roundAway(width)), std::max(2, roundAway(height))};
}

cv::Matx33d quadToRectangle(const Quad& quad, cv::Size size) {
  const float w = static_cast<float>(size.width - 1);
  const float h = static_cast<float>(size.height - 1);
  const cv::Point2f rectangle[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  return cv::Matx33d(cv::getPerspectiveTransform(quad.data(), rectangle));
}

Quad fitPageQuad(const Contour& contour) {
  const Quad corners = orderCorners(approximatedCorners(contour));
  const cv::Size size = quadOutputSize(corners);
  const cv::Matx33d toRectangle = quadToRectangle(corners, size);
  // The bounds start at the fitted rectangle, so they can grow but not shrink. If a contour point
  // maps to x = -6, the left edge moves to -6 and the returned corners shift outwards with it.
  double minX = 0, minY = 0, maxX = size.width - 1, maxY = size.height - 1;
  for (const cv::Point& point : contour) {
    const cv::Point2f mapped = transformPoint(toRectangle, point.x, point.y);
    minX = std::min(minX, double(mapped.x));
    minY = std::min(minY, double(mapped.y));
    maxX = std::max(maxX, double(mapped.x));
    maxY = std::max(maxY, double(mapped.y));
  }
  const cv::Matx33d back = toRectangle.inv();
  return {transformPoint(back, minX, minY), transformPoint(back, maxX, minY),
          transformPoint(back, maxX, maxY), transformPoint(back, minX, maxY)};
}

PageGeometry makePageGeometry(const Quad& quad, const Polyline& outline, double scale) {
  PageGeometry page;
  const auto scaled = [scale](const cv::Point2f& p) {
    return cv::Point2f(static_cast<float>(p.x * scale), static_cast<float>(p.y * scale));
  };
  for (int i = 0; i < 4; ++i) page.quad[i] = scaled(quad[i]);
  page.outline.reserve(outline.size());
  for (const cv::Point2f& point : outline) page.outline.push_back(scaled(point));
  // The output size comes from the scaled quad, so rounding happens at the final resolution: an
  // edge of 500.3 at scale 4 gives 2001, not 4 x 500.
  const cv::Size size = quadOutputSize(page.quad);
  page.outputWidth = size.width;
  page.outputHeight = size.height;
  return page;
}

Polyline transformPoints(const Polyline& points, const cv::Matx33d& transform) {
  Polyline mapped;
  mapped.reserve(points.size());
  for (const cv::Point2f& point : points)
    mapped.push_back(transformPoint(transform, point.x, point.y));
  return mapped;
}

Quad transformQuad(const Quad& quad, const cv::Matx33d& transform) {
  Quad mapped;
  for (int i = 0; i < 4; ++i) mapped[i] = transformPoint(transform, quad[i].x, quad[i].y);
  return mapped;
}

Contour largestMaskContour(const cv::Mat& mask, double minimumArea) {
  // Closed into a buffer of our own: the caller's pixels stay as they were.
  cv::Mat closed;
  cv::morphologyEx(mask, closed, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
  std::vector<Contour> contours;
  cv::findContours(closed, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  // Starting at the minimum with a strict comparison handles both rules at once: an area equal to
  // the minimum is refused, and of equal areas the first is kept. Holes do not reduce the area, as
  // external contours alone are collected.
  double best = minimumArea;
  Contour largest;
  for (Contour& contour : contours) {
    const double area = std::abs(cv::contourArea(contour));
    if (area > best) {
      best = area;
      largest = std::move(contour);
    }
  }
  return largest;
}

Quad boundingBoxCorners(const Contour& contour) {
  const cv::Rect box = cv::boundingRect(contour);
  const float left = static_cast<float>(box.x);
  const float top = static_cast<float>(box.y);
  // A Rect's width counts pixels, so the last column is one less: x = 10 and width 5 end at 14.
  const float right = static_cast<float>(box.x + box.width - 1);
  const float bottom = static_cast<float>(box.y + box.height - 1);
  return {cv::Point2f(left, top), cv::Point2f(right, top), cv::Point2f(right, bottom),
          cv::Point2f(left, bottom)};
}

Quad fitQuadInsideImage(const Contour& contour, cv::Size imageSize, bool* replaced) {
  const Quad corners = fitPageQuad(contour);
  // The finite test catches corners thrown to infinity by an extreme perspective. The limits are
  // the last pixel's coordinates, so a corner at x = width already triggers the replacement.
  const bool inside = std::all_of(corners.begin(), corners.end(), [&](const cv::Point2f& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.y >= 0 &&
           p.x <= imageSize.width - 1 && p.y <= imageSize.height - 1;
  });
  if (replaced != nullptr) *replaced = !inside;
  return inside ? corners : boundingBoxCorners(contour);
}

Polyline toPolyline(const Contour& contour) {
  Polyline points;
  points.reserve(contour.size());
  for (const cv::Point& point : contour) points.emplace_back(point);
  return points;
}

}  // namespace quendal::bookscan

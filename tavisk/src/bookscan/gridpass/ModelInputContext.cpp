/*
 * Builds the transform that shows a whole page to the model, and measures how far the heading of
 * the traced edges departs from that of the corner quad. The transform starts from the perspective
 * map of the unit square onto the four corners. Edge points and mask outlines are taken back into
 * that square to widen its bounds, and the widened rectangle plus margin is then stretched over
 * the model input.
 */
#include "bookscan/gridpass/ModelInputContext.h"

#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

namespace quendal::bookscan {

namespace {

// Bounds in unit-square coordinates. They start at the square itself and only grow, so the corner
// quad stays inside even if the other points cover less.
struct UnitSquareBounds {
  double uMin = 0, uMax = 1, vMin = 0, vMax = 1;

  void widen(const cv::Matx33d& toUnit, double x, double y) {
    const double d = toUnit(2, 0) * x + toUnit(2, 1) * y + toUnit(2, 2);
    if (!std::isfinite(d) || std::abs(d) < 1e-10)
      throw std::runtime_error("Singular physical model-input transform");
    const double u = (toUnit(0, 0) * x + toUnit(0, 1) * y + toUnit(0, 2)) / d;
    const double v = (toUnit(1, 0) * x + toUnit(1, 1) * y + toUnit(1, 2)) / d;
    if (!std::isfinite(u) || !std::isfinite(v))
      throw std::runtime_error("Nonfinite physical model-input transform");
    uMin = std::min(uMin, u), uMax = std::max(uMax, u);
    vMin = std::min(vMin, v), vMax = std::max(vMax, v);
  }
};

// Positive when b turns from a towards +y, which is clockwise on screen as image y points down.
double headingCross(cv::Point2d a, cv::Point2d b) { return a.x * b.y - a.y * b.x; }

}  // namespace

cv::Matx33d buildModelInputContext(const BookPageSurface& surface, cv::Size modelInput,
                                   float margin) {
  if (modelInput.width < 2 || modelInput.height < 2 || !std::isfinite(margin) || !(margin > 0) ||
      !(margin < 0.5f))
    throw std::runtime_error("Invalid page model-input context");
  for (const Polyline& edge : surface.edges)
    if (edge.size() < 2)
      throw std::runtime_error("Model input requires four complete physical edges");
  cv::Point2f corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = surface.edges[i].front();
  bool convex = true;
  // Each of the four turns must be positive, so the corners have to run clockwise on screen,
  // matching the order of the unit square below.
  for (int i = 0; i < 4; ++i) {
    const cv::Point2d a(corners[(i + 1) % 4] - corners[i]);
    const cv::Point2d b(corners[(i + 2) % 4] - corners[(i + 1) % 4]);
    convex = convex && headingCross(a, b) > 0;
  }
  // Written as a negated >= so that a NaN area is refused too.
  if (!convex || !(orientedPolygonArea(Polyline(corners, corners + 4)) >= 16))
    throw std::runtime_error("Physical model-input corners are degenerate");

  const cv::Point2f unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const cv::Matx33d toSource(cv::getPerspectiveTransform(unit, corners));
  cv::Matx33d toUnit;
  // A zero matrix makes the denominator 0 in widen, so a singular transform ends in its exception.
  if (!cv::invert(toSource, toUnit)) toUnit = cv::Matx33d::zeros();

  UnitSquareBounds bounds;
  for (const Polyline& edge : surface.edges)
    for (size_t j = 1; j < edge.size(); ++j) {
      const cv::Point2d a(edge[j - 1]), b(edge[j]);
      // Keeps samples at most 2 pixels apart: a 5-pixel segment gets ceil(2.5) = 3 steps. Points
      // between the ends matter because edges may bow outside the corner quad.
      const int steps = std::max(1, static_cast<int>(std::ceil(cv::norm(b - a) * 0.5)));
      for (int k = 0; k <= steps; ++k) {
        const cv::Point2d p = a + (static_cast<double>(k) / steps) * (b - a);
        for (double dx : {-1.5, 0.0, 1.5})
          for (double dy : {-1.5, 0.0, 1.5}) bounds.widen(toUnit, p.x + dx, p.y + dy);
      }
    }
  if (surface.supportMask.empty() || surface.supportMask.type() != CV_8UC1)
    throw std::runtime_error("Model input lacks physical source tap support");
  std::vector<std::vector<cv::Point>> contours;
  // Outer outlines are enough, as holes and inner pixels cannot extend the bounds; every outline
  // pixel is kept, without shortening runs to their end points.
  cv::findContours(surface.supportMask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
  if (contours.empty())
    throw std::runtime_error("Model input has empty physical source tap support");
  for (const auto& contour : contours)
    for (const cv::Point& p : contour)
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) bounds.widen(toUnit, p.x + dx, p.y + dy);

  // Share of the input left for the page. With margin 0.1 it is 0.8, so for bounds 0..1 the first
  // column maps to u = -0.125 and the last to 1.125, leaving a tenth of the input free on each
  // side.
  const double d = 1.0 - 2.0 * margin;
  const double uSpan = bounds.uMax - bounds.uMin, vSpan = bounds.vMax - bounds.vMin;
  const cv::Matx33d normalisation(
      uSpan / ((modelInput.width - 1) * d), 0, bounds.uMin - margin * uSpan / d, 0,
      vSpan / ((modelInput.height - 1) * d), bounds.vMin - margin * vSpan / d, 0, 0, 1);
  // Applied right to left: input pixel to unit square, then to source.
  return toSource * normalisation;
}

cv::Point2d headingBisector(cv::Point2f a, cv::Point2f b) {
  const double la = cv::norm(cv::Point2d(a)), lb = cv::norm(cv::Point2d(b));
  if (!(la >= 1e-6) || !(lb >= 1e-6)) throw std::runtime_error("Degenerate model-input heading");
  // Unit lengths give both edges equal say however long they are. Opposite headings cancel out and
  // are refused below, since their sum has no direction.
  const cv::Point2d s = cv::Point2d(a) / la + cv::Point2d(b) / lb;
  if (!(cv::norm(s) >= 1e-6)) throw std::runtime_error("Contradictory model-input edge headings");
  return s;
}

bool modelInputHeadingExceeds(const PageGeometry& geometry, const std::array<Polyline, 4>& edges,
                              double degrees) {
  if (!std::isfinite(degrees) || degrees < 0 || degrees > 180 || edges[0].size() < 2 ||
      edges[2].size() < 2)
    throw std::runtime_error("Invalid model-input heading comparison");
  const auto& q = geometry.quad;
  const cv::Point2d control = headingBisector(q[1] - q[0], q[2] - q[3]);
  const cv::Point2d edge =
      headingBisector(edges[0].back() - edges[0].front(), edges[2].front() - edges[2].back());
  // atan2 of cross and dot needs no unit vectors: (2, 0) against (1, 1) gives atan2(2, 2), or 45
  // degrees.
  const double difference = std::abs(std::atan2(headingCross(control, edge), control.dot(edge))) *
                            180.0 / std::numbers::pi;
  return difference > degrees;
}

}  // namespace quendal::bookscan

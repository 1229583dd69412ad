/*
 * Holds OutlineDistanceIndex to cv::pointPolygonTest with distances switched on, asking for the
 * very same double and not just a close one. outlineCases supplies shapes from a dense page
 * outline down to a single point, and probePoints derives the test points from the shape. The test
 * builds one index per shape and puts each point to both sides, so even a difference in the last
 * bit of rounding fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "bookscan/finishing/OutlineDistanceIndex.h"

namespace quendal::bookscan {
namespace {

// Comparing bits tells 0.0 from -0.0 and lets identical NaNs match, neither of which == would do.
uint64_t distanceBits(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A page outline as the pipeline stores one: four sampled sides, the bottom slightly curved.
Polyline sampledPageOutline() {
  const cv::Point2f corners[4] = {
      {50.25f, 50.5f}, {3049.75f, 49.0f}, {3049.5f, 4069.0f}, {50.0f, 4069.0f}};
  Polyline outline;
  for (int side = 0; side < 4; ++side) {
    const cv::Point2f a = corners[side], b = corners[(side + 1) % 4];
    for (int i = 0; i < 64; ++i) {
      // t stops at 63/64 and leaves the end corner to the next side, so no corner is repeated
      // among the 4 * 64 = 256 points.
      const float t = float(i) / 64;
      cv::Point2f p = a + (b - a) * t;
      // Side 2 is the bottom; the sine pushes it down by up to 6 pixels at mid-side and by nothing
      // at its start.
      if (side == 2) p.y += 6.0f * std::sin(t * 3.14159f);
      outline.push_back(p);
    }
  }
  return outline;
}

struct OutlineCase {
  std::string name;
  Polyline polygon;
};

std::vector<OutlineCase> outlineCases() {
  return {
      {"sampled page", sampledPageOutline()},
      // Integer corners: points on the edges have distance exactly zero.
      {"axis rectangle, clockwise", {{10, 10}, {10, 60}, {80, 60}, {80, 10}}},
      {"concave with repeated points",
       {{0, 0}, {40, 0}, {40, 0}, {40, 30}, {20, 10}, {0, 30}, {0, 30}}},
      {"self-crossing bow tie", {{0, 0}, {50, 40}, {50, 0}, {0, 40}}},
      {"one point", {{5.5f, 7.25f}}},
  };
}

// Random points over and far beyond the polygon, its vertices, points along its edges and on
// vertex rows, and points that are not numbers.
std::vector<cv::Point2f> probePoints(const Polyline& polygon) {
  cv::Rect2f box(polygon[0], polygon[0]);
  for (const cv::Point2f& p : polygon) box |= cv::Rect2f(p, p);
  // The floor of 40 serves shapes without extent: the single point at x = 5.5 is probed from -34.5
  // to 45.5.
  const float grow = std::max(40.0f, std::max(box.width, box.height));
  cv::RNG rng(46);
  std::vector<cv::Point2f> points;
  for (int i = 0; i < 20000; ++i)
    points.emplace_back(rng.uniform(box.x - grow, box.x + box.width + grow),
                        rng.uniform(box.y - grow, box.y + box.height + grow));
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    // The modulo closes the outline; for the single point both ends coincide.
    const cv::Point2f a = polygon[i], b = polygon[(i + 1) % n];
    points.push_back(a);
    for (float t : {0.125f, 0.5f, 0.75f}) points.push_back(a + (b - a) * t);
    // A horizontal ray from these points can run exactly through the vertex, where counting
    // crossings is delicate. The last point is one float step off the vertex in both coordinates.
    points.emplace_back(a.x - 3.5f, a.y);
    points.emplace_back(a.x + 17.0f, a.y);
    points.emplace_back(std::nextafter(a.x, 1e9f), std::nextafter(a.y, -1e9f));
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (cv::Point2f p : {cv::Point2f(nan, 10), cv::Point2f(10, nan), cv::Point2f(inf, 20),
                        cv::Point2f(-inf, -inf), cv::Point2f(1e30f, 5)})
    points.push_back(p);
  return points;
}

TEST(OutlineDistanceIndex, AnswersBitForBitAsOpenCvsPolygonTest) {
  for (const OutlineCase& test : outlineCases()) {
    SCOPED_TRACE(test.name);
    const OutlineDistanceIndex index(test.polygon);
    int mismatches = 0;
    for (const cv::Point2f& p : probePoints(test.polygon)) {
      const double expected = cv::pointPolygonTest(test.polygon, p, true);
      const double actual = index.signedDistance(p);
      // The count covers all mismatches, but details are printed for the first five per shape.
      if (distanceBits(actual) != distanceBits(expected) && ++mismatches <= 5)
        ADD_FAILURE() << "at (" << p.x << ", " << p.y << "): " << actual << " instead of "
                      << expected;
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
}  // namespace quendal::bookscan

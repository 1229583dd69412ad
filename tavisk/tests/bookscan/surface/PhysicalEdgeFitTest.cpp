/*
 * Feeds synthetic page edges to the edge fitting, corner detection and contrast refinement, and
 * checks the resulting curve, residual or error text. Curves come back as 65 samples, so index 32
 * is the middle and index 16 the first quarter, which is how the tests compare a curve with a
 * known shape. An empty visible size, passed as {0, 0}, leaves points unclamped; a real size pulls
 * them into the photo and sets the optional flag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bookscan/surface/PhysicalEdgeFit.h"

namespace quendal::bookscan {
namespace {

// A raw edge from (0, 0) to (length, 0) whose middle lies `bow` x length off the chord.
Polyline parabolicEdge(float length, double bow, int points = 80) {
  // The parabola 4t(1 - t) peaks at 1 for t = 0.5, so the peak offset is bow x length: length 200
  // with bow 0.25 gives 50 pixels. `points` must be at least 2, because t divides by points - 1.
  Polyline raw;
  for (int i = 0; i < points; ++i) {
    const double t = static_cast<double>(i) / (points - 1);
    raw.emplace_back(static_cast<float>(t * length),
                     static_cast<float>(4 * bow * length * t * (1 - t)));
  }
  return raw;
}

// Returns the message of a refused fit, or an empty string when the fit succeeds. An exception
// that is not a std::runtime_error passes through and fails the calling test.
std::string fitFailure(const Polyline& raw) {
  double residual = 0;
  try {
    fitPhysicalEdge(raw, residual, {0, 0}, nullptr);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(PhysicalEdgeFit, StraightEdgeStaysOnTheChord) {
  double residual = 0;
  const Polyline edge = fitPhysicalEdge({{10, 20}, {50, 20}, {110, 20}}, residual, {0, 0}, nullptr);
  // Three unevenly spaced raw points still give the fixed 65 samples, and both ends must equal the
  // raw ends exactly, not just within a tolerance.
  ASSERT_EQ(edge.size(), 65u);
  for (const cv::Point2f& p : edge) EXPECT_NEAR(p.y, 20, 1e-3);
  EXPECT_EQ(edge.front(), cv::Point2f(10, 20));
  EXPECT_EQ(edge.back(), cv::Point2f(110, 20));
  EXPECT_NEAR(residual, 0, 1e-3);
}

TEST(PhysicalEdgeFit, BowBeyondThirtyPercentIsAmbiguous) {
  // The bows 0.35 and 0.25 lie on either side of the limit, so the test fails if the limit moves
  // past either of them.
  EXPECT_EQ(fitFailure(parabolicEdge(200, 0.35)), "Physical edge curvature is ambiguous");
  double residual = 0;
  const Polyline edge = fitPhysicalEdge(parabolicEdge(200, 0.25), residual, {0, 0}, nullptr);
  // The 25 % bow is reproduced: its middle 50 pixels off the chord.
  EXPECT_NEAR(edge[32].y, 50, 0.5);
  // Index 16 of 64 intervals is t = 0.25, where the parabola stands 37.5 pixels off the chord.
  // Checking it beside the middle catches a curve with the right height but the wrong shape.
  EXPECT_NEAR(edge[16].y, 4 * 50 * 0.25 * 0.75, 0.5);
  EXPECT_LT(residual, 0.5);
  EXPECT_EQ(fitFailure({{0, 0}, {3, 0}}), "Physical edge is too short");
}

TEST(PhysicalEdgeFit, ANarrowSpikeBarelyMovesTheFitButRaisesTheResidual) {
  Polyline raw;
  // One point out of 201 jumps 40 pixels, at x = 100, where index 32 of the fitted edge lies.
  for (int i = 0; i <= 200; ++i) raw.emplace_back(static_cast<float>(i), i == 100 ? 40.0f : 0.0f);
  double residual = 0;
  const Polyline edge = fitPhysicalEdge(raw, residual, {0, 0}, nullptr);
  EXPECT_LT(std::abs(edge[32].y), 1.0);
  // The residual has to react to an outlier that the curve itself ignores; otherwise a damaged
  // edge would look like a good fit.
  EXPECT_GT(residual, 10);
}

TEST(PhysicalEdgeFit, PointsOutsideThePhotoArePulledBackAlongTheNormal) {
  // A bow toward negative y on an edge along y = 2.
  Polyline raw = parabolicEdge(100, -0.1);
  // The bow peaks near y = -10, so after the shift the middle lies near y = -8, above the photo,
  // while both ends stay inside at y = 2.
  for (cv::Point2f& p : raw) p.y += 2;
  double residual = 0;
  uint8_t clamped = 0;
  const Polyline edge = fitPhysicalEdge(raw, residual, {120, 50}, &clamped);
  EXPECT_EQ(clamped, 1);
  for (const cv::Point2f& p : edge) EXPECT_TRUE(insideImage(p, {120, 50})) << p;
}

TEST(PhysicalEdgeFit, ClosedQuadrilateralOutlineGivesFourStraightEdges) {
  PageGeometry geometry;
  geometry.quad = {cv::Point2f(10, 10), {110, 10}, {110, 160}, {10, 160}};
  Polyline clockwise(geometry.quad.begin(), geometry.quad.end());
  Polyline counter(clockwise.rbegin(), clockwise.rend());
  // Both walking directions must give the same edges in the order of the quad, edge i running from
  // quad[i] to quad[(i + 1) % 4]. The first point is repeated at the end to close the outline.
  for (Polyline outline : {clockwise, counter}) {
    outline.push_back(outline.front());
    geometry.outline = outline;
    double residual = 0;
    const auto edges = observedPhysicalEdges(geometry, residual, {200, 200}, nullptr);
    for (int i = 0; i < 4; ++i) {
      ASSERT_EQ(edges[i].size(), 65u);
      EXPECT_EQ(edges[i].front(), geometry.quad[i]);
      EXPECT_EQ(edges[i].back(), geometry.quad[(i + 1) % 4]);
      EXPECT_NEAR(edges[i][32].x, (geometry.quad[i].x + geometry.quad[(i + 1) % 4].x) / 2, 1e-3);
    }
  }
}

TEST(PhysicalEdgeFit, ObservedCornerFailuresAreNamed) {
  PageGeometry geometry;
  geometry.quad = {cv::Point2f(10, 10), {110, 10}, {110, 160}, {10, 160}};
  double residual = 0;
  PageGeometry three = geometry;
  three.outline = {cv::Point2f(10, 10), {110, 10}, {110, 160}};
  PageGeometry triangle = geometry;
  // Each side starts on a corner and stops one step short of the next, so the 90 points hold no
  // duplicate corner. The shape has plenty of points but three turns, which separates this failure
  // from the one for too few points.
  for (int i = 0; i < 30; ++i)
    triangle.outline.emplace_back(10 + 100 * i / 30.0f, 10 + 150 * i / 30.0f);
  for (int i = 0; i < 30; ++i) triangle.outline.emplace_back(110 - 100 * i / 30.0f, 160);
  for (int i = 0; i < 30; ++i) triangle.outline.emplace_back(10, 160 - 150 * i / 30.0f);
  PageGeometry outside = geometry;
  outside.outline = {cv::Point2f(10, 10), {210, 10}, {110, 160}, {10, 160}};
  PageGeometry far = geometry;
  // Here four clear turns exist inside the photo, but (60, 60) is about 71 pixels from the control
  // corner (10, 10).
  far.outline = {cv::Point2f(60, 60), {110, 60}, {110, 160}, {60, 160}};
  const struct {
    PageGeometry geometry;
    const char* message;
  } cases[] = {
      {three, "Not enough observed physical boundary points"},
      {triangle, "Observed physical boundary has no four stable turns"},
      {outside, "Physical boundary is outside the photographed visible page"},
      {far, "Observed physical corner is too far from page controls"},
  };
  for (const auto& c : cases) {
    try {
      observedPhysicalEdges(c.geometry, residual, {200, 200}, nullptr);
      // Reached when nothing was thrown; without it a case that wrongly succeeds would pass
      // silently.
      ADD_FAILURE() << c.message;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(PhysicalEdgeFit, ContrastRefinementFindsThePaperStep) {
  // Bright paper from row 40 down, dark table above; the fitted edge lies 5 pixels inside. The
  // search radius is 4.8 pixels, offsets step by 1 from -4.8, and the nearest offset whose
  // outer tap, 3 pixels out, lies wholly on the table wins.
  cv::Mat grey(600, 800, CV_8U, cv::Scalar(40));
  grey(cv::Rect(0, 40, 800, 560)).setTo(220);
  Polyline edge;
  for (int i = 0; i < 65; ++i) edge.emplace_back(20 + 640.0f * i / 64, 45);
  const Polyline refined = refineEdgeFromSourceContrast(grey, edge, nullptr);
  EXPECT_EQ(refined.front(), edge.front());
  EXPECT_EQ(refined.back(), edge.back());
  // From 45, offset -3.8 gives 41.2 and puts the outer tap at 38.2, between two table rows. Offset
  // -2.8 would put it at 39.2, which blends in paper row 40.
  EXPECT_NEAR(refined[32].y, 41.2, 1e-3);
  // An edge on the step stays within the offset grid's step of it.
  for (cv::Point2f& p : edge) p.y = 40;
  EXPECT_NEAR(refineEdgeFromSourceContrast(grey, edge, nullptr)[32].y, 40.2, 1e-3);
}

TEST(PhysicalEdgeFit, EdgeUtilities) {
  const Polyline edge{{0, 0}, {10, 0}, {10, 10}};
  EXPECT_DOUBLE_EQ(polylineLength(edge), 20);
  // Fractions are of the total length and are clamped to 0..1. For 0.75 the distance is 15 of 20:
  // 10 along the first segment and 5 up the second.
  EXPECT_EQ(pointAlongEdge(edge, 1.5), cv::Point2f(10, 10));
  EXPECT_EQ(pointAlongEdge(edge, -1), cv::Point2f(0, 0));
  EXPECT_EQ(pointAlongEdge(edge, 0.75), cv::Point2f(10, 5));
  EXPECT_THROW(pointAlongEdge({{1, 1}}, 0.5), std::runtime_error);
  EXPECT_THROW(pointAlongEdge({{1, 1}, {1, 1}}, 0.5), std::runtime_error);
  // With an even count the upper of the two middle values is taken, and an empty list gives 0
  // instead of failing.
  EXPECT_EQ(upperMedian({1, 2, 3, 4}), 3);
  EXPECT_EQ(upperMedian({}), 0);
  EXPECT_TRUE(insideImage({9, 0}, {10, 10}));
  // The limit is the last pixel centre, 9 for a width of 10, so 9.5 is already outside.
  EXPECT_FALSE(insideImage({9.5f, 0}, {10, 10}));
  const Polyline between =
      outlineEdgeBetween({{50, 1}, {-5, 0}, {20, 1}, {80, 0}}, {0, 0}, {60, 0});
  EXPECT_EQ(between.size(), 65u);
  EXPECT_THROW(outlineEdgeBetween({}, {0, 0}, {3, 0}), std::runtime_error);
}

}  // namespace
}  // namespace quendal::bookscan

/*
 * Checks the editor's geometry functions with small shapes whose results can be worked out by
 * hand. Points are in pixels with y pointing down, and quads list their corners clockwise on
 * screen from the top left. Curves are polylines, paired where needed with arc-length parameters
 * from 0 to 1 that tell the insertion and lookup functions where each sample lies. The later tests
 * move on to homographies, spine curves, quad fitting and the four joined sides of a page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "bookscan/editor/EditorCurveGeometry.h"

namespace quendal::bookscan {
namespace {

constexpr ImageSize kImage{400, 300};

EditorPolyline square(double x, double y, double side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

void expectCurvePointNear(EditorPoint actual, EditorPoint expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(EditorCurveGeometry, ConvexQuadThresholds) {
  EXPECT_TRUE(isConvexQuad(square(10, 10, 12)));
  EXPECT_FALSE(isConvexQuad(square(10, 10, 11.9)));
  EditorPolyline counterClockwise = square(10, 10, 50);
  // Swapping corners 1 and 3 keeps the same square but reverses its winding, which is refused.
  std::swap(counterClockwise[1], counterClockwise[3]);
  EXPECT_FALSE(isConvexQuad(counterClockwise));
  EXPECT_FALSE(isConvexQuad({{0, 0}, {100, 0}, {20, 20}, {0, 100}}));  // reflex corner
  EXPECT_FALSE(isConvexQuad({{0, 0}, {100, 0}, {100, 100}}));
}

// In a 400 x 300 image the last pixel is (399, 299). Coordinates up to 0.01 px beyond the border
// count as inside and are snapped onto it by clampToImage; a point farther out makes it return an
// empty list instead of a moved point.
TEST(EditorCurveGeometry, InsideImageHasAHundredthOfAPixelOfTolerance) {
  EXPECT_TRUE(pointsInsideImage({}, kImage));
  EXPECT_TRUE(pointsInsideImage({{-0.01, 0}, {399.01, 299.01}}, kImage));
  EXPECT_FALSE(pointsInsideImage({{-0.0101, 0}}, kImage));
  EXPECT_FALSE(pointsInsideImage({{0, std::nan("")}}, kImage));
  EXPECT_EQ(clampToImage({{-0.01, 299.005}}, kImage)[0].x, 0);
  EXPECT_EQ(clampToImage({{-0.01, 299.005}}, kImage)[0].y, 299);
  EXPECT_TRUE(clampToImage({{-1, 0}}, kImage).empty());
}

TEST(EditorCurveGeometry, SimplePolygonNeedsMoreThanSixtyFourSquarePixels) {
  EXPECT_FALSE(isSimplePolygon({{0, 0}, {50, 50}, {50, 0}, {0, 50}}));  // bow tie
  // 9 x 8 = 72 passes, while 8 x 8 = 64 is refused because the limit itself is excluded.
  EXPECT_TRUE(isSimplePolygon({{0, 0}, {9, 0}, {9, 8}, {0, 8}}));
  EXPECT_FALSE(isSimplePolygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}}));
  EXPECT_FALSE(isSimplePolygon({{0, 0}, {8, 0}}));
}

// Every pair of non-neighbouring edges, tested the plain way.
bool crossesSomewhere(const EditorPolyline& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Edge i + 1 shares a vertex with edge i, so the search starts two further on; the first and
    // last edges are skipped as a pair for the same reason.
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      const EditorPoint a = p[i], b = p[(i + 1) % n], c = p[j], d = p[(j + 1) % n];
      // Each product is negative when the end points of one edge lie on opposite sides of the
      // other. Both must hold, and the 1e-8 margin keeps mere touching from counting as a
      // crossing.
      if (cross(b - a, d - a) * cross(b - a, c - a) < -1e-8 &&
          cross(d - c, b - c) * cross(d - c, a - c) < -1e-8) {
        return true;
      }
    }
  }
  return false;
}

TEST(EditorCurveGeometry, SimplePolygonSweepFindsEveryCrossing) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-3, 3);
  int crossing = 0;
  for (int trial = 0; trial < 300; ++trial) {
    // A wobbly circle of 40 points: small wobbles keep it simple, large ones fold it.
    EditorPolyline polygon;
    // Offsets reach 0, 3 or 6 px per axis in turn, against about 7.8 px between neighbouring
    // circle points. The enclosed area stays far above 64 square pixels, so crossings alone decide
    // the answer.
    const double wobble = trial % 3;
    for (int k = 0; k < 40; ++k) {
      const double angle = k * 2 * M_PI / 40;
      polygon.push_back({100 + 50 * std::cos(angle) + wobble * jitter(random),
                         100 + 50 * std::sin(angle) + wobble * jitter(random)});
    }
    const bool crosses = crossesSomewhere(polygon);
    crossing += crosses;
    EXPECT_EQ(isSimplePolygon(polygon), !crosses) << trial;
  }
  // Both outcomes have to occur often enough, or the comparison in the loop would prove little.
  EXPECT_GT(crossing, 10);
  EXPECT_LT(crossing, 290);
}

TEST(EditorCurveGeometry, QuadraticThroughTheChordMiddleIsEvenAndStraight) {
  const EditorPolyline curve = quadraticThroughHandle({0, 0}, {16, 8}, {32, 16});
  ASSERT_EQ(curve.size(), 33u);
  for (int i = 0; i < 33; ++i) expectCurvePointNear(curve[i], {i * 1.0, i * 0.5});
  // Sample 16 of 0 to 32 is at half the parameter, which is where the quadratic meets its handle.
  const EditorPolyline bent = quadraticThroughHandle({0, 0}, {16, 10}, {32, 0});
  expectCurvePointNear(bent[16], {16, 10});
}

TEST(EditorCurveGeometry, ArcLengthResampling) {
  EXPECT_TRUE(resampleByArcLength({{0, 0}, {0.9, 0}}).empty());
  const EditorPolyline nine = resampleByArcLength({{0, 0}, {80, 0}});
  ASSERT_EQ(nine.size(), 9u);
  for (int i = 0; i < 9; ++i) expectCurvePointNear(nine[i], {i * 10.0, 0});
  // The legs are 30 and 10 px long, so the corner sits at 30 / 40 = 0.75. Parameter 0.875 is then
  // halfway along the second leg, at (30, 5).
  const CurveParameters t = normalizedArcLength({{0, 0}, {30, 0}, {30, 10}});
  EXPECT_EQ(t, (CurveParameters{0, 0.75, 1}));
  // A curve without length gets zeros, as dividing by its total would give NaN.
  EXPECT_EQ(normalizedArcLength({{3, 3}, {3, 3}}), (CurveParameters{0, 0}));
  expectCurvePointNear(pointAtParameter({{0, 0}, {30, 0}, {30, 10}}, t, 0.875), {30, 5});
  expectCurvePointNear(pointAtParameter({{0, 0}, {30, 0}}, {0, 1}, 2), {30, 0});
}

TEST(EditorCurveGeometry, InsertParameterAddsASampleWithoutChangingTheShape) {
  EditorPolyline line{{0, 0}, {10, 0}};
  CurveParameters t{0, 1};
  insertParameter(line, t, 0.5);
  EXPECT_EQ(t, (CurveParameters{0, 0.5, 1}));
  expectCurvePointNear(line[1], {5, 0});
  insertParameter(line, t, 0.5 + 1e-10);  // already sampled there
  EXPECT_EQ(line.size(), 3u);
  insertParameter(line, t, 1.5);  // past the end
  EXPECT_EQ(line.size(), 3u);
}

TEST(EditorCurveGeometry, DisplaceEndsAndBend) {
  // The start moves by (0, 10) and the end stays, so the sample at half the length moves by half
  // of that, to (5, 5).
  const EditorPolyline moved = displaceEnds({{0, 0}, {5, 0}, {10, 0}}, {0, 10}, {10, 0}, nullptr);
  expectCurvePointNear(moved[1], {5, 5});
  EXPECT_EQ(displaceEnds({{1, 1}}, {2, 2}, {3, 3}, nullptr).size(), 2u);

  const EditorPolyline bent = bendCurve({{0, 0}, {100, 0}}, {50, 20});
  ASSERT_EQ(bent.size(), 3u);
  expectCurvePointNear(bent.front(), {0, 0});
  expectCurvePointNear(bent[1], {50, 20});
  expectCurvePointNear(bent.back(), {100, 0});
}

TEST(EditorCurveGeometry, HomographyMapsTheQuadOntoTheUnitSquare) {
  const EditorPolyline quad{{10, 20}, {210, 30}, {190, 260}, {20, 240}};
  const auto h = quadHomography(quad, square(0, 0, 1));
  ASSERT_TRUE(h);
  const EditorPolyline unit = applyHomography(*h, quad);
  for (int i = 0; i < 4; ++i) expectCurvePointNear(unit[i], square(0, 0, 1)[i], 1e-9);
  EXPECT_FALSE(quadHomography({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, square(0, 0, 1)));
  EXPECT_FALSE(quadHomography({{0, 0}}, square(0, 0, 1)));
}

TEST(EditorCurveGeometry, SpineCurvePassesThroughEveryHandle) {
  const EditorPolyline outer{{20, 20}, {380, 20}, {380, 280}, {20, 280}};
  EditorPolyline handles;
  for (int i = 0; i < 9; ++i) handles.push_back({200 + (i % 2) * 4.0, 20 + i * 32.5});
  const EditorPolyline curve = spineCurve(outer, handles);
  ASSERT_EQ(curve.size(), 65u);
  // Nine handles bound eight spans of eight steps, which makes 8 x 8 + 1 = 65 samples and puts
  // handle i on sample 8i.
  for (int i = 0; i < 9; ++i) expectCurvePointNear(curve[8 * i], handles[i], 1e-6);
  EXPECT_TRUE(spineCurve(outer, {{1, 1}}).empty());
}

TEST(EditorCurveGeometry, FitQuadAroundOutline) {
  const EditorPolyline reference = square(50, 50, 200);
  const EditorPolyline inside{{100, 100}, {200, 100}, {200, 200}};
  const EditorPolyline same = fitQuadAroundOutline(inside, reference, kImage);
  ASSERT_EQ(same.size(), 4u);
  for (int i = 0; i < 4; ++i) expectCurvePointNear(same[i], reference[i], 1e-6);

  // Only (150, 30) lies beyond the reference, 20 px above its top side at y = 50, so that side
  // moves up and the other three stay.
  const EditorPolyline bulging{{60, 60}, {150, 30}, {240, 60}, {240, 240}, {60, 240}};
  const EditorPolyline grown = fitQuadAroundOutline(bulging, reference, kImage);
  ASSERT_EQ(grown.size(), 4u);
  expectCurvePointNear(grown[0], {50, 30}, 1e-6);
  expectCurvePointNear(grown[1], {250, 30}, 1e-6);
  expectCurvePointNear(grown[2], {250, 250}, 1e-6);
  expectCurvePointNear(grown[3], {50, 250}, 1e-6);

  EXPECT_TRUE(fitQuadAroundOutline({{1, 1}, {2, 2}}, reference, kImage).empty());
  EXPECT_TRUE(fitQuadAroundOutline(inside, square(0, 0, 5), kImage).empty());
}

TEST(EditorCurveGeometry, EdgeHandleFollowsTheOutlineNearTheEdgeMiddle) {
  const EditorPolyline quad = square(100, 100, 100);
  expectCurvePointNear(edgeHandle({}, quad, 0), {150, 100});
  expectCurvePointNear(edgeHandle({{0, 0}}, {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}, 0),
                       {0.25, 0});
  // Outline points 6 px above the top edge's middle half: the handle moves up 6 px.
  const EditorPolyline outline{{130, 94}, {150, 94}, {170, 94}, {200, 150}, {100, 150}};
  expectCurvePointNear(edgeHandle(outline, quad, 0), {150, 94});
}

TEST(EditorCurveGeometry, SizesCornersAndClosedBoundaries) {
  EXPECT_EQ(outputSizeFromQuad({{0, 0}, {100.2, 0}, {99, 50}, {0, 50}}),
            (std::array<int32_t, 2>{101, 51}));
  EXPECT_EQ(outputSizeFromQuad({}), (std::array<int32_t, 2>{0, 0}));
  const EditorPolyline quad = square(10, 10, 100);
  std::vector<EditorPolyline> boundaries;
  for (int i = 0; i < 4; ++i) boundaries.push_back({quad[i], quad[(i + 1) % 4]});
  EXPECT_TRUE(isClosedBoundary(boundaries, kImage));
  // Each corner ends one side and starts the next; joining drops the repeats, so 8 points become
  // 4.
  EXPECT_EQ(joinCurves(boundaries).size(), 4u);
  // Corner 2 comes from where the sides meet, (110, 110), not from the quad passed alongside,
  // whose corner 2 is (50, 50).
  const EditorPolyline corners = cornersFromBoundaries(boundaries, square(0, 0, 50));
  expectCurvePointNear(corners[2], quad[2]);
  EXPECT_TRUE(matchesInnerEdge({}, -1, boundaries, kImage));
  EXPECT_TRUE(matchesInnerEdge({{110, 10.4}, {110, 110}}, 1, boundaries, kImage));
  EXPECT_FALSE(matchesInnerEdge({{110, 10.5}, {110, 110}}, 1, boundaries, kImage));
  // The extra sample lies on the same straight side, but the sample counts differ, and that is
  // enough for a mismatch.
  EXPECT_FALSE(matchesInnerEdge({{110, 10}, {110, 50}, {110, 110}}, 1, boundaries, kImage));
  boundaries[1].back().y += 0.6;
  EXPECT_FALSE(isClosedBoundary(boundaries, kImage));
}

}  // namespace
}  // namespace quendal::bookscan

/*
 * Checks how a distortion model is chosen from traced text lines and two side bounds. Most tests
 * fill a builder with gently sagging lines between bounds at x 100 and 900, build a model and look
 * at which lines became its top and bottom curves. The static steps, choosing candidate pairs and
 * clipping to the bounds, are also tested directly. Bounds and at least two curves must be in
 * place before a build can give a valid model, and building leaves the builder unchanged, so it
 * can be repeated and compared.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>
#include <cmath>
#include <vector>

#include "CountingDebugSink.h"
#include "dewarping/DistortionModelBuilder.h"

namespace {

using dewarping::DistortionModel;
using dewarping::DistortionModelBuilder;

// The sample lines run from x 120 to 880 by default and so stop 20 px short of each bound; a model
// that spans the bounds has to extend them.
const QLineF kLeftBound(QPointF(100, 0), QPointF(100, 1000));
const QLineF kRightBound(QPointF(900, 0), QPointF(900, 1000));

// A gently sagging text line at height y, from x0 to x1, points 20 px apart.
std::vector<QPointF> saggingLine(double y, double x0 = 120, double x1 = 880, double sag = 15) {
  // A parabola that is zero at the bounds and deepest at x 500. For y 200 the middle is at 215 and
  // the first point, at x 120, has u = -0.95 and lies at about 201.5, so a line's ends stay close
  // to its nominal height.
  std::vector<QPointF> line;
  for (double x = x0; x <= x1 + 1e-9; x += 20) {
    const double u = (x - 500) / 400;
    line.emplace_back(x, y + sag * (1 - u * u));
  }
  return line;
}

DistortionModelBuilder builderWithLines(const std::vector<double>& heights) {
  DistortionModelBuilder builder(QPointF(0, 1));
  builder.setVerticalBounds(kLeftBound, kRightBound);
  for (double y : heights) {
    builder.addCurve(saggingLine(y));
  }
  return builder;
}

// The counts fit pairing one of the first three curves with one of the last three, top before
// bottom. Up to 4 curves that is every pair; 5 curves give 8 of the 10 (0-1 and 3-4 drop out), and
// from 6 on it stays at 3 x 3 = 9.
TEST(DistortionModelBuilderTest, CandidatePairsGrowToNineSystematicOnes) {
  struct Case {
    int curves;
    size_t pairs;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 3}, Case{4, 6}, Case{5, 8}, Case{6, 9},
                        Case{40, 9}}) {
    const auto pairs = DistortionModelBuilder::systematicPairs(c.curves);
    EXPECT_EQ(pairs.size(), c.pairs) << c.curves;
    for (const auto& [top, bottom] : pairs) {
      EXPECT_LT(top, bottom);
      EXPECT_LT(bottom, c.curves);
    }
  }
  EXPECT_EQ(DistortionModelBuilder::systematicPairs(3),
            (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}}));
  // Two calls with the same count must give the same pairs, otherwise two builds from the same
  // lines could choose different models.
  EXPECT_EQ(DistortionModelBuilder::randomPairs(7), DistortionModelBuilder::randomPairs(7));
  for (const auto& [top, bottom] : DistortionModelBuilder::randomPairs(7)) {
    EXPECT_LT(top, bottom);
    EXPECT_LT(bottom, 7);
  }
}

TEST(DistortionModelBuilderTest, CurvesAreStoredRunningRight) {
  DistortionModelBuilder builder(QPointF(0, 1));
  // A single point is no curve and is dropped, so an index into curves() need not equal the number
  // of the addCurve call.
  builder.addCurve({QPointF(5, 5)});
  builder.addCurve({QPointF(50, 10), QPointF(10, 12)});
  builder.addCurve({QPointF(10, 30), QPointF(50, 31)});
  ASSERT_EQ(builder.curves().size(), 2u);
  EXPECT_EQ(builder.curves()[0], (std::vector<QPointF>{QPointF(10, 12), QPointF(50, 10)}));
  EXPECT_EQ(builder.curves()[1], (std::vector<QPointF>{QPointF(10, 30), QPointF(50, 31)}));
}

TEST(DistortionModelBuilderTest, TransformMovesBoundsAndCurves) {
  DistortionModelBuilder builder = builderWithLines({200});
  builder.transform(QTransform::fromScale(2, 3));
  EXPECT_EQ(builder.verticalBounds().first, QLineF(QPointF(200, 0), QPointF(200, 3000)));
  const QPointF before = saggingLine(200).front();
  EXPECT_EQ(builder.curves()[0].front(), QPointF(2 * before.x(), 3 * before.y()));
}

TEST(DistortionModelBuilderTest, ClippingCutsAtCrossedBoundsOnly) {
  struct Case {
    std::vector<QPointF> polyline;
    std::vector<QPointF> expected;
  };
  // In the first case the segment from (80, 10) to (500, 20) rises 10 over 420 px, so 20 px along,
  // at x 100, y is about 10.48. On the right the cut lies 20 px before (920, 30), at about 29.52.
  const Case cases[] = {
      // Crosses both bounds: cut exactly on them, outer points dropped.
      {{QPointF(60, 10), QPointF(80, 10), QPointF(500, 20), QPointF(920, 30), QPointF(950, 30)},
       {QPointF(100, 10 + 10.0 * 20 / 420), QPointF(500, 20), QPointF(900, 30 - 10.0 * 20 / 420)}},
      // Reaches neither bound: unchanged.
      {{QPointF(200, 10), QPointF(600, 20)}, {QPointF(200, 10), QPointF(600, 20)}},
      // Crosses only the right bound.
      {{QPointF(200, 10), QPointF(1000, 10)}, {QPointF(200, 10), QPointF(900, 10)}},
  };
  for (const Case& c : cases) {
    const std::vector<QPointF> clipped =
        DistortionModelBuilder::clipToBounds(c.polyline, kLeftBound, kRightBound);
    // A fatal check, because the loop below indexes both vectors by the clipped size.
    ASSERT_EQ(clipped.size(), c.expected.size());
    for (size_t i = 0; i < clipped.size(); ++i) {
      EXPECT_NEAR(clipped[i].x(), c.expected[i].x(), 1e-9);
      EXPECT_NEAR(clipped[i].y(), c.expected[i].y(), 1e-9);
    }
  }
}

TEST(DistortionModelBuilderTest, TooLittleInputGivesNoModel) {
  // One line forms no pair of top and bottom. The second builder has two usable lines but no
  // bounds, which is just as little.
  EXPECT_FALSE(builderWithLines({200}).buildModel().isValid());
  DistortionModelBuilder noBounds(QPointF(0, 1));
  noBounds.addCurve(saggingLine(200));
  noBounds.addCurve(saggingLine(800));
  EXPECT_FALSE(noBounds.buildModel().isValid());
}

TEST(DistortionModelBuilderTest, ModelSpansTheBoundsAndRepeats) {
  const DistortionModelBuilder builder = builderWithLines({150, 300, 450, 600, 750, 850});
  const DistortionModel model = builder.buildModel();
  ASSERT_TRUE(model.isValid());
  // The built curves are plain polylines without spline control points.
  EXPECT_EQ(model.topCurve().xspline().numControlPoints(), 0);
  for (const auto* curve : {&model.topCurve(), &model.bottomCurve()}) {
    EXPECT_NEAR(curve->polyline().front().x(), 100, 1e-6);
    EXPECT_NEAR(curve->polyline().back().x(), 900, 1e-6);
  }
  // The outermost lines make every line straight: they are chosen.
  EXPECT_NEAR(model.topCurve().polyline().front().y(), 150, 10);
  // This accepts the line at 750 or the one at 850 but nothing higher, since the line at 600 sags
  // no lower than 615.
  EXPECT_GT(model.bottomCurve().polyline().front().y(), 700);
  EXPECT_TRUE(model.matches(builder.buildModel()));
}

// A top line bent far more than the others loses to the third line, whose pairs are scored
// last of the systematic ones: a pair is given up only once it can no longer win.
TEST(DistortionModelBuilderTest, LaterPairWinsOverAnOddLine) {
  DistortionModelBuilder builder(QPointF(0, 1));
  builder.setVerticalBounds(kLeftBound, kRightBound);
  // This line sags 80 px where the others sag 15, so its middle is at 230, still above the next
  // line. It is part of the first candidate pairs, which therefore score badly.
  builder.addCurve(saggingLine(150, 120, 880, 80));
  for (double y : {300, 450, 600, 750, 850}) {
    builder.addCurve(saggingLine(y));
  }
  const DistortionModel model = builder.buildModel();
  ASSERT_TRUE(model.isValid());
  // The tolerance of 10 singles out the third line; its neighbours start near 300 and 600.
  EXPECT_NEAR(model.topCurve().polyline().front().y(), 450, 10);
  EXPECT_GT(model.bottomCurve().polyline().front().y(), 700);
}

TEST(DistortionModelBuilderTest, DebugImagesChangeNothing) {
  const DistortionModelBuilder builder = builderWithLines({150, 450, 850});
  QImage background(1000, 1000, QImage::Format_Grayscale8);
  background.fill(200);
  CountingDebugSink sink;
  // The sink and background may only be drawn to: the choice of curves must be the same with and
  // without them. The label order below also fixes that the trimmed lines are offered before the
  // finished model.
  EXPECT_TRUE(builder.buildModel(&sink, &background).matches(builder.buildModel()));
  EXPECT_EQ(sink.labels, QStringList({"trimmed_polylines", "distortion_model"}));
}

}  // namespace

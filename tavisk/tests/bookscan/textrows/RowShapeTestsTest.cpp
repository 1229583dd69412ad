/*
 * Checks the verdicts that compare a row before and after a correction, and the displacement that
 * a fitted row residual produces across the page. A row is judged by its bend in three parts, its
 * bend as a whole and its level, so the cases are chosen to make these disagree. The last two
 * tests cover the residual record and the identity grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "bookscan/textrows/ObservedRowResidual.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/RowShapeTests.h"

namespace quendal::bookscan {
namespace {

// Samples every 25 columns from 15 to 965, y = offset(x).
TextRow shapeTestRow(const std::function<double(double)>& offset) {
  TextRow row;
  for (double x = 15; x < 986; x += 25) row.emplace_back(x, 500 + offset(x));
  return row;
}

// Half a sine wave that is zero at the first sample, x = 15, and the last, x = 965, with its peak
// at x = 490.
double shapeTestBow(double x, double amplitude) {
  return amplitude * std::sin(std::numbers::pi * (x - 15) / 950);
}

TEST(RowShapeTests, StraightRowsHaveNoBendInAnyPart) {
  // Slopes up to 0.2 pixels per column displace the row by 190 pixels from end to end, yet none of
  // it may count as bend.
  for (const double slope : {0.0, 0.05, -0.2}) {
    const std::array<double, 3> thirds =
        rowThirdsCurveRms(shapeTestRow([&](double x) { return slope * x; }), 1000);
    for (double part : thirds) EXPECT_NEAR(part, 0, 1e-6) << slope;
  }
}

TEST(RowShapeTests, AnEmptyMiddlePartReportsTheBendAtTheLastSample) {
  // The samples leave a gap between x = 215 and 790, so the middle part holds none. The curve is a
  // parabola about x = 500, which bends both outer parts.
  TextRow row;
  for (double x = 15; x <= 215; x += 25) row.emplace_back(x, 1e-4 * (x - 500) * (x - 500));
  for (double x = 790; x <= 990; x += 25) row.emplace_back(x, 1e-4 * (x - 500) * (x - 500));
  const std::array<double, 3> thirds = rowThirdsCurveRms(row, 1000);
  // The last sample is at x = 990, so t = 0.98. Its height minus the straight-line fit is the
  // value the empty part falls back to.
  const double tLast = 2 * row.back().x / 1000 - 1;
  const double bendAtLast =
      row.back().y - evaluatePolynomial(fitRowPolynomial(row, 1000, 1), tLast);
  EXPECT_NEAR(thirds[1], std::abs(bendAtLast), 1e-6);
  EXPECT_GT(thirds[0], 1);
  EXPECT_GT(thirds[2], 1);
}

TEST(RowShapeTests, ShapeLevelAndImprovementVerdicts) {
  const auto straight = [](double) { return 0.0; };
  const auto tilted = [](double x) { return 0.01 * (x - 500); };
  const auto slightBow = [](double x) { return shapeTestBow(x, 0.3); };
  const auto bow = [](double x) { return shapeTestBow(x, 4); };
  const auto faintBow = [](double x) { return shapeTestBow(x, 1); };
  const auto mostlyFlattened = [](double x) { return shapeTestBow(x, 3.6); };
  // The three verdicts are independent. A pure tilt leaves the shape no worse but breaks
  // consistency, since the level changes by about 4.8 pixels at the ends. Improvement needs a
  // substantial gain: removing a 1 pixel bow or cutting 4 pixels to 3.6 is not enough, while
  // removing the 4 pixel bow is.
  struct Case {
    const char* name;
    std::function<double(double)> reference, candidate;
    bool notWorse, consistent, improved;
  } cases[] = {
      {"unchanged", bow, bow, true, true, false},
      {"flattened", bow, straight, true, true, true},
      {"bent", straight, bow, false, false, false},
      {"slightly bent", straight, slightBow, true, true, false},
      {"tilted", straight, tilted, true, false, false},
      {"levelled", tilted, straight, true, true, true},
      {"faint bow flattened", faintBow, straight, true, true, false},
      {"bow cut by a tenth", bow, mostlyFlattened, true, true, false},
  };
  for (const Case& c : cases) {
    const TextRow reference = shapeTestRow(c.reference), candidate = shapeTestRow(c.candidate);
    EXPECT_EQ(rowShapeNotWorse(reference, candidate, 1000, 0.3), c.notWorse) << c.name;
    EXPECT_EQ(rowStaysConsistent(reference, candidate, 1000), c.consistent) << c.name;
    EXPECT_EQ(rowClearlyImproved(reference, candidate, 1000), c.improved) << c.name;
  }
}

TEST(RowShapeTests, ToleranceBoundsEachPartAndTheWholeRowAFifthOfAPixel) {
  const TextRow reference = shapeTestRow([](double) { return 0.0; });
  // A slight bend of the last quarter alone: the parts judge it, the whole row hardly moves.
  const TextRow endBend = shapeTestRow([](double x) { return x > 800 ? (x - 800) * 0.002 : 0.0; });
  // Keeps the whole-row limit out of play, so the verdicts below depend on the parts alone. The
  // bend reaches only 165 * 0.002 = 0.33 pixels at the last sample.
  ASSERT_LT(rowCurveRms(endBend, 1000), 0.2);
  const std::array<double, 3> thirds = rowThirdsCurveRms(endBend, 1000);
  const double worst = std::max({thirds[0], thirds[1], thirds[2]});
  // The reference is straight, so the worst part is also the largest increase. Tolerances 0.01
  // above and below it pin the limit from both sides.
  EXPECT_TRUE(rowShapeNotWorse(reference, endBend, 1000, worst + 0.01));
  EXPECT_FALSE(rowShapeNotWorse(reference, endBend, 1000, worst - 0.01));
  // Whatever the tolerance, the whole row may not bend 0.2 px more.
  const TextRow bowed = shapeTestRow([](double x) { return shapeTestBow(x, 4); });
  EXPECT_FALSE(rowShapeNotWorse(reference, bowed, 1000, 100));
}

TEST(ObservedRowResidual, DisplacementHoldsTheRowEndsAndFadesToThePageEdges) {
  ObservedRowResidual record;
  // With t = 0 at x = 500 the residual is 2, and strength 0.5 makes it 1.0. At x = 100, t = -0.8
  // gives 1.2 * 0.5 = 0.6; at x = 900, t = 0.8 gives 2.8 * 0.5 = 1.4.
  record.residual = (cv::Mat_<double>(4, 1) << 2, 1, 0, 0);  // 2 + t
  record.firstX = 100;
  record.lastX = 900;
  record.strength = 0.5;
  EXPECT_DOUBLE_EQ(residualRowDisplacementAt(record, 0, 1000), 0);
  EXPECT_DOUBLE_EQ(residualRowDisplacementAt(record, 999, 1000), 0);
  EXPECT_NEAR(residualRowDisplacementAt(record, 500, 1000), 1.0, 1e-12);
  EXPECT_NEAR(residualRowDisplacementAt(record, 100, 1000), 0.6, 1e-12);
  EXPECT_NEAR(residualRowDisplacementAt(record, 900, 1000), 1.4, 1e-12);
  // Held at the left end, halfway up the smoothstep.
  EXPECT_NEAR(residualRowDisplacementAt(record, 50, 1000), 0.3, 1e-12);
  // A default record has no polynomial and so moves nothing.
  EXPECT_DOUBLE_EQ(residualRowDisplacementAt(ObservedRowResidual{}, 500, 1000), 0);
}

TEST(ObservedRowResidual, IdentityGridSpansTheNormalisedFrame) {
  const cv::Mat grid = makeIdentityResidualGrid();
  ASSERT_EQ(grid.size(), cv::Size(65, 81));
  ASSERT_EQ(grid.type(), CV_32FC2);
  EXPECT_EQ(grid.at<cv::Vec2f>(0, 0), cv::Vec2f(-1, -1));
  EXPECT_EQ(grid.at<cv::Vec2f>(40, 32), cv::Vec2f(0, 0));
  EXPECT_EQ(grid.at<cv::Vec2f>(80, 64), cv::Vec2f(1, 1));
  // Row 20 of 0 to 80 gives y = 2 * 20 / 80 - 1 = -0.5 and column 48 of 0 to 64 gives x = 0.5. The
  // two differ in sign, so swapped axes would show.
  EXPECT_EQ(grid.at<cv::Vec2f>(20, 48), cv::Vec2f(0.5f, -0.5f));
}

}  // namespace
}  // namespace quendal::bookscan

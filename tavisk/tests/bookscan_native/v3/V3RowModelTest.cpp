#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "bookscan/native/v3/V3Numerics.h"
#include "bookscan/native/v3/V3RowModel.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr double kRowEm = 20;
constexpr double kRowMinLeft = 100, kRowSpan = 800;

std::vector<double> sampleXs() {
  std::vector<double> xs;
  for (int j = 0; j < kV3SampleCount; ++j) xs.push_back(kRowMinLeft + kRowSpan * (j / 192.0));
  return xs;
}

// Points at x = first, first + step, ... with y = curve(x); box centres follow `boxes`.
V3TextRow rowOf(int count, double first, double step, const std::function<double(double)>& curve,
                const std::function<double(double)>& boxes) {
  V3TextRow row;
  row.left = kRowMinLeft;
  row.right = kRowMinLeft + kRowSpan;
  row.top = 30;
  row.bottom = 70;
  row.centre = 44;
  for (int i = 0; i < count; ++i) {
    const double x = first + i * step;
    row.fontPoints.push_back({x, curve(x), boxes(x)});
  }
  return row;
}

std::vector<double> fit(const V3TextRow& row, bool useInkBoxes = false) {
  return fitV3RowModel(row, sampleXs(), kRowMinLeft, kRowSpan, kRowEm, secondDifferencePenalty(),
                       useInkBoxes);
}

double largestDeviation(const std::vector<double>& axis, double level) {
  double worst = 0;
  for (const double y : axis) worst = std::max(worst, std::abs(y - level));
  return worst;
}

const auto kLevelRow = [](double) { return 50.0; };

TEST(V3RowModel, TooFewPointsGiveALevelAxisAtTheCentre) {
  const std::vector<double> axis = fit(rowOf(2, 200, 100, kLevelRow, kLevelRow));
  ASSERT_EQ(axis.size(), 193u);
  for (const double y : axis) EXPECT_EQ(y, 44);
}

TEST(V3RowModel, ALoneOutlierIsRejectedASharedDeviationKept) {
  V3TextRow lone = rowOf(20, 120, 40, kLevelRow, kLevelRow);
  lone.fontPoints[9].y = 58;
  EXPECT_LT(largestDeviation(fit(lone), 50), 1e-6);

  V3TextRow shared = lone;
  shared.fontPoints[10].y = 57;
  EXPECT_GT(largestDeviation(fit(shared), 50), 0.5);

  // A same-side neighbour at a third of the deviation does not vouch for it.
  V3TextRow weak = lone;
  weak.fontPoints[10].y = 50 + 8 * 0.3;
  EXPECT_LT(largestDeviation(fit(weak), 50), 0.5);
}

TEST(V3RowModel, OutputStaysWithinAThirdOfAnEmOfTheMedian) {
  const std::vector<double> axis = fit(rowOf(
      30, 110, 26, [](double x) { return 50 + 0.2 * (x - 500); }, kLevelRow));
  const double bound = 0.35 * kRowEm;
  double highest = -1e9, lowest = 1e9;
  for (const double y : axis) {
    highest = std::max(highest, y);
    lowest = std::min(lowest, y);
  }
  // The median of the points is 50 + 0.2 (487 - 500) ≈ 47.4 .. 52.6; the clamp binds on both
  // sides.
  EXPECT_NEAR(highest - lowest, 2 * bound, 1e-9);
}

TEST(V3RowModel, ShortRowsTiltOnlyWhenGlyphsAndBoxesAgree) {
  const auto tilted = [](double x) { return 50 + 0.02 * (x - 300); };
  struct Case {
    int count;
    std::function<double(double)> boxes;
    bool tilts;
  } cases[] = {
      {5, tilted, true},      // glyph points and box centres agree on the slope
      {5, kLevelRow, false},  // the boxes say level
      {6, kLevelRow, true},   // six points are fitted without the test
  };
  for (const Case& c : cases) {
    const std::vector<double> axis = fit(rowOf(c.count, 200, 50, tilted, c.boxes));
    const double rise = axis.back() - axis.front();
    if (c.tilts)
      EXPECT_NEAR(rise, 0.02 * 50 * (c.count - 1), 1e-6) << c.count;
    else
      EXPECT_EQ(rise, 0) << c.count;
  }
}

TEST(V3RowModel, SamplesBeyondTheAcceptedPointsRepeatTheEndValues) {
  const auto bowed = [](double x) { return 50 + 4 * std::sin(std::numbers::pi * (x - 300) / 330); };
  const std::vector<double> axis = fit(rowOf(12, 300, 30, bowed, bowed));
  const std::vector<double> xs = sampleXs();
  for (size_t j = 0; j < xs.size(); ++j) {
    if (xs[j] < 300) {
      EXPECT_DOUBLE_EQ(axis[j], axis[0]) << j;
    } else if (xs[j] > 630) {
      EXPECT_DOUBLE_EQ(axis[j], axis.back()) << j;
    }
  }
  // Between them the spline follows the bow.
  EXPECT_GT(axis[96] - axis[0], 2);
}

TEST(V3RowModel, InkBoxesStandInForTooFewFontPoints) {
  const auto tilted = [](double x) { return 50 + 0.02 * (x - 300); };
  // No usable ink boxes: the five font points are fitted.
  const std::vector<double> own = fit(rowOf(5, 200, 50, tilted, tilted), true);
  EXPECT_GT(own.back() - own.front(), 1);
  // Ten level glyph boxes over the row replace two font points.
  V3TextRow row = rowOf(2, 200, 50, tilted, tilted);
  for (int i = 0; i < 10; ++i) row.inkBoxes.push_back({110.0 + 75 * i, 41, 14, 19});
  EXPECT_EQ(fit(row, false), std::vector<double>(193, 44));
  EXPECT_EQ(fit(row, true), std::vector<double>(193, 50));
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

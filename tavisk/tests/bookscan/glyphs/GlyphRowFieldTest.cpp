/*
 * Pins the starting state of a row field and the two numeric helpers used with it. A new field
 * must change nothing: its column map is the identity and its flags are off.
 */
#include <gtest/gtest.h>

#include "bookscan/glyphs/GlyphRowField.h"

namespace quendal::bookscan {
namespace {

TEST(GlyphRowField, DefaultsToTheIdentityColumnMapAndNoFlags) {
  const GlyphRowField field(100, 140);
  EXPECT_EQ(field.top, 96);
  EXPECT_EQ(field.bottom, 144);
  ASSERT_EQ(field.targetX.size(), 1600u);
  EXPECT_EQ(field.targetX.front(), 0.0);
  EXPECT_EQ(field.targetX[837], 837.0);
  EXPECT_EQ(field.targetX.back(), 1599.0);
  EXPECT_EQ(field.taper, 45.0);
  EXPECT_EQ(field.levelHalfSpan, 1.0);
  EXPECT_FALSE(field.anchored || field.horizontalAspect || field.localShear || field.shortGray ||
               field.shortBand || field.shortLevel || field.withheld);
  EXPECT_TRUE(field.knotX.empty() && field.samples.empty());
}

TEST(GlyphRowFieldHelpers, LinearInterpolationHoldsTheEndsAndPassesTheKnots) {
  // The repeated knot at 10 makes a jump. Column 5 lies halfway from 1 to 3 and gives 2, while
  // column 10 itself takes the later value 5.
  const std::vector<double> knots{0.0, 10.0, 10.0, 30.0};
  const std::vector<double> values{1.0, 3.0, 5.0, 9.0};
  struct Case {
    double x, expected;
  };
  for (const Case c : {Case{-5.0, 1.0}, Case{0.0, 1.0}, Case{5.0, 2.0}, Case{10.0, 5.0},
                       Case{20.0, 7.0}, Case{30.0, 9.0}, Case{99.0, 9.0}})
    EXPECT_DOUBLE_EQ(interpolateLinear(knots, values, c.x), c.expected) << c.x;
  // One knot gives a constant and no knots give 0, so callers need no special case for either.
  EXPECT_DOUBLE_EQ(interpolateLinear({4.0}, {2.5}, -100.0), 2.5);
  EXPECT_DOUBLE_EQ(interpolateLinear({4.0}, {2.5}, 100.0), 2.5);
  EXPECT_DOUBLE_EQ(interpolateLinear({}, {}, 1.0), 0.0);
}

TEST(GlyphRowFieldHelpers, SmoothStepIsClampedAndSymmetric) {
  EXPECT_DOUBLE_EQ(smoothStep01(-1.0), 0.0);
  EXPECT_DOUBLE_EQ(smoothStep01(0.5), 0.5);
  // The cubic t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625.
  EXPECT_DOUBLE_EQ(smoothStep01(0.25), 0.15625);
  EXPECT_DOUBLE_EQ(smoothStep01(2.0), 1.0);
}

}  // namespace
}  // namespace quendal::bookscan

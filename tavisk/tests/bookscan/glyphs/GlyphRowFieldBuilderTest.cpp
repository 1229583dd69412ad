/*
 * Builds rows of synthetic glyphs with hand-set affine terms and checks the fields and column maps
 * derived from them. The row builder returns one field per input row, in order, and adds its
 * residuals to a running square sum and glyph count owned by the caller. A separate fit turns a
 * drift in glyph width along the row into a column map that leaves the row's ends in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/core.hpp>

#include "OneGlyphAtlas.h"
#include "bookscan/glyphs/GlyphRowFieldBuilder.h"

namespace quendal::bookscan {
namespace {

RowGlyph fieldBuilderGlyph(int x, double ty = 0.0, double sxy = 0.0, double syx = 0.0) {
  RowGlyph g;
  g.box = {x, 100, 40, 40};
  g.entryIndex = 0;
  // Slot 0 is the vertical offset, slot 2 is syx and slot 5 is sxy. Slot 4 stays 0 here; the
  // aspect test sets it to the width factor minus one.
  g.affine = {ty, 0.0, syx, 0.0, 0.0, sxy};
  g.ncc = 0.97;
  g.mse = 0.01;
  return g;
}

// A row of twelve glyphs at a 60-column pitch from column 200.
GlyphRow fieldBuilderRow(const std::vector<double>& ty, const std::vector<double>& sxy,
                         const std::vector<double>& syx) {
  // The right edge is inclusive: the twelfth box starts at 200 + 660 = 860, is 40 wide and ends at
  // column 899.
  GlyphRow row{100, 140, 200, 200 + 60 * 11 + 39, {}};
  for (int k = 0; k < 12; ++k)
    row.glyphs.push_back(fieldBuilderGlyph(200 + 60 * k, ty[k], sxy[k], syx[k]));
  return row;
}

TEST(BuildGlyphRowFields, GlyphsOffTheirRowOrTooShearedAddNoKnots) {
  const OneGlyphAtlas a;
  std::vector<double> ty(12, 0.0), sxy(12, 0.05), syx(12, 0.0);
  // Equal and opposite offsets leave the row's line where it was, so these two glyphs stay in and
  // add 4 + 4 = 8 to the square sum.
  ty[1] = 2.0;
  ty[2] = -2.0;
  ty[5] = 7.5;    // 7.5 px off the row's line
  syx[8] = 0.35;  // sheared beyond 0.34
  const std::vector<GlyphRow> rows{
      fieldBuilderRow(ty, sxy, syx),
      {300, 340, 200, 400, {fieldBuilderGlyph(200), fieldBuilderGlyph(300)}}};
  const cv::Mat gray(600, 1600, CV_8UC1, cv::Scalar::all(255));
  const cv::Mat ink = cv::Mat::zeros(600, 1600, CV_8UC1);
  // Non-zero starting values show that the call adds to both totals instead of resetting them.
  double sumSq = 1.0;
  int measured = 2;
  const auto fields = buildGlyphRowFields(rows, 0, sumSq, measured, gray, ink, a.atlas);
  ASSERT_EQ(fields.size(), 2u);
  const GlyphRowField& f = fields[0];
  EXPECT_EQ(measured, 2 + 10);
  EXPECT_DOUBLE_EQ(sumSq, 1.0 + 8.0);
  // Two knots for each of the ten glyphs kept. The first pair, 199 and 241, lies one column
  // outside the box edges 200 and 240.
  ASSERT_EQ(f.knotX.size(), 20u);
  EXPECT_EQ(f.knotX[0], 199.0);
  EXPECT_EQ(f.knotX[1], 241.0);
  // The centre of rows 100 to 139. Knot 2 is the first knot of the glyph offset by 2, hence a
  // measured 121.5 against a target of 119.5.
  EXPECT_DOUBLE_EQ(f.referenceY, 119.5);
  EXPECT_DOUBLE_EQ(f.measuredY[2], 121.5);
  EXPECT_DOUBLE_EQ(f.targetY[2], 119.5);
  EXPECT_TRUE(f.localShear);  // the shear model is fitted even without a side
  // Each glyph has sxy 0.05, but side 0 leaves the horizontal shear at zero; the next test passes
  // side 1 and reads 0.05.
  for (const double h : f.horizontalShear) EXPECT_EQ(h, 0.0);
  EXPECT_FALSE(f.anchored);
  for (int i = 0; i < kGlyphFieldColumns; ++i) ASSERT_EQ(f.targetX[i], i);
  EXPECT_EQ(f.top, 96);
  EXPECT_EQ(f.bottom, 144);
  EXPECT_TRUE(fields[1].knotX.empty()) << "two glyphs, no verified short segment";
}

TEST(BuildGlyphRowFields, ShearModelNeedsAgreeingShears) {
  const OneGlyphAtlas a;
  const cv::Mat gray(600, 1600, CV_8UC1, cv::Scalar::all(255));
  const cv::Mat ink = cv::Mat::zeros(600, 1600, CV_8UC1);
  struct Case {
    const char* what;
    std::vector<double> sxy;
    bool localShear;
  };
  // The median absolute deviation decides. Alternating 0 and 0.12 has median 0.06 and every
  // deviation is 0.06, which is refused. A single 0.3 among 0.05s leaves both the median and the
  // deviation unchanged.
  const Case cases[] = {
      {"alike", std::vector<double>(12, 0.05), true},
      {"MAD 0.06", {0, 0.12, 0, 0.12, 0, 0.12, 0, 0.12, 0, 0.12, 0, 0.12}, false},
      {"one outlier",
       {0.05, 0.05, 0.05, 0.3, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05},
       true},
  };
  for (const Case& c : cases) {
    double sumSq = 0.0;
    int measured = 0;
    const auto fields = buildGlyphRowFields(
        {fieldBuilderRow(std::vector<double>(12, 0.0), c.sxy, std::vector<double>(12, 0.0))}, 1,
        sumSq, measured, gray, ink, a.atlas);
    EXPECT_EQ(fields[0].localShear, c.localShear) << c.what;
    if (!c.localShear) continue;
    // The outlier's own knots follow the model, not its shear.
    for (const double h : fields[0].horizontalShear) EXPECT_NEAR(h, 0.05, 1e-12) << c.what;
  }
}

TEST(FitRelativeAspectMap, StretchesAtMostThirtyTwoColumnsAndKeepsTheEnds) {
  const OneGlyphAtlas a;
  GlyphRow row{100, 140, 100, 1500, {}};
  std::vector<double> sx, sy;
  for (int k = 0; k < 20; ++k) {
    const int x = 110 + 70 * k;
    // The glyph centre scaled so that 1600 columns span -1 to 1. Width then grows exponentially
    // along the row, from about 12 % narrower at the first glyph to 13 % wider at the last.
    const double xn = (x + 19.5) / 800.0 - 1.0;
    RowGlyph g = fieldBuilderGlyph(x);
    g.affine[4] = std::exp(0.15 * xn) - 1.0;
    row.glyphs.push_back(g);
    sx.push_back(1.0 + g.affine[4]);
    sy.push_back(1.0);
  }
  // The -1 fill exposes any column the fit does not write; column 50, outside the stretched span,
  // must still come back as 50.
  std::vector<double> targetX(kGlyphFieldColumns, -1.0);
  ASSERT_TRUE(fitRelativeAspectMap(row, sx, sy, 1.0, false, targetX, a.atlas));
  double largest = 0.0;
  for (int i = 0; i < kGlyphFieldColumns; ++i) {
    largest = std::max(largest, std::abs(targetX[i] - i));
    if (i > 0) {
      // The map must increase strictly, or two page columns would fold onto one another.
      ASSERT_GT(targetX[i], targetX[i - 1]);
    }
  }
  EXPECT_LE(largest, 32.0 + 1e-9);
  EXPECT_GE(largest, 0.5);
  EXPECT_NEAR(targetX[88], 88.0, 1e-9);  // start = left - 12
  EXPECT_NEAR(targetX[1512], 1512.0, 1e-9);
  EXPECT_EQ(targetX[50], 50.0);

  // Constant proportions leave nothing to correct. A refusal must not touch the output vector, so
  // the -1 fill has to survive both calls.
  std::vector<double> flat(20, 1.0), untouched(kGlyphFieldColumns, -1.0);
  EXPECT_FALSE(fitRelativeAspectMap(row, flat, sy, 1.0, false, untouched, a.atlas));
  EXPECT_FALSE(fitRelativeAspectMap(row, sx, sy, 1.0, true, untouched, a.atlas)) << "other kind";
  EXPECT_EQ(untouched[10], -1.0);
}

}  // namespace
}  // namespace quendal::bookscan

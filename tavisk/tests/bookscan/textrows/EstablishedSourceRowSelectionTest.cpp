/*
 * Measures printed rows on synthetic pages and counts those that a candidate grid makes worse than
 * a reference grid. Grids say for each output position which source height it shows, so a
 * candidate can stretch, bend or cut off rows without the page being redrawn. An empty reference
 * stands for the unchanged page, and leaving out the candidate as well turns the count into one of
 * bowed rows. The measurement is tested first, then the selection's limits on glyph height and
 * bow, and finally refused pages, bad grids and cancellation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <opencv2/imgproc.hpp>

#include "SourceRowPages.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/textrows/EstablishedSourceRowSelection.h"
#include "bookscan/textrows/SourceRowMeasurement.h"

namespace quendal::bookscan {
namespace {

using testing::SourceRowLayout;

// 20 rows; the rows in bowed sag by bowPx at their ends.
cv::Mat sourceRowPageBowing(const SourceRowLayout& layout, double bowPx,
                            const std::vector<int>& bowed) {
  return testing::drawSourceRowPage(layout, testing::evenlySpacedRowTops(20),
                                    [&](int row, double x) {
                                      if (std::find(bowed.begin(), bowed.end(), row) == bowed.end())
                                        return 0.0;
                                      // The square makes the sag symmetric: with a bow of 8 px the
                                      // middle stays, the halfway points drop 2 px and the ends
                                      // drop 8 px.
                                      const double t = testing::sourceRowAcross(layout, x);
                                      return bowPx * t * t;
                                    });
}

TEST(SourceRowMeasurement, RowsCarryEveryGlyphWithItsEnvelope) {
  const SourceRowLayout layout;
  const cv::Mat page = sourceRowPageBowing(layout, 0, {});
  // With the identity as both grids, mapped points must coincide with source points, so any
  // difference comes from the measurement itself.
  const cv::Mat identity = identitySourceRowGrid();
  const std::vector<SourceRow> rows = measureSourceRows(page, identity, identity);
  ASSERT_EQ(rows.size(), 20u);
  const std::vector<int> tops = testing::evenlySpacedRowTops(20);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].glyphs.size(), 33u);
    // The row band is wider than the ink: it starts 3 px above the glyph tops and is padded below
    // as well. Code that depends on the gaps between rows sees this padded band.
    EXPECT_DOUBLE_EQ(rows[i].top, tops[i] - 3);
    EXPECT_DOUBLE_EQ(rows[i].bottom, tops[i] + layout.glyphHeight + 2);
    for (const SourceRowGlyph& glyph : rows[i].glyphs) {
      ASSERT_EQ(glyph.sourcePoints.size(), glyph.mappedPoints.size());
      // The number of points per glyph is capped by a bound that grows with the glyph's width and
      // not with its area.
      EXPECT_LE(glyph.sourcePoints.size(), 64u + 2 * (layout.glyphWidth + 4));
      EXPECT_NEAR(sourceGlyphHeight(glyph.sourcePoints), layout.glyphHeight, 1.0);
      for (size_t p = 0; p < glyph.sourcePoints.size(); ++p)
        EXPECT_NEAR(cv::norm(glyph.sourcePoints[p] - glyph.mappedPoints[p]), 0, 1e-6);
    }
  }
}

TEST(SourceRowMeasurement, ShapeReadsBowAndTiltOfTheGlyphBottoms) {
  std::vector<std::vector<cv::Point2d>> glyphs;
  for (int i = 0; i <= 10; ++i) {
    // The eleven glyphs run from t = -1 to 1, so x goes from 100 to 900, giving a centre of 500
    // and a half span of 400. Each glyph is a single point and therefore its own bottom.
    const double t = i / 5.0 - 1, x = 500 + 400 * t;
    glyphs.push_back({{x, 100 + 4 * t * t + 8 * t}});
  }
  // One stray glyph far below the row does not bend the robust fits.
  glyphs[3][0].y += 40;
  const SourceRowShape shape = measureSourceRowShape(glyphs);
  EXPECT_NEAR(shape.centreX, 500, 1e-9);
  EXPECT_NEAR(shape.halfSpan, 400, 1e-9);
  EXPECT_NEAR(shape.quadratic, 4, 0.1);
  EXPECT_NEAR(shape.bow, 4, 0.1);
  EXPECT_NEAR(shape.linear, 8, 0.1);
  // The linear term is a rise of 8 px over the half span of 400 px, about 1.15 degrees.
  EXPECT_NEAR(shape.tiltDegrees, std::atan(8.0 / 400) * 180 / M_PI, 0.03);
}

// An unsuitable page is an ordinary outcome with zero counts and an empty message. Malformed
// grids, by contrast, throw.
TEST(EstablishedSourceRowSelection, RefusedPagesGiveTheEmptyResult) {
  const SourceRowLayout narrow{.size = {599, 1500}, .right = 560};
  const cv::Mat narrowPage = testing::drawSourceRowPage(narrow, testing::evenlySpacedRowTops(20));
  cv::Mat grey;
  cv::cvtColor(sourceRowPageBowing({}, 0, {}), grey, cv::COLOR_BGR2GRAY);
  for (const cv::Mat& page : {narrowPage, grey}) {
    const EstablishedRowSelection selection = selectEstablishedSourceRows(page, {}, {});
    EXPECT_EQ(selection.rows, 0);
    EXPECT_EQ(selection.regressedRows, 0);
    EXPECT_EQ(selection.message, "");
  }
}

TEST(EstablishedSourceRowSelection, WithoutCandidateCountsBowedRowsAsDefects) {
  const cv::Mat page = sourceRowPageBowing({}, 8, {2, 9, 15});
  // With no candidate there is nothing to compare, so regressedRows holds the number of defects
  // and the message says "defects" instead of "regressed".
  const EstablishedRowSelection selection = selectEstablishedSourceRows(page, {}, {});
  EXPECT_EQ(selection.rows, 20);
  EXPECT_EQ(selection.regressedRows, 3);
  EXPECT_EQ(selection.message, "established-source-row-selection-v1 rows=20 defects=3");
}

TEST(EstablishedSourceRowSelection, CandidateEqualToReferenceRegressesNothing) {
  const SourceRowLayout layout;
  // Ten rows are strongly bowed on purpose. They are equally bad under both grids, and a row
  // counts as regressed only if the candidate makes it worse.
  const cv::Mat page = sourceRowPageBowing(layout, 18, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  // A gentle non-identity reference, so the mapped points go through a real inversion.
  const cv::Mat reference = testing::verticalSourceGrid(
      layout.size, 33, 33, [](double x, double y) { return y + 2 * std::sin(x / 300) * y / 1500; });
  const EstablishedRowSelection selection = selectEstablishedSourceRows(page, reference, reference);
  EXPECT_EQ(selection.message, "established-source-row-selection-v1 rows=20 regressed=0");
}

TEST(EstablishedSourceRowSelection, GlyphHeightMayChangeByTwentyPercent) {
  const SourceRowLayout layout;
  const cv::Mat page = sourceRowPageBowing(layout, 0, {});
  // Row 7 stretched about its middle by the factor; the gaps beside it take the difference.
  const double centre = testing::evenlySpacedRowTops(20)[7] + layout.glyphHeight / 2.0;
  // The extra pixel keeps the whole glyph inside the evenly stretched part. The margin leaves the
  // gap room to give way: with a half of 17 and a stretch of 1.25 the edge moves to 21.25, still
  // short of the outer knot at 32.
  const double half = layout.glyphHeight / 2.0 + 1, margin = 15;
  struct Case {
    double stretch;
    int regressed;
  } cases[] = {{1.25, 1}, {1.2, 0}, {0.75, 1}};
  for (const Case& c : cases) {
    const std::vector<double> output = {0,
                                        centre - half - margin,
                                        centre - c.stretch * half,
                                        centre + c.stretch * half,
                                        centre + half + margin,
                                        layout.size.height - 1.0};
    // The first two and last two knots equal those in output, so everything outside row 7's
    // surroundings stays in place and at most this row can regress.
    const std::vector<double> source = {0,
                                        centre - half - margin,
                                        centre - half,
                                        centre + half,
                                        centre + half + margin,
                                        layout.size.height - 1.0};
    // One grid row per page row keeps the kinks at the knots sharp. The mapping does not depend on
    // x, so two columns are enough.
    const cv::Mat candidate = testing::verticalSourceGrid(
        layout.size, layout.size.height, 2,
        [&](double, double y) { return testing::piecewiseLinearSource(output, source, y); });
    const EstablishedRowSelection selection = selectEstablishedSourceRows(page, {}, candidate);
    EXPECT_EQ(selection.rows, 20) << c.stretch;
    EXPECT_EQ(selection.regressedRows, c.regressed) << c.stretch;
  }
}

TEST(EstablishedSourceRowSelection, BowMayGrowByOneAndAQuarterPerThousandAboveThree) {
  const SourceRowLayout layout;
  const double perThousand = layout.size.width / 1000.0;
  struct Case {
    double before, after;  // px@1000
    // A row regresses when its bow grows by more than the allowance and also ends above 3. Going
    // from 5 to 6 grows by just 1, and 0 to 2.5 ends below 3, so both pass; 2 to 3.5 breaks both
    // limits. All rows share the bow, so the count is 0 or 20.
    int regressed;
  } cases[] = {{5, 6, 0}, {2, 3.5, 20}, {0, 2.5, 0}, {0, 3.5, 20}};
  for (const Case& c : cases) {
    std::vector<int> all(20);
    std::iota(all.begin(), all.end(), 0);
    const cv::Mat page = sourceRowPageBowing(layout, c.before * perThousand, all);
    const double extra = (c.after - c.before) * perThousand;
    const cv::Mat candidate =
        testing::verticalSourceGrid(layout.size, 2, 129, [&](double x, double y) {
          const double t = testing::sourceRowAcross(layout, x);
          // Reading from higher up moves the print down, so the candidate adds to the sag already
          // drawn. This is linear in y, so two grid rows are enough, while the curve in x needs
          // many columns.
          return y - extra * t * t;
        });
    const EstablishedRowSelection selection = selectEstablishedSourceRows(page, {}, candidate);
    EXPECT_EQ(selection.rows, 20) << c.before << "->" << c.after;
    EXPECT_EQ(selection.regressedRows, c.regressed) << c.before << "->" << c.after;
  }
}

TEST(EstablishedSourceRowSelection, GlyphsTheCandidateDoesNotShowAreLeftOut) {
  const SourceRowLayout layout;
  const cv::Mat page = sourceRowPageBowing(layout, 0, {});
  // A candidate that shows only the upper half of the page: the lower rows cannot be found again.
  const cv::Mat candidate =
      testing::verticalSourceGrid(layout.size, 2, 2, [&](double, double y) { return 0.5 * y; });
  // Just the row count is checked, and loosely, because a row at the cut may or may not be found.
  // The rows that remain are shown at twice their height.
  const EstablishedRowSelection selection = selectEstablishedSourceRows(page, {}, candidate);
  EXPECT_GT(selection.rows, 0);
  EXPECT_LT(selection.rows, 20);
}

TEST(EstablishedSourceRowSelection, BadGridsAreRefusedAndStopsPassThrough) {
  const cv::Mat page = sourceRowPageBowing({}, 0, {});
  EXPECT_THROW(selectEstablishedSourceRows(page, cv::Mat(3, 3, CV_32FC1), {}),
               std::invalid_argument);
  EXPECT_THROW(selectEstablishedSourceRows(page, {}, cv::Mat(1, 5, CV_32FC2)),
               std::invalid_argument);
  const cv::Mat notANumber(2, 2, CV_32FC2, cv::Scalar(NAN, NAN));
  EXPECT_THROW(selectEstablishedSourceRows(page, notANumber, {}), std::invalid_argument);
  const uint8_t cancel = 1;
  // The control reaches the selection without being passed to it, and it holds a pointer to the
  // local flag. It must be removed before the flag goes out of scope. EXPECT_THROW does not end
  // the test when it fails, so the removal below still runs.
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  EXPECT_THROW(selectEstablishedSourceRows(page, {}, {}), ProcessingStopped);
  removeProcessingControl();
}

}  // namespace
}  // namespace quendal::bookscan

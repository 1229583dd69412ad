/*
 * Runs the rigid band stage on synthetic pages and checks both its verdict and its mesh. Refusals
 * come first: pages of the wrong shape, pages with too few rows, and pages whose rows need no
 * correction. Next the choice between two finished results is tested on hand-filled values,
 * without any page. The last two tests share one bowed page and one correction, each built on
 * first use and then only read. They check the mesh first by its reported figures and then against
 * the drawn baselines and glyph ink.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "WarpedTextPage.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textbands/RigidCandidateRows.h"
#include "bookscan/textbands/RigidTextBands.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextRowGrids.h"

namespace quendal::bookscan {
namespace {

// The width stays at 1600 because the stage refuses pages of 1599 and 1601 columns; only the
// height varies between tests.
textpage::TextPageOptions rigidPageOptions(int height) {
  textpage::TextPageOptions options;
  options.width = 1600;
  options.height = height;
  return options;
}

// The bowed 1600 x 2240 page: rows bow 5 px at the top and 11 px at the bottom. Its words have
// neither ascenders, descenders nor dots, so that glyph midpoints follow the baselines.
const textpage::WarpedTextPage& bowedRigidPage() {
  static const textpage::WarpedTextPage page = [] {
    textpage::TextPageOptions options = rigidPageOptions(2240);
    options.xHeightOnly = true;
    return textpage::drawWarpedTextPage({5, 11}, options);
  }();
  return page;
}

// The stage runs once, on the first call, and later callers get the same object. A change in its
// outcome therefore shows in each test that uses it, whichever runs first.
const TextGeometryCorrection& bowedRigidResult() {
  static const TextGeometryCorrection result = applyRigidTextBands(bowedRigidPage().photo);
  return result;
}

// The 1599-column and 639-row pages are cut from a page full of text, so their size is what rules
// them out. The blank page has an accepted size and fails for want of rows. All cases share one
// reason text, which is why the case name is streamed.
TEST(RigidTextBands, PagesOutsideTheStageFrameAreSkipped) {
  const cv::Mat straight = textpage::drawTextPage(rigidPageOptions(2240)).photo;
  struct Case {
    const char* name;
    cv::Mat page;
  } cases[] = {
      {"empty", cv::Mat()},
      {"grey", cv::Mat(2240, 1600, CV_8UC1, cv::Scalar(240))},
      {"1599 columns", straight.colRange(0, 1599).clone()},
      {"1601 columns", cv::Mat(2240, 1601, CV_8UC3, cv::Scalar::all(240))},
      {"639 rows", straight.rowRange(0, 639).clone()},
      {"4001 rows", cv::Mat(4001, 1600, CV_8UC3, cv::Scalar::all(240))},
      {"blank", cv::Mat(2240, 1600, CV_8UC3, cv::Scalar::all(240))},
  };
  for (const Case& c : cases) {
    const TextGeometryCorrection result = applyRigidTextBands(c.page);
    EXPECT_FALSE(result.applied) << c.name;
    EXPECT_EQ(result.reason, "rigid text bands skipped: insufficient evidence") << c.name;
    EXPECT_TRUE(result.correction.empty()) << c.name;
  }
}

TEST(RigidTextBands, FifteenCandidateRowsAreTooFewAndSixteenProceed) {
  // 15 and 16 drawn lines.
  const cv::Mat fifteen = textpage::drawTextPage(rigidPageOptions(1000)).photo;
  // Fifty more pixels of height make room for exactly one more line. The asserts on the row counts
  // come before the verdicts, so a change in the drawing or the row finder stops the test there.
  const cv::Mat sixteen = textpage::drawTextPage(rigidPageOptions(1050)).photo;
  ASSERT_EQ(findRigidCandidateRows(fifteen, 0).rows.size(), 15u);
  ASSERT_EQ(findRigidCandidateRows(sixteen, 0).rows.size(), 16u);
  EXPECT_EQ(applyRigidTextBands(fifteen).reason, "rigid text bands skipped: insufficient evidence");
  // Sixteen rows only get past the evidence check. The page may still be turned down later for
  // another reason, so just the one text is ruled out.
  EXPECT_NE(applyRigidTextBands(sixteen).reason, "rigid text bands skipped: insufficient evidence");
}

// Here the page has enough rows, so the stage goes on to validation and reports "retained
// baseline" instead of "skipped".
TEST(RigidTextBands, StraightRowsHaveNoCrossValidatedRow) {
  const TextGeometryCorrection result =
      applyRigidTextBands(textpage::drawTextPage(rigidPageOptions(2240)).photo);
  EXPECT_FALSE(result.applied);
  EXPECT_EQ(result.reason, "rigid text bands retained baseline: no cross-validated row");
}

TEST(RigidTextBands, ColumnTopologyWinsOnlyWhenClearlyStraighter) {
  TextGeometryCorrection rowBands, inkColumns;
  // With both results applied, the two scores decide, and lower is better. A drop from 1.20 to
  // 1.16 (about 3 %) keeps the row bands, while a drop to 1.14 (5 %) switches to the ink columns
  // and appends both scores with six decimals.
  rowBands.applied = inkColumns.applied = true;
  rowBands.reason = "rigid text bands accepted corrected=3 topology=row-bands";
  inkColumns.reason = "rigid text bands accepted corrected=3 topology=native-ink-columns-v1";
  EXPECT_EQ(chooseRigidBandTopology(rowBands, inkColumns, 1.20, 1.16).reason, rowBands.reason);
  EXPECT_EQ(chooseRigidBandTopology(rowBands, inkColumns, 1.20, 1.14).reason,
            inkColumns.reason + "; same-ink column alternative score=1.200000->1.140000");
  // This result is never marked as applied. If just one side is applied it wins with its reason
  // unchanged, and the scores, passed as 0 here, play no part.
  TextGeometryCorrection refused;
  refused.reason = "rigid text bands retained baseline: ink shear 0.300000";
  EXPECT_EQ(chooseRigidBandTopology(refused, inkColumns, 0, 0).reason, inkColumns.reason);
  EXPECT_EQ(chooseRigidBandTopology(rowBands, refused, 0, 0).reason, rowBands.reason);
  EXPECT_EQ(chooseRigidBandTopology(refused, refused, 0, 0).reason, refused.reason);
}

TEST(RigidTextBands, ABowedPageIsAcceptedAsRowBands) {
  const TextGeometryCorrection& result = bowedRigidResult();
  ASSERT_TRUE(result.applied) << result.reason;
  // Searching backwards from position 0 makes this a starts-with test, which leaves the number of
  // corrected rows open.
  EXPECT_EQ(result.reason.rfind("rigid text bands accepted corrected=", 0), 0u) << result.reason;
  EXPECT_NE(result.reason.find(" topology=row-bands"), std::string::npos) << result.reason;
  EXPECT_EQ(result.correction.type(), CV_32FC2);
  // cv::Size puts the width first: 257 columns by 1025 rows of nodes.
  EXPECT_EQ(result.correction.size(), cv::Size(257, 1025));
  EXPECT_GT(result.maxDisplacement, 0.25);
  EXPECT_LT(result.curvatureMedianAfter, result.curvatureMedianBefore);
}

TEST(RigidTextBands, TrueBaselinesLevelThroughTheMeshAndGlyphsKeepTheirHeight) {
  const textpage::WarpedTextPage& page = bowedRigidPage();
  const TextGeometryCorrection& result = bowedRigidResult();
  ASSERT_TRUE(result.applied) << result.reason;
  const cv::Size size = page.photo.size();
  std::vector<double> before, after;
  for (const std::vector<cv::Point2d>& baseline : page.baselines) {
    // Spreads are scaled to pixels per 1000 px of width, so 4 px on this 1600 px page counts as
    // 2.5.
    before.push_back(rowLevelSpread(baseline, size.width) * 1000.0 / size.width);
    after.push_back(rowLevelSpread(mapRowThroughGrid(baseline, result.correction, size), size.width) *
                    1000.0 / size.width);
  }
  EXPECT_LE(percentile(after, 0.5), 0.5 * percentile(before, 0.5))
      << percentile(before, 0.5) << " -> " << percentile(after, 0.5);

  // Glyph heights of the warped ink mask, before and after sampling it through the mesh.
  cv::Mat grid;
  cv::resize(result.correction, grid, size, 0, 0, cv::INTER_LINEAR);
  cv::Mat mapX(size, CV_32F), mapY(size, CV_32F);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const cv::Vec2f g = grid.at<cv::Vec2f>(y, x);
      // Mesh values run from -1 to 1 across pixel centres, so -1 gives column 0, 0 gives 799.5 and
      // 1 gives 1599. They name the place to read from, which is the direction remap expects.
      mapX.at<float>(y, x) = (g[0] + 1) / 2 * (size.width - 1);
      mapY.at<float>(y, x) = (g[1] + 1) / 2 * (size.height - 1);
    }
  cv::Mat resampled;
  cv::remap(page.inkMask, resampled, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
  // Linear sampling leaves intermediate values along glyph edges. The mask has to be two-valued
  // again, because the component search counts every nonzero pixel as ink.
  cv::threshold(resampled, resampled, 127, 255, cv::THRESH_BINARY);
  const auto medianGlyphHeight = [](const cv::Mat& mask) {
    cv::Mat labels, stats, centroids;
    const int n = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    std::vector<double> heights;
    // Label 0 is the background. Components of 40 pixels or fewer are left out so that specks
    // cannot pull the median down.
    for (int i = 1; i < n; ++i)
      if (stats.at<int>(i, cv::CC_STAT_AREA) > 40) heights.push_back(stats.at<int>(i, cv::CC_STAT_HEIGHT));
    return percentile(heights, 0.5);
  };
  const double warpedHeight = medianGlyphHeight(page.inkMask);
  // For a median of 20 px this leaves 0.3 px, less than one whole pixel row.
  EXPECT_LE(std::abs(medianGlyphHeight(resampled) / warpedHeight - 1), 0.015);
}

}  // namespace
}  // namespace quendal::bookscan

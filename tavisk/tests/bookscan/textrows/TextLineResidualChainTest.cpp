/*
 * Runs the complete text-line correction on pages that offer nothing to correct and on a warped
 * photo with known baselines. The chain returns a vertical displacement grid, which is checked for
 * its fixed border and then applied to the true baselines to measure what it gained. Between those
 * runs, the adaptive row baseline is tested alone for its choice of degree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TextPages.h"
#include "TextRowScenes.h"
#include "WarpedTextPage.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextLineResidualChain.h"
#include "bookscan/textrows/TextRowGrids.h"

namespace quendal::bookscan {
namespace {

using testing::drawOffsetBlockLines;

// Accepts any number of rows but requires 65 columns, unchanged x at each node and identity y
// along the border, so that a correction can shift content vertically inside the page and nowhere
// else.
void expectVerticalResidualGrid(const cv::Mat& grid) {
  ASSERT_EQ(grid.type(), CV_32FC2);
  ASSERT_EQ(grid.cols, 65);
  const int last = grid.rows - 1;
  for (int i = 0; i <= last; ++i)
    for (int j = 0; j < 65; ++j) {
      const cv::Vec2f node = grid.at<cv::Vec2f>(i, j);
      ASSERT_EQ(node[0], static_cast<float>(j / 32.0 - 1)) << i << "," << j;
      if (i == 0 || i == last || j == 0 || j == 64) {
        ASSERT_NEAR(node[1], 2.0 * i / last - 1, 1e-6) << i << "," << j;
      }
    }
}

TEST(TextLineResidualChain, PagesWithoutUsableBowGetNoCorrection) {
  // The first two pages miss the size limits by one column and one row, the blank one has no text,
  // and the last two have text without bow. Each must leave the grid empty, not filled with the
  // identity.
  struct Case {
    const char* name;
    cv::Mat page;
  } cases[] = {
      {"999 columns", cv::Mat(1400, 999, CV_8UC3, cv::Scalar::all(245))},
      {"399 rows", cv::Mat(399, 1000, CV_8UC3, cv::Scalar::all(245))},
      {"blank", cv::Mat(1400, 1000, CV_8UC3, cv::Scalar::all(245))},
      {"straight blocks", drawOffsetBlockLines(40, [](int, double) { return 0.0; })},
      {"straight words", testing::textPage().photo},
  };
  for (const Case& c : cases) {
    const TextGeometryCorrection result = correctTextLineResidual(c.page);
    EXPECT_FALSE(result.applied) << c.name << ": " << result.reason;
    EXPECT_FALSE(result.localApplied) << c.name;
    EXPECT_TRUE(result.correction.empty()) << c.name;
  }
}

TEST(TextLineResidualChain, AdaptiveBaselineTakesTheLowestDegreeBothFoldsConfirm) {
  // Offsets are in pixels over t. A tilt of 0.4 pixels at the row ends is too faint to count,
  // while 3 pixels selects degree 1. The wave needs degree 3 because its t cubed term of 8 cannot
  // be matched by a parabola.
  struct Case {
    const char* name;
    double (*offset)(double t);
    int degree;  // -1: no baseline
  } cases[] = {
      {"straight", [](double) { return 0.0; }, -1},
      {"faint tilt", [](double t) { return 0.4 * t; }, -1},
      {"tilt", [](double t) { return 3 * t; }, 1},
      {"bow", [](double t) { return 4 * t * t; }, 2},
      {"wave", [](double t) { return 8 * t * t * t - 4 * t; }, 3},
  };
  for (const Case& c : cases) {
    TextRow row;
    for (double x = 15; x < 986; x += 25) row.emplace_back(x, 300 + c.offset(2 * x / 1000 - 1));
    const cv::Mat baseline = fitAdaptiveRowBaseline(row, 1000);
    if (c.degree < 0) {
      EXPECT_TRUE(baseline.empty()) << c.name;
      continue;
    }
    // One column of four coefficients whatever the degree; those above the chosen degree are zero,
    // so callers can evaluate it as a cubic throughout.
    ASSERT_EQ(baseline.size(), cv::Size(1, 4)) << c.name;
    for (int k = c.degree + 1; k < 4; ++k) EXPECT_NEAR(baseline.at<double>(k), 0, 1e-9) << c.name;
    EXPECT_GT(std::abs(baseline.at<double>(c.degree)), 1) << c.name;
    // The baseline describes shape only: its mean over the row's samples is zero, although the row
    // itself lies at about y = 300.
    double mean = 0;
    for (const cv::Point2d& p : row) mean += evaluatePolynomial(baseline, 2 * p.x / 1000 - 1);
    EXPECT_NEAR(mean / static_cast<double>(row.size()), 0, 1e-9) << c.name;
  }
}

TEST(TextLineResidualChain, AWarpedPhotoFlattensItsTrueBaselinesThroughTheConsistentBlend) {
  const textpage::WarpedTextPage warped = textpage::drawWarpedTextPage({});
  const TextGeometryCorrection result = correctTextLineResidual(warped.photo);
  ASSERT_TRUE(result.applied) << result.reason;
  EXPECT_NE(result.reason.find("Consistent text-row correction; complete upper, center and lower "
                               "glyph observations protect the previous validated field"),
            std::string::npos)
      << result.reason;
  EXPECT_LE(result.maxDisplacement, 0.02 * warped.photo.rows + 0.01);
  expectVerticalResidualGrid(result.correction);
  std::vector<double> before, after;
  for (const std::vector<cv::Point2d>& baseline : warped.baselines) {
    // Uses the baselines the page was drawn with, not extracted rows, so errors in row detection
    // cannot hide a poor correction.
    const TextRow flattened = mapRowThroughGrid(baseline, result.correction, warped.photo.size());
    before.push_back(rowCurveRms(baseline, 1000));
    after.push_back(rowCurveRms(flattened, 1000));
    // Two demands together: no single baseline may gain more than 0.3 pixels of bend, and the
    // median bend must fall by at least 15 %. Without the first, a good median could conceal a
    // ruined row.
    EXPECT_LE(after.back(), before.back() + 0.3) << baseline.front().y;
  }
  EXPECT_LE(percentile(after, 0.5), 0.85 * percentile(before, 0.5))
      << percentile(before, 0.5) << " -> " << percentile(after, 0.5) << ": " << result.reason;
}

}  // namespace
}  // namespace quendal::bookscan

/*
 * Runs the whole joint surface fit on drawn pages and checks what it returns: a skip with its
 * reason, or a mesh with its figures. The bowed page and its fit are each made once, on first use,
 * and shared by the tests, so they must stay unmodified. Meshes hold, for each output position,
 * the source position to read, with both axes scaled to -1..1. The drawn page also supplies its
 * true baselines and ink mask, which lets the flattening be judged without relying on the rows the
 * fit measured.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "WarpedTextPage.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textbands/JointTextSurface.h"
#include "bookscan/textrows/GlyphMask.h"
#include "bookscan/textrows/NativeTextRows.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextRowGrids.h"

namespace quendal::bookscan {
namespace {

// Printed text on a 1600-column rendering, rows drawn 77 px apart with glyphs about 40 px high.
textpage::TextPageOptions jointPageOptions(int height) {
  textpage::TextPageOptions options;
  options.width = 1600;
  options.height = height;
  options.fontScale = 1.76;
  options.thickness = 5;
  options.lineSpacing = 77;
  return options;
}

// The bowed page of the realistic checks: rows bow by 6 px at the top of the page to 12 px at
// its bottom.
const textpage::WarpedTextPage& bowedJointPage() {
  // A function-local static, so the page is drawn on the first call and later tests get the same
  // object by reference.
  static const textpage::WarpedTextPage page =
      textpage::drawWarpedTextPage({.bowTop = 6, .bowBottom = 12}, jointPageOptions(2240));
  return page;
}

const TextGeometryCorrection& bowedJointResult() {
  // Keeps the result of one fit for the tests that inspect it. A test that needs the fit to run
  // again must call fitJointTextSurface itself, as the stop test does.
  static const TextGeometryCorrection result = fitJointTextSurface(bowedJointPage().photo);
  return result;
}

// The image resampled through a 513 x 129 mesh at its own resolution.
cv::Mat resampledThroughMesh(const cv::Mat& image, const cv::Mat& mesh, int interpolation) {
  cv::Mat mapX(image.size(), CV_32F), mapY(image.size(), CV_32F);
  for (int y = 0; y < image.rows; ++y)
    for (int x = 0; x < image.cols; ++x) {
      // The mesh is sampled at 0..1 across the page and answers in -1..1. On a 1600 px width, -1
      // becomes column 0, 0 becomes 799.5 and 1 becomes 1599.
      const cv::Point2f p = sampleGrid(mesh, x / (image.cols - 1.0), y / (image.rows - 1.0));
      mapX.at<float>(y, x) = (p.x + 1) * 0.5f * (image.cols - 1);
      mapY.at<float>(y, x) = (p.y + 1) * 0.5f * (image.rows - 1);
    }
  cv::Mat out;
  // The maps say where each output pixel reads from, so a larger y in the mesh moves content up,
  // not down.
  cv::remap(image, out, mapX, mapY, interpolation, cv::BORDER_REPLICATE);
  return out;
}

TEST(JointTextSurface, UnsupportedPreviewsAreSkipped) {
  const cv::Mat& photo = bowedJointPage().photo;
  cv::Mat grey;
  cv::cvtColor(photo, grey, cv::COLOR_BGR2GRAY);
  // Each preview differs from an accepted page in one respect: a column short, too low, too high,
  // a single channel, or no pixels. The clones give the cut pages their own continuous pixels, so
  // that the size alone is tested.
  const cv::Mat previews[] = {photo.colRange(0, 1599).clone(), photo.rowRange(0, 639).clone(),
                              cv::Mat(4001, 1600, CV_8UC3, cv::Scalar::all(240)), grey, cv::Mat()};
  for (const cv::Mat& preview : previews) {
    const TextGeometryCorrection result = fitJointTextSurface(preview);
    EXPECT_FALSE(result.applied);
    EXPECT_TRUE(result.correction.empty());
    EXPECT_EQ(result.reason, "joint text surface skipped: unsupported preview");
  }
}

TEST(JointTextSurface, FewerThanSixteenDenseRowsAreInsufficient) {
  const cv::Mat preview = textpage::drawTextPage(jointPageOptions(1460)).photo;
  // Pins the page to one row below the sixteen needed. If a change to the drawing or the row
  // extraction gave another count, the check below would no longer test that edge.
  ASSERT_EQ(extractNativeTextRows(preview).rows.size(), 15u);
  const TextGeometryCorrection result = fitJointTextSurface(preview);
  EXPECT_FALSE(result.applied);
  EXPECT_EQ(result.reason, "joint text surface skipped: insufficient dense text evidence");
}

TEST(JointTextSurface, BowedPageIsAcceptedWithItsFigures) {
  const TextGeometryCorrection& result = bowedJointResult();
  ASSERT_TRUE(result.applied) << result.reason;
  EXPECT_TRUE(result.localApplied);
  EXPECT_FALSE(result.alignedRows);
  EXPECT_EQ(result.localValidationMode, "alternating-glyph-cross-validation-and-returned-mesh");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Either strength is a valid outcome.
  EXPECT_TRUE(result.reason.rfind("joint text surface accepted strength=1.000000 rows=", 0) == 0 ||
              result.reason.rfind("joint text surface accepted strength=0.750000 rows=", 0) == 0)
      << result.reason;
  EXPECT_NE(result.reason.find("px@1000"), std::string::npos);
  EXPECT_GE(result.textRows, 12);
  EXPECT_GE(result.validationRows, 12);
  EXPECT_LT(result.curvatureMedianAfter, 0.85 * result.curvatureMedianBefore);
  // The figure is in pixels per 1000 px of page width, so 0.25 stands for 0.4 px on this 1600 px
  // page.
  EXPECT_GT(result.maxDisplacement, 0.25);
  EXPECT_GT(result.localWithheldPoints, 0);
}

TEST(JointTextSurface, AcceptedMeshMovesOnlyVerticallyAndKeepsTheBorder) {
  const TextGeometryCorrection& result = bowedJointResult();
  ASSERT_TRUE(result.applied) << result.reason;
  const cv::Mat& mesh = result.correction;
  ASSERT_EQ(mesh.type(), CV_32FC2);
  // cv::Size takes the width first: 129 columns by 513 rows.
  ASSERT_EQ(mesh.size(), cv::Size(129, 513));
  for (int r = 0; r < 513; ++r)
    for (int c = 0; c < 129; ++c) {
      const cv::Vec2f node = mesh.at<cv::Vec2f>(r, c);
      // The x of a node is just its column position, -1 at column 0, 0 at column 64 and 1 at
      // column 128. Any other value would shift glyphs sideways.
      EXPECT_FLOAT_EQ(node[0], static_cast<float>(c / 64.0 - 1));
      if (r == 0 || r == 512 || c == 0 || c == 128) {
        // Compared in pixels of the 2240 px page, whose last row is 2239. A side node in mesh row
        // 256, for example, must stay at 1119.5.
        EXPECT_NEAR((node[1] + 1) / 2 * 2239, r / 512.0 * 2239, 0.001) << r << "," << c;
      }
    }
  double displacement = 0;
  EXPECT_TRUE(checkJointSurfaceMesh(mesh, {1600, 2240}, 1e9, displacement));
  // The mesh check reports its largest move in page pixels, and the result holds it per 1000 px of
  // width: 1.6 px here would read as 1.0.
  EXPECT_NEAR(displacement * 1000 / 1600, result.maxDisplacement, 1e-9);
}

// Through the accepted mesh the true baselines lie level, and glyphs keep their height.
TEST(JointTextSurface, RealisticBowedPageIsFlattenedWithoutStretchingGlyphs) {
  const textpage::WarpedTextPage& page = bowedJointPage();
  const TextGeometryCorrection& result = bowedJointResult();
  ASSERT_TRUE(result.applied) << result.reason;
  const cv::Size size = page.photo.size();
  std::vector<double> before, after;
  for (const std::vector<cv::Point2d>& baseline : page.baselines) {
    // Short baselines are left out of both lists together, so before and after describe the same
    // rows.
    if (baseline.size() < 6) continue;
    before.push_back(rowLevelSpread(baseline, size.width) * 1000 / size.width);
    after.push_back(
        rowLevelSpread(mapRowThroughGrid(baseline, result.correction, size), size.width) * 1000 /
        size.width);
  }
  ASSERT_GE(before.size(), 20u);
  EXPECT_LE(percentile(after, 0.5), 0.5 * percentile(before, 0.5))
      << percentile(before, 0.5) << " -> " << percentile(after, 0.5);

  std::vector<double> heightsBefore, heightsAfter;
  cv::Mat inkBefore, inkAfter;
  // The mask is spread to three channels and inverted, which turns its marked pixels dark on a
  // white ground, like print.
  cv::cvtColor(page.inkMask, inkBefore, cv::COLOR_GRAY2BGR);
  inkBefore = cv::Scalar::all(255) - inkBefore;
  // Nearest-neighbour sampling copies mask values unchanged. Blended edges would add grey pixels
  // and could alter the measured heights.
  inkAfter = resampledThroughMesh(inkBefore, result.correction, cv::INTER_NEAREST);
  labelGlyphLikeComponents(inkBefore, heightsBefore);
  labelGlyphLikeComponents(inkAfter, heightsAfter);
  const double hBefore = percentile(heightsBefore, 0.5), hAfter = percentile(heightsAfter, 0.5);
  // For glyphs 40 px high this allows a change of 0.6 px in the median height.
  EXPECT_LE(std::abs(hAfter - hBefore), 0.015 * hBefore) << hBefore << " -> " << hAfter;
}

TEST(JointTextSurface, StopPassesThrough) {
  // The flag is already set before the fit starts, so the fit has to notice it by itself and let
  // the exception out.
  const uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  // An EXPECT, not an ASSERT: a failure must not return early, because the control installed above
  // points at the local flag and has to be removed before that flag goes out of scope.
  EXPECT_THROW(fitJointTextSurface(bowedJointPage().photo), ProcessingStopped);
  removeProcessingControl();
}

}  // namespace
}  // namespace quendal::bookscan

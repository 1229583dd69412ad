/*
 * Checks the guard that compares a row's strokes before and after a grid shears them, and names
 * the rows whose correction should be withheld. Small helpers come first: whether a shear is worth
 * examining, how much margin it needs, and how grids are read between nodes. The last test runs
 * the whole guard on a drawn page with two upright bars.
 */
#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "bookscan/glyphs/ShearShapeGuard.h"
#include "glyph_drawing/fake/ScriptedGlyphDrawing.h"

namespace quendal::bookscan {
namespace {

TEST(ShearShapeGuard, ExaminesOnlyClearlyShearingFieldsOverAnUnshearedRawModel) {
  struct Case {
    double raw;
    double grid;
    bool examined;
  };
  // The grid needs a magnitude of more than 0.11, in either direction. The raw shear allowed grows
  // with it: 0.06 is too much beside a grid shear of 0.15, while 0.08 still passes beside 0.3.
  for (const Case c : {Case{0.06, 0.15, false}, Case{0.04, 0.15, true}, Case{0.0, 0.11, false},
                       Case{0.09, 0.3, false}, Case{0.08, 0.3, true}, Case{0.0, -0.12, true}})
    EXPECT_EQ(shearGuardExamines(c.raw, c.grid), c.examined) << c.raw << " / " << c.grid;
  // In both calls the largest magnitude is 0.2, once as the second argument and once negative as
  // the first, and the margin is the same.
  EXPECT_EQ(shearGuardMargin(30, 0.05, 0.2), 9);
  EXPECT_EQ(shearGuardMargin(30, -0.2, 0.0), 9);
}

TEST(ShearShapeGuard, FieldAndGridSamplesAreBilinearOverTheNodes) {
  // Each node stores its own column and row, so a sample reads directly as a node position: 25 /
  // 50 = 0.5 and 75 / 50 = 1.5. Points off the page take the nearest edge node.
  cv::Mat field(3, 3, CV_32FC2);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      field.at<cv::Vec2f>(i, j) = {static_cast<float>(j), static_cast<float>(i)};
  const cv::Vec2d v = sampleFieldBilinear(field, 25, 75, {101, 101});  // nodes 50 px apart
  EXPECT_DOUBLE_EQ(v[0], 0.5);
  EXPECT_DOUBLE_EQ(v[1], 1.5);
  const cv::Vec2d clamped = sampleFieldBilinear(field, 500, -5, {101, 101});
  EXPECT_DOUBLE_EQ(clamped[0], 2.0);
  EXPECT_DOUBLE_EQ(clamped[1], 0.0);
  // Grid values run from -1 to 1 across the page. All four nodes are equal, so only the scaling
  // matters: (0 + 1) / 2 * 100 = 50 and (1 + 1) / 2 * 50 = 50.
  cv::Mat grid(2, 2, CV_32FC2);
  grid.at<cv::Vec2f>(0, 0) = grid.at<cv::Vec2f>(0, 1) = grid.at<cv::Vec2f>(1, 0) =
      grid.at<cv::Vec2f>(1, 1) = {0.0f, 1.0f};
  EXPECT_EQ(sampleGridPixels(grid, 3, 3, {101, 51}), cv::Point2d(50, 50));
}

TEST(ShearShapeGuard, BlankGradientNeverVotes) {
  // With no gradient there is nothing to normalise by. The result must be exactly 0, and a NaN
  // would fail the comparison.
  const cv::Mat blank = cv::Mat::zeros(30, 50, CV_32F);
  for (const double shear : {0.0, 0.1, -0.2}) {
    EXPECT_EQ(strokeConcentration({30, 30}, blank, 10, shear, 0), 0.0);
    EXPECT_EQ(columnStrokeConcentration(30, blank, 14.5, 0, 50, shear), 0.0);
  }
}

// A glyph of two vertical bars on a white page, and a grid that shears the page horizontally.
struct GuardScene {
  // Must be declared before the atlas: members are initialised in declaration order, and the atlas
  // constructor receives this drawing.
  platform::glyph_drawing::ScriptedGlyphDrawing drawing;
  GlyphAtlas atlas;
  cv::Mat gray{300, 400, CV_8UC1, cv::Scalar::all(255)};
  std::vector<GlyphRow> rows;
  std::vector<GlyphRowField> fields{GlyphRowField(100, 130)};
  cv::Mat raw = cv::Mat::zeros(31, 41, CV_32FC2);

  static platform::glyph_drawing::ScriptedGlyphDrawing& script(
      platform::glyph_drawing::ScriptedGlyphDrawing& d) {
    // The glyph is scripted inside the initialiser, before the atlas gets the drawing.
    d.glyphs[0x56FD] = {40, 40};
    return d;
  }
  explicit GuardScene(int glyphHeight) : atlas(false, nullptr, script(drawing)) {
    const cv::Rect box(150, 100, 30, glyphHeight);
    // Two bars, each 2 columns wide and as high as the box, so an upright glyph has its edges
    // gathered in a few columns.
    for (const int x : {155, 170}) gray(cv::Rect(x, box.y, 2, box.height)).setTo(0);
    RowGlyph g;
    g.box = box;
    g.entryIndex = 0;
    g.ncc = 0.97;
    g.mse = 0.01;
    rows.push_back({box.y, box.y + box.height, 150, 179, {g}});
  }

  cv::Mat shearedGrid(double shear) const {
    cv::Mat grid(31, 41, CV_32FC2);
    for (int i = 0; i < grid.rows; ++i)
      for (int j = 0; j < grid.cols; ++j) {
        const double x = j * 399.0 / 40, y = i * 299.0 / 30;
        // Shear is taken about row 115, the middle of rows 100 to 130. At 0.2 the top and bottom
        // of a bar move 3 columns in opposite directions while its middle stays put.
        grid.at<cv::Vec2f>(i, j) = {static_cast<float>(2 * (x + shear * (y - 115)) / 399 - 1),
                                    static_cast<float>(2 * y / 299 - 1)};
      }
    return grid;
  }
};

TEST(FindShearRejectedRows, WithholdsARowWhoseStrokesTheShearBends) {
  struct Case {
    const char* what;
    int glyphHeight;
    double shear;
    bool withheld;
    bool rejected;
  };
  // A shear of 0.11 is below the limit for examination, a glyph 19 rows high gives no usable
  // evidence, and a row already withheld is not reported again.
  const Case cases[] = {{"sheared 0.2", 30, 0.2, false, true},
                        {"sheared -0.2", 30, -0.2, false, true},
                        {"sheared 0.11", 30, 0.11, false, false},
                        {"glyph 19 high", 19, 0.2, false, false},
                        {"already withheld", 30, 0.2, true, false}};
  for (const Case& c : cases) {
    GuardScene scene(c.glyphHeight);
    scene.fields[0].withheld = c.withheld;
    const auto rejected = findShearRejectedRows(scene.gray, scene.rows, scene.fields, scene.raw,
                                                scene.shearedGrid(c.shear), scene.atlas);
    EXPECT_EQ(rejected, c.rejected ? std::vector<size_t>{0} : std::vector<size_t>{}) << c.what;
  }
  GuardScene unreliable(30);
  // The same scene is rejected at mse 0.01, so a poor match alone takes away the glyph's say.
  unreliable.rows[0].glyphs[0].mse = 0.026;
  EXPECT_TRUE(findShearRejectedRows(unreliable.gray, unreliable.rows, unreliable.fields,
                                    unreliable.raw, unreliable.shearedGrid(0.2), unreliable.atlas)
                  .empty());
}

}  // namespace
}  // namespace quendal::bookscan

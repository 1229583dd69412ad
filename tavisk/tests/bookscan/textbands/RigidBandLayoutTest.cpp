#include <gtest/gtest.h>

#include "bookscan/textbands/RigidBandLayout.h"

namespace quendal::bookscan {
namespace {

const cv::Size kLayoutPage(1600, 2000);
constexpr double kLayoutGlyph = 20;

// A band at referenceY with a constant offset `shift` (away from the page sides).
RigidTextBand layoutBand(double referenceY, double halfHeight, double shift) {
  RigidTextBand band;
  band.left = 100;
  band.right = 1500;
  band.centreY = referenceY + shift;
  band.referenceY = referenceY;
  band.halfHeight = halfHeight;
  band.strength = 1;
  band.curve = (cv::Mat_<double>(1, 1) << referenceY + shift);
  return band;
}

TEST(RigidBandLayout, EaseRampValues) {
  const double cases[][2] = {{-1, 0}, {0, 0}, {0.1, 0.01 / 0.18}, {0.5, 0.5}, {0.9, 0.85 / 0.9}, {1, 1}, {2, 1}};
  for (const auto& c : cases) EXPECT_NEAR(easeRamp(c[0]), c[1], 1e-12) << c[0];
  EXPECT_NEAR(easeRamp(0.1), 0.0556, 1e-4);
  // Both formulas meet at 0.1 and 0.9.
  EXPECT_NEAR(easeRamp(0.1 - 1e-9), easeRamp(0.1 + 1e-9), 1e-7);
  EXPECT_NEAR(easeRamp(0.9 - 1e-9), easeRamp(0.9 + 1e-9), 1e-7);
}

TEST(RigidBandLayout, SourceRowsOfBandsAndGaps) {
  const std::vector<RigidTextBand> bands = {layoutBand(500, 20, 4), layoutBand(700, 20, -2)};
  // Page edges map to themselves, the first and last column too.
  for (double y : {0.0, 1999.0}) EXPECT_EQ(bandSourceY(bands, 800, y, kLayoutPage, -1, -1, nullptr), y);
  EXPECT_EQ(bandSourceY(bands, 0, 500, kLayoutPage, -1, -1, nullptr), 500);
  EXPECT_EQ(bandSourceY(bands, 1599, 500, kLayoutPage, -1, -1, nullptr), 500);
  // Inside a band the band's shift, between bands the ramp.
  EXPECT_DOUBLE_EQ(bandSourceY(bands, 800, 490, kLayoutPage, -1, -1, nullptr), 494);
  EXPECT_DOUBLE_EQ(bandSourceY(bands, 800, 710, kLayoutPage, -1, -1, nullptr), 708);
  EXPECT_DOUBLE_EQ(bandSourceY(bands, 800, 600, kLayoutPage, -1, -1, nullptr), 600 + 1);
  // Skipping the second band ramps from the first back to 0 at the bottom edge.
  const double skipped = bandSourceY(bands, 800, 710, kLayoutPage, 1, 2, nullptr);
  EXPECT_GT(skipped, 710);
  EXPECT_LT(skipped, 714);
  // Shifts given by the table replace the offsets.
  const std::vector<double> shifts = {1, 1};
  EXPECT_DOUBLE_EQ(bandSourceY(bands, 800, 490, kLayoutPage, -1, -1, &shifts), 491);
  // Where two bands overlap the upper one's shift holds.
  const std::vector<RigidTextBand> overlapping = {layoutBand(500, 30, 4), layoutBand(520, 30, -2)};
  EXPECT_DOUBLE_EQ(bandSourceY(overlapping, 800, 515, kLayoutPage, -1, -1, nullptr), 519);
}

TEST(RigidBandLayout, ColumnSourceRowsFollowTheIntervals) {
  const std::vector<InkInterval> intervals = {{100, 120, 3, 0}, {200, 220, -1, 1}};
  EXPECT_EQ(columnSourceY(intervals, 0, 2000), 0);
  EXPECT_EQ(columnSourceY(intervals, 1999, 2000), 1999);
  EXPECT_DOUBLE_EQ(columnSourceY(intervals, 110, 2000), 113);
  EXPECT_DOUBLE_EQ(columnSourceY(intervals, 210, 2000), 209);
  EXPECT_DOUBLE_EQ(columnSourceY(intervals, 160, 2000), 160 + 0.5 * -1 + 0.5 * 3);
}

TEST(RigidBandLayout, InkIntervalsMergeOnlyWithTheSameShift) {
  RigidTextBand anchored;
  anchored.inkBoxes = {cv::Rect(790, 100, 20, 10), cv::Rect(790, 115, 20, 10)};
  // Boxes 100..109 and 115..124 give intervals 98..111 and 113..126: 2 rows apart, one shift.
  std::vector<InkInterval> merged = inkIntervalsAtColumn({anchored}, 800, 1600, kLayoutGlyph);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].top, 98);
  EXPECT_EQ(merged[0].bottom, 126);
  RigidTextBand upper = layoutBand(105, 10, 0);
  upper.glyphs = {{800, 100, 109}};
  RigidTextBand lower = layoutBand(121, 10, 1e-5);
  lower.glyphs = {{800, 115 + 1e-5, 124 + 1e-5}};
  const std::vector<InkInterval> apart = inkIntervalsAtColumn({upper, lower}, 800, 1600, kLayoutGlyph);
  ASSERT_EQ(apart.size(), 2u);
  EXPECT_EQ(apart[0].band, 0);
  EXPECT_EQ(apart[1].band, 1);
}

TEST(RigidBandLayout, LeftOverInkBecomesAnchoredBandsOnlyWhenGlyphShaped) {
  struct Case {
    const char* name;
    std::vector<cv::Rect> boxes;
    size_t anchored;
  } cases[] = {
      {"one box alone", {cv::Rect(400, 1000, 12, 18)}, 1},
      {"one box 1.8 h tall", {cv::Rect(400, 1000, 12, 36)}, 0},
      {"two boxes not wider than h", {cv::Rect(400, 1000, 8, 18), cv::Rect(410, 1001, 8, 18)}, 0},
      {"two boxes wider than h", {cv::Rect(400, 1000, 8, 18), cv::Rect(420, 1001, 8, 18)}, 1},
  };
  for (const Case& c : cases) {
    std::vector<RigidTextBand> bands = {layoutBand(500, 20, 2)};
    attachInkToBands(bands, c.boxes, kLayoutPage, kLayoutGlyph);
    EXPECT_EQ(bands.size(), 1 + c.anchored) << c.name;
    if (bands.size() == 2) {
      EXPECT_TRUE(bands[1].curve.empty()) << c.name;
      EXPECT_EQ(bands[1].inkBoxes.size(), c.boxes.size()) << c.name;
    }
  }
  // A box near the band's shifted centre line is attached and widens its support.
  std::vector<RigidTextBand> bands = {layoutBand(500, 10, 2)};
  attachInkToBands(bands, {cv::Rect(800, 490, 10, 24)}, kLayoutPage, kLayoutGlyph);
  ASSERT_EQ(bands.size(), 1u);
  ASSERT_EQ(bands[0].inkBoxes.size(), 1u);
  EXPECT_DOUBLE_EQ(bands[0].halfHeight, 12 + 2);
}

TEST(RigidBandLayout, BridgePointsBlendBetweenAnchoredAndPassingShift) {
  RigidTextBand anchored;
  anchored.centreY = anchored.referenceY = 600;
  anchored.halfHeight = 10;
  anchored.left = 700;
  anchored.right = 720;
  anchored.inkBoxes = {cv::Rect(700, 591, 21, 19)};
  const std::vector<RigidTextBand> bands = {layoutBand(500, 20, 4), anchored, layoutBand(700, 20, 4)};
  const std::vector<BlankBridge> bridges = findBlankBridges(bands, kLayoutPage, kLayoutGlyph);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].firstBand, 1);
  EXPECT_EQ(bridges[0].endBand, 2);
  EXPECT_EQ(bridges[0].top, 520);
  EXPECT_EQ(bridges[0].bottom, 680);
  ASSERT_EQ(bridges[0].spans.size(), 1u);
  EXPECT_EQ(bridges[0].spans[0], std::make_pair(684.0, 736.0));

  cv::Mat mesh(kRigidMeshRows, kRigidMeshColumns, CV_32FC2);
  std::vector<double> moves(kRigidMeshRows);
  std::vector<std::vector<double>> shifts(kRigidMeshColumns, std::vector<double>(bands.size()));
  for (int c = 0; c < kRigidMeshColumns; ++c)
    for (size_t i = 0; i < bands.size(); ++i) shifts[size_t(c)][i] = bandOffsetAt(bands[i], c / 256.0 * 1599, 1600);
  const RigidBandMeshPlan plan{kLayoutPage, false, &bands, &bridges, &shifts, nullptr, &mesh, &moves};
  // Output row 600 is mesh row 600/1999*1024: pick the mesh row nearest the anchored band.
  const int r = 307;
  composeBandMeshRow(plan, r);
  const double y = r / 1024.0 * 1999;
  const auto sourceAt = [&](int c) { return (mesh.at<cv::Vec2f>(r, c)[1] + 1) / 2 * 1999; };
  // Column 113 lies at x = 705.8, inside the span: the anchored band pins its ink.
  EXPECT_NEAR(sourceAt(113), y, 1e-3);
  // Column 160 lies at x = 999, far from the span: the shift passes from band to band.
  EXPECT_NEAR(sourceAt(160), y + 4, 1e-3);
  EXPECT_NEAR(mesh.at<cv::Vec2f>(r, 160)[0], 2 * (160 / 256.0 * 1599) / 1599 - 1, 1e-6);
  EXPECT_NEAR(moves[size_t(r)], 4, 1e-6);
}

}  // namespace
}  // namespace quendal::bookscan

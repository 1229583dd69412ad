/*
 * Drives the rigid band solver with hand-made bands on a blank page and checks the mesh, the
 * reason text and the list of blamed rows. A band's referenceY is where its text should lie in the
 * output and its curve is where the text lies in the source, so curve less reference is the offset
 * the mesh must carry. On success the solver leaves failedY empty; when bands overlap or a gap
 * folds, it records the reference rows of the bands involved. The last tests call the blaming and
 * gap-describing helpers directly.
 */
#include <gtest/gtest.h>

#include "bookscan/textbands/RigidBandSolver.h"

namespace quendal::bookscan {
namespace {

// A flat measured band: 12 glyphs 24 px tall over 200..1400, its curve the constant reference,
// so its support is 15 px either side of referenceY.
RigidTextBand flatSolverBand(double referenceY) {
  // Glyph centres run from 200 to 1300 in steps of 100. The support of 15 px is half the glyph
  // height, 12, plus 3. The 1 x 1 curve is a constant equal to referenceY, so the band has an
  // offset of zero until a test changes it.
  RigidTextBand band;
  for (int k = 0; k < 12; ++k) band.glyphs.push_back({200.0 + 100 * k, referenceY - 12, referenceY + 12});
  band.centreY = band.referenceY = referenceY;
  band.left = 200;
  band.right = 1300;
  band.strength = 1;
  band.curve = (cv::Mat_<double>(1, 1) << referenceY);
  return band;
}

// Builds a context as if measuring were done: a uniform page, a glyph height of 20 and full
// strength for each band.
RigidBandContext solverContext(std::vector<RigidTextBand> bands) {
  RigidBandContext context;
  context.page = cv::Mat(2000, 1600, CV_8UC3, cv::Scalar::all(240));
  context.rows.medianGlyphHeight = 20;
  context.measuredBands = std::move(bands);
  // Sized from the member, because the parameter has been moved from by now.
  context.strengths.assign(context.measuredBands.size(), 1.0);
  return context;
}

TEST(RigidBandSolver, BandsThreePixelsApartAreAcceptedAndCloserOnesRefused) {
  // The supports end at 515 and start at 518, a gap of exactly 3 px. With the second band at 532.9
  // the gap is 2.9 px and the solver refuses.
  RigidBandContext apart = solverContext({flatSolverBand(500), flatSolverBand(533)});
  const TextGeometryCorrection accepted = solveRigidBands(apart);
  ASSERT_TRUE(accepted.applied) << accepted.reason;
  EXPECT_EQ(accepted.reason.rfind("rigid text bands accepted corrected=2 topology=row-bands median=", 0), 0u)
      << accepted.reason;
  EXPECT_EQ(accepted.correction.rows, 1025);
  EXPECT_EQ(accepted.correction.cols, 257);
  EXPECT_EQ(accepted.textRows, 2);
  // Both bands count as corrected although their offset is zero: the count does not ask how far a
  // band moves.
  EXPECT_EQ(accepted.localCorrectedRows, 2);
  EXPECT_TRUE(accepted.localApplied);
  EXPECT_TRUE(apart.failedY.empty());

  RigidBandContext close = solverContext({flatSolverBand(500), flatSolverBand(532.9)});
  const TextGeometryCorrection refused = solveRigidBands(close);
  EXPECT_FALSE(refused.applied);
  EXPECT_TRUE(refused.correction.empty());
  EXPECT_EQ(refused.reason,
            "rigid text bands retained baseline: overlapping ink bands 500.000000 half=15.000000 "
            "next=532.900000 half=15.000000 glyphs=12,12 sourceY=500.000000,532.900000");
  // Both bands of the overlapping pair are blamed, by their reference rows and in page order.
  EXPECT_EQ(close.failedY, (std::vector<double>{500, 532.9}));
  EXPECT_EQ(close.result.reason, refused.reason);
}

TEST(RigidBandSolver, BandsOfStrengthZeroLeaveNothingToTranslate) {
  RigidBandContext context = solverContext({flatSolverBand(500), flatSolverBand(700)});
  // These strengths decide, not the strength of 1 that flatSolverBand wrote into each band.
  context.strengths = {0, 0};
  const TextGeometryCorrection result = solveRigidBands(context);
  EXPECT_FALSE(result.applied);
  EXPECT_EQ(result.reason, "rigid text bands retained baseline: no safe local translation");
  // Having nothing to move is no fault of a band, so no row is blamed.
  EXPECT_TRUE(context.failedY.empty());
  EXPECT_EQ(context.correctedRows, 0);
}

TEST(RigidBandSolver, ABandOffsetMovesItsRowsRigidly) {
  RigidTextBand tilted = flatSolverBand(800);
  // The curve 2 px below its reference: every column inside the band samples 2 rows lower.
  tilted.curve = (cv::Mat_<double>(1, 1) << 802);
  // The glyphs move with the curve, so that ink and curve still agree.
  for (NativeRowGlyph& g : tilted.glyphs) {
    g.top += 2;
    g.bottom += 2;
  }
  RigidBandContext context = solverContext({tilted});
  const TextGeometryCorrection result = solveRigidBands(context);
  ASSERT_TRUE(result.applied) << result.reason;
  const cv::Mat& mesh = result.correction;
  // Finds the mesh row nearest to output row 800: 409.8 rounds to 410, which lies at y = 800.38,
  // well inside the band's support.
  const int r = static_cast<int>(std::lround(800 / 1999.0 * 1024));
  const double y = r / 1024.0 * 1999;
  // Column 128 is the middle of the page, far from the sides where offsets fade out. The node
  // reads 2 px lower than its own row, which lifts the text by 2 px.
  EXPECT_NEAR((mesh.at<cv::Vec2f>(r, 128)[1] + 1) / 2 * 1999, y + 2, 1e-3);
  // The largest move is given per 1000 px of page width: 2 px on 1600 is 1.25.
  EXPECT_NEAR(result.maxDisplacement, 2 * 1000.0 / 1600, 1e-6);
  // Border rows and the side columns never move.
  for (int c = 0; c < 257; ++c) {
    EXPECT_FLOAT_EQ(mesh.at<cv::Vec2f>(0, c)[1], -1.0f);
    EXPECT_FLOAT_EQ(mesh.at<cv::Vec2f>(1024, c)[1], 1.0f);
  }
  EXPECT_NEAR(mesh.at<cv::Vec2f>(r, 0)[1], 2 * y / 1999 - 1, 1e-6);
}

// A measured band whose curve lies `shift` px below its reference, glyphs where the curve is.
RigidTextBand shiftedSolverBand(double referenceY, double shift) {
  // A positive shift puts the text below its target, and the mesh then samples that much lower to
  // bring it up.
  RigidTextBand band = flatSolverBand(referenceY);
  band.curve = (cv::Mat_<double>(1, 1) << referenceY + shift);
  for (NativeRowGlyph& g : band.glyphs) {
    g.top += shift;
    g.bottom += shift;
  }
  return band;
}

TEST(RigidBandSolver, OverlappingAnchoredInkIsMergedNotRefused) {
  RigidBandContext context = solverContext({flatSolverBand(500)});
  // Two left-over boxes 10 rows apart: two anchored bands whose supports overlap.
  context.componentBoxes = {cv::Rect(400, 990, 12, 18), cv::Rect(800, 1000, 12, 18)};
  // The boxes cover rows 990 to 1007 and 1000 to 1017. Two measured bands this close would be
  // refused, but left-over ink stays where it is, so both boxes can share one band.
  const TextGeometryCorrection result = solveRigidBands(context);
  ASSERT_TRUE(result.applied) << result.reason;
  // textRows includes the merged anchored band, while localCorrectedRows counts the measured band
  // alone.
  EXPECT_EQ(result.textRows, 2);
  EXPECT_EQ(result.localCorrectedRows, 1);
  EXPECT_NE(result.reason.find(" localBlankBridges=1 "), std::string::npos) << result.reason;
  ASSERT_EQ(context.bands.size(), 2u);
  EXPECT_EQ(context.bands[1].inkBoxes.size(), 2u);
}

TEST(RigidBandSolver, AFoldingGapRefusesAndBlamesBothBands) {
  // The upper band samples 8 rows lower, the lower one 8 rows higher: their gap would fold.
  RigidBandContext context = solverContext({shiftedSolverBand(500, 8), shiftedSolverBand(540, -8)});
  // The supports leave output rows 515 to 525 between them, enough for the overlap check. Their
  // sources are 523 and 517, so the source would run backwards by 6 px across the gap.
  const TextGeometryCorrection result = solveRigidBands(context);
  EXPECT_FALSE(result.applied);
  EXPECT_EQ(result.reason.rfind("rigid text bands retained baseline: gap scale/shear limit ", 0), 0u)
      << result.reason;
  EXPECT_NE(result.reason.find(" unsafeBlankScale=0 bands=0,1 targets=500.000000,540.000000"),
            std::string::npos)
      << result.reason;
  EXPECT_EQ(context.failedY, (std::vector<double>{500, 540}));
}

TEST(RigidBandSolver, RejectAroundBlamesTheCurvedNeighbours) {
  RigidTextBand anchored;
  anchored.centreY = anchored.referenceY = 515;
  const std::vector<RigidTextBand> bands = {flatSolverBand(500), anchored, flatSolverBand(533)};
  const TextGeometryCorrection result;
  std::vector<double> failedY;
  // The band at 515 is the nearest but has no curve, so the blame passes to the curved band on
  // each side of it.
  rejectBandRowsAround(bands, failedY, result, 515);
  EXPECT_EQ(failedY, (std::vector<double>{500, 533}));
  failedY.clear();
  // At the centre of a curved band that band alone is blamed, and its neighbour at 533 is spared.
  rejectBandRowsAround(bands, failedY, result, 500);
  EXPECT_EQ(failedY, (std::vector<double>{500}));
  failedY.clear();
  // Index 1 has no curve and 7 lies beyond the three bands. Both are passed over, which leaves
  // band 2.
  rejectBandRows(bands, failedY, result, {1, 7, 2});
  EXPECT_EQ(failedY, (std::vector<double>{533}));
}

TEST(RigidBandSolver, BandGapTexts) {
  std::vector<RigidTextBand> bands = {flatSolverBand(500), flatSolverBand(600)};
  // flatSolverBand leaves halfHeight unset, and the gap figures are counted from it.
  for (RigidTextBand& b : bands) b.halfHeight = 15;
  // Index -1 stands for the page edge above the first band. The gap runs from row 0 to 500 - 15 =
  // 485.
  EXPECT_EQ(describeBandGap(bands, 800, 100, 1600),
            " bands=-1,0 targets=edge,500.000000 outputGap=485.000000 shifts=0.000000,0.000000");
  // The gap lies between the supports, not the centres: 585 - 515 = 70.
  EXPECT_EQ(describeBandGap(bands, 800, 550, 1600),
            " bands=0,1 targets=500.000000,600.000000 outputGap=70.000000 shifts=0.000000,0.000000");
  // Below the last band the text names the band and the edge and gives no figures.
  EXPECT_EQ(describeBandGap(bands, 800, 1000, 1600), " bands=1,edge");
}

}  // namespace
}  // namespace quendal::bookscan

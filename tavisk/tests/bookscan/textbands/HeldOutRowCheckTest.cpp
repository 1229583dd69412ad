/*
 * Judges a displacement field or a mesh by how well it straightens glyphs of synthetic text rows,
 * and checks the verdict, reason and counts. A field is usually fitted first and then measured on
 * the rows; the parity argument picks even glyphs (0), odd glyphs (1) or all of them (-1), so a
 * fit on one half can be tested on the other.
 */
#include <gtest/gtest.h>

#include "SyntheticNativeRows.h"
#include "bookscan/textbands/HeldOutRowCheck.h"
#include "bookscan/textbands/JointDisplacementSpline.h"

namespace quendal::bookscan {
namespace {

// A mesh of output rows that shows page row c + (y - c) / stretch: content grows by the factor.
cv::Mat verticalStretchMesh(cv::Size size, double stretch) {
  // Mesh values run from -1 to 1 over the page. For stretch 1.04 the top output row reads -1 /
  // 1.04 = -0.96, slightly inside the page, and this enlarges the content.
  cv::Mat mesh(513, 129, CV_32FC2);
  const double centre = (size.height - 1) / 2.0;
  for (int r = 0; r < 513; ++r)
    for (int c = 0; c < 129; ++c) {
      const double y = r / 512.0 * (size.height - 1);
      const double source = centre + (y - centre) / stretch;
      mesh.at<cv::Vec2f>(r, c) = {static_cast<float>(c / 64.0 - 1),
                                  static_cast<float>(2 * source / (size.height - 1) - 1)};
    }
  return mesh;
}

// `layout` must stay declared before `rows`, whose initializer reads it. Each test gets a fresh
// fixture, so changes to the rows do not carry over.
class HeldOutBowedRows : public ::testing::Test {
 protected:
  testing::SyntheticRowLayout layout;
  std::vector<NativeTextRow> rows =
      testing::syntheticNativeRows(layout, testing::syntheticBow(layout, 6, 12));
};

TEST_F(HeldOutBowedRows, FieldOfTheOtherGlyphsStraightensTheWithheldOnes) {
  // Fitted to the even glyphs and checked below on the odd ones, so the field cannot score by
  // following the glyphs it was fitted to.
  const cv::Mat even = fitJointDisplacement(rows, layout.size, 0);
  const HeldOutRowCheck check = checkHeldOutRows(rows, layout.size, even, 1, {});
  EXPECT_TRUE(check.accepted) << check.reason;
  EXPECT_EQ(check.reason, "accepted");
  EXPECT_EQ(check.rowsUsed, 20);
  // Each row has 30 glyphs, and one parity selects 15 of them.
  EXPECT_EQ(check.glyphsUsed, 20 * 15);
  EXPECT_GT(check.medianBefore, 1.0);
  EXPECT_LT(check.medianAfter, 0.3 * check.medianBefore);
  EXPECT_LT(check.p90After, 0.3 * check.p90Before);
}

TEST_F(HeldOutBowedRows, ZeroFieldIsNoClearImprovement) {
  const cv::Mat zero = cv::Mat::zeros(560, 1, CV_64F);
  const HeldOutRowCheck check = checkHeldOutRows(rows, layout.size, zero, -1, {});
  EXPECT_FALSE(check.accepted);
  EXPECT_EQ(check.reason, "no clear held-out typical improvement");
  // A zero field moves nothing, so before and after are compared for exact equality.
  EXPECT_EQ(check.medianBefore, check.medianAfter);
  EXPECT_EQ(check.p90Before, check.p90After);
  EXPECT_EQ(check.rowsUsed, 20);
  EXPECT_EQ(check.glyphsUsed, 600);
}

TEST_F(HeldOutBowedRows, GlyphHeightChangeOfFourPercentIsRefused) {
  const HeldOutRowCheck check =
      checkHeldOutRows(rows, layout.size, {}, -1, verticalStretchMesh(layout.size, 1.04));
  EXPECT_FALSE(check.accepted);
  EXPECT_EQ(check.reason, "glyph height changes more than 3.5 percent");
  // The zero counts show that the height test comes first and ends the check before any row is
  // measured.
  EXPECT_EQ(check.rowsUsed, 0);
  EXPECT_EQ(check.medianBefore, 0);
  // Three percent passes this test and ends at the row statistics.
  EXPECT_NE(
      checkHeldOutRows(rows, layout.size, {}, -1, verticalStretchMesh(layout.size, 1.03)).reason,
      "glyph height changes more than 3.5 percent");
}

TEST_F(HeldOutBowedRows, ShortOrSparseRowsAreNotCounted) {
  // Eleven full rows; the rest keep 4 selected glyphs or span less than a quarter of the page.
  for (size_t k = 11; k < rows.size(); ++k) {
    if (k % 2)
      rows[k].glyphs.resize(8);  // 4 odd glyphs
    else
      rows[k].glyphs.resize(10);  // 360 px of 1600
  }
  const HeldOutRowCheck check =
      checkHeldOutRows(rows, layout.size, cv::Mat::zeros(560, 1, CV_64F), 1, {});
  EXPECT_EQ(check.reason, "insufficient held-out full rows");
  EXPECT_EQ(check.rowsUsed, 11);
  EXPECT_EQ(check.glyphsUsed, 11 * 15);
  EXPECT_EQ(check.medianBefore, 0);
}

TEST_F(HeldOutBowedRows, FieldThatBendsOneRowIsRefused) {
  // A field fitted to these rows judged on a page where row 10 is already level.
  const cv::Mat field = fitJointDisplacement(rows, layout.size, -1);
  std::vector<NativeTextRow> judged = rows;
  const testing::SyntheticRowLayout one{.rows = 1, .firstY = layout.firstY + 10 * layout.spacing};
  // Row 10 is rebuilt at its own height without a bow, so the field that levels its neighbours
  // bends this one. One spoiled row in 20 hardly moves the medians, which is why rows are also
  // judged one by one.
  judged[10] = testing::syntheticNativeRows(one, {})[0];
  const HeldOutRowCheck check = checkHeldOutRows(judged, layout.size, field, -1, {});
  EXPECT_FALSE(check.accepted);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(check.reason.rfind("individual", 0), 0u) << check.reason;
}

}  // namespace
}  // namespace quendal::bookscan

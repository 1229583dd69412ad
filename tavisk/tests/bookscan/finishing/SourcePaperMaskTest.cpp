/*
 * Tests sourcePaperMask on one synthetic photo, a bright sheet whose soft shadow falls on a dark
 * desk. The page outline is rebuilt from that photo by the surface model, then the mask is
 * requested with and without the band below the page. An optional second output holds the shrunk
 * page area, and it must be emptied whenever no mask is returned.
 */
#include <gtest/gtest.h>

#include "SurfacePages.h"
#include "bookscan/finishing/SourcePaperMask.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan {
namespace {

// Paper to y = 300 over its own soft shadow, on a dark desk.
cv::Mat shadowedPhoto() {
  cv::Mat photo(360, 480, CV_8UC3, cv::Scalar(70, 70, 70));
  photo(cv::Rect(60, 40, 361, 261)).setTo(cv::Scalar(220, 220, 220));
  // The shadow brightens from 100 at row 301 to 138 at row 339, between the desk's 70 and the
  // paper's 220.
  for (int y = 301; y < 340; ++y)
    photo.row(y).colRange(40, 440).setTo(cv::Scalar::all(100 + (y - 301)));
  return photo;
}

PageGeometry pageOnPaper() {
  PageGeometry geometry =
      testing::explicitPage({cv::Point2f(60, 40), {420, 40}, {420, 300}, {60, 300}});
  geometry.outline = buildPageSurface(shadowedPhoto(), geometry).outline;
  return geometry;
}

TEST(SourcePaperMask, BandBelowThePageAndTheShrunkPageArea) {
  cv::Mat inner(1, 1, CV_8U);
  const cv::Mat mask = sourcePaperMask(shadowedPhoto(), pageOnPaper(), true, &inner);
  ASSERT_FALSE(mask.empty());
  // Row 315 lies 15 rows below the last paper row, in the shadow.
  EXPECT_EQ(mask.at<uint8_t>(315, 240), 255);
  EXPECT_EQ(cv::countNonZero(mask.rowRange(0, 300)), 0);
  ASSERT_FALSE(inner.empty());
  EXPECT_EQ(inner.at<uint8_t>(150, 240), 255);
  EXPECT_EQ(inner.at<uint8_t>(301, 240), 0);
}

TEST(SourcePaperMask, WithoutBandAnEdgeAlreadyOnThePaperGivesNothing) {
  // A filled matrix goes in, so an empty one afterwards proves that the call cleared it.
  cv::Mat inner(1, 1, CV_8U);
  EXPECT_TRUE(sourcePaperMask(shadowedPhoto(), pageOnPaper(), false, &inner).empty());
  EXPECT_TRUE(inner.empty());
}

TEST(SourcePaperMask, ShortOutlinesAndGreySourcesGiveEmptyMasks) {
  PageGeometry seven = pageOnPaper();
  seven.outline.resize(7);
  cv::Mat grey(360, 480, CV_8U, cv::Scalar(200));
  for (const auto& [photo, geometry] :
       {std::pair(shadowedPhoto(), seven), std::pair(grey, pageOnPaper())}) {
    cv::Mat inner(1, 1, CV_8U);
    EXPECT_TRUE(sourcePaperMask(photo, geometry, true, &inner).empty());
    EXPECT_TRUE(inner.empty());
  }
}

}  // namespace
}  // namespace quendal::bookscan

/*
 * Feeds limitFieldArea small displacement fields, one vector per grid node in page pixels, and
 * checks the sampling grid and the limiter's statistics. A field that shrinks or folds a cell too
 * far must be weakened around that spot by a strength between 0 and 1, while a harmless field
 * passes at full strength. Unusable input yields an empty result instead of a partly filled one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <opencv2/core.hpp>

#include "bookscan/glyphs/AreaLimitedField.h"

namespace quendal::bookscan {
namespace {

TEST(LimitFieldArea, ZeroFieldIsTheNominalGridUnlimited) {
  const cv::Mat field = cv::Mat::zeros(21, 41, CV_32FC2);
  const AreaLimitedField out = limitFieldArea(field, {401, 201});
  ASSERT_FALSE(out.grid.empty());
  EXPECT_EQ(out.limiterPasses, 0);
  EXPECT_NEAR(out.minimumArea, 1.0, 1e-5);
  EXPECT_EQ(out.strengthMin, 1.0);
  EXPECT_EQ(out.strengthMedian, 1.0);
  EXPECT_EQ(out.limitedFraction, 0.0);
  EXPECT_EQ(out.limitedNodes, 0);
  EXPECT_EQ(out.maxDisplacement, 0.0);
  // The grid holds normalized positions: the corner nodes map to -1 and 1, and the middle node to
  // 0.
  EXPECT_FLOAT_EQ(out.grid.at<cv::Vec2f>(0, 0)[0], -1.0f);
  EXPECT_FLOAT_EQ(out.grid.at<cv::Vec2f>(20, 40)[1], 1.0f);
  EXPECT_FLOAT_EQ(out.grid.at<cv::Vec2f>(10, 20)[0], 0.0f);
}

TEST(LimitFieldArea, InvalidInputIsRejectedOutright) {
  cv::Mat nan = cv::Mat::zeros(21, 41, CV_32FC2);
  nan.at<cv::Vec2f>(5, 5)[1] = std::numeric_limits<float>::quiet_NaN();
  cv::Mat infinite = cv::Mat::zeros(21, 41, CV_32FC2);
  infinite.at<cv::Vec2f>(5, 5)[0] = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    cv::Mat field;
    cv::Size page;
  };
  // Fewer than two nodes in a direction form no cell, and a page one pixel wide has no span to
  // normalize by.
  const Case cases[] = {{"NaN", nan, {401, 201}},
                        {"infinite", infinite, {401, 201}},
                        {"one node row", cv::Mat::zeros(1, 41, CV_32FC2), {401, 201}},
                        {"one node column", cv::Mat::zeros(21, 1, CV_32FC2), {401, 201}},
                        {"single channel", cv::Mat::zeros(21, 41, CV_32F), {401, 201}},
                        {"page one pixel wide", cv::Mat::zeros(21, 41, CV_32FC2), {1, 201}}};
  for (const Case& c : cases) {
    const AreaLimitedField out = limitFieldArea(c.field, c.page);
    EXPECT_TRUE(out.grid.empty()) << c.what;
    EXPECT_TRUE(out.strength.empty()) << c.what;
    EXPECT_EQ(out.limiterPasses, 0) << c.what;
    EXPECT_EQ(out.minimumArea, 0.0) << c.what;
  }
}

TEST(LimitFieldArea, KernelCoversTwentyFourPagePixels) {
  // The radius is 24 page pixels converted to nodes and the size is twice that plus one. Here 24 *
  // 321 / 640 is about 12, hence 25 rows. The next two cases would give radii of about 0.2 and 72,
  // which the limits turn into 2 and 48.
  EXPECT_EQ(fieldLimiterKernel({1600, 321}, {1600, 640}), cv::Size(49, 25));
  EXPECT_EQ(fieldLimiterKernel({41, 21}, {4001, 2001}), cv::Size(5, 5));        // at least 2
  EXPECT_EQ(fieldLimiterKernel({3000, 3000}, {1000, 1000}), cv::Size(97, 97));  // at most 48
}

TEST(LimitFieldArea, AFoldIsSoftenedLocallyAndBordersNeverMove) {
  // 1 node per page pixel: node (50, 100) pushed 2.5 pixels past its right neighbour.
  cv::Mat field = cv::Mat::zeros(201, 401, CV_32FC2);
  field.at<cv::Vec2f>(50, 100) = {2.5f, 0.0f};
  field.at<cv::Vec2f>(0, 10) = {30.0f, 30.0f};  // border: never applied nor counted
  const AreaLimitedField out = limitFieldArea(field, {401, 201});
  ASSERT_FALSE(out.grid.empty());
  EXPECT_GT(out.limiterPasses, 0);
  // At strength 0.4 the node would sit exactly on its right neighbour, as 2.5 * 0.4 = 1, so the
  // fold needs a marked reduction.
  EXPECT_LT(out.strength.at<float>(50, 100), 0.5f);
  EXPECT_GT(out.minimumArea, 0.08);
  // Dilation radius 24 plus blur radius 24 around the marked nodes.
  EXPECT_EQ(out.strength.at<float>(50, 160), 1.0f);
  EXPECT_EQ(out.strength.at<float>(110, 100), 1.0f);
  EXPECT_FLOAT_EQ(out.grid.at<cv::Vec2f>(0, 10)[0], 2.0f * 10 / 400 - 1.0f);
  EXPECT_FLOAT_EQ(out.grid.at<cv::Vec2f>(0, 10)[1], -1.0f);
  // The border vector of 30 pixels each way would dominate this maximum if it were counted.
  EXPECT_NEAR(out.maxDisplacement, 2.5 * out.strength.at<float>(50, 100), 1e-6);
  EXPECT_GT(out.limitedNodes, 0);
  EXPECT_NEAR(out.limitedFraction, out.limitedNodes / (201.0 * 401.0), 1e-12);
}

TEST(LimitFieldArea, CellsAtEightPercentOfNominalAreaOrLessAreBad) {
  // Every node row from the middle down shifted up: the cells of one band shrink in height.
  struct Case {
    double ratio;
    bool limited;
  };
  for (const Case c : {Case{0.0795, true}, Case{0.0805, false}}) {
    cv::Mat field = cv::Mat::zeros(11, 11, CV_32FC2);
    // Row 4 stays while row 5 moves up by 1 - ratio, so the cells between them keep a height equal
    // to the ratio: a shift of 0.9205 leaves 0.0795, just under the limit of 0.08. Border nodes
    // are left at zero because their vectors are ignored.
    const float shift = static_cast<float>(1.0 - c.ratio);  // node spacing is one pixel
    for (int i = 5; i < 10; ++i)
      for (int j = 1; j < 10; ++j) field.at<cv::Vec2f>(i, j) = {0.0f, -shift};
    const AreaLimitedField out = limitFieldArea(field, {11, 11});
    EXPECT_EQ(out.limiterPasses > 0, c.limited) << c.ratio << " min " << out.minimumArea;
  }
}

}  // namespace
}  // namespace quendal::bookscan

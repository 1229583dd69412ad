/*
 * Checks that thresholding a band of rows gives the same ink mask, pixel for pixel, as cutting
 * that band out of cv::adaptiveThreshold run over the whole grey image. printedGrey makes a
 * repeatable synthetic page, the parameterised test sends it through both routes, and a non-zero
 * pixel in the comparison is a mismatch. The form that takes a list of requests is then held to
 * the single-image form, so it leans on the first test. The last test covers arguments that must
 * be refused.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>

#include "bookscan/finishing/GaussianInkRows.h"

namespace quendal::bookscan {
namespace {

// Paper with shading, noise and short strokes: levels on both sides of every threshold.
cv::Mat printedGrey(cv::Size size) {
  cv::Mat grey(size, CV_8U);
  // The seed depends on the size alone, so a given size yields the same picture on every run and a
  // failing case can be repeated.
  cv::RNG rng(size.width * 7919 + size.height);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      grey.at<uint8_t>(y, x) =
          cv::saturate_cast<uint8_t>(150 + 60 * x / size.width + rng.uniform(-12, 13));
  // One stroke per 400 pixels: a 64 x 40 image gets 2560 / 400 = 6. A stroke may run past the
  // border, where cv::line clips it.
  for (int i = 0; i < size.area() / 400; ++i) {
    const cv::Point a(rng.uniform(0, size.width), rng.uniform(0, size.height));
    cv::line(grey, a, a + cv::Point(rng.uniform(-9, 10), rng.uniform(-9, 10)), rng.uniform(20, 140),
             rng.uniform(1, 3));
  }
  return grey;
}

struct InkRowsCase {
  cv::Size size;
  int firstRow, rowCount, blockSize;
  double delta;
};

class GaussianInkRowsTest : public ::testing::TestWithParam<InkRowsCase> {};

TEST_P(GaussianInkRowsTest, MatchesTheWholeImageThreshold) {
  const InkRowsCase c = GetParam();
  const cv::Mat grey = printedGrey(c.size);
  cv::Mat whole;
  cv::adaptiveThreshold(grey, whole, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                        c.blockSize, c.delta);
  const cv::Mat rows = gaussianInkRows(grey, c.firstRow, c.rowCount, c.blockSize, c.delta);
  // Size and type are fatal checks because the comparison below needs matching matrices.
  ASSERT_EQ(rows.size(), cv::Size(c.size.width, c.rowCount));
  ASSERT_EQ(rows.type(), CV_8UC1);
  EXPECT_EQ(cv::countNonZero(rows != whole.rowRange(c.firstRow, c.firstRow + c.rowCount)), 0);
  // Two blank masks would agree as well, so the band must also hold some ink.
  EXPECT_GT(cv::countNonZero(rows), 0);
}

// Bands inside the image, touching its top, its bottom or both, taller and shorter than the
// kernel, in one strip and in several; widths off every vector length; a fractional delta.
INSTANTIATE_TEST_SUITE_P(Bands, GaussianInkRowsTest,
                         ::testing::Values(InkRowsCase{{1499, 1900}, 124, 1710, 47, 15},
                                           InkRowsCase{{1499, 1900}, 0, 1900, 47, 15},
                                           InkRowsCase{{1501, 1200}, 0, 700, 31, 15},
                                           InkRowsCase{{1501, 1200}, 500, 700, 31, 15},
                                           InkRowsCase{{333, 1100}, 20, 1050, 73, 15},
                                           InkRowsCase{{257, 90}, 10, 5, 25, 7.5},
                                           InkRowsCase{{64, 40}, 39, 1, 73, 15}),
                         [](const ::testing::TestParamInfo<InkRowsCase>& info) {
                           // Names must be unique within the suite. The delta is left out, so two
                           // cases that differ in delta alone would clash.
                           const InkRowsCase& c = info.param;
                           return std::to_string(c.size.width) + "x" +
                                  std::to_string(c.size.height) + "_rows_" +
                                  std::to_string(c.firstRow) + "_" + std::to_string(c.rowCount) +
                                  "_block_" + std::to_string(c.blockSize);
                         });

// A spread's two pages threshold in one set of strips: each result is that page's own.
TEST(GaussianInkRows, SeveralImagesAtOnceGiveEachItsOwnRows) {
  // The requests differ in size, block and delta, so settings or rows mixed up between the pages
  // would show as mismatches.
  const cv::Mat left = printedGrey({1499, 1900}), right = printedGrey({1501, 1200});
  const std::vector<cv::Mat> inks = gaussianInkRows(
      {InkRowsRequest{&left, 124, 1710, 47, 15}, InkRowsRequest{&right, 0, 1200, 31, 7.5}});
  ASSERT_EQ(inks.size(), 2u);
  EXPECT_EQ(cv::countNonZero(inks[0] != gaussianInkRows(left, 124, 1710, 47, 15)), 0);
  EXPECT_EQ(cv::countNonZero(inks[1] != gaussianInkRows(right, 0, 1200, 31, 7.5)), 0);
  EXPECT_TRUE(gaussianInkRows(std::vector<InkRowsRequest>{}).empty());
}

TEST(GaussianInkRows, RefusesRowsOutsideTheImageAndBadBlocks) {
  const cv::Mat grey = printedGrey({100, 80});
  // Turns a refusal into a bool; an exception of another type is not caught here and fails the
  // test.
  const auto refused = [&](const cv::Mat& image, int first, int count, int block) {
    try {
      gaussianInkRows(image, first, count, block, 15);
    } catch (const std::invalid_argument&) {
      return true;
    }
    return false;
  };
  // The band must end within the 80 rows: 70 + 11 = 81 is refused, while 70 + 10 = 80 in the last
  // check just fits.
  EXPECT_TRUE(refused(grey, 70, 11, 25));
  EXPECT_TRUE(refused(grey, -1, 10, 25));
  EXPECT_TRUE(refused(grey, 0, 0, 25));
  // An even block has no centre pixel; a block of 1 is odd but refused too.
  EXPECT_TRUE(refused(grey, 0, 10, 24));
  EXPECT_TRUE(refused(grey, 0, 10, 1));
  EXPECT_TRUE(refused(cv::Mat(80, 100, CV_8UC3, cv::Scalar::all(200)), 0, 10, 25));
  EXPECT_FALSE(refused(grey, 70, 10, 25));
}

}  // namespace
}  // namespace quendal::bookscan

// The steps of the grid detection: the grey page, candidates, profiles, borders and evidence.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "DrawnTables.h"
#include "TestImages.h"
#include "ocr/TableBorderEvidence.h"
#include "ocr/TableGrid.h"
#include "ocr/TableImage.h"

namespace {

using tavisk::LineDirection;

// Turns the outcome into text for comparison: the exception's message, or an empty string when the
// image is accepted. Exceptions not derived from std::runtime_error pass through and fail the
// test.
std::string grayError(const tavisk_image& image) {
  try {
    tavisk::toTableGray(image);
    return "";
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

TEST(TableGridTest, GreyPageRefusesWhatCannotBeAnalysed) {
  // The buffer holds 160000 bytes, more than the rows of the cases below need, so a refusal comes
  // from the declared numbers and not from the real allocation.
  std::vector<uint8_t> pixels(200 * 200 * 4, 255);
  struct Case {
    int width, height, format, channels, stride, size;
    bool nullPixels;
    std::string error;
  };
  // A stride or size of 0 is accepted as not given, but a given value must be large enough. For
  // 100 BGR pixels a row needs 300 bytes, so 299 fails; 100 BGRA rows of 400 bytes need 40000, so
  // 39999 fails. Both sides must be at least 60, and format 0 passes with three channels but not
  // with two.
  const Case cases[] = {
      {60, 60, TAVISK_IMAGE_GRAY8, 1, 60, 3600, false, ""},
      {59, 60, TAVISK_IMAGE_GRAY8, 1, 59, 0, false, "invalid_table_image"},
      {60, 59, TAVISK_IMAGE_GRAY8, 1, 60, 0, false, "invalid_table_image"},
      {100, 100, TAVISK_IMAGE_GRAY8, 1, 100, 0, true, "invalid_table_image"},
      {100, 100, TAVISK_IMAGE_BITONAL, 0, 13, 0, false, "invalid_table_pixel_format"},
      {100, 100, 0, 2, 200, 0, false, "invalid_table_pixel_format"},
      {100, 100, 9, 3, 300, 0, false, "invalid_table_pixel_format"},
      {100, 100, 0, 3, 300, 30000, false, ""},
      {100, 100, TAVISK_IMAGE_BGR, 3, 0, 0, false, ""},
      {100, 100, TAVISK_IMAGE_BGR, 3, 299, 0, false, "invalid_table_image_buffer"},
      {100, 100, TAVISK_IMAGE_BGRA, 4, 400, 39999, false, "invalid_table_image_buffer"},
      {100, 100, TAVISK_IMAGE_BGRA, 4, 400, -1, false, "invalid_table_image_buffer"},
  };
  for (const Case& c : cases) {
    tavisk_image image;
    image.data = c.nullPixels ? nullptr : pixels.data();
    image.width = c.width;
    image.height = c.height;
    image.format = c.format;
    image.channels = c.channels;
    image.stride = c.stride;
    image.size = c.size;
    EXPECT_EQ(grayError(image), c.error) << c.width << "x" << c.height << " format " << c.format;
  }
  // Grey pixels are used where they are; colour ones converted with the BT.601 weights.
  tavisk_image grey;
  grey.data = pixels.data();
  grey.width = grey.height = grey.stride = 80;
  grey.channels = 1;
  grey.format = TAVISK_IMAGE_GRAY8;
  // The same pointer means that no copy was made, so the image's pixels must outlive the returned
  // matrix.
  EXPECT_EQ(tavisk::toTableGray(grey).data, pixels.data());
  auto rgb =
      tavisk::testing::imageOf(cv::Mat(64, 64, CV_8UC3, cv::Scalar(0, 0, 255)), TAVISK_IMAGE_RGB);
  // Blue weighs 0.114, and 0.114 x 255 rounds to 29. Swapped channels would weigh it as red and
  // give 76.
  EXPECT_EQ(tavisk::toTableGray(*rgb).at<uchar>(0, 0), 29);  // blue in RGB order
}

TEST(TableGridTest, CandidatesAreFoundAtReducedSizeAndGivenInPagePixels) {
  cv::Mat large(2400, 3600, CV_8UC1, cv::Scalar(255));
  cv::rectangle(large, cv::Rect(400, 300, 2000, 1200), 0, 8);
  const std::vector<tavisk::QuadF> quads = tavisk::findTableCandidates(large);
  // The test stops here unless there is one quad, since the lines below index into it.
  ASSERT_EQ(quads.size(), 1u);
  // The opposite corner is expected at 400 + 2000 = 2400 and 300 + 1200 = 1500. The tolerance of 8
  // leaves room for the thick outline and for rounding when scaling back.
  EXPECT_NEAR(quads[0][0].x, 400, 8);
  EXPECT_NEAR(quads[0][0].y, 300, 8);
  EXPECT_NEAR(quads[0][2].x, 2400, 8);
  EXPECT_NEAR(quads[0][2].y, 1500, 8);

  // Twenty framed boxes of decreasing size: the sixteen largest.
  cv::Mat many(1000, 1800, CV_8UC1, cv::Scalar(255));
  // Two rows of ten boxes, 172 down to 153 wide and 178 apart, so neighbouring frames never touch
  // and cannot merge into one outline.
  for (int i = 0; i < 20; ++i) {
    cv::rectangle(many, cv::Rect(6 + (i % 10) * 178, 40 + (i / 10) * 460, 172 - i, 300), 0, 3);
  }
  EXPECT_EQ(tavisk::findTableCandidates(many).size(), 16u);
  EXPECT_TRUE(tavisk::findTableCandidates(cv::Mat(600, 800, CV_8UC1, cv::Scalar(255))).empty());
}

TEST(TableGridTest, QuadOrderStartsTopLeftEvenWhenTurnedClockwise) {
  // The points come as top right, top left, bottom left, bottom right, and must leave as top left,
  // top right, bottom right, bottom left. The second argument is the scale at which they were
  // found, so coordinates are divided by it: (110, 90) at 0.5 becomes (220, 180).
  const std::vector<cv::Point> turned{{520, 130}, {110, 90}, {90, 400}, {500, 440}};
  const tavisk::QuadF quad = tavisk::orderQuad(turned, 0.5);
  EXPECT_EQ(quad[0], cv::Point2f(220, 180));
  EXPECT_EQ(quad[1], cv::Point2f(1040, 260));
  EXPECT_EQ(quad[2], cv::Point2f(1000, 880));
  EXPECT_EQ(quad[3], cv::Point2f(180, 800));
}

TEST(TableGridTest, ProfilePeaksAndMedian) {
  EXPECT_EQ(tavisk::medianOf({}), 0.0f);
  EXPECT_EQ(tavisk::medianOf({3, 1, 2}), 2.0f);
  // With an even count the upper of the two middle values is taken, not their mean: 3 out of 1, 2,
  // 3, 4. An empty list gives 0.
  EXPECT_EQ(tavisk::medianOf({4, 1, 3, 2}), 3.0f);
  const std::vector<int> profile{0, 9, 10, 0, 0, 0, 8, 8, 0, 2};
  // Indices 1, 2, 6 and 7 reach the threshold of 5. With a separation of 3 the higher value wins,
  // so 2 beats 1, and on the tie between 6 and 7 the earlier one stays. A separation of 1 keeps
  // all four.
  EXPECT_EQ(tavisk::pickProfilePeaks(profile, 5, 3), (std::vector<int>{2, 6}));
  EXPECT_EQ(tavisk::pickProfilePeaks(profile, 5, 1), (std::vector<int>{1, 2, 6, 7}));
  EXPECT_EQ(tavisk::pickProfilePeaks(profile, 11, 1), std::vector<int>{});
}

TEST(TableGridTest, BorderPositionsComeFromLongLinesReachingTheCrossings) {
  cv::Mat mask = cv::Mat::zeros(401, 601, CV_8UC1);
  for (int y : {0, 200, 400}) cv::line(mask, {0, y}, {600, y}, 255, 3);
  cv::line(mask, {0, 100}, {60, 100}, 255, 3);   // a stub over 10% of the width
  cv::line(mask, {0, 203}, {600, 203}, 255, 1);  // closer than the separation to 200
  cv::line(mask, {0, 396}, {600, 396}, 255, 1);  // within the edge margin
  // Six lines are drawn but three positions must remain, with the outer two exactly on the first
  // and last row of the mask.
  const std::vector<int> rows = tavisk::findLinePositions(mask, LineDirection::kHorizontal);
  EXPECT_EQ(rows.front(), 0);
  EXPECT_EQ(rows.back(), 400);
  EXPECT_EQ(rows.size(), 3u) << rows[1];

  // An interior line covering the span but stopping short of both crossings is no border.
  cv::Mat floating = cv::Mat::zeros(401, 601, CV_8UC1);
  // This line covers 521 of 601 columns, so its length alone would speak for it, but both ends
  // stop 40 pixels short of the crossings at 0 and 600.
  cv::line(floating, {40, 200}, {560, 200}, 255, 3);
  const std::vector<int> crossings{0, 600};
  // Positions 0 and 400 are kept although nothing is drawn there: the outer borders are not put to
  // the test that removes 200.
  EXPECT_EQ(
      tavisk::confirmBorderLines(floating, LineDirection::kHorizontal, {0, 200, 400}, crossings),
      (std::vector<int>{0, 400}));
  cv::line(floating, {0, 200}, {600, 200}, 255, 3);
  EXPECT_EQ(
      tavisk::confirmBorderLines(floating, LineDirection::kHorizontal, {0, 200, 400}, crossings),
      (std::vector<int>{0, 200, 400}));
  // The line fills rows 199 to 201. Position 204 is within the reach of 4 and counts as fully
  // covered, while 208 is too far away. A span of only 4 pixels, as from 10 to 14, gives 0 even on
  // the line itself.
  EXPECT_FLOAT_EQ(tavisk::lineCoverage(floating, LineDirection::kHorizontal, 204, 0, 600, 4), 1.0f);
  EXPECT_FLOAT_EQ(tavisk::lineCoverage(floating, LineDirection::kHorizontal, 208, 0, 600, 4), 0.0f);
  EXPECT_FLOAT_EQ(tavisk::lineCoverage(floating, LineDirection::kHorizontal, 200, 10, 14, 4), 0.0f);
}

TEST(TableGridTest, RegionsTooSmallOrTooFinelyRuledAreRejected) {
  const cv::Mat page = tavisk::testing::drawTablePage({});
  const auto reason = [&](const tavisk::QuadF& quad) -> std::string {
    try {
      tavisk::detectRuledGrid(page, quad);
      return "";
    } catch (const std::runtime_error& error) {
      return error.what();
    }
  };
  // The region is 49 pixels wide but 600 high, so its width alone makes it too small.
  const tavisk::QuadF narrow{cv::Point2f(200, 150), {249, 150}, {249, 750}, {200, 750}};
  EXPECT_EQ(reason(narrow), "table_region_too_small");
  tavisk::testing::DrawnTable fine;
  // 101 columns over 1313 pixels leave 13 pixels for a column, and the thin lines leave space
  // between them.
  fine.columns = 101;
  fine.frame = cv::Rect(50, 150, 1313, 600);
  fine.thickness = 1;
  const cv::Mat finePage = tavisk::testing::drawTablePage(fine);
  const tavisk::QuadF whole{cv::Point2f(50, 150), {1363, 150}, {1363, 750}, {50, 750}};
  try {
    tavisk::detectRuledGrid(finePage, whole);
    // Without this line the test would pass silently if no exception were thrown.
    ADD_FAILURE() << "101 columns accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no_credible_grid_minimum_2x2");
  }
  const tavisk::QuadF table{cv::Point2f(200, 150), {1200, 150}, {1200, 750}, {200, 750}};
  // The same page with a quad around the whole table is accepted, which shows that the narrow quad
  // caused the refusal above. Three columns over 1000 pixels are about 333 wide.
  const tavisk::TableAnalysis analysis = tavisk::detectRuledGrid(page, table);
  EXPECT_EQ(analysis.table.column_widths.size(), 3u);
  EXPECT_NEAR(analysis.table.column_widths[0], 333, 3);
}

TEST(TableGridTest, LargeQuadsAreRectifiedAtReducedScale) {
  tavisk::testing::DrawnTable big;
  big.frame = cv::Rect(100, 100, 4800, 1200);
  big.thickness = 6;
  const cv::Mat page = tavisk::testing::drawTablePage(big, {5000, 1400});
  const tavisk::QuadF quad{cv::Point2f(100, 100), {4900, 100}, {4900, 1300}, {100, 1300}};
  const tavisk::TableAnalysis analysis = tavisk::detectRuledGrid(page, quad);
  // The 4800 pixel side is halved to 2400, plus one because both end positions are included. The
  // column widths are scaled back, so 4800 / 3 = 1600 is expected and not 800.
  EXPECT_EQ(analysis.binary.cols, 2401);
  EXPECT_NEAR(analysis.table.column_widths[0], 1600, 4);  // page pixels
}

TEST(TableGridTest, BlankBorderBandIsLineFreeButADrawnPieceIsNot) {
  tavisk::TableAnalysis analysis;
  analysis.binary = cv::Mat::zeros(300, 300, CV_8UC1);
  // This line lies on row 0, far outside the band around row 150, and must not count against it.
  cv::line(analysis.binary, {0, 0}, {299, 0}, 255, 3);
  EXPECT_TRUE(tavisk::isBorderBandLineFree(analysis, LineDirection::kHorizontal, 150, 0, 300, 4));
  // A drawn piece in the middle third: far longer than thick.
  tavisk::TableAnalysis middle;
  middle.binary = cv::Mat::zeros(300, 300, CV_8UC1);
  cv::line(middle.binary, {100, 150}, {200, 150}, 255, 3);
  EXPECT_FALSE(tavisk::isBorderBandLineFree(middle, LineDirection::kHorizontal, 150, 0, 300, 4));
  // A letter-like blob is no line.
  tavisk::TableAnalysis letter;
  letter.binary = cv::Mat::zeros(300, 300, CV_8UC1);
  // The blob is 12 wide and 20 high, and the band around column 145 runs right through it. Ink in
  // the band is therefore not enough; it must also be stretched like a line.
  cv::rectangle(letter.binary, cv::Rect(140, 140, 12, 20), 255, cv::FILLED);
  EXPECT_TRUE(tavisk::isBorderBandLineFree(letter, LineDirection::kVertical, 145, 0, 300, 4));
}

}  // namespace

/*
 * Paints dark bands along the sides of a synthetic page and checks what edge repair and edge
 * restore make of them. Repair keeps the size and paints a thin band over in the paper colour,
 * while restore cuts dark rows and columns off. The helpers build the page, run the repair through
 * the C entry point and count pixels that are not paper. The two differ when there is nothing to
 * do: repair returns an equal copy, restore returns null.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "LogCapture.h"
#include "TestImages.h"
#include "imageops/CropEdgeRepair.h"
#include "tavisk/tavisk_imageops.h"

namespace {

using namespace tavisk::testing;

// Both colours are nearly neutral, in BGR order, unlike the red stamp used further down.
const cv::Scalar kPaper(228, 234, 238);
const cv::Scalar kDesk(40, 42, 45);

// A 1000 x 1400 page (band depth limit 50) with the given dark regions painted in.
cv::Mat pageWith(std::initializer_list<cv::Rect> darkRegions, int type = CV_8UC3) {
  cv::Mat page(1400, 1000, CV_8UC3, kPaper);
  for (const cv::Rect& region : darkRegions) page(region).setTo(kDesk);
  if (type == CV_8UC4) cv::cvtColor(page, page, cv::COLOR_BGR2BGRA);
  return page;
}

// A refused repair comes back as an empty Mat. The clone is needed because the pixels belong to
// the result, which is freed on return.
cv::Mat repaired(const cv::Mat& page, int32_t format = 0) {
  ImagePtr image = imageOf(page, format);
  ImagePtr result(tavisk_edge_repair(image.get()));
  return result ? matOf(result.get()).clone() : cv::Mat();
}

// Pixels that differ from the page colour.
int offPaper(const cv::Mat& image, cv::Rect region) {
  cv::Mat difference;
  cv::absdiff(image(region), kPaper, difference);
  cv::Mat grey;
  cv::cvtColor(difference, grey, cv::COLOR_BGR2GRAY);
  // The tolerance applies to the weighted grey of the difference. Blue weighs 0.114, so a pixel 26
  // off in blue alone gives 3 and still counts as paper.
  return cv::countNonZero(grey > 3);
}

TEST(EdgeRepair, PaintsThinBandAlongOneSide) {
  LogCapture log;
  const cv::Mat page = pageWith({{0, 0, 3, 1400}});
  const cv::Mat out = repaired(page);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.size(), page.size());
  EXPECT_EQ(offPaper(out, {0, 0, 1000, 1400}), 0);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, TAVISK_LOG_DEBUG);
  EXPECT_EQ(log.lines()[0].module, "image-edge");
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the varying elapsed time open.
  EXPECT_EQ(log.lines()[0].message.rfind(
                "Crop edge correction completed: width=1000 height=1400 elapsed_ms=", 0),
            0u);
}

TEST(EdgeRepair, RefusesWideBorderWithWarning) {
  LogCapture log;
  // 75 columns lie between the depth limit of 50 and 2 * 50 + 8 = 108, so the paper beyond is
  // still found and the band is known to be too deep.
  EXPECT_TRUE(repaired(pageWith({{0, 0, 75, 1400}})).empty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, TAVISK_LOG_WARN);
  EXPECT_EQ(log.lines()[0].module, "image-edge");
  EXPECT_EQ(log.lines()[0].message,
            "Crop edge correction rejected: unsafe wide border; adjust the crop area.");
}

TEST(EdgeRepair, LeavesBandsItCannotMeasure) {
  // Unlike the refusal of a wide border, these bands give a result, equal to the input. 120
  // columns exceed 108, and 600 of 1400 rows are about 43 % of the side.
  struct Case {
    const char* what;
    cv::Rect band;
  } cases[] = {
      // Dark beyond 2D + 8: each line's paper reference is dark, so nothing is measured.
      {"band wider than 2D + 8", {0, 0, 120, 1400}},
      {"band along less than 70 % of the side", {0, 0, 3, 600}},
  };
  for (const Case& c : cases) {
    const cv::Mat page = pageWith({c.band});
    const cv::Mat out = repaired(page);
    ASSERT_FALSE(out.empty()) << c.what;
    EXPECT_EQ(cv::norm(out, page, cv::NORM_INF), 0) << c.what;
  }
}

TEST(EdgeRepair, FillsTheCornerWhereTwoRepairedSidesMeet) {
  // The bands overlap in a corner of 3 x 5 pixels, where neither side has paper next to it in its
  // own direction.
  const cv::Mat page = pageWith({{0, 0, 3, 1400}, {0, 0, 1000, 5}});
  const cv::Mat out = repaired(page);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(offPaper(out, {0, 0, 1000, 1400}), 0);
}

TEST(EdgeRepair, ColouredPixelsAreNeitherMeasuredNorPainted) {
  cv::Mat page = pageWith({{0, 0, 3, 1400}});
  // The stamp covers the band in rows 600 to 649. The band has to be repaired above and below it,
  // so the two paper checks leave these rows out.
  const cv::Rect stamp(0, 600, 30, 50);
  page(stamp).setTo(cv::Scalar(30, 30, 220));
  const cv::Mat out = repaired(page);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(cv::norm(out(stamp), page(stamp), cv::NORM_INF), 0);
  EXPECT_EQ(offPaper(out, {0, 0, 1000, 600}), 0);
  EXPECT_EQ(offPaper(out, {0, 650, 1000, 750}), 0);
}

TEST(EdgeRepair, KeepsAlphaAndChannelOrder) {
  cv::Mat bgra = pageWith({{0, 0, 3, 1400}}, CV_8UC4);
  // An alpha of 77 shows whether the painted pixels keep their own value, as the conversion to
  // BGRA had set 255.
  bgra.forEach<cv::Vec4b>([](cv::Vec4b& pixel, const int*) { pixel[3] = 77; });
  const cv::Mat out = repaired(bgra);
  ASSERT_FALSE(out.empty());
  // Column 1 lies inside the three-column band, so this pixel was painted.
  const cv::Vec4b painted = out.at<cv::Vec4b>(700, 1);
  EXPECT_EQ(painted, cv::Vec4b(228, 234, 238, 77));

  cv::Mat rgb;
  cv::cvtColor(pageWith({{0, 0, 3, 1400}}), rgb, cv::COLOR_BGR2RGB);
  ImagePtr image = imageOf(rgb, TAVISK_IMAGE_RGB);
  ImagePtr result(tavisk_edge_repair(image.get()));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->format, TAVISK_IMAGE_RGB);
  // The paper colour appears reversed here because the result stays in RGB order.
  EXPECT_EQ(matOf(result.get()).at<cv::Vec3b>(700, 1), cv::Vec3b(238, 234, 228));
}

TEST(EdgeRepair, GreyAndSmallImages) {
  cv::Mat grey;
  cv::cvtColor(pageWith({{0, 0, 3, 1400}}), grey, cv::COLOR_BGR2GRAY);
  const cv::Mat out = repaired(grey);
  ASSERT_FALSE(out.empty());
  // The repaired pixel must equal the paper in the middle of the same row.
  EXPECT_EQ(out.at<uint8_t>(700, 0), grey.at<uint8_t>(700, 500));

  // With a side of 23 pixels the image is handed back unchanged, although it is dark all over.
  const cv::Mat small(23, 100, CV_8UC3, kDesk);
  const cv::Mat copy = repaired(small);
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(cv::norm(copy, small, cv::NORM_INF), 0);
}

TEST(EdgeRestore, TrimsDarkRowsAndColumns) {
  cv::Mat white(200, 200, CV_8UC3, cv::Scalar::all(255));
  // Five black rows go from the top, leaving 200 - 5 = 195; the columns stay.
  white(cv::Rect(0, 0, 200, 5)).setTo(cv::Scalar::all(0));
  ImagePtr image = imageOf(white);
  ImagePtr trimmed(tavisk_edge_restore(image.get()));
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(trimmed->width, 200);
  EXPECT_EQ(trimmed->height, 195);
  EXPECT_EQ(cv::countNonZero(matOf(trimmed.get()).reshape(1) != 255), 0);

  cv::Mat framed(200, 300, CV_8UC1, cv::Scalar(230));
  // Three sides are trimmed by different amounts: 300 - 4 - 10 = 286 columns and 200 - 3 = 197
  // rows.
  framed(cv::Rect(0, 0, 4, 200)).setTo(0);
  framed(cv::Rect(290, 0, 10, 200)).setTo(0);
  framed(cv::Rect(0, 197, 300, 3)).setTo(0);
  ImagePtr grey = imageOf(framed);
  ImagePtr cut(tavisk_edge_restore(grey.get()));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->width, 286);
  EXPECT_EQ(cut->height, 197);
}

TEST(EdgeRestore, NothingToTrimOrTooSmall) {
  ImagePtr clean = imageOf(cv::Mat(200, 200, CV_8UC3, cv::Scalar::all(255)));
  // Null here means that nothing was cut, so a caller has to go on with its own image.
  EXPECT_EQ(tavisk_edge_restore(clean.get()), nullptr);
  ImagePtr small = imageOf(cv::Mat(100, 23, CV_8UC3, cv::Scalar::all(0)));
  EXPECT_EQ(tavisk_edge_restore(small.get()), nullptr);
  // Trimming stops at a twelfth of the side: a 40-row black top of a 240-row image loses 20.
  cv::Mat deep(240, 240, CV_8UC1, cv::Scalar(255));
  deep(cv::Rect(0, 0, 240, 40)).setTo(0);
  ImagePtr image = imageOf(deep);
  ImagePtr trimmed(tavisk_edge_restore(image.get()));
  ASSERT_TRUE(trimmed);
  // 240 / 12 = 20 rows may go, so 220 remain and the other 20 black rows stay in the image.
  EXPECT_EQ(trimmed->height, 220);
}

TEST(EdgeRepair, RepairIsAPureFunctionOfItsInput) {
  const cv::Mat page = pageWith({{0, 0, 3, 1400}});
  const cv::Mat before = page.clone();
  // Called directly on a Mat, without the C wrapper's own image in between, so writing into the
  // input would show.
  const cv::Mat out = tavisk::repairCropEdges(page);
  EXPECT_EQ(cv::norm(page, before, cv::NORM_INF), 0);
  EXPECT_NE(out.data, page.data);
}

}  // namespace

/*
 * Feeds synthetic BGR pages to extractFeatures and checks what comes back: the working image and
 * its scale, the text lines, the paper outline with its four sides, and the ink left after
 * masking. An empty mask stands for a page without pictures. Most pages are 1600 x 1200, which
 * gives a scale of 1, so drawn coordinates can be compared with the results directly. Bad images
 * must fail as an OpenCV assertion, bad masks as a refusal with its own message.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "Refusal.h"
#include "bookscan/native/gcs/GcsFeatures.h"

namespace quendal::bookscan::native_gcs {
namespace {

// Returns the expression text held by the cv::Exception that the call throws, after checking its
// code and function name. Exceptions of other types are not caught here and reach gtest.
std::string assertionOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const cv::Exception& error) {
    EXPECT_EQ(error.code, cv::Error::StsAssert);
    EXPECT_EQ(error.func, "native_gcs::extractFeatures");
    return error.err;
  }
  return "";
}

// The longer side is brought to 1600, but enlargement stops at 3: 400 px would need a factor of 4
// and ends at 1200. A 2 x 2 image is the smallest that is accepted. At 1601 px the expected scale
// is 1600 / 1601 while the image keeps its size.
TEST(GcsFeatures, WorkingSize) {
  struct Case {
    cv::Size input;
    double scale;
    cv::Size working;
  } cases[] = {
      {{4000, 3000}, 0.4, {1600, 1200}},
      {{400, 300}, 3, {1200, 900}},
      {{1600, 1599}, 1, {1600, 1599}},
      {{1601, 900}, 1600.0 / 1601, {1601, 900}},
      {{2, 2}, 3, {6, 6}},
  };
  for (const Case& c : cases) {
    const cv::Mat image(c.input, CV_8UC3, cv::Scalar(255, 255, 255));
    const GcsFeatures features = extractFeatures(image, cv::Mat());
    EXPECT_EQ(features.scale, c.scale) << c.input;
    EXPECT_EQ(features.image.size(), c.working) << c.input;
    EXPECT_EQ(features.gray.size(), c.working) << c.input;
    if (c.working == c.input) {
      // When the size is unchanged, features.image is a header on the caller's pixels, so a write
      // through either one shows in both.
      EXPECT_EQ(features.image.data, image.data) << "shared, not copied";
    }
  }
}

TEST(GcsFeatures, RefusedInputs) {
  // Compared character by character with the error text, so rewording the assertion in the
  // extractor means changing this string too.
  const char* expression = "image.type() == CV_8UC3 && image.cols > 1 && image.rows > 1";
  for (const cv::Mat& image : {cv::Mat(1, 50, CV_8UC3), cv::Mat(50, 1, CV_8UC3),
                               cv::Mat(50, 50, CV_8UC1), cv::Mat(50, 50, CV_8UC4)})
    EXPECT_EQ(assertionOf([&] { extractFeatures(image, cv::Mat()); }), expression)
        << image.size() << " " << image.channels();
  const cv::Mat page(60, 80, CV_8UC3, cv::Scalar::all(255));
  // Each mask breaks one rule: three channels, one row short, or 16 bits deep.
  for (const cv::Mat& mask :
       {cv::Mat(60, 80, CV_8UC3, cv::Scalar::all(0)), cv::Mat(59, 80, CV_8UC1, cv::Scalar(0)),
        cv::Mat(60, 80, CV_16UC1, cv::Scalar(0))})
    EXPECT_EQ(tavisk::testing::refusal([&] { extractFeatures(page, mask); }),
              "Invalid GCS picture mask");
  const GcsFeatures masked = extractFeatures(page, cv::Mat(60, 80, CV_8UC1, cv::Scalar(0)));
  // The 80 x 60 page is enlarged by 3 to 240 x 180, so the mask has to be resized along with the
  // gray image.
  EXPECT_EQ(masked.pictureMask.size(), masked.gray.size());
}

TEST(GcsFeatures, BlankPageHasNoText) {
  const GcsFeatures features =
      extractFeatures(cv::Mat(1200, 1600, CV_8UC3, cv::Scalar::all(250)), cv::Mat());
  EXPECT_TRUE(features.lines.empty());
  // With no glyphs to measure, em takes a fixed value instead of 0.
  EXPECT_EQ(features.em, 20);
  EXPECT_EQ(features.blockCount, 0);
  EXPECT_FALSE(features.hasReliableLines);
}

// A page of paper on a dark desk with rows of `glyphs` equal dark boxes each.
cv::Mat pageWithRows(int glyphs, int rows) {
  cv::Mat image(1200, 1600, CV_8UC3, cv::Scalar(60, 50, 40));
  // The paper covers x 200 to 1399 and y 100 to 1099; the side positions expected further down
  // come from these numbers.
  cv::rectangle(image, cv::Rect(200, 100, 1200, 1000), cv::Scalar::all(235), cv::FILLED);
  for (int r = 0; r < rows; ++r)
    for (int g = 0; g < glyphs; ++g)
      cv::rectangle(image, cv::Rect(300 + g * 16, 200 + r * 40, 10, 14), cv::Scalar::all(30),
                    cv::FILLED);
  return image;
}

// Rows of 11 glyphs are still reported as lines with all their points; they only stay unselected,
// and without a selected line hasReliableLines is false.
TEST(GcsFeatures, ReliableLinesNeedTwelveGlyphs) {
  struct Case {
    int glyphs;
    bool selected;
  } cases[] = {{11, false}, {12, true}, {30, true}};
  for (const Case& c : cases) {
    const GcsFeatures features = extractFeatures(pageWithRows(c.glyphs, 6), cv::Mat());
    ASSERT_EQ(features.lines.size(), 6u) << c.glyphs;
    EXPECT_EQ(features.blockCount, 1);
    for (const GcsLine& line : features.lines) {
      EXPECT_EQ(line.points.size(), static_cast<size_t>(c.glyphs));
      EXPECT_EQ(line.selected, c.selected) << c.glyphs;
    }
    EXPECT_EQ(features.hasReliableLines, c.selected);
    // em follows the height of the boxes, which is 14 px.
    EXPECT_NEAR(features.em, 14, 1.5);
    for (size_t k = 1; k < features.lines.size(); ++k)
      EXPECT_LT(features.lines[k - 1].points[0].y, features.lines[k].points[0].y);
  }
  const GcsFeatures three = extractFeatures(pageWithRows(3, 4), cv::Mat());
  EXPECT_TRUE(three.lines.empty()) << "a chain of three components is no line";
}

TEST(GcsFeatures, PaperSidesOfAQuadrilateralOnly) {
  const GcsFeatures square = extractFeatures(pageWithRows(12, 6), cv::Mat());
  EXPECT_FALSE(square.outline.empty());
  ASSERT_FALSE(square.pageMask.empty());
  // Paper pixels hold 1, not 255.
  EXPECT_EQ(square.pageMask.at<uint8_t>(600, 800), 1);
  // Has to stop the test on failure, because the checks below index element 25 of each side.
  for (const auto& side : square.boundary) ASSERT_EQ(side.size(), 50u);
  EXPECT_NEAR(square.boundary[0][25].y, 100, 2) << "top";
  EXPECT_NEAR(square.boundary[1][25].y, 1099, 2) << "bottom";
  EXPECT_NEAR(square.boundary[2][25].x, 200, 2) << "left";
  EXPECT_NEAR(square.boundary[3][25].x, 1399, 2) << "right";

  // Sides are given only for four-cornered paper whose edges can be told apart as top, bottom,
  // left and right. The diamond's first edge runs 550 across and 520 down, so it fits neither
  // kind. Outline and page mask are still filled in both cases.
  struct Case {
    const char* name;
    std::vector<cv::Point> paper;
  } cases[] = {
      {"five vertices", {{200, 100}, {1400, 100}, {1400, 800}, {1100, 1100}, {200, 1100}}},
      {"sides at 45 degrees", {{800, 80}, {1350, 600}, {800, 1120}, {250, 600}}},
  };
  for (const Case& c : cases) {
    cv::Mat image(1200, 1600, CV_8UC3, cv::Scalar(60, 50, 40));
    cv::fillConvexPoly(image, c.paper, cv::Scalar::all(235));
    const GcsFeatures features = extractFeatures(image, cv::Mat());
    EXPECT_FALSE(features.outline.empty()) << c.name;
    EXPECT_FALSE(features.pageMask.empty()) << c.name;
    for (const auto& side : features.boundary) EXPECT_TRUE(side.empty()) << c.name;
  }
}

TEST(GcsFeatures, PicturesHideTheirInkAndStrokes) {
  cv::Mat image = pageWithRows(20, 6);
  cv::rectangle(image, cv::Rect(400, 600, 600, 300), cv::Scalar::all(20), 4);
  const GcsFeatures open = extractFeatures(image, cv::Mat());
  cv::Mat pictures(image.size(), CV_8UC1, cv::Scalar(0));
  // The mask reaches 20 px beyond the drawn frame on each side, so the whole 4 px stroke lies
  // under it.
  pictures(cv::Rect(380, 580, 640, 340)).setTo(255);
  const GcsFeatures hidden = extractFeatures(image, pictures);
  EXPECT_EQ(cv::countNonZero(hidden.inkMask(cv::Rect(380, 580, 640, 340))), 0);
  // Shows that the region does hold ink without the mask, so the zero above is the mask's doing.
  EXPECT_GT(cv::countNonZero(open.inkMask(cv::Rect(380, 580, 640, 340))), 0);
  // The box is 5 px wider than the mask, so a segment starting just outside the mask's own edge
  // fails as well.
  for (const cv::Vec4d& s : hidden.segments)
    EXPECT_FALSE(cv::Rect(375, 575, 650, 350).contains(cv::Point(s[0], s[1]))) << s;
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs

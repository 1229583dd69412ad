/*
 * Runs stamp and picture detection on drawn pages, with small test models standing in for the
 * detector where the boxes must be predictable. Stamps come back as boxes plus a page-sized mask,
 * pictures as four-cornered regions. The tests also watch the process-wide state around detection:
 * the control that carries the cancel flag and stage callback, the detector cache, and a run
 * counter that reveals how many views were searched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "SealModels.h"
#include "bookscan/PictureDetection.h"
#include "bookscan/ProcessingControl.h"
#include "bookscan/SealDetectorCache.h"
#include "bookscan/StampDetection.h"
#include "Refusal.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::refusal;

// Resets the shared detector cache and control after each test, including one that ended early on
// a failed assertion.
class StampDetectionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    releaseSealDetectorCache();
    // StopsOnACancel leaves its control set, holding a pointer to a local flag, so a later test
    // must not inherit it. Most tests arrive here with no control set, so clearing must tolerate
    // that.
    for (int i = 0; i < 4; ++i) qd_bookscan_clear_control();
  }
};

cv::Mat whitePage(int width, int height) {
  // cv::Mat takes rows first, hence the swapped order.
  return cv::Mat(height, width, CV_8UC3, cv::Scalar(245, 245, 245));
}

void drawText(cv::Mat& page) {
  // Baselines start at 60 and step by 50; a 300-row page gets five, the last at 260.
  for (int y = 60; y < page.rows - 20; y += 50)
    cv::putText(page, "book page text", {20, y}, cv::FONT_HERSHEY_SIMPLEX, 1.0,
                cv::Scalar(20, 20, 20), 2);
}

TEST_F(StampDetectionTest, BadInputsAreRefused) {
  const cv::Mat page = whitePage(100, 100);
  const std::string model = sealModel("seal_red");
  EXPECT_EQ(refusal([&] { detectStamps(cv::Mat(100, 100, CV_8UC1), cv::Mat(), model); }),
            "Seal detection requires BGR8 input");
  EXPECT_EQ(refusal([&] { detectStamps(cv::Mat(), cv::Mat(), model); }),
            "Seal detection requires BGR8 input");
  // Coverage must match the page size and have an accepted type: half the height and 16-bit values
  // are both refused. An empty matrix, as passed elsewhere, means no coverage was given.
  EXPECT_EQ(refusal([&] { detectStamps(page, cv::Mat(50, 100, CV_8UC1), model); }),
            "Invalid seal detector coverage");
  EXPECT_EQ(refusal([&] { detectStamps(page, cv::Mat(100, 100, CV_16UC1), model); }),
            "Invalid seal detector coverage");
  EXPECT_EQ(refusal([&] { detectPictures(cv::Mat(100, 100, CV_8UC4), model); }),
            "Picture detection requires BGR8");
}

TEST_F(StampDetectionTest, APageWithoutColourHasNoStamps) {
  cv::Mat page = whitePage(400, 300);
  drawText(page);
  // The text has equal channels, so it is dark but colourless. The mask is still allocated at page
  // size, just all zero.
  const StampSupport support = detectStamps(page, cv::Mat(), sealModel("seal_red"));
  EXPECT_TRUE(support.boxes.empty());
  EXPECT_EQ(cv::countNonZero(support.mask), 0);
  EXPECT_EQ(support.mask.size(), page.size());
  EXPECT_GT(support.elapsed_ms, 0.0);
}

// A red ring stamp is found around its ink; the box comes back in page pixels, also when the
// page was screened at a reduced scale.
TEST_F(StampDetectionTest, RedStampIsFoundAroundItsInk) {
  for (const cv::Size size : {cv::Size(600, 450), cv::Size(2000, 1500)}) {
    cv::Mat page = whitePage(size.width, size.height);
    drawText(page);
    // The ring has centre (450, 225) and radius 50 on the small page, centre (1500, 750) and
    // radius 166 on the large one.
    const cv::Point centre(size.width * 3 / 4, size.height / 2);
    const int radius = size.width / 12;
    cv::circle(page, centre, radius, cv::Scalar(50, 40, 200), std::max(4, radius / 8));
    std::vector<std::string> stages;
    qd_bookscan_set_control(
        nullptr, 0,
        [](const char* stage, void* user) {
          // A C callback cannot capture, so the vector travels through the user pointer. It must
          // stay alive until the control is cleared.
          static_cast<std::vector<std::string>*>(user)->push_back(stage);
        },
        &stages);
    const StampSupport support = detectStamps(page, cv::Mat(), sealModel("seal_red"));
    qd_bookscan_clear_control();
    EXPECT_EQ(stages, std::vector<std::string>{"book-stamp-detection"});
    ASSERT_FALSE(support.boxes.empty()) << size;
    const StampBox& box = support.boxes[0];
    const cv::Rect rect(box.x, box.y, box.width, box.height);
    EXPECT_TRUE(rect.contains(centre)) << rect << " at " << size;
    // Less than twice the ring's diameter: under 200 pixels on the small page.
    EXPECT_LT(rect.width, radius * 4) << size;
    EXPECT_GE(box.confidence, 0.85f);
    // The centre of the ring carries no red ink, so the mask has to cover the stamp's interior and
    // not just its stroke.
    EXPECT_EQ(support.mask.at<uint8_t>(centre), 255);
    EXPECT_EQ(support.mask.at<uint8_t>(5, 5), 0);
    // Boxes are ordered by falling confidence, which is why boxes[0] can be taken as the best one.
    for (size_t i = 1; i < support.boxes.size(); ++i)
      EXPECT_LE(support.boxes[i].confidence, support.boxes[i - 1].confidence);
  }
}

TEST_F(StampDetectionTest, UncoveredPixelsAreZeroInTheMaskButBoxesKeepTheirRectangle) {
  // A large red disc makes the whole-page pass sure: its box is the middle of the page.
  cv::Mat page = whitePage(300, 300);
  // The disc spans columns 50 to 250, so its box begins inside the uncovered columns 0 to 99.
  cv::circle(page, {150, 150}, 100, cv::Scalar(40, 40, 210), cv::FILLED);
  cv::Mat coverage(page.size(), CV_32FC1, cv::Scalar(1.0f));
  coverage.colRange(0, 100).setTo(0.0f);
  const StampSupport support = detectStamps(page, coverage, sealModel("seal_red"));
  ASSERT_FALSE(support.boxes.empty());
  // Coverage clears the mask but does not clip the box.
  EXPECT_LT(support.boxes[0].x, 100);
  EXPECT_EQ(cv::countNonZero(support.mask.colRange(0, 100)), 0);
  EXPECT_GT(cv::countNonZero(support.mask.colRange(100, 300)), 0);
}

TEST_F(StampDetectionTest, StopsOnACancel) {
  const uint8_t cancel = 1;
  // Any later detection sees the flag through this pointer; both entry points must stop by
  // throwing rather than return a partial result.
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  EXPECT_THROW(detectStamps(whitePage(100, 100), cv::Mat(), sealModel("seal_red")),
               ProcessingStopped);
  EXPECT_THROW(detectPictures(whitePage(100, 100), sealModel("seal_red")), ProcessingStopped);
}

TEST_F(StampDetectionTest, ModelErrorsPropagate) {
  EXPECT_THROW(detectStamps(whitePage(100, 100), cv::Mat(), "/nonexistent.onnx"),
               std::runtime_error);
}

TEST_F(StampDetectionTest, ViewsMapRotatedBoxesBackAndRunOncePerWindow) {
  detail::StampViewContext context;
  context.model = detail::loadSealDetector(sealModel("seal_rows"));
  context.scaledPage = whitePage(200, 100);
  const cv::Rect window(10, 20, 100, 60);
  // The model reports the first 10 % .. 50 % of the (rotated) crop in each direction.
  const cv::Rect expected[4] = {
      {20, 26, 40, 24}, {60, 26, 40, 24}, {60, 50, 40, 24}, {20, 50, 40, 24}};
  // Unrotated, 10 % to 50 % of the 100 x 60 window at (10, 20) is x 10 + 20 - 10 = 20, y 20 + 6 =
  // 26, size 40 x 24. A half turn mirrors both ranges to 50 % to 90 %, giving x 60 and y 50. The
  // quarter turns mirror one axis each.
  const auto byRotation = detail::detectInRotations(context, detail::kScaledPageView, window);
  for (int rotation = 0; rotation < 4; ++rotation) {
    const auto& boxes = byRotation[static_cast<size_t>(rotation)];
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(detail::boxToPixelRect(boxes[0], {200, 100}), expected[rotation]) << rotation;
  }
  const uint64_t runs = detail::sealDetectorRunCount();
  // Rotation 1 of this window was already searched above, so the context must answer from its
  // stored result and leave the counter unchanged.
  detail::detectInView(context, detail::kScaledPageView, window, 1);
  EXPECT_EQ(detail::sealDetectorRunCount(), runs);
}

TEST_F(StampDetectionTest, PicturesAreDedupedAndEndInsideTheImage) {
  const cv::Mat image = whitePage(300, 400);  // portrait: the whole image only
  std::vector<std::string> stages;
  qd_bookscan_set_control(
      nullptr, 0,
      [](const char* stage, void* user) {
        static_cast<std::vector<std::string>*>(user)->push_back(stage);
      },
      &stages);
  const PictureRegions regions = detectPictures(image, sealModel("seal_pictures"));
  EXPECT_EQ(stages, std::vector<std::string>{"book-picture-detection"});
  ASSERT_EQ(regions.size(), 2u);  // the second row overlaps the first
  // Rows are fractions of the image size computed in float: allow a pixel of rounding.
  EXPECT_NEAR(regions[0][0].x, 15, 1);
  EXPECT_NEAR(regions[0][0].y, 40, 1);
  EXPECT_NEAR(regions[0][2].x, 135, 1);
  EXPECT_NEAR(regions[0][2].y, 200, 1);
  // Corners run clockwise from the top left: 0 and 1 share the top edge, 1 and 2 the right edge.
  EXPECT_EQ(regions[0][0].y, regions[0][1].y);
  EXPECT_EQ(regions[0][1].x, regions[0][2].x);
  // Corners are pixel positions, so the right border of a 300-wide image is 299, not 300.
  EXPECT_EQ(regions[1][1].x, 299.0f);  // touches the right border
  EXPECT_EQ(regions[1][2].x, 299.0f);
}

TEST_F(StampDetectionTest, ATallPictureIsSearchedAgainInside) {
  const cv::Size size(300, 400);
  const PictureRegions regions =
      detectPictures(whitePage(size.width, size.height), sealModel("seal_large_picture"));
  ASSERT_EQ(regions.size(), 2u);
  // The picture that is searched again: 360 of the 400 rows, or 90 % of the height. Both results
  // must lie inside it, with one pixel of rounding allowed at the far edges.
  const cv::Rect2f tall(75, 20, 150, 360);
  for (const PictureRegion& region : regions) {
    EXPECT_GE(region[0].x, tall.x);
    EXPECT_GE(region[0].y, tall.y);
    EXPECT_LE(region[2].x, tall.x + tall.width + 1);
    EXPECT_LE(region[2].y, tall.y + tall.height + 1);
    // Below 320 rows, so the tall region itself cannot be among the results.
    EXPECT_LT(region[2].y - region[0].y, 0.8f * size.height);
  }
}

TEST_F(StampDetectionTest, LandscapeImagesAreSearchedInThreeViews) {
  // The counter accumulates across tests, so only the difference is meaningful.
  const uint64_t runs = detail::sealDetectorRunCount();
  const PictureRegions regions = detectPictures(whitePage(800, 400), sealModel("seal_pictures"));
  EXPECT_EQ(detail::sealDetectorRunCount() - runs, 3u);
  EXPECT_FALSE(regions.empty());
  for (const PictureRegion& region : regions) EXPECT_LE(region[1].x, 799.0f);
}

}  // namespace
}  // namespace quendal::bookscan

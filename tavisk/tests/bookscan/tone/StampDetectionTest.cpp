#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "Refusal.h"
#include "SealModels.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/PictureDetection.h"
#include "bookscan/tone/SealDetectorCache.h"
#include "bookscan/tone/StampDetection.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::refusal;

class StampDetectionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    releaseSealDetectorCache();
    for (int i = 0; i < 4; ++i) qd_bookscan_clear_control();
  }
};

cv::Mat whitePage(int width, int height) {
  return cv::Mat(height, width, CV_8UC3, cv::Scalar(245, 245, 245));
}

void drawText(cv::Mat& page) {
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
    const cv::Point centre(size.width * 3 / 4, size.height / 2);
    const int radius = size.width / 12;
    cv::circle(page, centre, radius, cv::Scalar(50, 40, 200), std::max(4, radius / 8));
    std::vector<std::string> stages;
    qd_bookscan_set_control(
        nullptr, 0,
        [](const char* stage, void* user) {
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
    EXPECT_LT(rect.width, radius * 4) << size;
    EXPECT_GE(box.confidence, 0.85f);
    EXPECT_EQ(support.mask.at<uint8_t>(centre), 255);
    EXPECT_EQ(support.mask.at<uint8_t>(5, 5), 0);
    for (size_t i = 1; i < support.boxes.size(); ++i)
      EXPECT_LE(support.boxes[i].confidence, support.boxes[i - 1].confidence);
  }
}

TEST_F(StampDetectionTest, UncoveredPixelsAreZeroInTheMaskButBoxesKeepTheirRectangle) {
  // A large red disc makes the whole-page pass sure: its box is the middle of the page.
  cv::Mat page = whitePage(300, 300);
  cv::circle(page, {150, 150}, 100, cv::Scalar(40, 40, 210), cv::FILLED);
  cv::Mat coverage(page.size(), CV_32FC1, cv::Scalar(1.0f));
  coverage.colRange(0, 100).setTo(0.0f);
  const StampSupport support = detectStamps(page, coverage, sealModel("seal_red"));
  ASSERT_FALSE(support.boxes.empty());
  EXPECT_LT(support.boxes[0].x, 100);
  EXPECT_EQ(cv::countNonZero(support.mask.colRange(0, 100)), 0);
  EXPECT_GT(cv::countNonZero(support.mask.colRange(100, 300)), 0);
}

// A coverage that covers every pixel changes nothing (GRAY8 from 128, float from 0.5, also
// infinite); one uncovered pixel inside the stamp is zero in the mask.
TEST_F(StampDetectionTest, AFullCoverageGivesWhatNoCoverageGives) {
  cv::Mat page = whitePage(400, 300);
  drawText(page);
  cv::circle(page, {300, 150}, 40, cv::Scalar(50, 40, 200), 6);
  const std::string model = sealModel("seal_red");
  const StampSupport alone = detectStamps(page, cv::Mat(), model);
  ASSERT_FALSE(alone.boxes.empty());
  const cv::Mat full[] = {cv::Mat(page.size(), CV_8UC1, cv::Scalar(128)),
                          cv::Mat(page.size(), CV_32FC1, cv::Scalar(0.5f)),
                          cv::Mat(page.size(), CV_32FC1, cv::Scalar(INFINITY))};
  for (const cv::Mat& coverage : full) {
    const StampSupport covered = detectStamps(page, coverage, model);
    EXPECT_EQ(cv::norm(covered.mask, alone.mask, cv::NORM_INF), 0) << coverage.type();
    ASSERT_EQ(covered.boxes.size(), alone.boxes.size()) << coverage.type();
    for (size_t i = 0; i < alone.boxes.size(); ++i) {
      EXPECT_EQ(covered.boxes[i].x, alone.boxes[i].x);
      EXPECT_EQ(covered.boxes[i].width, alone.boxes[i].width);
      EXPECT_EQ(covered.boxes[i].confidence, alone.boxes[i].confidence);
    }
  }
  for (const cv::Mat& coverage : full) {
    cv::Mat holed = coverage.clone();
    if (holed.type() == CV_8UC1)
      holed.at<uint8_t>(150, 300) = 127;
    else
      holed.at<float>(150, 300) = std::nanf("");
    const StampSupport covered = detectStamps(page, holed, model);
    EXPECT_EQ(covered.mask.at<uint8_t>(150, 300), 0) << coverage.type();
    EXPECT_EQ(covered.mask.at<uint8_t>(150, 301), 255) << coverage.type();
  }
}

TEST_F(StampDetectionTest, StopsOnACancel) {
  const uint8_t cancel = 1;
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
  const auto byRotation = detail::detectInRotations(context, detail::kScaledPageView, window);
  for (int rotation = 0; rotation < 4; ++rotation) {
    const auto& boxes = byRotation[static_cast<size_t>(rotation)];
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(detail::boxToPixelRect(boxes[0], {200, 100}), expected[rotation]) << rotation;
  }
  const uint64_t runs = detail::sealDetectorRunCount();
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
  EXPECT_EQ(regions[0][0].y, regions[0][1].y);
  EXPECT_EQ(regions[0][1].x, regions[0][2].x);
  EXPECT_EQ(regions[1][1].x, 299.0f);  // touches the right border
  EXPECT_EQ(regions[1][2].x, 299.0f);
}

TEST_F(StampDetectionTest, ATallPictureIsSearchedAgainInside) {
  const cv::Size size(300, 400);
  const PictureRegions regions =
      detectPictures(whitePage(size.width, size.height), sealModel("seal_large_picture"));
  ASSERT_EQ(regions.size(), 2u);
  const cv::Rect2f tall(75, 20, 150, 360);
  for (const PictureRegion& region : regions) {
    EXPECT_GE(region[0].x, tall.x);
    EXPECT_GE(region[0].y, tall.y);
    EXPECT_LE(region[2].x, tall.x + tall.width + 1);
    EXPECT_LE(region[2].y, tall.y + tall.height + 1);
    EXPECT_LT(region[2].y - region[0].y, 0.8f * size.height);
  }
}

TEST_F(StampDetectionTest, LandscapeImagesAreSearchedInThreeViews) {
  const uint64_t runs = detail::sealDetectorRunCount();
  const PictureRegions regions = detectPictures(whitePage(800, 400), sealModel("seal_pictures"));
  EXPECT_EQ(detail::sealDetectorRunCount() - runs, 3u);
  EXPECT_FALSE(regions.empty());
  for (const PictureRegion& region : regions) EXPECT_LE(region[1].x, 799.0f);
}

// A page of the given paper grey with a red ring stamp.
cv::Mat ringPage(uint8_t paper, cv::Point centre = {450, 225}, int radius = 50) {
  cv::Mat page(450, 600, CV_8UC3, cv::Scalar::all(paper));
  cv::circle(page, centre, radius, cv::Scalar(50, 40, 200), 6);
  return page;
}

const StampBox* boxAround(const StampSupport& support, cv::Point point) {
  for (const StampBox& box : support.boxes)
    if (cv::Rect(box.x, box.y, box.width, box.height).contains(point)) return &box;
  return nullptr;
}

// Around the ring every window sees the same box at the model's score: from 0.75 several
// agreeing windows accept it, below nothing does.
TEST_F(StampDetectionTest, SeveralFirmWindowsAgreeingAcceptTheBox) {
  const cv::Point centre(450, 225);
  const struct {
    const char* model;
    bool found;
  } cases[] = {{"seal_centre_80", true},
               {"seal_centre_72", false},
               {"seal_centre_60", false},
               {"seal_centre_45", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const StampSupport support = detectStamps(ringPage(245), cv::Mat(), sealModel(c.model));
    const StampBox* box = boxAround(support, centre);
    ASSERT_EQ(box != nullptr, c.found);
    EXPECT_EQ(support.boxes.size(), c.found ? 1u : 0u);
    if (!box) continue;
    EXPECT_FLOAT_EQ(box->confidence, 0.8f);
    EXPECT_FLOAT_EQ(box->source_confidence, 0.8f);
    EXPECT_FALSE(box->enhanced);
    EXPECT_LT(box->width, 200);
  }
}

// An unsure best box (0.5 up to 0.85) is looked at again in the eight windows shifted around
// it; a weaker one is not.
TEST_F(StampDetectionTest, AnUnsureBoxIsRefinedInShiftedWindows) {
  std::vector<uint64_t> runs;
  for (const char* model : {"seal_centre_45", "seal_centre_60"}) {
    releaseSealDetectorCache();
    const uint64_t before = detail::sealDetectorRunCount();
    detectStamps(ringPage(245), cv::Mat(), sealModel(model));
    runs.push_back(detail::sealDetectorRunCount() - before);
  }
  // The page, four windows in four turns on the page and on the ink.
  EXPECT_EQ(runs[0], 1u + 16u + 16u);
  EXPECT_EQ(runs[1], runs[0] + 8u);
}

// On grey paper the page windows are unsure, the ink rendering on white is sure: the box is
// accepted from the ink, confirmed by the page's own weaker box.
TEST_F(StampDetectionTest, TheInkRenderingAcceptsWhatThePageConfirms) {
  const cv::Point centre(450, 225);
  const StampSupport grey = detectStamps(ringPage(200), cv::Mat(), sealModel("seal_bright"));
  ASSERT_EQ(grey.boxes.size(), 1u);
  const StampBox* enhanced = boxAround(grey, centre);
  ASSERT_NE(enhanced, nullptr);
  EXPECT_TRUE(enhanced->enhanced);
  EXPECT_GE(enhanced->confidence, 0.85f);
  EXPECT_GE(enhanced->source_confidence, 0.25f);
  EXPECT_LT(enhanced->source_confidence, 0.5f);
  // On white paper the page is sure itself.
  const StampSupport white = detectStamps(ringPage(245), cv::Mat(), sealModel("seal_bright"));
  const StampBox* plain = boxAround(white, centre);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->enhanced);
  EXPECT_FLOAT_EQ(plain->confidence, plain->source_confidence);
}

// Boxes overlapping a kept one by more than 0.45 are dropped; exactly 0.45 is kept.
TEST_F(StampDetectionTest, OverlapsUpToTheLimitAreKept) {
  const StampSupport support =
      detectStamps(whitePage(1000, 1000), cv::Mat(), sealModel("seal_overlaps"));
  std::vector<cv::Rect> rects;
  for (const StampBox& box : support.boxes) rects.emplace_back(box.x, box.y, box.width, box.height);
  EXPECT_EQ(rects, (std::vector<cv::Rect>{{0, 0, 100, 100}, {0, 0, 45, 100}, {55, 0, 45, 100}}));
}

TEST_F(StampDetectionTest, AtMostThirtyTwoBoxesTheSurestFirst) {
  const StampSupport support =
      detectStamps(whitePage(1000, 1000), cv::Mat(), sealModel("seal_grid"));
  ASSERT_EQ(support.boxes.size(), 32u);
  EXPECT_FLOAT_EQ(support.boxes.front().confidence, 0.99f);
  EXPECT_NEAR(support.boxes.back().confidence, 0.99f - 0.031f, 1e-5);
  EXPECT_EQ(cv::countNonZero(support.mask), 32 * 100 * 100);
}

// A red block with a white dot every `spacing` pixels: ink the local paper cannot hide.
void dottedBlock(cv::Mat& page, cv::Rect block, int spacing) {
  page(block).setTo(cv::Scalar(50, 40, 200));
  for (int y = block.y; y < block.br().y; y += spacing)
    for (int x = block.x; x < block.br().x; x += spacing)
      page.at<cv::Vec3b>(y, x) = cv::Vec3b(255, 255, 255);
}

// Only stamp-like blobs of ink are searched: at least 24 pixels a side (with the 4 pixels the
// blob is grown by on each side), not longer than four times their width, not filled above
// 85 %. The model is sure of any window, so a searched blob is a found one.
TEST_F(StampDetectionTest, OnlyStampLikeInkBlobsAreSearched) {
  const cv::Point centre(650, 480);
  const cv::Scalar red(50, 40, 200);
  const struct {
    const char* name;
    std::function<void(cv::Mat&)> draw;
    bool searched;
  } cases[] = {
      {"ring", [&](cv::Mat& p) { cv::circle(p, centre, 50, red, 6); }, true},
      {"ring of 26 pixels grown", [&](cv::Mat& p) { cv::circle(p, centre, 8, red, 2); }, true},
      {"ring of 22 pixels grown", [&](cv::Mat& p) { cv::circle(p, centre, 6, red, 2); }, false},
      {"oval of 2.7 to 1",
       [&](cv::Mat& p) {
         cv::ellipse(p, centre, {60, 20}, 0, 0, 360, red, 4);
       },
       true},
      {"oval of 5.5 to 1",
       [&](cv::Mat& p) {
         cv::ellipse(p, centre, {100, 15}, 0, 0, 360, red, 4);
       },
       false},
      {"block filled 69 %",
       [&](cv::Mat& p) {
         dottedBlock(p, {550, 380, 200, 200}, 2);
       },
       true},
      {"block filled 87 %",
       [&](cv::Mat& p) {
         dottedBlock(p, {550, 380, 200, 200}, 4);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cv::Mat page = whitePage(800, 600);
    c.draw(page);
    const StampSupport support = detectStamps(page, cv::Mat(), sealModel("seal_centre_90"));
    EXPECT_EQ(boxAround(support, centre) != nullptr, c.searched);
  }
}

}  // namespace
}  // namespace quendal::bookscan

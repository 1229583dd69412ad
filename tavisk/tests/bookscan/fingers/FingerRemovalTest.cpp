/*
 * Runs finger removal end to end on drawn scenes and then tests its steps one at a time. A photo
 * passes through candidate selection on the page margin, a local review by the models and the
 * paper repair, and the stage names recorded on the way show how far a call got. Unusable input
 * and broken models leave as exceptions, while a photo with nothing to repair, or nothing that may
 * be repaired, returns a status and no image. A replacement counts as applied only after a check
 * that pixels outside its repair mask are unchanged.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "FingerScenes.h"
#include "StageRecorder.h"
#include "bookscan/fingers/FingerRemoval.h"

namespace quendal::bookscan {
namespace {

using testing::fingerModelFolder;
using testing::FingerScene;

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid for the tests that share it.
const std::string& goodFingerModels() {
  static const std::string folder = fingerModelFolder("finger_good");
  return folder;
}

TEST(FingerRemovalInput, PhotosAndDetectionsThatDoNotMatchAreRefused) {
  const FingerScene scene = testing::marginFingerScene();
  cv::Mat grey, bgra;
  cv::cvtColor(scene.photo, grey, cv::COLOR_BGR2GRAY);
  cv::cvtColor(scene.photo, bgra, cv::COLOR_BGR2BGRA);
  // The detection is copied before a field is spoiled, so the other cases still get a valid one.
  DetectionResult invalid = scene.detection;
  invalid.valid = false;
  DetectionResult otherSize = scene.detection;
  otherSize.sourceWidth = 1200;
  const cv::Mat wrongProtection = cv::Mat::zeros(10, 10, CV_8UC1);
  const struct {
    const char* name;
    cv::Mat photo;
    DetectionResult detection;
    cv::Mat protection;
  } cases[] = {{"empty", cv::Mat(), scene.detection, cv::Mat()},
               {"grey", grey, scene.detection, cv::Mat()},
               {"BGRA", bgra, scene.detection, cv::Mat()},
               {"invalid detection", scene.photo, invalid, cv::Mat()},
               {"detection of another size", scene.photo, otherSize, cv::Mat()},
               {"protection of another size", scene.photo, scene.detection, wrongProtection}};
  for (const auto& c : cases) {
    // A new recorder for each case keeps the stages of one case out of the next.
    testing::StageRecorder control;
    try {
      removeFingers(c.photo, c.detection, c.protection, goodFingerModels());
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would return from the
      // test.
      ADD_FAILURE() << c.name;
    } catch (const std::invalid_argument& error) {
      // Bad input is an invalid_argument, which is not a runtime_error, so callers can tell it
      // from the model errors tested below.
      EXPECT_STREQ(error.what(), "Finger removal needs validated original page geometry") << c.name;
    }
    // The first stage is reported before the input is refused, and no later stage is reached.
    EXPECT_EQ(control.stages, std::vector<std::string>{"finger-page-candidates"}) << c.name;
  }
}

TEST(FingerRemoval, ABlobInTheMiddleOfThePageIsNoCandidate) {
  FingerScene scene = testing::fingerFreeScene();
  testing::drawFinger(scene, {500, 350}, {30, 20});
  testing::StageRecorder control;
  const FinalSamplingSource result =
      removeFingers(scene.photo, scene.detection, cv::Mat(), goodFingerModels());
  EXPECT_EQ(result.status, "no-candidate");
  EXPECT_EQ(result.proposedWorkPixels, 0);
  EXPECT_TRUE(result.image.empty());
  EXPECT_TRUE(result.repairMask.empty());
  // Without a candidate the call ends after the first stage, so neither the review nor the repair
  // is announced.
  EXPECT_EQ(control.stages, std::vector<std::string>{"finger-page-candidates"});
}

TEST(FingerRemoval, AThumbOnTheMarginIsReplacedByPaper) {
  const FingerScene scene = testing::marginFingerScene();
  testing::StageRecorder control;
  const FinalSamplingSource result =
      removeFingers(scene.photo, scene.detection, cv::Mat(), goodFingerModels());
  ASSERT_EQ(result.status, "applied");
  EXPECT_EQ(control.stages,
            (std::vector<std::string>{"finger-page-candidates", "finger-local-review",
                                      "finger-paper-repair"}));
  EXPECT_GT(result.proposedWorkPixels, 0);
  EXPECT_GT(result.verifiedWorkPixels, 0);
  // The reported count has to describe the returned mask itself, not an earlier proposal.
  EXPECT_EQ(result.sourceMaskPixels, cv::countNonZero(result.repairMask));
  EXPECT_GT(result.durationMs, 0.0);
  EXPECT_NO_THROW(result.validateReplacement(scene.photo));

  cv::Mat inkMasked;
  // Ink and repair mask may not share a single pixel, or the repair would paint over writing.
  cv::bitwise_and(scene.ink, result.repairMask, inkMasked);
  EXPECT_EQ(cv::countNonZero(inkMasked), 0);

  // Finger pixels on the page: repaired, and paper-coloured (blue back near red) afterwards.
  int onPage = 0, repaired = 0;
  for (int y = scene.page.y; y < scene.page.br().y; ++y)
    for (int x = scene.page.x; x < scene.page.br().x; ++x) {
      if (scene.fingers.at<uint8_t>(y, x) == 0) continue;
      ++onPage;
      const cv::Vec3b pixel = result.image.at<cv::Vec3b>(y, x);
      // The photo is BGR, so this is red minus blue, then green. A skin tone of red 215, green
      // 160, blue 120 fails both tests: the difference is 95 and green is below 180. Paper with
      // all channels near 228 passes.
      if (result.repairMask.at<uint8_t>(y, x) != 0 && pixel[2] - pixel[0] < 20 && pixel[1] > 180)
        ++repaired;
    }
  // Without finger pixels on the page the ratio check below would hold as 0 >= 0 and prove
  // nothing.
  ASSERT_GT(onPage, 0);
  EXPECT_GE(repaired, 0.9 * onPage) << repaired << " of " << onPage;
}

TEST(FingerRemoval, ProtectedPixelsStayOutOfTheRepair) {
  const FingerScene scene = testing::marginFingerScene();
  cv::Mat protection = cv::Mat::zeros(scene.photo.size(), CV_8UC1);
  // Protection has two effects in this test. Here it lies under the thumb itself, and the whole
  // repair is given up; the second mask further down lies beside the thumb, and only its pixels
  // are left out while the rest is repaired.
  protection(cv::Rect(100, 300, 40, 40)).setTo(255);  // under the thumb
  const FinalSamplingSource result =
      removeFingers(scene.photo, scene.detection, protection, goodFingerModels());
  EXPECT_NE(result.status, "applied");  // the protected thumb is not repaired
  EXPECT_TRUE(result.image.empty());
  EXPECT_EQ(result.sourceMaskPixels, 0);

  cv::Mat aside = cv::Mat::zeros(scene.photo.size(), CV_8UC1);
  aside(cv::Rect(120, 360, 30, 10)).setTo(255);  // inside the grown repair region only
  const FinalSamplingSource kept =
      removeFingers(scene.photo, scene.detection, aside, goodFingerModels());
  // The status has to be checked first: with no repair the mask would be empty and the overlap
  // trivially zero.
  ASSERT_EQ(kept.status, "applied");
  cv::Mat overlap;
  cv::bitwise_and(aside, kept.repairMask, overlap);
  EXPECT_EQ(cv::countNonZero(overlap), 0);
}

TEST(FingerRemoval, ModelErrorsLeaveTheCall) {
  const FingerScene scene = testing::marginFingerScene();
  const struct {
    const char* folder;
    // A std::string because the first message is built from the model folder at run time; it also
    // makes the comparison below one of text and not of pointers.
    std::string message;
  } cases[] = {{"finger_no_decoder",
                "Finger removal model missing: " + fingerModelFolder("finger_no_decoder") +
                    "/mobile_sam.decoder.onnx"},
               {"finger_wrong_shape", "Incompatible finger detector output"},
               {"finger_no_low_res", "Finger decoder lacks low-resolution masks"}};
  for (const auto& c : cases) {
    try {
      removeFingers(scene.photo, scene.detection, cv::Mat(), fingerModelFolder(c.folder));
      ADD_FAILURE() << c.folder;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.message) << c.folder;
    }
  }
}

TEST(FingerHandReview, AMaskFarLargerThanTheCandidateIsNotUsed) {
  const auto models = detail::loadFingerRemovalModels(goodFingerModels());
  const cv::Mat rgb(400, 600, CV_8UC3, cv::Scalar(200, 200, 200));
  cv::Mat thumb = cv::Mat::zeros(rgb.size(), CV_8UC1);
  cv::ellipse(thumb, {100, 200}, {60, 20}, 0, 0, 360, cv::Scalar(255), cv::FILLED);
  const cv::Mat shaped = refineHandsWithSam(*models, rgb, thumb);
  const int shapedPixels = cv::countNonZero(shaped);
  EXPECT_GT(shapedPixels, 0);
  // The test decoder answers a 200 x 100 box with an ellipse of half axes 75 x 37.5. By that ratio
  // the thumb's box gives a smaller ellipse than the one drawn, so a difference shows that the
  // decoded mask was used.
  EXPECT_GT(cv::countNonZero(shaped != thumb), 0);  // the decoder's own shape

  // A thin diagonal stroke: the decoded ellipse of its box is many times its size.
  cv::Mat stroke = cv::Mat::zeros(rgb.size(), CV_8UC1);
  // The stroke covers some 300 pixels, while an ellipse of half axes 37.5 in its box of about 100
  // x 100 covers about 4400. The decoded mask is dropped and the candidate is returned unchanged.
  cv::line(stroke, {300, 100}, {400, 200}, cv::Scalar(255), 2);
  const cv::Mat kept = refineHandsWithSam(*models, rgb, stroke);
  EXPECT_EQ(cv::countNonZero(kept != stroke), 0);
  // With no component there is nothing to prompt the decoder with, and the result stays empty.
  EXPECT_EQ(cv::countNonZero(refineHandsWithSam(*models, rgb, cv::Mat::zeros(rgb.size(), CV_8UC1))),
            0);
}

TEST(FingerHandReview, FingersOnOneBorderAreVerifiedTogether) {
  const auto models = detail::loadFingerRemovalModels(goodFingerModels());
  cv::Mat rgb(400, 600, CV_8UC3, cv::Scalar(200, 200, 200));
  cv::Mat page = cv::Mat::zeros(rgb.size(), CV_8UC1);
  page(cv::Rect(40, 20, 520, 360)).setTo(255);
  cv::Mat refined = cv::Mat::zeros(rgb.size(), CV_8UC1);
  // Two components on the left border, 40 pixels apart: the skin one alone would pass, the
  // grey one alone would fail; verified as one group, the pair fails together.
  refined(cv::Rect(0, 100, 80, 30)).setTo(255);
  // The rows between 130 and 169 form the gap of 40. Joined, the skin part is 2400 of 5600 pixels,
  // less than half of the group.
  refined(cv::Rect(0, 170, 80, 40)).setTo(255);
  rgb(cv::Rect(0, 100, 80, 30)).setTo(cv::Scalar(215, 160, 120));
  EXPECT_EQ(cv::countNonZero(verifyHandGroups(*models, rgb, refined, page)), 0);
  // Far apart (more than a quarter of the shorter side): verified alone, the skin one passes.
  cv::Mat apart = cv::Mat::zeros(rgb.size(), CV_8UC1);
  apart(cv::Rect(0, 100, 80, 30)).setTo(255);
  // The gap is now 170 rows, from 130 to 299, above the limit of 400 / 4 = 100. The grey component
  // still fails, but no longer takes the skin one with it.
  apart(cv::Rect(0, 300, 80, 40)).setTo(255);
  EXPECT_EQ(cv::countNonZero(verifyHandGroups(*models, rgb, apart, page)), 80 * 30);
}

TEST(FingerMarginCandidates, SmallComponentsAndComponentsFarInsideAreDropped) {
  cv::Mat page = cv::Mat::zeros(400, 600, CV_8UC1);
  page(cv::Rect(100, 50, 400, 300)).setTo(255);
  // Band: up to t = 32 pixels outside the page and 0.22 * 400 = 88 inside.
  const struct {
    const char* name;
    cv::Rect blob;
    bool kept;
  } cases[] = {{"31 pixels on the edge", cv::Rect(95, 100, 31, 1), false},
               {"32 pixels on the edge", cv::Rect(95, 100, 32, 1), true},
               {"32 pixels, 16 in the band", cv::Rect(52, 100, 32, 1), true},
               {"32 pixels, 15 in the band", cv::Rect(51, 100, 32, 1), false},
               {"mid-page", cv::Rect(280, 180, 40, 40), false}};
  for (const auto& c : cases) {
    cv::Mat fingers = cv::Mat::zeros(page.size(), CV_8UC1);
    fingers(c.blob).setTo(255);
    const cv::Mat kept = selectMarginCandidates(fingers, page);
    // A kept component comes back whole: the blob with 16 pixels in the band still counts 32.
    EXPECT_EQ(cv::countNonZero(kept), c.kept ? c.blob.area() : 0) << c.name;
  }
  // Without a page there is no edge and so no band, and even a large component is dropped.
  EXPECT_EQ(cv::countNonZero(selectMarginCandidates(page, cv::Mat::zeros(page.size(), CV_8UC1))),
            0);
}

TEST(FingerPageMask, OutlinesAreScaledIntoTheAnalysisFrame) {
  DetectionResult detection;
  detection.sourceWidth = 2000;
  detection.sourceHeight = 1000;
  PageGeometry page;
  page.outline = {{200, 100}, {1000, 100}, {1000, 900}, {200, 900}};
  detection.pages = {page, PageGeometry{}};  // an outline of fewer than 3 points adds nothing
  const cv::Mat mask = rasterizePageMask(detection, {1000, 500});
  // Coordinates are halved, so the outline runs from 100 to 500 and from 50 to 450. Filling
  // includes both border pixels, which makes each side 401 and not 400.
  EXPECT_EQ(cv::boundingRect(mask), cv::Rect(100, 50, 401, 401));
}

TEST(FinalSamplingSourceValidation, OnlyTheRepairMaskMayDiffer) {
  const cv::Mat source(40, 60, CV_8UC3, cv::Scalar(200, 210, 220));
  cv::Mat mask = cv::Mat::zeros(source.size(), CV_8UC1);
  mask(cv::Rect(10, 10, 5, 5)).setTo(255);
  cv::Mat repaired = source.clone();
  repaired(cv::Rect(10, 10, 5, 5)).setTo(cv::Scalar(0, 0, 0));
  cv::Mat changed = repaired.clone();
  // Flips the lowest bit of one green value, 210 to 211, outside the mask: the comparison has to
  // be exact, with no tolerance.
  changed.at<cv::Vec3b>(30, 50)[1] ^= 1;
  cv::Mat grey;
  cv::cvtColor(repaired, grey, cv::COLOR_BGR2GRAY);
  const char* kDimensions = "Invalid final sampling source dimensions or type";
  const char* kChanged = "Final sampling source changed pixels outside its repair mask";
  const struct {
    const char* name;
    cv::Mat image, mask, source;
    const char* message;  // null: valid
  } cases[] = {
      {"valid", repaired, mask, source, nullptr},
      {"one-channel image", grey, mask, source, kDimensions},
      {"mask of another size", repaired, cv::Mat::zeros(40, 61, CV_8UC1), source, kDimensions},
      {"empty source", repaired, mask, cv::Mat(), kDimensions},
      {"one byte changed", changed, mask, source, kChanged}};
  for (const auto& c : cases) {
    FinalSamplingSource result;
    result.image = c.image;
    result.repairMask = c.mask;
    if (c.message == nullptr) {
      EXPECT_NO_THROW(result.validateReplacement(c.source)) << c.name;
      continue;
    }
    try {
      result.validateReplacement(c.source);
      ADD_FAILURE() << c.name;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message) << c.name;
    }
  }
}

TEST(FinalSamplingSourceValidation, AReplacementThatFailsLeavesNoImageOrMask) {
  const cv::Mat source(40, 60, CV_8UC3, cv::Scalar(200, 210, 220));
  cv::Mat mask = cv::Mat::zeros(source.size(), CV_8UC1);
  mask(cv::Rect(10, 10, 5, 5)).setTo(255);
  cv::Mat changed = source.clone();
  // Pixel (30, 50) lies outside the masked square, so this replacement has to be refused.
  changed.at<cv::Vec3b>(30, 50)[0] = 0;
  FinalSamplingSource result;
  result.status = "insufficient-safe-paper";
  EXPECT_THROW(applyValidatedReplacement(result, changed, mask, source), std::invalid_argument);
  EXPECT_TRUE(result.image.empty());
  EXPECT_TRUE(result.repairMask.empty());
  // The status set before the call survives the failure; it turns to "applied" only when the
  // validation has passed.
  EXPECT_EQ(result.status, "insufficient-safe-paper");

  // The result object can be used again after a failure. A replacement equal to its source is
  // valid too, since the mask says where pixels may differ, not where they must.
  applyValidatedReplacement(result, source.clone(), mask, source);
  EXPECT_EQ(result.status, "applied");
  EXPECT_FALSE(result.image.empty());
}

}  // namespace
}  // namespace quendal::bookscan

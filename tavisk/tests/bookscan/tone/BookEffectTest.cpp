/*
 * Drives the effect entry point through its presets 0 to 8 and checks status, message, effect
 * names, image format and statistics. A request carries the page, the strengths and optional masks
 * or stamp support. The call returns 0 or -1 and, on failure, resets the result to its defaults
 * before it leaves a message, so results are often filled with stale values first. Presets 5 and 6
 * take a clean grey page, the others a colour page, and 7 and 8 also need stamps, either supplied
 * or found by a detector. The detector is cached between calls, so the fixture releases it after
 * each test.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "SealModels.h"
#include "StageRecorder.h"
#include "TextPages.h"
#include "bookscan/tone/SealDetectorCache.h"
#include "tavisk/tavisk_bookscan_effect.hpp"

namespace quendal::bookscan {
namespace {

using testing::StageRecorder;
using testing::textPage;

class BookEffectTest : public ::testing::Test {
 protected:
  void TearDown() override { releaseSealDetectorCache(); }
};

// Only page and preset are set; the other fields keep the request's own defaults, which the tests
// then override one by one.
qd_bookscan_effect_request requestWithPreset(const cv::Mat& page, int preset) {
  qd_bookscan_effect_request request;
  request.page = page;
  request.preset = preset;
  return request;
}

// The text page with a red ring stamp over the right half, and its stamp support.
cv::Mat stampedTextPage() {
  // The clone keeps the ring out of the shared text page.
  cv::Mat page = textPage().photo.clone();
  // Radius 90 with a 12-pixel stroke reaches about 96 from the centre at 700, 600, so the ring
  // fits inside the 200-pixel square that stampSupport marks. The colour is in BGR order, so 200
  // is the red part.
  cv::circle(page, {700, 600}, 90, cv::Scalar(50, 40, 200), 12);
  return page;
}

// Builds what a detector would deliver: a full-page mask with the stamp square set, and one box
// for the same square. The mask must have the page's size, hence the parameter.
StampSupport stampSupport(cv::Size size) {
  StampSupport support;
  support.mask = cv::Mat::zeros(size, CV_8UC1);
  support.mask(cv::Rect(600, 500, 200, 200)).setTo(255);
  StampBox box;
  box.x = 600;
  box.y = 500;
  box.width = box.height = 200;
  box.confidence = 0.9f;
  support.boxes = {box};
  // An easily recognised time; finding it again in the result shows that the supplied support was
  // used.
  support.elapsed_ms = 12.5;
  return support;
}

// The state of a result after a refusal: no image, no effect name, default strengths and no
// statistics. The message is left out because it differs by case.
void expectDefaults(const qd_bookscan_effect_result& result) {
  EXPECT_TRUE(result.image.empty());
  EXPECT_FLOAT_EQ(result.config.faintInkRetention, 0.5f);
  EXPECT_FLOAT_EQ(result.config.speckleRemoval, 0.5f);
  EXPECT_FLOAT_EQ(result.config.bleedthroughSuppression, 0.5f);
  EXPECT_TRUE(result.config.repairStrokes);
  EXPECT_FALSE(result.config.keepDiagnosticPlanes);
  EXPECT_EQ(result.ink_evidence_id, "book-ink-evidence-v4");
  EXPECT_TRUE(result.effect_id.empty());
  EXPECT_FALSE(result.ink_statistics_valid);
  EXPECT_EQ(result.initial_ink_pixels, 0u);
  EXPECT_TRUE(result.stamps.empty());
}

TEST_F(BookEffectTest, NullPointersFailWithoutTouchingTheResult) {
  qd_bookscan_effect_request request = requestWithPreset(textPage().photo, 0);
  qd_bookscan_effect_result result;
  result.message = "untouched";
  // A null request is refused before the result is reset, so even its message survives.
  EXPECT_EQ(qd_bookscan_render_effect(nullptr, &result), -1);
  EXPECT_EQ(result.message, "untouched");
  EXPECT_EQ(qd_bookscan_render_effect(&request, nullptr), -1);
}

TEST_F(BookEffectTest, EmptyPageIsRefusedWithTheDefaultResult) {
  // Preset 6 expects a grey page and the others colour, yet they share one message, so the empty
  // page is noticed before the format.
  for (int preset : {0, 3, 6, 8}) {
    qd_bookscan_effect_request request;
    request.preset = preset;
    qd_bookscan_effect_result result;
    // Values left over from an earlier call, which the refusal must clear.
    result.effect_id = "stale";
    result.image = cv::Mat(3, 3, CV_8UC1);
    EXPECT_EQ(qd_bookscan_render_effect(&request, &result), -1) << preset;
    expectDefaults(result);
    EXPECT_EQ(result.message, "Book effect requires a non-empty page") << preset;
  }
}

TEST_F(BookEffectTest, RefusalsCarryTheirMessage) {
  const cv::Mat gray(80, 100, CV_8UC1, cv::Scalar(200));
  const cv::Mat bgr(80, 100, CV_8UC3, cv::Scalar(200, 200, 200));
  struct Case {
    std::string name;
    qd_bookscan_effect_request request;
    std::string message;
  };
  std::vector<Case> cases;
  // 9 and -1 are the nearest numbers outside the presets 0 to 8.
  for (int preset : {9, -1})
    cases.push_back({"preset " + std::to_string(preset), requestWithPreset(bgr, preset),
                     "Unknown book effect preset"});
  for (int preset : {5, 6})
    cases.push_back({"colour native " + std::to_string(preset), requestWithPreset(bgr, preset),
                     "Compatible native binary requires bounded clean GRAY8 input"});
  // Only 32768 pixels in total, so it is the width of 16384 that is refused.
  cases.push_back({"wide native", requestWithPreset(cv::Mat(2, 16384, CV_8UC1, cv::Scalar(0)), 6),
                   "Compatible native binary requires bounded clean GRAY8 input"});
  // Both sides are far below 16384 here, but the page has 12,004,000 pixels, so the side length
  // alone does not decide.
  cases.push_back({"large native",
                   requestWithPreset(cv::Mat(4000, 3001, CV_8UC1, cv::Scalar(0)), 6),
                   "Compatible native binary requires bounded clean GRAY8 input"});
  Case covered{"native with coverage", requestWithPreset(gray, 6),
               "Compatible native binary uses the already-cleaned native tone"};
  // The coverage has the right size and excludes nothing, and is refused all the same: presence
  // counts, not content.
  covered.request.coverage = cv::Mat(gray.size(), CV_8UC1, cv::Scalar(255));
  cases.push_back(covered);
  Case repaired{"native with repair", requestWithPreset(gray, 5),
                "Compatible native binary uses the already-cleaned native tone"};
  // An all-zero repair mask asks for no repair, yet it is refused because it was given.
  repaired.request.paper_repair_mask = cv::Mat::zeros(gray.size(), CV_8UC1);
  cases.push_back(repaired);
  for (int preset : {0, 1, 2, 3, 4, 7, 8})
    cases.push_back({"grey page " + std::to_string(preset), requestWithPreset(gray, preset),
                     "Book effect requires BGR8 input"});
  Case mismatch{"coverage size", requestWithPreset(bgr, 1),
                "Book effect coverage dimensions do not match page"};
  // One column short of the 100-column page.
  mismatch.request.coverage = cv::Mat(80, 99, CV_8UC1, cv::Scalar(255));
  cases.push_back(mismatch);
  Case strengths{"strength", requestWithPreset(bgr, 3),
                 "Book binarization strengths must be finite and within [0,1]"};
  // The page and preset are valid here, so the message comes from the check of the strengths, the
  // same text the binarizer gives.
  strengths.request.faint_ink_retention = 1.5;
  cases.push_back(strengths);
  for (const Case& c : cases) {
    qd_bookscan_effect_result result;
    result.effect_id = "stale";
    EXPECT_EQ(qd_bookscan_render_effect(&c.request, &result), -1) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
    expectDefaults(result);
  }
}

TEST_F(BookEffectTest, CompatibleNativeBinaryThresholdsTheCleanPage) {
  cv::Mat page(800, 1000, CV_8UC1, cv::Scalar(230));
  cv::putText(page, "native", {100, 400}, cv::FONT_HERSHEY_SIMPLEX, 4.0, cv::Scalar(20), 12);
  // Two marks on either side of the threshold: 174 must turn black and 175 white. Column 11
  // between them stays paper, so they do not touch.
  page.at<uint8_t>(10, 10) = 174;
  page.at<uint8_t>(10, 12) = 175;
  struct Case {
    int preset;
    cv::Size size;
    const char* id;
  };
  // Sizes are width by height. Preset 5 doubles each side of the 1000 by 800 page and preset 6
  // keeps it.
  for (const Case& c : {Case{5, {2000, 1600}, "accepted-solid-binary600-v1"},
                        Case{6, {1000, 800}, "accepted-standard-binary-v1"}}) {
    const qd_bookscan_effect_request request = requestWithPreset(page, c.preset);
    qd_bookscan_effect_result result;
    ASSERT_EQ(qd_bookscan_render_effect(&request, &result), 0) << result.message;
    EXPECT_EQ(result.effect_id, c.id);
    ASSERT_EQ(result.image.size(), c.size);
    ASSERT_EQ(result.image.type(), CV_8UC1);
    // Strictly two-valued: enlarging the page must not leave grey pixels at letter edges.
    EXPECT_EQ(cv::countNonZero((result.image != 0) & (result.image != 255)), 0);
    EXPECT_GT(cv::countNonZero(result.image == 0), 1000);
    EXPECT_FALSE(result.ink_statistics_valid);
  }
  // The threshold marks are read under preset 6 because its output has the page's size, so their
  // coordinates still apply.
  const qd_bookscan_effect_request request = requestWithPreset(page, 6);
  qd_bookscan_effect_result result;
  ASSERT_EQ(qd_bookscan_render_effect(&request, &result), 0);
  EXPECT_EQ(result.image.at<uint8_t>(10, 10), 0);
  EXPECT_EQ(result.image.at<uint8_t>(10, 12), 255);
}

TEST_F(BookEffectTest, PresetsNameTheirEffectAndFillTheirFields) {
  struct Case {
    int preset;
    const char* effect;
    const char* evidence;
    int type;
    bool inkStatistics;
  };
  // Effect and evidence names are separate: preset 4 has its own effect name but reports the
  // evidence method of preset 3. Presets 0 and 1 only change the tone, in colour and in grey, and
  // so give no ink statistics.
  const std::vector<Case> cases = {
      {0, "book-scan-tone-v1", "book-ink-evidence-v4", CV_8UC3, false},
      {1, "book-scan-tone-v1", "book-ink-evidence-v4", CV_8UC1, false},
      {2, "book-scan-ink-v2", "book-scan-ink-v2", CV_8UC1, true},
      {3, "book-ink-evidence-v4", "book-ink-evidence-v4", CV_8UC1, true},
      {4, "book-bleach-ink-v1", "book-ink-evidence-v4", CV_8UC1, true},
  };
  for (const Case& c : cases) {
    const qd_bookscan_effect_request request = requestWithPreset(textPage().photo, c.preset);
    qd_bookscan_effect_result result;
    ASSERT_EQ(qd_bookscan_render_effect(&request, &result), 0) << result.message;
    EXPECT_EQ(result.effect_id, c.effect) << c.preset;
    EXPECT_EQ(result.ink_evidence_id, c.evidence) << c.preset;
    EXPECT_EQ(result.image.type(), c.type) << c.preset;
    EXPECT_EQ(result.image.size(), textPage().photo.size());
    EXPECT_EQ(result.ink_statistics_valid, c.inkStatistics);
    EXPECT_GT(result.tone_character_height, 20) << c.preset;
    if (c.inkStatistics) {
      // The binarizer and the tone step must agree on the letter height of the same page.
      EXPECT_FLOAT_EQ(result.character_height, result.tone_character_height);
      EXPECT_GT(result.initial_ink_pixels, 0u);
      EXPECT_GT(result.stroke_width, 1.0f);
    } else {
      // Tone presets have no ink counts, so a positive black point shows that the tone fields were
      // filled.
      EXPECT_GT(result.tone_black_point, 0.0f);
    }
  }
}

TEST_F(BookEffectTest, BleachRaisesTheCleanUpStrengths) {
  struct Case {
    double faint, speckle, bleed;
    float expectedSpeckle, expectedBleed;
  };
  // Faint-ink retention passes through unchanged, while the other two rise but stop at 1: speckle
  // 0.5 becomes 0.55 and bleed 0.9 becomes 1. A bleed of 1.5 is accepted here and ends at 1,
  // whereas preset 3 refuses a faint-ink retention of 1.5.
  for (const Case& c : {Case{0.5, 0.5, 0.9, 0.55f, 1.0f}, Case{0.2, 1.0, 1.5, 1.0f, 1.0f}}) {
    qd_bookscan_effect_request request = requestWithPreset(textPage().photo, 4);
    request.faint_ink_retention = c.faint;
    request.speckle_removal = c.speckle;
    request.bleedthrough_suppression = c.bleed;
    qd_bookscan_effect_result result;
    ASSERT_EQ(qd_bookscan_render_effect(&request, &result), 0) << result.message;
    EXPECT_FLOAT_EQ(result.config.faintInkRetention, static_cast<float>(c.faint));
    EXPECT_FLOAT_EQ(result.config.speckleRemoval, c.expectedSpeckle);
    EXPECT_FLOAT_EQ(result.config.bleedthroughSuppression, c.expectedBleed);
  }
}

TEST_F(BookEffectTest, GivenStampSupportIsUsedWithoutTheDetector) {
  const cv::Mat page = stampedTextPage();
  for (int preset : {7, 8}) {
    qd_bookscan_effect_request request = requestWithPreset(page, preset);
    // No model can be loaded from this path, and the next test shows that running the detector
    // with it fails. Success here therefore proves that the detector was not needed.
    request.seal_model_path = "/nonexistent/seal_detector.onnx";
    request.stamp_support = stampSupport(page.size());
    qd_bookscan_effect_result result;
    ASSERT_EQ(qd_bookscan_render_effect(&request, &result), 0) << result.message;
    EXPECT_EQ(result.effect_id,
              preset == 7 ? "book-bleach-seal-detection-v3" : "book-stamp-ink-layer-v1");
    ASSERT_EQ(result.image.type(), CV_8UC3);
    ASSERT_EQ(result.stamps.size(), 1u);
    EXPECT_EQ(result.stamps[0].width, 200);
    EXPECT_DOUBLE_EQ(result.stamp_detection_ms, 12.5);
    EXPECT_EQ(result.ink_statistics_valid, preset == 7);
    // Row 600, column 790 lies 90 right of the centre, in the middle of the ring's stroke. Index 2
    // is red and 0 is blue, and the drawn ring differs by 150, so a margin of 80 allows for some
    // tone change.
    const cv::Vec3b ring = result.image.at<cv::Vec3b>(600, 790);
    EXPECT_GT(ring[2], ring[0] + 80) << preset;
    // Text outside the stamp: black in the bleached page, gone from the stamp layer.
    cv::Mat gray;
    cv::cvtColor(result.image, gray, cv::COLOR_BGR2GRAY);
    // Rows 0 to 399 end above the stamp square, which starts at row 500, so dark pixels here can
    // only be text.
    const int textInk = cv::countNonZero(gray.rowRange(0, 400) < 128);
    EXPECT_EQ(textInk > 0, preset == 7) << textInk;
  }
}

TEST_F(BookEffectTest, MissingStampSupportRunsTheDetector) {
  const cv::Mat page = stampedTextPage();
  qd_bookscan_effect_request request = requestWithPreset(page, 8);
  // Without support the detector has to run, and a model that cannot be loaded fails the call with
  // a message.
  request.seal_model_path = "/nonexistent/seal_detector.onnx";
  qd_bookscan_effect_result result;
  EXPECT_EQ(qd_bookscan_render_effect(&request, &result), -1);
  EXPECT_FALSE(result.message.empty());
  EXPECT_TRUE(result.image.empty());

  // The same request and result are used again, so a failed call must not spoil the next one.
  request.seal_model_path = sealModel("seal_red");
  ASSERT_EQ(qd_bookscan_render_effect(&request, &result), 0) << result.message;
  EXPECT_FALSE(result.stamps.empty());
  // The time is now measured by the detector and not copied from a supplied support.
  EXPECT_GT(result.stamp_detection_ms, 0.0);
  EXPECT_EQ(result.image.type(), CV_8UC3);
}

TEST_F(BookEffectTest, AStoppedRunFailsWithTheStopText) {
  StageRecorder recorder;
  recorder.cancel = 1;
  // The recorder stays cancelled for the whole loop, so each preset starts in a stopped run. The
  // exception must not leave the entry point; it becomes -1 and a message.
  for (int preset : {0, 2, 3, 6}) {
    // Preset 6 needs a grey page, otherwise the format would be refused and hide the stop text.
    const cv::Mat page = preset == 6 ? cv::Mat(50, 50, CV_8UC1, cv::Scalar(200)) : textPage().photo;
    const qd_bookscan_effect_request request = requestWithPreset(page, preset);
    qd_bookscan_effect_result result;
    EXPECT_EQ(qd_bookscan_render_effect(&request, &result), -1);
    EXPECT_EQ(result.message, "Book processing cancelled") << preset;
    expectDefaults(result);
  }
}

}  // namespace
}  // namespace quendal::bookscan

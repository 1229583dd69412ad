// tavisk_detect_rects with the document-corner model in place: model first, the classical
// detector as proposals, cross-check and fallback.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DeskScene.h"
#include "LogCapture.h"
#include "ModelEnvironment.h"
#include "TestImages.h"
#include "tavisk/tavisk_imageops.h"

namespace {

using namespace tavisk::testing;

// Lets unique_ptr hand the result back through the library's own free function instead of delete.
struct ResultFree {
  void operator()(tavisk_detection_result* result) const { tavisk_free_detection_result(result); }
};
using ResultPtr = std::unique_ptr<tavisk_detection_result, ResultFree>;

// The image is released when this returns, while the caller goes on reading the result, so the
// quads are checked after their source image is gone.
ResultPtr detect(const cv::Mat& scene, const tavisk_rect_detect_config& config) {
  const ImagePtr image = imageOf(scene);
  return ResultPtr(tavisk_detect_rects(image.get(), &config));
}

// Corners are compared index by index, so the right four points in a rotated order fail. The
// tolerance applies to x and y separately, not to the distance.
void expectQuad(const tavisk_detected_quad& found, const Corners& expected, float tolerance) {
  EXPECT_EQ(found.point_count, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(found.corners[i].x, expected[i].x, tolerance) << "corner " << i;
    EXPECT_NEAR(found.corners[i].y, expected[i].y, tolerance) << "corner " << i;
  }
}

// The tolerance of 25 is about one heatmap pixel at this frame size, so corners left in map or
// resized coordinates would miss by far more.
TEST(ModelFirstDetection, LargeFrameSheetComesFromTheModelInSourceCoordinates) {
  ModelOverride model("doc_follow");
  const Corners sheet = sheetCorners({2050, 1480}, 1800, 2300, 5);
  // The capture must exist before detect runs, or the lines checked below would be missed.
  LogCapture log;
  ResultPtr result =
      detect(deskScene({4000, 3000}, {sheet}), tavisk_create_default_rect_detect_config());
  ASSERT_TRUE(result);
  ASSERT_EQ(result->count, 1);
  // One map pixel covers about 31 x 23 source pixels.
  expectQuad(result->quads[0], sheet, 25);
  // The space after "single" matters: it keeps the mode=single_summary line out of this list.
  const std::vector<std::string> attempts = log.messagesStartingWith("mode=single roi_index=-1 ");
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_NE(attempts[0].find("model_accepted=1"), std::string::npos) << attempts[0];
  EXPECT_NE(attempts[0].find("reason=accepted-complete-single-document-quad"), std::string::npos);
  // Comparing the whole vector demands exactly one summary line, and pins the order and value of
  // every field in it.
  EXPECT_EQ(log.messagesStartingWith("mode=single_summary "),
            std::vector<std::string>{
                "mode=single_summary legacy_candidates=1 proposal_mode=independent_instances "
                "ROI_model_calls=1 model_inferred=1 model_accepted=1 accepted_count=1 "
                "rejected_count=0 duplicate_count=0 fallback_count=0 legacy_fallback=0 "
                "result_count=1 native_multi_model=0 source=4000x3000"});
}

// The allowed error is 0.004 x 960 x 1.5 = 5.76 pixels, which is 1.5 times the probe offset of
// 3.84.
TEST(ModelFirstDetection, RefinedSheetSitsOnThePaperEdges) {
  ModelOverride model("doc_follow");
  const Corners sheet = sheetCorners({660, 500}, 600, 760, -8);
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.refine_edges = 1;
  LogCapture log;
  ResultPtr result = detect(deskScene({1280, 960}, {sheet}), config);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->count, 1);
  // Snapped edges lie within the probe offset (0.004 of the shorter side) of the paper's edge.
  expectQuad(result->quads[0], sheet, 0.004f * 960 * 1.5f);
  // Position alone would not show that refinement ran, so the log must also say edge_refined=1,
  // with a single model call and no context retry.
  EXPECT_EQ(log.messagesStartingWith("mode=single roi_index=-1 model_inferred=1 model_accepted=1 "
                                     "legacy_fallback=0 model_calls=1 context_retries=0 "
                                     "edge_refined=1 ")
                .size(),
            1u);
}

// Two sheets: the classical detector proposes both and the model confirms each.
class TwoSheets : public ::testing::Test {
 protected:
  // Members are initialised in the order declared, so both corner sets must stay above the scene
  // that is drawn from them.
  const Corners large = sheetCorners({250, 260}, 240, 300, 4);
  const Corners small = sheetCorners({580, 250}, 170, 220, -6);
  const cv::Mat scene = deskScene({800, 500}, {large, small});
};

TEST_F(TwoSheets, MaxResultsBoundsTheResult) {
  ModelOverride model("doc_follow");
  struct Case {
    int maxResults;
    // Limits above the two sheets present still give 2. Zero and negative limits are not errors:
    // they give a result object with a count of 0.
    int count;
  } cases[] = {{1, 1}, {2, 2}, {64, 2}, {100, 2}, {0, 0}, {-3, 0}};
  for (const Case& c : cases) {
    tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
    config.max_results = c.maxResults;
    ResultPtr result = detect(scene, config);
    ASSERT_TRUE(result) << c.maxResults;
    EXPECT_EQ(result->count, c.count) << c.maxResults;
    // The quads pointer is null exactly when the count is 0.
    EXPECT_EQ(result->quads == nullptr, c.count == 0) << c.maxResults;
    // The order is part of the check: the large sheet comes first, so it is the one that remains
    // when the limit is 1.
    if (c.count > 0) expectQuad(result->quads[0], large, 8);
    if (c.count > 1) expectQuad(result->quads[1], small, 8);
  }
}

TEST_F(TwoSheets, MultiModeSummaryCountsTheRegionAttempts) {
  ModelOverride model("doc_follow");
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.max_results = 64;
  LogCapture log;
  ResultPtr result = detect(scene, config);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->count, 2);
  // Each of the two proposals gets its own region attempt. Both are accepted, so no recovery
  // attempt over the whole frame may follow.
  EXPECT_EQ(log.messagesStartingWith("mode=multi_roi roi_index=").size(), 2u);
  EXPECT_EQ(log.messagesStartingWith("mode=multi_recovery").size(), 0u);
  // The trailing space selects the summary alone, leaving out the mode=multi_roi and
  // mode=multi_recovery lines.
  const std::vector<std::string> summary = log.messagesStartingWith("mode=multi ");
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_NE(summary[0].find("legacy_candidates=2 proposal_mode=independent_instances "
                            "ROI_model_calls=2 model_inferred=1 model_accepted=1 accepted_count=2 "
                            "rejected_count=0 duplicate_count=0 fallback_count=0 "
                            "legacy_fallback=0 result_count=2 native_multi_model=0 "
                            "source=800x500"),
            std::string::npos)
      << summary[0];
}

// A model that runs but refuses has the last word. The classical detector proposed two sheets, yet
// the result is empty instead of falling back to them.
TEST_F(TwoSheets, RefusedProposalsGetOneWholeFrameRecovery) {
  ModelOverride model("doc_missing_channels");  // never four corners
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.max_results = 64;
  LogCapture log;
  ResultPtr result = detect(scene, config);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->count, 0);
  EXPECT_EQ(log.messagesStartingWith("mode=multi_recovery roi_index=-1 ").size(), 1u);
  const std::vector<std::string> summary = log.messagesStartingWith("mode=multi ");
  ASSERT_EQ(summary.size(), 1u);
  // The three rejections are the two region attempts plus the one recovery attempt over the whole
  // frame.
  EXPECT_NE(summary[0].find(" accepted_count=0 rejected_count=3 "), std::string::npos)
      << summary[0];
}

// Unlike a refusal, a model run that fails hands the decision back to the classical detector. The
// summary then counts one fallback and no rejection, is logged as a warning and names the reason.
TEST(ModelFirstDetection, RuntimeFailureFallsBackToTheClassicalResult) {
  ModelOverride model("doc_above_one");  // loads, then every run fails
  const Corners sheet = sheetCorners({320, 240}, 250, 330, 0);
  LogCapture log;
  ResultPtr result =
      detect(deskScene({640, 480}, {sheet}), tavisk_create_default_rect_detect_config());
  ASSERT_TRUE(result);
  ASSERT_EQ(result->count, 1);
  expectQuad(result->quads[0], sheet, 6);
  std::vector<LogLine> warnings;
  for (const LogLine& line : log.lines()) {
    // rfind with position 0 matches only at the start of the message. Warnings that do not begin
    // with "mode=" are left out, so they cannot upset the count below.
    if (line.level == TAVISK_LOG_WARN && line.message.rfind("mode=", 0) == 0) {
      warnings.push_back(line);
    }
  }
  ASSERT_EQ(warnings.size(), 1u);
  // The call and the inference are both counted as 1 even though the run failed, which tells this
  // case apart from a missing model file, where both are 0.
  EXPECT_EQ(warnings[0].message,
            "mode=single_summary legacy_candidates=1 ROI_model_calls=1 model_inferred=1 "
            "model_accepted=0 accepted_count=0 rejected_count=0 duplicate_count=0 "
            "fallback_count=1 legacy_fallback=1 result_count=1 "
            "reason=backend-exception:CPU-model-runtime-failed:"
            "nonfinite-or-nonprobability-heatmap");
}

TEST(ModelFirstDetection, MissingModelLeavesTheClassicalDetector) {
  // The path type is spelled out on purpose: a bare string literal would pick the other
  // constructor, which takes the name of a generated model.
  ModelOverride model(std::filesystem::path("/nonexistent/document-models/model.onnx"));
  const Corners sheet = sheetCorners({320, 240}, 250, 330, 0);
  LogCapture log;
  ResultPtr result =
      detect(deskScene({640, 480}, {sheet}), tavisk_create_default_rect_detect_config());
  ASSERT_TRUE(result);
  ASSERT_EQ(result->count, 1);
  expectQuad(result->quads[0], sheet, 6);
  // No model call is made when the file is absent, but the caller still gets the classical sheet,
  // and the reason says why.
  EXPECT_EQ(log.messagesStartingWith("mode=single_summary "),
            std::vector<std::string>{
                "mode=single_summary legacy_candidates=1 ROI_model_calls=0 model_inferred=0 "
                "model_accepted=0 accepted_count=0 rejected_count=0 duplicate_count=0 "
                "fallback_count=1 legacy_fallback=1 result_count=1 reason=model-file-missing"});
}

TEST(ModelFirstDetection, GreyAndFourChannelFramesReachTheModel) {
  ModelOverride model("doc_follow");
  const Corners sheet = sheetCorners({320, 240}, 250, 330, 3);
  const cv::Mat scene = deskScene({640, 480}, {sheet});
  cv::Mat grey, bgra;
  cv::cvtColor(scene, grey, cv::COLOR_BGR2GRAY);
  cv::cvtColor(scene, bgra, cv::COLOR_BGR2BGRA);
  // The list copies only Mat headers, so both frames share their pixels with grey and bgra.
  for (const cv::Mat& frame : {grey, bgra}) {
    // A new capture for each frame keeps the first frame's log line out of the second frame's
    // count.
    LogCapture log;
    ResultPtr result = detect(frame, tavisk_create_default_rect_detect_config());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->count, 1);
    expectQuad(result->quads[0], sheet, 6);
    // The classical detector could also meet the tolerance of 6, so only this line proves that the
    // corners came from the model.
    EXPECT_EQ(log.messagesStartingWith("mode=single roi_index=-1 model_inferred=1 model_accepted=1")
                  .size(),
              1u);
  }
}

}  // namespace

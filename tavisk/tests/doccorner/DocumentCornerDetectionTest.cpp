/*
 * Checks the way from a frame or a rough candidate to an accepted document quad: geometry checks,
 * edge refinement, model inference with its retries, and the collecting, ordering and logging of
 * attempts. Tests that run the model put a ModelOverride in scope first, then judge the returned
 * attempt by its reason, its call counts and its quad. Most scenes are drawn from known corners,
 * so results are compared in source pixels. Expected corners run clockwise from the top-left, so
 * an index names the same corner in a sheet, a quad and a bit of the missing-channel mask.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeskScene.h"
#include "LogCapture.h"
#include "ModelEnvironment.h"
#include "imageops/DocumentCornerDetection.h"
#include "imageops/DocumentQuadCheck.h"

namespace {

using namespace tavisk;
using namespace tavisk::testing;

CornerQuad quadOf(const Corners& corners) {
  return {corners[0], corners[1], corners[2], corners[3]};
}

// Value-initialised, so whatever is not set here stays zero. The count of four is part of what
// makes a candidate usable: one test below lowers it to three and is refused.
tavisk_detected_quad candidateOf(const Corners& corners) {
  tavisk_detected_quad candidate{};
  for (int i = 0; i < 4; ++i) candidate.corners[i] = {corners[i].x, corners[i].y};
  candidate.point_count = 4;
  return candidate;
}

// Compares index by index and axis by axis, so the right four points in a rotated order fail too.
void expectNear(const CornerQuad& found, const Corners& expected, float tolerance) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(found[i].x, expected[i].x, tolerance) << "corner " << i;
    EXPECT_NEAR(found[i].y, expected[i].y, tolerance) << "corner " << i;
  }
}

// Each quad is built to get past the checks before the one it names. In the first, x = 700 lies
// outside the 640 wide source; the third swaps its second and third corners, so its sides cross.
// The small square covers 30 x 30 = 900 square pixels. The last covers 18240, which is large
// enough, and fails on its top edge of 2 pixels.
TEST(QuadValidation, FailuresInTheirOrder) {
  struct Case {
    CornerQuad quad;
    const char* reason;
  } cases[] = {
      {{{{10, 10}, {700, 10}, {600, 400}, {10, 400}}}, "nonfinite-or-outside-source-corner"},
      {{{{10, 10}, {600, 10}, {NAN, 400}, {10, 400}}}, "nonfinite-or-outside-source-corner"},
      {{{{10, 10}, {600, 400}, {600, 10}, {10, 400}}},
       "nonconvex-or-crossed-channel-quadrilateral"},
      {{{{10, 10}, {40, 10}, {40, 40}, {10, 40}}}, "quadrilateral-below-minimum-area"},
      {{{{10, 10}, {12, 10}, {200, 200}, {10, 200}}}, "degenerate-quadrilateral-edge"},
  };
  for (Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(
        validateDocumentQuad(c.quad, 640, 480, tavisk_create_default_rect_detect_config(), reason))
        << c.reason;
    EXPECT_EQ(reason, c.reason);
  }
}

// The quad is rewritten in place. The input runs bottom-right, top-right, top-left, bottom-left;
// the result starts at (40, 20) and goes the other way round, with the coordinates themselves
// unchanged.
TEST(QuadValidation, ReordersClockwiseFromTheTopLeft) {
  // Counterclockwise on screen, starting at the bottom-right.
  CornerQuad quad{{{500, 400}, {520, 30}, {40, 20}, {60, 420}}};
  // A marker value: success leaves the text alone, so a caller may read the reason only after a
  // refusal.
  std::string reason = "untouched";
  ASSERT_TRUE(
      validateDocumentQuad(quad, 640, 480, tavisk_create_default_rect_detect_config(), reason));
  EXPECT_EQ(reason, "untouched");
  const CornerQuad expected{{{40, 20}, {520, 30}, {500, 400}, {60, 420}}};
  EXPECT_EQ(quad, expected);
}

TEST(QuadGeometry, BilinearSamplesStayInside) {
  cv::Mat grey(4, 4, CV_8U, cv::Scalar(0));
  // Row first, then column: this is the pixel at x = 2, y = 1. Sampling at x = 1.5 takes half of
  // it and half of its black left neighbour, hence 50.
  grey.at<uint8_t>(1, 2) = 100;
  float value = 0;
  EXPECT_TRUE(sampleGrayBilinear(grey, {1.5f, 1.0f}, value));
  EXPECT_FLOAT_EQ(value, 50.0f);
  // x = 3 is the last column of four, where interpolation has no neighbour to the right, so the
  // sample is refused instead of being read past the edge.
  EXPECT_FALSE(sampleGrayBilinear(grey, {3.0f, 1.0f}, value));
  EXPECT_FALSE(sampleGrayBilinear(grey, {1.0f, -0.1f}, value));
  const CornerQuad outer{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
  const CornerQuad inner{{{20, 20}, {60, 20}, {60, 60}, {20, 60}}};
  // The inner square lies wholly inside the outer one, so the intersection is its own area, 40 x
  // 40.
  EXPECT_NEAR(intersectionArea(outer, inner), 1600.0, 1e-3);
}

TEST(EdgeRefinement, SnapsOffsetCornersOntoThePaper) {
  const Corners sheet = sheetCorners({320, 240}, 300, 360, 4);
  const cv::Mat scene = deskScene({640, 480}, {sheet});
  CornerQuad quad = quadOf(sheet);
  // The shift of 5 and 4 pixels is larger than the tolerance of 2 used below, so a quad that was
  // merely returned as it came would fail.
  for (cv::Point2f& corner : quad) corner += cv::Point2f(5, -4);
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  CornerQuad unchanged = quad;
  EXPECT_FALSE(refineQuadEdges(scene, unchanged, config));  // the flag is off
  EXPECT_EQ(unchanged, quad);
  config.refine_edges = 1;
  ASSERT_TRUE(refineQuadEdges(scene, quad, config));
  expectNear(quad, sheet, 2.0f);
  // No contrast anywhere: nothing to snap to.
  CornerQuad flat = quadOf(sheet);
  // A refusal must leave the quad as it was, because the caller goes on using the same object.
  EXPECT_FALSE(refineQuadEdges(cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(128)), flat, config));
  EXPECT_EQ(flat, quadOf(sheet));
}

// The plain path: one inference, no retry. Edge refinement stays off in the default configuration,
// so the tolerance of 5 pixels applies to the model's corners alone.
TEST(WholeFrame, SheetIsAcceptedInSourceCoordinates) {
  ModelOverride model("doc_follow");
  const Corners sheet = sheetCorners({330, 250}, 300, 380, 6);
  const cv::Mat scene = deskScene({640, 480}, {sheet});
  const DocumentCornerAttempt attempt =
      detectSingleDocumentQuad(scene, tavisk_create_default_rect_detect_config());
  EXPECT_EQ(attempt.reason, "accepted-complete-single-document-quad");
  EXPECT_TRUE(attempt.modelAccepted);
  EXPECT_FALSE(attempt.edgeRefined);
  EXPECT_EQ(attempt.modelCalls, 1);
  EXPECT_EQ(attempt.contextRetries, 0);
  expectNear(attempt.quad, sheet, 5);
}

// The sheet spans x from 170 to 470 and y from -40 to 400, so both top corners are outside the
// frame. The first run misses channels 0 and 1, mask 1 + 2 = 3. The second run sees the frame with
// a border around it and finds all four.
TEST(ContextRetry, TwoCornersFoundGetABorderInTheCornerColour) {
  ModelOverride model("doc_follow");
  // The sheet runs off the top: only its bottom corners are in the frame.
  const Corners sheet = sheetCorners({320, 180}, 300, 440, 0);
  const cv::Mat scene = deskScene({640, 480}, {sheet});
  LogCapture log;
  const DocumentCornerAttempt attempt = inferWithContextRetry(scene);
  EXPECT_EQ(attempt.reason, "four-complete-author-heatmap-corners");
  EXPECT_EQ(attempt.contextRetries, 1);
  EXPECT_EQ(attempt.modelCalls, 2);
  // The top corners are expected where the sheet's sides meet the frame's top edge, at (170, 0)
  // and (470, 0). The answer must be in source coordinates: with the border of 80 and 60 pixels
  // still added in, it would miss the tolerance of 6 by far.
  const Corners inFrame = {cv::Point2f(sheet[0].x, 0), cv::Point2f(sheet[1].x, 0), sheet[2],
                           sheet[3]};
  expectNear(attempt.quad, inFrame, 6);
  EXPECT_EQ(
      log.messagesStartingWith("context_attempt=0 model_inferred=1 missing_channels=3 ").size(),
      1u);
  // The border is an eighth of each dimension: 640 / 8 = 80 and 480 / 8 = 60.
  EXPECT_EQ(log.messagesStartingWith("context_attempt=1 model_inferred=1 missing_channels=0 "
                                     "padding=80,60 source=640x480 "
                                     "reason=four-complete-author-heatmap-corners")
                .size(),
            1u);
}

// The sheet starts at (310, 220) and leaves the frame on the right and at the bottom. Channels 1,
// 2 and 3 are missing, mask 2 + 4 + 8 = 14. One corner is too little to earn the second inference
// that two corners get in the test above.
TEST(ContextRetry, OneCornerFoundIsNotRetried) {
  ModelOverride model("doc_follow");
  const Corners sheet = sheetCorners({560, 420}, 500, 400, 0);  // only its top-left is inside
  const DocumentCornerAttempt attempt = inferWithContextRetry(deskScene({640, 480}, {sheet}));
  EXPECT_EQ(attempt.missingChannels, 14u);
  EXPECT_EQ(attempt.modelCalls, 1);
  EXPECT_EQ(attempt.contextRetries, 0);
}

// The candidate is off by (4, 3), beyond the tolerance of 2.5, so handing it back unchanged would
// fail. The result is compared with the sheet in frame coordinates, not in those of the region
// around the candidate.
TEST(CandidateAttempt, MatchingCandidateIsAcceptedAndRefined) {
  ModelOverride model("doc_follow");
  const Corners sheet = sheetCorners({300, 230}, 200, 260, 5);
  const cv::Mat scene = deskScene({640, 480}, {sheet});
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.refine_edges = 1;
  Corners rough = sheet;
  for (cv::Point2f& corner : rough) corner += cv::Point2f(4, 3);
  const DocumentCornerAttempt attempt = refineLegacyCandidate(scene, candidateOf(rough), config);
  EXPECT_EQ(attempt.reason, "accepted-legacy-ROI-DocAligner-refinement");
  EXPECT_TRUE(attempt.modelAccepted);
  EXPECT_TRUE(attempt.edgeRefined);
  expectNear(attempt.quad, sheet, 2.5f);
}

// Both quads share a centre, but the sheet covers 160 x 200 = 32000 square pixels against 300 x
// 330 = 99000 for the candidate. The model finds all four corners, so it is the mismatch alone
// that causes the second run, and the second run ends the same way.
TEST(CandidateAttempt, CandidateMuchLargerThanTheModelQuadIsRefusedTwice) {
  ModelOverride model("doc_follow");
  const Corners sheet = sheetCorners({320, 240}, 160, 200, 0);
  const cv::Mat scene = deskScene({640, 480}, {sheet});
  LogCapture log;
  const DocumentCornerAttempt attempt =
      refineLegacyCandidate(scene, candidateOf(sheetCorners({320, 240}, 300, 330, 0)),
                            tavisk_create_default_rect_detect_config());
  EXPECT_EQ(attempt.reason, "refined-quad-does-not-match-legacy-instance");
  EXPECT_FALSE(attempt.modelAccepted);
  EXPECT_EQ(attempt.modelCalls, 2);
  EXPECT_EQ(attempt.contextRetries, 1);
  // No missing channel and a gain of 1 show that this retry was not caused by lost corners and did
  // not brighten the region.
  EXPECT_EQ(log.messagesStartingWith("roi_retry=source_context missing_channels=0 "
                                     "exposure_gain=1.000 candidate=")
                .size(),
            1u);
}

TEST(CandidateAttempt, DimCandidateIsRetriedBrighter) {
  ModelOverride model("doc_missing_channels");  // two corners found, whatever the input
  cv::Mat scene(480, 640, CV_8UC3, cv::Scalar::all(60));
  // colRange gives a view of the same pixels, so this paints the right half of the scene itself.
  scene.colRange(320, 640).setTo(cv::Scalar::all(150));
  LogCapture log;
  const DocumentCornerAttempt attempt =
      refineLegacyCandidate(scene, candidateOf(sheetCorners({320, 240}, 360, 300, 0)),
                            tavisk_create_default_rect_detect_config());
  // Half the region at grey 60, half at 150: p2 = 60, p90 = 150, gain 245 / 150.
  const std::vector<std::string> retries = log.messagesStartingWith("roi_retry=source_context ");
  ASSERT_EQ(retries.size(), 1u);
  // The candidate is logged as x, y, width, height with both end pixels counted: 140 to 500 is 361
  // columns and 90 to 390 is 301 rows.
  EXPECT_NE(retries[0].find(" exposure_gain=1.633 candidate=140,90,361,301"), std::string::npos)
      << retries[0];
  // First run: one inference and its context retry; second run: one inference.
  EXPECT_EQ(attempt.modelCalls, 3);
  // One is the border retry inside the first run, the other is the brighter second run itself,
  // which gets no border retry of its own although two corners are missing there too.
  EXPECT_EQ(attempt.contextRetries, 2);
  EXPECT_FALSE(attempt.modelAccepted);
}

// Two kinds of refusal come before any inference: a candidate or image that cannot be used at all,
// and a valid candidate whose region is too small once it is cut to the frame. Their reasons
// differ so that a log tells them apart.
TEST(CandidateAttempt, UnusableCandidatesRunNoModel) {
  ModelOverride model("doc_follow");
  const cv::Mat scene = deskScene({640, 480}, {});
  tavisk_detected_quad three = candidateOf(sheetCorners({320, 240}, 100, 100, 0));
  three.point_count = 3;
  EXPECT_EQ(refineLegacyCandidate(scene, three, tavisk_create_default_rect_detect_config()).reason,
            "invalid-legacy-ROI-candidate");
  EXPECT_EQ(refineLegacyCandidate(cv::Mat(), candidateOf(sheetCorners({50, 50}, 20, 20, 0)),
                                  tavisk_create_default_rect_detect_config())
                .reason,
            "invalid-legacy-ROI-candidate");
  // At the right edge the region keeps 7 columns: too narrow.
  const tavisk_detected_quad edge =
      candidateOf({cv::Point2f(637, 100), {638, 100}, {638, 300}, {637, 300}});
  const DocumentCornerAttempt attempt =
      refineLegacyCandidate(scene, edge, tavisk_create_default_rect_detect_config());
  EXPECT_EQ(attempt.reason, "degenerate-legacy-ROI");
  EXPECT_EQ(attempt.modelCalls, 0);
}

TEST(Collector, CountsRejectsDuplicatesAndRaisesOnRuntimeFailures) {
  int modelCalls = 0, rejected = 0, duplicates = 0;
  std::vector<DocumentCornerAttempt> accepted;
  // The collector writes to the caller's counters and list, so these must outlive it; the test
  // reads its results from them.
  DocumentAttemptCollector collector(modelCalls, rejected, accepted, duplicates);
  DocumentCornerAttempt first;
  first.modelAccepted = true;
  first.modelCalls = 1;
  first.quad = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
  collector.add(first);
  // The overlap is 85 x 100 = 8500 of 10000 square pixels. The attempt counts as a duplicate and
  // not as rejected, and its model calls are still added.
  DocumentCornerAttempt overlapping = first;  // 85 % of it lies inside the first
  overlapping.quad = {{{15, 0}, {115, 0}, {115, 100}, {15, 100}}};
  overlapping.modelCalls = 2;
  collector.add(overlapping);
  DocumentCornerAttempt apart = first;
  apart.quad = {{{300, 0}, {420, 0}, {420, 120}, {300, 120}}};
  collector.add(apart);
  // A default attempt is not accepted and made no calls: it raises only the rejected count. The
  // total stays at 1 + 2 + 1 = 4.
  collector.add(DocumentCornerAttempt{});
  EXPECT_EQ(modelCalls, 4);
  EXPECT_EQ(duplicates, 1);
  EXPECT_EQ(rejected, 1);
  ASSERT_EQ(accepted.size(), 2u);

  // Largest first: 120 x 120 = 14400 comes before 100 x 100 = 10000, although it was added later.
  orderAcceptedAttempts(accepted);
  EXPECT_EQ(accepted[0].quad, apart.quad);

  DocumentCornerAttempt failed;
  failed.runtimeFailed = true;
  failed.modelCalls = 1;
  failed.reason = "nonfinite-or-nonprobability-heatmap";
  try {
    collector.add(failed);
    // Reached only if add returns normally; without it a missing exception would go unnoticed by
    // the catch block.
    FAIL() << "a run-time failure was collected";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "CPU-model-runtime-failed:nonfinite-or-nonprobability-heatmap");
  }
  // The failed attempt's call is counted before the exception leaves add, so the total is right
  // even when collecting stops.
  EXPECT_EQ(modelCalls, 5);
}

// Areas are 100, 100 and 900. The largest moves to the front and the two equal ones keep their
// order, so the same input gives the same output order. The reasons serve as labels here.
TEST(Collector, EqualAreasKeepTheirOrder) {
  std::vector<DocumentCornerAttempt> accepted(3);
  accepted[0].quad = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
  accepted[1].quad = {{{50, 0}, {60, 0}, {60, 10}, {50, 10}}};
  accepted[2].quad = {{{0, 50}, {30, 50}, {30, 80}, {0, 80}}};
  for (int i = 0; i < 3; ++i) accepted[i].reason = std::to_string(i);
  orderAcceptedAttempts(accepted);
  EXPECT_EQ(accepted[0].reason, "2");
  EXPECT_EQ(accepted[1].reason, "0");
  EXPECT_EQ(accepted[2].reason, "1");
}

// The whole line is compared, so field order, spacing and the number of decimals are all fixed:
// three for times, six for peaks. Fields not set here show their defaults, and the missing
// channels appear as the decimal mask.
TEST(AttemptLog, LineCarriesEveryField) {
  DocumentCornerAttempt attempt;
  attempt.modelInferred = true;
  attempt.modelCalls = 2;
  attempt.contextRetries = 1;
  attempt.missingChannels = 4;
  attempt.peaks = {0.5f, 1, 0.25f, 0};
  attempt.modelPath = "/m.onnx";
  attempt.reason = "r";
  attempt.inferenceMs = 1.5;
  tavisk_image source;
  source.width = 640;
  source.height = 480;
  LogCapture log;
  logDocumentAttempt("multi_roi", 3, source, attempt);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].module, "DocAligner");
  EXPECT_EQ(log.lines()[0].message,
            "mode=multi_roi roi_index=3 model_inferred=1 model_accepted=0 legacy_fallback=0 "
            "model_calls=2 context_retries=1 edge_refined=0 missing_channels=4 source=640x480 "
            "inference_ms=1.500 postprocess_ms=0.000 "
            "peaks=0.500000,1.000000,0.250000,0.000000 model_path=/m.onnx reason=r");
}

}  // namespace

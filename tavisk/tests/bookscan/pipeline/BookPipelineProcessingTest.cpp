/*
 * Runs whole photos through processBookPhoto and BookPipeline::process and checks which of three
 * outcomes they reach: pages flattened by the model, pages flattened from their physical edges, or
 * the untouched photo returned as the only page. Most tests script the stages, so a hook can make
 * one page's grid pass or preparation fail, while the counters show how far processing got. A
 * detection is either produced by the stages or handed in as already reviewed, and the two are
 * treated differently. The last two tests use the library's own stages, without and with a grid
 * model.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "GridModelFolder.h"
#include "ScriptedBookStages.h"
#include "bookscan/pipeline/BookPipeline.h"
#include "bookscan/pipeline/BookPipelineImpl.h"
#include "bookscan/pipeline/BookPipelineProcessing.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "core/onnx/OnnxRuntimeLoader.h"

namespace quendal::bookscan {
namespace {

using testing::ScriptedBookStages;
using testing::scriptedSpread;

// The leading space matters, because the sentence is appended directly to the message before it.
constexpr const char* kReviewSentence = " Check detected page boundaries before archiving.";
constexpr const char* kGeometryOnlyMessage =
    "Boundary-constrained geometry-only output; UVDoc unavailable";

bool samePixels(const cv::Mat& a, const cv::Mat& b) {
  // Size and type are compared first because cv::norm throws when they differ. A NORM_INF of 0
  // means that the largest difference in any channel is 0.
  return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

PipelineConfig processingTestConfig() {
  PipelineConfig config;
  config.textRefinement = false;  // no system atlas build in these tests
  return config;
}

class BookPipelineProcessingTest : public ::testing::Test {
 protected:
  cv::Mat photo{300, 400, CV_8UC3, cv::Scalar::all(200)};
  // Lives as long as the fixture, so several process() calls within one test share the engines
  // kept in it.
  BookPipeline::Impl impl{processingTestConfig()};
  ScriptedBookStages stages;

  void SetUp() override {
    // Covers x 10 to 389 and y 10 to 289, a brighter paper area on the 200 grey ground.
    photo(cv::Rect(10, 10, 380, 280)).setTo(cv::Scalar::all(235));
    stages.detection = scriptedSpread();
    stages.detection.spine.clear();  // no shared gutter
  }

  // With null the stages supply the detection; a given detection takes its place and counts as
  // reviewed by the user.
  ProcessResult process(const DetectionResult* given = nullptr) {
    return processBookPhoto(stages, impl, photo, Layout::Automatic, given);
  }

  // The photo is the only page, carrying the result's message.
  void expectPhotoPreserved(const ProcessResult& result) {
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.usedFallback);
    ASSERT_EQ(result.pages.size(), 1u);
    EXPECT_TRUE(samePixels(result.pages[0].image, photo));
    // The page must own its pixels: if it shared the caller's buffer, a later change to either
    // image would show in the other.
    EXPECT_NE(result.pages[0].image.data, photo.data);
    EXPECT_EQ(result.pages[0].coverage.type(), CV_32F);
    // The comparison gives a mask that is non-zero where coverage differs from 1, so a count of 0
    // means the whole photo is covered.
    EXPECT_EQ(cv::countNonZero(result.pages[0].coverage != 1.0f), 0);
    EXPECT_EQ(result.pages[0].status, result.message);
  }
};

TEST_F(BookPipelineProcessingTest, UnusablePhotosOnlyGetTheInputMessage) {
  // The two oversized photos are one pixel beyond 32766, the largest maxSide that the pipeline
  // configuration accepts. They are 2 pixels in the other direction, which keeps them small in
  // memory.
  const struct {
    const char* name;
    cv::Mat photo;
  } cases[] = {
      {"grey", cv::Mat(300, 400, CV_8UC1, cv::Scalar(200))},
      {"empty", cv::Mat()},
      {"BGRA", cv::Mat(300, 400, CV_8UC4, cv::Scalar::all(200))},
      {"32767 wide", cv::Mat(2, 32767, CV_8UC3, cv::Scalar::all(200))},
      {"32767 high", cv::Mat(32767, 2, CV_8UC3, cv::Scalar::all(200))},
  };
  for (const auto& c : cases) {
    const ProcessResult result =
        processBookPhoto(stages, impl, c.photo, Layout::Automatic, nullptr);
    EXPECT_EQ(result.message, kBadPhotoMessage) << c.name;
    EXPECT_TRUE(result.pages.empty()) << c.name;
    EXPECT_FALSE(result.success || result.usedFallback) << c.name;
    // The time stays at its initial 0, unlike in runs that get past the input check.
    EXPECT_EQ(result.elapsedMs, 0) << c.name;
  }
}

TEST_F(BookPipelineProcessingTest, SpreadThroughTheModelIsReviewedOnce) {
  const ProcessResult result = process();
  EXPECT_TRUE(result.success);
  EXPECT_FALSE(result.usedFallback);
  // Comparing the full text also catches a review sentence added once per page instead of once per
  // result.
  EXPECT_EQ(result.message, std::string(kAllNeuralMessage) + kReviewSentence);
  ASSERT_EQ(result.pages.size(), 2u);
  EXPECT_TRUE(result.pages[0].usedModel && result.pages[1].usedModel);
  EXPECT_EQ(stages.gridPasses, 2);
  // Paper is selected once for the photo, while the grid pass runs once for each of the two pages.
  EXPECT_EQ(stages.paperSelections, 1);
  EXPECT_TRUE(result.detection.needsReview);
  EXPECT_GT(result.elapsedMs, 0);
}

TEST_F(BookPipelineProcessingTest, SinglePageEndsWithTheReviewSentence) {
  DetectionResult single = scriptedSpread();
  single.pages.pop_back();
  single.spine.clear();
  const ProcessResult result = process(&single);
  EXPECT_TRUE(result.success);
  ASSERT_EQ(result.pages.size(), 1u);
  EXPECT_TRUE(result.detection.needsReview);
  EXPECT_EQ(result.message, std::string(kAllNeuralMessage) + kReviewSentence);
}

TEST_F(BookPipelineProcessingTest, SecondPageFailingTheModelFallsBackToItsEdges) {
  stages.gridPass = [](const PageGeometry& page) {
    // The left corner tells the pages apart: the first page of the spread starts left of x 100,
    // the second at or beyond it.
    if (page.quad[0].x < 100) return ScriptedBookStages::modelPage(page);
    UVDocResult failed;
    failed.status = "Grid model rejected the page";
    // Set on a failed result to show that the time spent in the model survives when the page is
    // then built from its edges.
    failed.inferenceMs = 42;
    return failed;
  };
  const ProcessResult result = process();
  EXPECT_TRUE(result.success);
  // One page without the model is enough to set this, even though the result as a whole succeeds.
  EXPECT_TRUE(result.usedFallback);
  ASSERT_EQ(result.pages.size(), 2u);
  EXPECT_TRUE(result.pages[0].usedModel);
  const UVDocResult& second = result.pages[1];
  EXPECT_FALSE(second.usedModel);
  EXPECT_TRUE(second.success);
  EXPECT_EQ(second.inferenceMs, 42);
  // The model's reason comes first and the note about the edge-only output follows after " | ".
  EXPECT_EQ(second.status, std::string("Grid model rejected the page | ") + kGeometryOnlyMessage);
  // The first page has no message; the collected page messages are not replaced, and a detection
  // nobody flagged gets no review sentence.
  EXPECT_EQ(result.message, second.status);
}

TEST_F(BookPipelineProcessingTest, ContentRiskOfAPassPreservesThePhotoWithThatPage) {
  stages.gridPass = [](const PageGeometry&) {
    UVDocResult risky;
    risky.status = "Physical edge would exclude credible source ink";
    // This flag is what separates the case from a plain model failure: the page is not rebuilt
    // from its edges, since ink could be lost, and the whole photo is kept instead.
    risky.contentRisk = true;
    risky.invalidFraction = 0.25;
    return risky;
  };
  const ProcessResult result = process();
  expectPhotoPreserved(result);
  EXPECT_EQ(result.message,
            "Book processing failed: Physical edge would exclude credible source ink; original "
            "image preserved.");
  // The preserved photo carries the diagnostics of the risky page. Its message holds the bare
  // reason, while its status repeats the full sentence of the result.
  EXPECT_TRUE(result.pages[0].contentRisk);
  EXPECT_EQ(result.pages[0].invalidFraction, 0.25);
  EXPECT_EQ(result.pages[0].message, "Physical edge would exclude credible source ink");
}

TEST_F(BookPipelineProcessingTest, CancelDuringTheSecondPageKeepsThePhoto) {
  uint8_t cancel = 0;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  // Atomic, so the flag holds whichever thread runs the grid pass.
  std::atomic<bool> secondRan{false};
  stages.gridPass = [&](const PageGeometry& page) {
    if (page.quad[0].x >= 100) {
      secondRan = true;
      __atomic_store_n(&cancel, 1, __ATOMIC_RELAXED);  // the real pass fails its page after a stop
      // An empty result alone would lead to the edge fallback, as for a page the model rejects;
      // the cancel has to win over that.
      return UVDocResult{};
    }
    return ScriptedBookStages::modelPage(page);
  };
  const ProcessResult result = process();
  removeProcessingControl();
  EXPECT_TRUE(secondRan);
  expectPhotoPreserved(result);
  // Here the stop is reported in the result and not thrown, unlike in detectBookPages.
  EXPECT_NE(result.message.find("Book processing cancelled"), std::string::npos) << result.message;
}

TEST_F(BookPipelineProcessingTest, GivenDetectionOfAnotherSizeFailsValidation) {
  DetectionResult given = scriptedSpread();
  // One more than the photo's 400 columns. Corners measured on an image of another size would cut
  // this photo in the wrong place, so no tolerance is given.
  given.sourceWidth = 401;
  const ProcessResult result = process(&given);
  expectPhotoPreserved(result);
  EXPECT_FALSE(result.detection.valid);
  EXPECT_EQ(result.message,
            "Found. Missing page geometry or source image dimensions do not match. Original image "
            "preserved.");
  EXPECT_EQ(stages.gridPasses, 0);
}

TEST_F(BookPipelineProcessingTest, ExperimentalPartitionOnlyOffersReview) {
  PipelineConfig config = processingTestConfig();
  config.experimentalPartition = true;
  BookPipeline::Impl experimental(config);
  // Cleared first, so that the flag checked below can only have been set by the partition path.
  stages.detection.needsReview = false;
  const ProcessResult result =
      processBookPhoto(stages, experimental, photo, Layout::Automatic, nullptr);
  expectPhotoPreserved(result);
  EXPECT_TRUE(result.detection.needsReview);
  EXPECT_EQ(result.message,
            "Experimental spine partition only provides review candidates. Original image "
            "preserved; no automatic crop or dewarping was applied.");
  EXPECT_EQ(stages.gridPasses, 0);
}

TEST_F(BookPipelineProcessingTest, PartialPageWithoutAutomaticProcessingAsksForConfirmation) {
  // Set on the detection the stages return, so nobody has confirmed the visible region yet.
  stages.detection.partial = true;
  const ProcessResult result = process();
  expectPhotoPreserved(result);
  EXPECT_EQ(result.message,
            "Visible page boundaries detected, but the page reaches the photo border. Confirm the "
            "visible region or retake the photo before processing. ");
  EXPECT_TRUE(result.detection.needsReview && result.detection.boundaryRisk);
  EXPECT_EQ(stages.gridPasses, 0);
}

TEST_F(BookPipelineProcessingTest, ReviewedPartialPageIsProcessed) {
  DetectionResult given = scriptedSpread();
  given.spine.clear();
  // The same flag as in the test before, but on a given detection, which stands for the
  // confirmation that the message there asks for.
  given.partial = true;
  const ProcessResult result = process(&given);
  EXPECT_TRUE(result.success) << result.message;
  EXPECT_EQ(result.pages.size(), 2u);
}

TEST_F(BookPipelineProcessingTest, PreparationFailureKeepsThePhoto) {
  stages.beforeSurface = [](const PageGeometry&) {
    // In detectBookPages such an error only flags the detection for review; with a given detection
    // it ends processing and the photo is kept.
    throw std::runtime_error("Physical edge fit failed");
  };
  const ProcessResult result = process(&stages.detection);
  expectPhotoPreserved(result);
  EXPECT_EQ(result.message,
            "Book processing failed: Physical edge fit failed; original image preserved.");
  EXPECT_EQ(result.pages[0].message, "Physical edge fit failed");
}

// The first page's engine and, for a spread, the second page's: each made once, and not the same.
TEST_F(BookPipelineProcessingTest, EnginesAreMadeOnceAndKept) {
  process();
  ASSERT_NE(impl.pageEngine, nullptr);
  ASSERT_NE(impl.secondPageEngine, nullptr);
  EXPECT_NE(impl.secondPageEngine, impl.pageEngine);
  // The addresses are noted before the second run; a rebuilt engine would replace the object held
  // in impl.
  const UVDoc* first = impl.pageEngine.get();
  const UVDoc* second = impl.secondPageEngine.get();
  process();
  EXPECT_EQ(impl.pageEngine.get(), first);
  EXPECT_EQ(impl.secondPageEngine.get(), second);
}

// A photo of one reviewed page with printed rows.
struct ReviewedPage {
  // Dark ground around bright paper gives the page a clear contrast at its four edges.
  cv::Mat photo{300, 400, CV_8UC3, cv::Scalar::all(60)};
  DetectionResult given;

  ReviewedPage() {
    // 320 columns from x 40 end at x 359, and 240 rows from y 30 end at y 269. The corners below
    // name these last pixels, hence 359 and 269 beside an output size of 320 x 240.
    photo(cv::Rect(40, 30, 320, 240)).setTo(cv::Scalar::all(235));
    // Ten dark rows, at y 60, 80 and so on to 240, stand in for text and keep 30 pixels away from
    // the left edge.
    for (int y = 60; y < 250; y += 20) {
      cv::line(photo, {70, y}, {330, y}, cv::Scalar::all(30), 3);
    }
    given.valid = true;
    given.sourceWidth = 400;
    given.sourceHeight = 300;
    given.message = "Reviewed.";
    PageGeometry page;
    page.quad = {cv::Point2f(40, 30), {359, 30}, {359, 269}, {40, 269}};
    page.outline.assign(page.quad.begin(), page.quad.end());
    for (int j = 0; j < 4; ++j) {
      // Edge j runs from corner j to the next one, and the modulo closes edge 3 at corner 0.
      // Neighbouring edges therefore share their end points, which geometry validation requires.
      page.boundaries[j] = testing::straightEdge(page.quad[j], page.quad[(j + 1) % 4]);
    }
    page.outputWidth = 320;
    page.outputHeight = 240;
    given.pages.push_back(page);
  }
};

// Without model files the library's own stages flatten every page from its physical edges.
TEST(BookPipelineWithoutModels, PagesComeFromTheirEdgesAlone) {
  const ReviewedPage reviewed;
  // The configuration leaves modelDirectory empty, so no model path can be formed.
  BookPipeline pipeline(processingTestConfig());
  const ProcessResult result =
      pipeline.process(reviewed.photo, Layout::SinglePage, &reviewed.given);
  ASSERT_TRUE(result.success) << result.message;
  EXPECT_TRUE(result.usedFallback);
  ASSERT_EQ(result.pages.size(), 1u);
  EXPECT_FALSE(result.pages[0].usedModel);
  // Only the end of the status is looked for, because the text before the separator is the reason
  // the model could not be used.
  EXPECT_NE(result.pages[0].status.find(std::string(" | ") + kGeometryOnlyMessage),
            std::string::npos)
      << result.pages[0].status;
  EXPECT_NE(result.message.find(kGeometryOnlyMessage), std::string::npos);
}

// With a grid model in the model folder the library's page pass flattens the page.
TEST(BookPipelineWithGridModel, PagesComeFromTheGridPass) {
  std::string why;
  // Leaves the test as skipped, not failed, on machines where the runtime cannot be loaded.
  if (!tavisk::ensureOnnxRuntime(why)) GTEST_SKIP() << "no ONNX Runtime: " << why;
  // Declared before the pipeline and so destroyed after it, which keeps the folder object alive
  // while the pipeline may use its path.
  const testing::GridModelFolder folder;
  PipelineConfig config = processingTestConfig();
  config.modelDirectory = folder.path();
  const ReviewedPage reviewed;
  BookPipeline pipeline(config);
  const ProcessResult result =
      pipeline.process(reviewed.photo, Layout::SinglePage, &reviewed.given);
  ASSERT_TRUE(result.success) << result.message;
  EXPECT_FALSE(result.usedFallback);
  ASSERT_EQ(result.pages.size(), 1u);
  EXPECT_TRUE(result.pages[0].usedModel);
  EXPECT_TRUE(result.pages[0].boundaryConstrained);
  EXPECT_EQ(result.pages[0].status, "Four-edge constrained UVDoc completed");
  // cv::Size is width first, so this is the output size given with the reviewed page.
  EXPECT_EQ(result.pages[0].image.size(), cv::Size(320, 240));
}

}  // namespace
}  // namespace quendal::bookscan

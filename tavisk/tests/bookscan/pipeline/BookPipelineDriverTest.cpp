/*
 * Checks the resource limits a BookPipeline accepts when built, how model file paths are joined,
 * and how detectBookPages turns a detector's answer into a prepared result. The fixture feeds
 * detectBookPages a scripted detection, and the beforeSurface hook lets a test look around, throw
 * or cancel while a page is being prepared. An ordinary failure there comes back as a result
 * flagged for review, whereas a cancel leaves as ProcessingStopped. The cancel tests install a
 * control holding the address of a local flag, so they remove it before that flag goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "ScriptedBookStages.h"
#include "bookscan/pipeline/BookPipeline.h"
#include "bookscan/pipeline/BookPipelineDetection.h"
#include "bookscan/pipeline/BookPipelineImpl.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

using testing::ScriptedBookStages;
using testing::scriptedSpread;

TEST(BookPipelineConstruction, ResourceLimitsAreCheckedAtBothEnds) {
  // Each row after the first changes one limit only, so a failing row points at that limit: 64
  // threads pass and 65 fail, and a pixel limit of 4 passes where 3 fails. A maxSide of 0 is
  // accepted although -1 is not.
  struct Case {
    const char* name;
    int32_t threads, analysisSize;
    int64_t pixelLimit;
    int32_t maxSide;
    bool accepted;
  } cases[] = {
      {"defaults", 2, 960, 12000000, 0, true},
      {"threads 0", 0, 960, 12000000, 0, false},
      {"threads 65", 65, 960, 12000000, 0, false},
      {"threads 64", 64, 960, 12000000, 0, true},
      {"analysis 63", 2, 63, 12000000, 0, false},
      {"analysis 4097", 2, 4097, 12000000, 0, false},
      {"analysis 4096", 2, 4096, 12000000, 0, true},
      {"pixel limit 3", 2, 960, 3, 0, false},
      {"pixel limit 100000001", 2, 960, 100000001, 0, false},
      {"pixel limit 4", 2, 960, 4, 0, true},
      {"maximum side -1", 2, 960, 12000000, -1, false},
      {"maximum side 32767", 2, 960, 12000000, 32767, false},
      {"maximum side 32766", 2, 960, 12000000, 32766, true},
  };
  for (const Case& c : cases) {
    PipelineConfig config;
    config.threads = c.threads;
    config.analysisSize = c.analysisSize;
    config.pixelLimit = c.pixelLimit;
    config.maxSide = c.maxSide;
    if (c.accepted) {
      EXPECT_NO_THROW(BookPipeline{config}) << c.name;
      continue;
    }
    try {
      BookPipeline pipeline(config);
      ADD_FAILURE() << c.name;
    } catch (const std::invalid_argument& error) {
      // One message covers every limit, so only the row name tells which value was let through.
      EXPECT_EQ(std::string(error.what()), "Invalid book pipeline resource limits") << c.name;
    }
  }
}

TEST(BookPipelineConstruction, ModelFilesLieInTheModelDirectory) {
  PipelineConfig config;
  // Without a model directory the path stays empty instead of becoming a bare file name that would
  // be looked up in the working directory.
  EXPECT_EQ(modelFilePath(config, "detector.onnx"), "");
  config.modelDirectory = "/models/bücher";
  EXPECT_EQ(modelFilePath(config, "detector.onnx"), "/models/bücher/detector.onnx");
  config.modelDirectory = "/models/";
  EXPECT_EQ(modelFilePath(config, "uvdoc_grid.onnx"), "/models/uvdoc_grid.onnx");
  EXPECT_NO_THROW(BookPipeline{});
}

class BookPipelineDetectionTest : public ::testing::Test {
 protected:
  // cv::Mat takes rows first: this photo is 400 wide and 300 high.
  cv::Mat photo{300, 400, CV_8UC3, cv::Scalar::all(200)};
  BookDetector detector{BookDetectorConfig{}};
  ScriptedBookStages stages;
  void SetUp() override {
    stages.detection = scriptedSpread();
    stages.detection.spine.clear();  // no shared gutter: messages stay short
    // Far longer than a test should take, so a smaller value afterwards shows that detectBookPages
    // wrote its own time over the detector's.
    stages.detection.elapsedMs = 12345;
  }
};

TEST_F(BookPipelineDetectionTest, PreparedPagesShareOneSampling) {
  bool detectingDuringPreparation = false;
  stages.beforeSurface = [&](const PageGeometry&) { detectingDuringPreparation = inDetection(); };
  const DetectionResult result = detectBookPages(stages, detector, 12000000, photo, Layout::Automatic);
  EXPECT_TRUE(detectingDuringPreparation);
  EXPECT_FALSE(inDetection());
  ASSERT_EQ(result.pages.size(), 2u);
  EXPECT_EQ(result.pages[0].outputHeight, 280);
  EXPECT_EQ(result.pages[0].outputWidth, result.pages[1].outputWidth);
  EXPECT_FALSE(result.pages[0].boundaries[0].empty());
  EXPECT_LT(result.elapsedMs, 12345);
}

TEST_F(BookPipelineDetectionTest, FailedPreparationIsFlaggedForReview) {
  stages.beforeSurface = [](const PageGeometry&) {
    // The error text ends up behind the detector's own "Found." while the detection stays valid;
    // the page keeps its empty boundaries.
    throw std::runtime_error("All four physical edges are required together");
  };
  const DetectionResult result = detectBookPages(stages, detector, 12000000, photo, Layout::Automatic);
  EXPECT_TRUE(result.valid);
  EXPECT_TRUE(result.needsReview && result.boundaryRisk);
  EXPECT_EQ(result.message,
            "Found. Physical boundary initialization requires review: All four physical edges are"
            " required together");
  EXPECT_TRUE(result.pages[0].boundaries[0].empty());
  EXPECT_FALSE(inDetection());
}

TEST_F(BookPipelineDetectionTest, FailedSamplingIsFlaggedForReview) {
  // A pixel limit of 3 lets preparation succeed and makes only the later common sampling step
  // fail.
  const DetectionResult result = detectBookPages(stages, detector, 3, photo, Layout::Automatic);
  EXPECT_TRUE(result.needsReview && result.boundaryRisk);
  EXPECT_EQ(result.message,
            "Found. Physical sampling proportion requires review: Common page sampling size exceeds"
            " resource limit");
  EXPECT_EQ(result.pages[0].outputWidth, 190);  // the prepared sizes stay
}

TEST_F(BookPipelineDetectionTest, InvalidDetectionOnlyGetsItsTime) {
  stages.detection = DetectionResult{};
  stages.detection.message = "No page found.";
  stages.detection.elapsedMs = 12345;
  const DetectionResult result = detectBookPages(stages, detector, 12000000, photo, Layout::Automatic);
  EXPECT_EQ(stages.surfaceBuilds, 0);
  EXPECT_EQ(result.message, "No page found.");
  EXPECT_LT(result.elapsedMs, 12345);
}

TEST_F(BookPipelineDetectionTest, CancelIsThrown) {
  uint8_t cancel = 0;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  // The hook returns normally, so the stop has to come from a later look at the flag. It must not
  // be caught and turned into a review message like the runtime_error above.
  stages.beforeSurface = [&cancel](const PageGeometry&) { __atomic_store_n(&cancel, 1, __ATOMIC_RELAXED); };
  try {
    detectBookPages(stages, detector, 12000000, photo, Layout::Automatic);
    ADD_FAILURE() << "a cancelled detection returned";
  } catch (const ProcessingStopped& stop) {
    EXPECT_EQ(std::string(stop.what()), "Book processing cancelled");
  }
  // The detection mark has to be cleared during unwinding too, or later work would still count as
  // detection.
  EXPECT_FALSE(inDetection());
  removeProcessingControl();
}

// The detector turns a stop inside it into a failed detection; detect still throws it.
TEST(BookPipelineDetection, CancelBeforeDetectionIsThrown) {
  const cv::Mat photo(300, 400, CV_8UC3, cv::Scalar::all(200));
  uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  BookPipeline pipeline;
  try {
    pipeline.detect(photo, Layout::Automatic);
    ADD_FAILURE() << "a cancelled detection returned";
  } catch (const ProcessingStopped& stop) {
    EXPECT_EQ(std::string(stop.what()), "Book processing cancelled");
  }
  removeProcessingControl();
}

}  // namespace
}  // namespace quendal::bookscan

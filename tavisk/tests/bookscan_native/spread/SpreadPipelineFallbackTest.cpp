// Pages the spread engine refuses for their text take the book pipeline's pages of the same
// paper; the engine's finished pages stay as they are.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "ScriptedSpreadRuns.h"
#include "StageRecorder.h"
#include "bookscan/native/spread/SpreadPipelineFallback.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr const char* kBodyText = "too little reliable body text";
const cv::Size kPhoto(1000, 680);

// The pipeline's page over `area` of the photo: a grey page with one dark bar, full coverage and
// a grid that maps it onto the area in [-1, 1] over the photo's pixel centres.
UVDocResult pipelinePage(const cv::Rect& area, uchar grey) {
  UVDocResult page;
  page.success = true;
  page.image = cv::Mat(300, 220, CV_8UC3, cv::Scalar::all(grey));
  page.image(cv::Rect(20, 100, 180, 12)).setTo(cv::Scalar::all(10));
  page.coverage = cv::Mat(page.image.size(), CV_32F, cv::Scalar(1));
  page.grid.create(8, 6, CV_32FC2);
  for (int y = 0; y < page.grid.rows; ++y)
    for (int x = 0; x < page.grid.cols; ++x) {
      const float px = area.x + area.width * x / 5.0f, py = area.y + area.height * y / 7.0f;
      page.grid.at<cv::Vec2f>(y, x) = {2 * px / (kPhoto.width - 1) - 1,
                                       2 * py / (kPhoto.height - 1) - 1};
    }
  page.minJacobian = 0.75;
  page.textCorrection.textRows = 3;
  page.message = "pipeline page";
  return page;
}

// Its flattening of the paper spread: the two pages of the scripted detection.
ProcessResult pipelineSpread() {
  ProcessResult processed;
  processed.success = true;
  processed.detection = paperSpreadDetection(kPhoto);
  processed.pages = {pipelinePage({40, 40, 440, 600}, 200), pipelinePage({520, 40, 440, 600}, 210)};
  return processed;
}

// A run's two pages as the page drivers left them: page 1 finished, page 2 refused, unless said.
struct FallbackRun {
  ScriptedSpreadStageServices services;
  std::filesystem::path models = "/models";
  std::filesystem::path processDirectory;
  cv::Mat photo = paperSpreadPhoto(false);
  cv::Mat pictureMask, stampLabels;
  StampSupport stamps;
  const DetectionResult* reviewed = nullptr;
  SpreadResult result;
  std::array<bool, 2> succeeded{true, false};

  FallbackRun() {
    services.pipeline = pipelineSpread();
    result.detection = paperSpreadDetection(kPhoto);
    result.outputPages[0].pageImage = cv::Mat(600, 440, CV_8UC3, cv::Scalar::all(77));
    result.outputPages[1].statusText = kBodyText;
  }

  std::vector<PipelineFallbackPage> run() {
    const PipelineFallbackInputs inputs{photo,       models, reviewed,        2, pictureMask, false,
                                        stampLabels, stamps, processDirectory};
    return flattenTextRefusedPages(services, inputs, result, succeeded);
  }
};

TEST(SpreadPipelineFallback, ATextRefusedPageTakesThePipelinesPageOfTheSamePaper) {
  FallbackRun run;
  const cv::Mat engineLeft = run.result.outputPages[0].pageImage;
  const std::vector<PipelineFallbackPage> taken = run.run();
  EXPECT_EQ(run.services.calls.pipeline, 1);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].page, 2);
  EXPECT_EQ(taken[0].refusal, kBodyText);
  EXPECT_TRUE(taken[0].flattened);
  EXPECT_EQ(taken[0].reason, "");
  EXPECT_EQ(run.succeeded, (std::array<bool, 2>{true, true}));

  // The finished page is the engine's, untouched.
  EXPECT_EQ(run.result.outputPages[0].pageImage.data, engineLeft.data);
  EXPECT_EQ(run.result.outputPages[0].statusText, "");

  // The refused one is the pipeline's right page, with its tone, bi-level page and numbers.
  const SpreadPage& right = run.result.outputPages[1];
  ASSERT_EQ(right.pageImage.size(), cv::Size(220, 300));
  EXPECT_EQ(right.pageImage.at<cv::Vec3b>(50, 50), cv::Vec3b(210, 210, 210));
  EXPECT_EQ(right.statusText, "book-pipeline-fallback: too little reliable body text");
  EXPECT_EQ(right.coverage.type(), CV_8UC1);
  EXPECT_EQ(cv::countNonZero(right.coverage != 255), 0);
  EXPECT_EQ(right.tone.size(), right.pageImage.size());
  EXPECT_EQ(right.bilevel.size(), cv::Size(55, 600)) << "scale 2: 440 bits a row, 600 rows";
  EXPECT_LT(right.tone.at<uchar>(106, 100), 128) << "the bar is ink";
  EXPECT_GT(right.tone.at<uchar>(50, 100), 200) << "the page is paper";
  EXPECT_DOUBLE_EQ(right.minimumJacobian, 0.75);
  EXPECT_EQ(right.textRows, 3);
}

// The page information (corners, output size) and the used geometry describe the page written:
// the pipeline's paper and size, not the engine's detection of a page it did not write.
TEST(SpreadPipelineFallback, ATakenPageTakesThePipelinesGeometry) {
  FallbackRun run;
  PageGeometry& pipelineRight = run.services.pipeline.detection.pages[1];
  for (cv::Point2f& corner : pipelineRight.quad) corner += cv::Point2f(6, -4);
  for (cv::Point2f& point : pipelineRight.outline) point += cv::Point2f(6, -4);
  pipelineRight.boundaries[0] = {{526, 36}, {966, 36}};
  pipelineRight.outputWidth = 452;
  pipelineRight.outputHeight = 611;
  const PageGeometry engineLeft = run.result.detection.pages[0];
  run.run();

  const PageGeometry& right = run.result.detection.pages[1];
  EXPECT_EQ(right.quad, pipelineRight.quad);
  EXPECT_EQ(right.outline, pipelineRight.outline);
  EXPECT_EQ(right.boundaries, pipelineRight.boundaries);
  EXPECT_EQ(cv::Size(right.outputWidth, right.outputHeight), cv::Size(452, 611));
  const PageGeometry& left = run.result.detection.pages[0];
  EXPECT_EQ(left.quad, engineLeft.quad);
  EXPECT_EQ(cv::Size(left.outputWidth, left.outputHeight),
            cv::Size(engineLeft.outputWidth, engineLeft.outputHeight));

  // A page the pipeline cannot flatten either keeps the engine's geometry.
  FallbackRun failed;
  failed.services.pipeline.pages[1].success = false;
  const PageGeometry engineRight = failed.result.detection.pages[1];
  failed.run();
  EXPECT_EQ(failed.result.detection.pages[1].quad, engineRight.quad);
  EXPECT_EQ(failed.result.detection.pages[1].outputWidth, engineRight.outputWidth);
}

// With a run folder the pipeline's page is written where the engine writes its pages.
TEST(SpreadPipelineFallback, ATakenPageIsWrittenIntoTheRunFolder) {
  SpreadRunFolder folder;
  std::filesystem::create_directories(folder.path);
  FallbackRun run;
  run.processDirectory = folder.path;
  const std::vector<PipelineFallbackPage> taken = run.run();
  ASSERT_EQ(taken.size(), 1u);
  const std::filesystem::path page = folder.path / "page-2";
  EXPECT_EQ(taken[0].gray, (page / "enhanced" / "tone.png").string());
  EXPECT_EQ(taken[0].binary, (page / "enhanced" / "binary.png").string());
  const SpreadPage& right = run.result.outputPages[1];
  const auto sameAsFile = [](const cv::Mat& plane, const std::filesystem::path& file, int mode) {
    const cv::Mat read = cv::imread(file.string(), mode);
    return !read.empty() && read.size() == plane.size() &&
           cv::countNonZero(read.reshape(1) != plane.reshape(1)) == 0;
  };
  EXPECT_TRUE(sameAsFile(right.pageImage, page / "final" / "page.png", cv::IMREAD_COLOR));
  EXPECT_TRUE(sameAsFile(right.coverage, page / "final" / "coverage.png", cv::IMREAD_GRAYSCALE));
  EXPECT_TRUE(sameAsFile(right.tone, page / "enhanced" / "tone.png", cv::IMREAD_GRAYSCALE));
  EXPECT_EQ(cv::imread((page / "enhanced" / "binary.png").string(), cv::IMREAD_GRAYSCALE).size(),
            cv::Size(440, 600));
  EXPECT_FALSE(std::filesystem::exists(folder.path / "page-1")) << "the engine's page is its own";
}

TEST(SpreadPipelineFallback, OnlyATextRefusalCallsThePipeline) {
  struct Case {
    const char* name;
    std::array<std::string, 2> statuses;
    std::array<bool, 2> finished;
    std::vector<int> taken;
  };
  const Case cases[] = {
      {"both finished", {"", ""}, {true, true}, {}},
      {"another failure", {"", "Invalid camera map"}, {true, false}, {}},
      {"no status", {"", ""}, {true, false}, {}},
      {"mixed layout",
       {"", "mixed table/multiple-field layout requires a separate geometry model"},
       {true, false},
       {2}},
      {"no rows for the geometry",
       {"Too little reliable text for row geometry", ""},
       {false, true},
       {1}},
      {"both pages", {"Fewer than five reliable text rows", kBodyText}, {false, false}, {1, 2}},
      // A Latin page seen through a tilted camera: its weak rows give a map that folds over.
      {"a folded map", {"", "Camera map contains folded cells"}, {true, false}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FallbackRun run;
    run.succeeded = c.finished;
    for (size_t i = 0; i < 2; ++i) {
      run.result.outputPages[i].statusText = c.statuses[i];
      if (!c.finished[i]) run.result.outputPages[i].pageImage.release();
    }
    std::vector<int> taken;
    for (const PipelineFallbackPage& page : run.run()) taken.push_back(page.page);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(run.services.calls.pipeline, c.taken.empty() ? 0 : 1);
    for (const int page : c.taken)
      EXPECT_FALSE(run.result.outputPages[page - 1].pageImage.empty()) << page;
  }
}

TEST(SpreadPipelineFallback, APageThePipelineCannotFlattenKeepsItsFailureAndSaysWhy) {
  struct Case {
    const char* name;
    std::function<void(ProcessResult&)> change;
    std::string reason;
  };
  const Case cases[] = {
      {"the pipeline failed",
       [](ProcessResult& p) {
         p = ProcessResult();
         p.message = "Book processing failed: no pages; original image preserved.";
         p.pages.resize(1);  // the photo itself
         p.pages[0].image = cv::Mat(680, 1000, CV_8UC3);
       },
       "Book processing failed: no pages; original image preserved."},
      {"its page failed",
       [](ProcessResult& p) {
         p.pages[1].success = false;
         p.pages[1].message = "Physical edge fit excludes credible source ink";
       },
       "Physical edge fit excludes credible source ink"},
      {"no page of it on this paper",
       [](ProcessResult& p) {
         p.detection.pages.pop_back();
         p.pages.pop_back();
       },
       "no page of the book pipeline lies on this page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FallbackRun run;
    c.change(run.services.pipeline);
    const std::vector<PipelineFallbackPage> taken = run.run();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_FALSE(taken[0].flattened);
    EXPECT_EQ(taken[0].reason, c.reason);
    EXPECT_EQ(run.succeeded, (std::array<bool, 2>{true, false}));
    EXPECT_TRUE(run.result.outputPages[1].pageImage.empty());
    EXPECT_EQ(run.result.outputPages[1].statusText,
              std::string(kBodyText) + "; book-pipeline-fallback failed: " + c.reason);
  }
}

TEST(SpreadPipelineFallback, PicturesAndStampsFollowThePipelinesPage) {
  FallbackRun run;
  // A stamp and a picture on the right page's paper, in photo pixels.
  run.stampLabels = cv::Mat::zeros(kPhoto, CV_8U);
  run.stampLabels(cv::Rect(600, 100, 60, 60)).setTo(1);
  run.stamps.boxes = {StampBox{600, 100, 60, 60, 0.9f, 0.9f, false}};
  run.stamps.elapsed_ms = 12;
  run.pictureMask = cv::Mat::zeros(kPhoto, CV_8U);
  run.pictureMask(cv::Rect(700, 400, 200, 150)).setTo(255);
  run.run();
  const SpreadPage& right = run.result.outputPages[1];
  ASSERT_EQ(right.stamps.mask.size(), right.pageImage.size());
  ASSERT_EQ(right.stamps.boxes.size(), 1u);
  // 440 x 600 photo pixels onto 220 x 300 page pixels from (520, 40).
  EXPECT_NEAR(right.stamps.boxes[0].x, (600 - 520) / 2, 2);
  EXPECT_NEAR(right.stamps.boxes[0].y, (100 - 40) / 2, 2);
  EXPECT_NEAR(right.stamps.boxes[0].width, 30, 2);
  EXPECT_EQ(right.stamps.elapsed_ms, 12);
  ASSERT_EQ(right.pictureSupport.size(), right.pageImage.size());
  EXPECT_GT(right.pictureSupport.at<uchar>((475 - 40) / 2, (800 - 520) / 2), 0);
  EXPECT_EQ(right.pictureSupport.at<uchar>(20, 20), 0);

  // A grid in the grid model's page coordinates says nothing of where they lie: no stamps, but
  // a mask of the page's size, which callers that asked for stamps require.
  FallbackRun model;
  model.services.pipeline.pages[1].usedModel = true;
  model.stampLabels = run.stampLabels;
  model.stamps = run.stamps;
  model.run();
  EXPECT_EQ(model.result.outputPages[1].stamps.mask.size(),
            model.result.outputPages[1].pageImage.size());
  EXPECT_TRUE(model.result.outputPages[1].stamps.boxes.empty());
}

TEST(SpreadPipelineFallback, AReviewedDetectionGoesToThePipelineAndAStopIsThrown) {
  FallbackRun run;
  const DetectionResult reviewed = paperSpreadDetection(kPhoto);
  run.reviewed = &reviewed;
  run.run();
  EXPECT_EQ(run.services.calls.reviewedSeen, &reviewed);

  FallbackRun stopped;
  testing::StageRecorder control;
  control.cancel = 1;
  EXPECT_THROW(stopped.run(), ProcessingStopped);
}

// Through the whole run: blank pages have no rows to measure, and both come from the pipeline;
// the run document lists them and their files.
TEST(SpreadPipelineFallback, ARunGivesBothBlankPagesThePipelinesPages) {
  ScriptedSpreadRun run(false);
  run.services.pipeline = pipelineSpread();
  run.run();
  EXPECT_EQ(run.services.calls.pipeline, 1);
  for (const SpreadPage& page : run.result.outputPages)
    EXPECT_EQ(page.statusText, "book-pipeline-fallback: Too little reliable text for row geometry");
  EXPECT_EQ(run.result.outputPages[1].pageImage.at<cv::Vec3b>(50, 50), cv::Vec3b(210, 210, 210));

  SpreadRunFolder folder;
  ScriptedSpreadRun written(false);
  written.services.pipeline = pipelineSpread();
  written.processDirectory = folder.path;
  written.run();
  const nlohmann::ordered_json document = written.processDocument();
  EXPECT_EQ(document["success_count"], 2);
  ASSERT_EQ(document["book_pipeline_fallback"].size(), 2u) << document.dump();
  for (int page = 1; page <= 2; ++page) {
    const nlohmann::ordered_json& entry = document["book_pipeline_fallback"][page - 1];
    EXPECT_EQ(entry["page"], page);
    EXPECT_EQ(entry["refusal"], "Too little reliable text for row geometry");
    EXPECT_EQ(entry["flattened"], 1);
    EXPECT_EQ(entry["reason"], "");
    // Its files, where the engine writes its pages.
    const std::filesystem::path pageFolder = folder.path / ("page-" + std::to_string(page));
    EXPECT_EQ(entry.value("gray", ""), (pageFolder / "enhanced" / "tone.png").string());
    EXPECT_TRUE(std::filesystem::exists(pageFolder / "enhanced" / "tone.png"));
    EXPECT_TRUE(std::filesystem::exists(pageFolder / "final" / "page.png"));
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

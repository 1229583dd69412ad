// The book-detection stage of a spread run over scripted neighbours: the analysis cut and its
// margins, the refusals, the preflight verdict and its report, manual detections, the crease
// evidence under pictures and the crease slots released on every exit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "Refusal.h"
#include "ScriptedSpreadStageServices.h"
#include "bookscan/native/spread/SpreadDetection.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "core/RecycledMatAllocator.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;
using tavisk::testing::failure;
using tavisk::testing::refusal;

// The upper bound of randu is exclusive, so channels run from 0 to 199 and no photo pixel is
// white. The tests rely on this when they count pixels of value 255 to find what was left
// uncopied.
cv::Mat noisePhoto(cv::Size size) {
  cv::Mat photo(size, CV_8UC3);
  cv::randu(photo, cv::Scalar::all(0), cv::Scalar::all(200));
  return photo;
}

// The area must lie wholly inside the size, because OpenCV throws on a region that leaves the
// matrix.
cv::Mat rectangleMask(cv::Size size, const cv::Rect& area) {
  cv::Mat mask = cv::Mat::zeros(size, CV_8U);
  mask(area).setTo(255);
  return mask;
}

// For a 400 by 200 photo, half is 200 and the pages start at x = 10 and x = 210, each 180 by 180,
// with a gap of 20 pixels around the middle.
DetectionResult twoPageDetection(cv::Size size) {
  DetectionResult detection;
  detection.valid = true;
  detection.needsReview = false;
  detection.sourceWidth = size.width;
  detection.sourceHeight = size.height;
  detection.method = "scripted";
  detection.message = "Two pages.";
  const float half = size.width / 2.0f;
  detection.pages = {rectanglePage({10, 10, half - 20, size.height - 20.0f}),
                     rectanglePage({half + 10, 10, half - 20, size.height - 20.0f})};
  return detection;
}

struct DetectionRun {
  std::vector<PreparedPage> pages;
  DetectionResult detection;
  StageTimer timer;
};

// The timer and the detection are filled through references into the returned struct, so they are
// lost when the stage throws. Tests that look at them after a failure call detectSpread
// themselves.
DetectionRun runDetection(const ScriptedSpreadStageServices& services, const cv::Mat& photo,
                          const fs::path& folder = {}, const DetectionResult* manual = nullptr,
                          const cv::Mat& pictures = {}, bool intermediate = false) {
  DetectionRun run;
  run.pages = detectSpread(services, "source.jpg", photo, "models", folder, intermediate, run.timer,
                           run.detection, manual, pictures);
  return run;
}

// SetUp removes the folder but does not create it, since a run is refused when its output folder
// is already there with a file in it. A test that needs the folder beforehand makes it itself.
class SpreadDetection : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("spread-detection-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST(AnalysisMargin, GrowsWithTheSideAndNeverFallsBelowTwo) {
  // Every expected value equals the side divided by 23 and rounded up, but at least 2: 46 gives 2
  // and 47 gives 3, 920 gives 40 and 921 gives 41, while 1 is lifted to 2.
  const struct {
    int side;
    int margin;
  } cases[] = {{100, 5}, {50, 3}, {30, 2}, {1, 2}, {23, 2}, {46, 2}, {47, 3}, {920, 40}, {921, 41}};
  for (const auto& c : cases) EXPECT_EQ(analysisMargin(c.side), c.margin) << c.side;
}

TEST_F(SpreadDetection, TakesThePartitionOnlyWithADetectorModel) {
  fs::create_directories(folder_);
  // A folder without the detector file, a folder that does not exist and an empty path all give
  // the plain configuration without an exception.
  EXPECT_FALSE(spreadDetectionConfig(folder_).experimentalPartition);
  EXPECT_FALSE(spreadDetectionConfig(folder_ / "missing").experimentalPartition);
  EXPECT_FALSE(spreadDetectionConfig(fs::path()).experimentalPartition);
  // The temporary stream is destroyed at the end of the statement, so the file is closed before
  // the configuration looks for it. Its content is no real model, so the choice cannot depend on
  // loading one.
  std::ofstream(folder_ / "detector.onnx") << "model";
  const PipelineConfig config = spreadDetectionConfig(folder_);
  EXPECT_TRUE(config.experimentalPartition);
  EXPECT_EQ(config.modelDirectory, folder_.string());
  EXPECT_EQ(config.threads, 2);
  EXPECT_EQ(config.analysisSize, 960);
  EXPECT_EQ(config.pixelLimit, 12000000);
  EXPECT_TRUE(config.textRefinement);
  EXPECT_EQ(config.maxSide, 0);
  EXPECT_FALSE(config.automaticProcessing);
}

TEST_F(SpreadDetection, CutsTheSupportBoxWithItsMarginsUnderTheSupport) {
  const cv::Mat photo = noisePhoto({400, 200});
  ScriptedSpreadStageServices services;
  services.automatic = twoPageDetection(photo.size());
  // The margins for 100 by 50 are 5 and 3 on each side, which makes a cut of 110 by 56 starting at
  // (40 - 5, 60 - 3) = (35, 57).
  const cv::Rect box(40, 60, 100, 50);
  services.supports = {rectangleMask(photo.size(), box),
                       rectangleMask(photo.size(), {250, 70, 30, 30})};
  const DetectionRun run = runDetection(services, photo);
  ASSERT_EQ(run.pages.size(), 2u);
  const PreparedPage& first = run.pages[0];
  EXPECT_EQ(first.analysis.size(), cv::Size(110, 56));
  EXPECT_EQ(first.analysisToSource, cv::Matx33d(1, 0, 35, 0, 1, 57, 0, 0, 1));
  // A maximum difference of 0 means that every channel of every pixel in the box was copied
  // unchanged.
  EXPECT_EQ(cv::norm(first.analysis(cv::Rect(5, 3, 100, 50)), photo(box), cv::NORM_INF), 0);
  cv::Mat outside = cv::Mat::ones(first.analysis.size(), CV_8U);
  outside(cv::Rect(5, 3, 100, 50)).setTo(0);
  // The frame around the box has 6160 - 5000 = 1160 pixels. The count guards the mask itself, on
  // which the white check below depends.
  EXPECT_EQ(cv::countNonZero(outside), 110 * 56 - 5000);
  cv::Mat white;
  cv::inRange(first.analysis, cv::Scalar::all(255), cv::Scalar::all(255), white);
  EXPECT_EQ(cv::countNonZero(white & outside), cv::countNonZero(outside));
  // The second support is 30 by 30, where the minimum margin of 2 applies: 30 + 2 * 2 = 34.
  EXPECT_EQ(run.pages[1].analysis.size(), cv::Size(34, 34));
  // A cut's size changes from spread to spread, so the recycled pool would seldom hand one out
  // again and would keep every cut given back, up to its limit, for the rest of the process.
  for (const PreparedPage& page : run.pages) {
    // The allocator is read through u, which is null for a matrix that does not own counted
    // memory, so this is asserted before it is followed.
    ASSERT_NE(page.analysis.u, nullptr);
    EXPECT_NE(page.analysis.u->currAllocator, tavisk::recycledMatAllocator());
  }
  EXPECT_EQ(first.outputWidth, services.automatic.pages[0].outputWidth);
  EXPECT_EQ(first.sourceInkLoss, 0.125);
  EXPECT_EQ(cv::norm(first.support, services.supports[0], cv::NORM_INF), 0);

  // Four laps for the whole spread come first, then three for each page, the first page being
  // finished before the second begins. The preflight lap stands before the report, so its verdict
  // can still go into the file.
  const std::vector<std::string> expected = {
      "detect_and_initialize", "gutter_preflight", "detection_report_and_validation",
      "crease_evidence",       "page_1_surface",   "page_1_ink_audit",
      "page_1_analysis",       "page_2_surface",   "page_2_ink_audit",
      "page_2_analysis"};
  ASSERT_EQ(run.timer.laps.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.timer.laps[i].first, expected[i]);
  EXPECT_EQ(services.calls.preflight, 1);
}

TEST_F(SpreadDetection, BoxAtThePhotoCornerKeepsItsSizeWithWhiteOutside) {
  const cv::Mat photo = noisePhoto({300, 200});
  ScriptedSpreadStageServices services;
  services.automatic = twoPageDetection(photo.size());
  // The first cut starts at (-5, -3). The second starts at (195, 147) and would end at 305 by 203
  // in a photo of 300 by 200. Neither is clipped, so the transform stays a plain shift, negative
  // where needed.
  services.supports = {rectangleMask(photo.size(), {0, 0, 100, 50}),
                       rectangleMask(photo.size(), {200, 150, 100, 50})};
  const DetectionRun run = runDetection(services, photo);
  for (int page = 0; page < 2; ++page) {
    const PreparedPage& prepared = run.pages[page];
    EXPECT_EQ(prepared.analysis.size(), cv::Size(110, 56));
    const cv::Point origin(page == 0 ? -5 : 195, page == 0 ? -3 : 147);
    EXPECT_EQ(prepared.analysisToSource(0, 2), origin.x);
    EXPECT_EQ(prepared.analysisToSource(1, 2), origin.y);
    const cv::Rect box = cv::boundingRect(services.supports[page]);
    // Subtracting the origin moves the box into the cut's coordinates: (0, 0) less (-5, -3) puts
    // the first page's content at (5, 3).
    EXPECT_EQ(cv::norm(prepared.analysis(box - origin), photo(box), cv::NORM_INF), 0);
    cv::Mat white;
    cv::inRange(prepared.analysis, cv::Scalar::all(255), cv::Scalar::all(255), white);
    // No noise pixel is white, so exactly the 1160 margin pixels may be, including those that lie
    // outside the photo.
    EXPECT_EQ(cv::countNonZero(white), 110 * 56 - 5000);
  }
}

// A support of any shape: holes, single pixels and runs ending at the photo's borders are cut as
// a white image with the photo copied under the support.
TEST_F(SpreadDetection, RaggedSupportIsCopiedPixelForPixel) {
  const cv::Mat photo = noisePhoto({203, 150});
  cv::Mat ragged = cv::Mat::zeros(photo.size(), CV_8U);
  cv::fillPoly(ragged, std::vector<std::vector<cv::Point>>{{{0, 4}, {90, 0}, {120, 149}, {3, 130}}},
               255);
  cv::circle(ragged, {50, 60}, 17, 0, cv::FILLED);
  for (int x = 60; x < 120; x += 3) ragged.at<uchar>(70 + x % 11, x) = 0;
  // These pixels have the value 1 and not 255, so the stage must treat any non-zero value as
  // support. The ones at (202, 0) and (202, 149) stretch the bounding box over the full photo
  // width and height.
  for (const cv::Point pixel : {cv::Point(202, 0), cv::Point(150, 75), cv::Point(202, 149)})
    ragged.at<uchar>(pixel) = 1;
  cv::Mat speckled = cv::Mat::zeros(photo.size(), CV_8U);
  cv::randu(speckled, 0, 8);
  // The random values run from 0 to 7 and the comparison turns the zeros into 255, so about one
  // pixel in eight is support, scattered with no solid area.
  speckled = speckled == 0;
  ScriptedSpreadStageServices services;
  services.automatic = twoPageDetection(photo.size());
  services.supports = {ragged, speckled};
  const DetectionRun run = runDetection(services, photo);
  for (int page = 0; page < 2; ++page) {
    const PreparedPage& prepared = run.pages[page];
    const cv::Mat& support = services.supports[page];
    const cv::Rect box = cv::boundingRect(support);
    // The expected origin uses analysisMargin itself, so this test checks how the margin is
    // applied and leaves its values to the table test above.
    const cv::Point origin(box.x - analysisMargin(box.width), box.y - analysisMargin(box.height));
    ASSERT_EQ(prepared.analysis.size(), cv::Size(box.width + 2 * analysisMargin(box.width),
                                                 box.height + 2 * analysisMargin(box.height)));
    EXPECT_EQ(prepared.analysisToSource(0, 2), origin.x);
    EXPECT_EQ(prepared.analysisToSource(1, 2), origin.y);
    cv::Mat expected(prepared.analysis.size(), CV_8UC3, cv::Scalar::all(255));
    // The target region already has the size and type of the source, so copyTo writes into
    // expected instead of allocating a new matrix. Pixels where the support is zero keep their
    // white.
    photo(box).copyTo(expected(box - origin), support(box));
    EXPECT_EQ(cv::norm(prepared.analysis, expected, cv::NORM_INF), 0) << page;
  }
}

// The user pointer must be the address of a vector of strings, as the cast checks nothing. The
// stage name is copied into a string, so it need not outlive the call.
void recordStage(const char* stage, void* user) {
  static_cast<std::vector<std::string>*>(user)->push_back(stage);
}

TEST_F(SpreadDetection, ReportsItsStageAndStopsOnCancel) {
  const cv::Mat photo = noisePhoto({400, 200});
  ScriptedSpreadStageServices services;
  services.automatic = twoPageDetection(photo.size());
  std::vector<std::string> stages;
  uint8_t cancel = 0;
  // The control is given the addresses of cancel and stages, so setting cancel to 1 later is seen
  // by the next run without installing it again.
  installProcessingControl(&cancel, 0, recordStage, &stages);
  runDetection(services, photo);
  cancel = 1;
  std::string stopped;
  try {
    runDetection(services, photo);
  } catch (const ProcessingStopped& error) {
    stopped = error.what();
  }
  // Removed before the checks and before the locals it points to go out of scope.
  removeProcessingControl();
  // Two runs leave one stage entry and one detect call, so the cancelled run stops before it
  // reports its stage or calls the detector.
  EXPECT_EQ(stages, std::vector<std::string>{"book-detection"});
  EXPECT_EQ(stopped, "Book processing cancelled");
  EXPECT_EQ(services.calls.detect, 1);
}

TEST_F(SpreadDetection, RefusesBadInputWithItsOwnText) {
  ScriptedSpreadStageServices services;
  services.automatic = twoPageDetection({400, 200});
  // A side of 32767 pixels is refused in width and in height alike. The other side is 1, which
  // keeps each test image below 100 kB.
  EXPECT_EQ(
      failure([&] { runDetection(services, cv::Mat(1, 32767, CV_8UC3, cv::Scalar::all(255))); }),
      "Input exceeds remap limits");
  EXPECT_EQ(
      failure([&] { runDetection(services, cv::Mat(32767, 1, CV_8UC3, cv::Scalar::all(255))); }),
      "Input exceeds remap limits");
  EXPECT_EQ(
      refusal([&] { runDetection(services, cv::Mat(200, 400, CV_8UC4, cv::Scalar::all(9))); }),
      "Spread detection requires BGR8 input");
  const cv::Mat photo = noisePhoto({400, 200});
  // One mask has half the photo's height and the other has the right size but three channels. Both
  // must be refused, with an automatic detection as well as with a manual one.
  for (const cv::Mat& pictures :
       {cv::Mat(100, 400, CV_8U, cv::Scalar(0)), cv::Mat(200, 400, CV_8UC3, cv::Scalar::all(0))}) {
    DetectionResult manual = twoPageDetection(photo.size());
    EXPECT_EQ(refusal([&] { runDetection(services, photo, {}, nullptr, pictures); }),
              "Picture mask does not match the photo");
    EXPECT_EQ(refusal([&] { runDetection(services, photo, {}, &manual, pictures); }),
              "Picture mask does not match the photo");
  }
  // The support is 100 by 100 while the photo is 400 by 200, and a support must cover the photo
  // pixel for pixel.
  services.supports = {cv::Mat::zeros(100, 100, CV_8U)};
  EXPECT_EQ(failure([&] { runDetection(services, photo); }), "Invalid physical paper support");
  services.supports.clear();
  // The run above got as far as the detector, so the counters are reset. The final check for zero
  // detect calls then covers only the two refusals that follow.
  services.calls = {};
  // One pixel too much in width is enough for a refusal, and here the exception type is checked
  // along with the text.
  DetectionResult manual = twoPageDetection({401, 200});
  try {
    runDetection(services, photo, {}, &manual);
    ADD_FAILURE() << "another size was accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Manual page dimensions do not match source");
  }
  fs::create_directories(folder_);
  // The file shows that a refused run leaves the folder's content alone, and the zero detect calls
  // show that the refusal comes before any detection work.
  std::ofstream(folder_ / "kept.txt") << "kept";
  try {
    runDetection(services, photo, folder_);
    ADD_FAILURE() << "an existing folder was used";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Use a new output directory");
  }
  EXPECT_TRUE(fs::exists(folder_ / "kept.txt"));
  EXPECT_EQ(services.calls.detect, 0);
}

TEST_F(SpreadDetection, FailedPreflightIsReportedBeforeTheRunEnds) {
  const cv::Mat photo = noisePhoto({400, 200});
  ScriptedSpreadStageServices services;
  services.automatic = twoPageDetection(photo.size());
  services.preflightPasses = false;
  StageTimer timer;
  DetectionResult detection;
  try {
    // Called directly because the detection must be readable after the throw, which runDetection
    // would not allow.
    detectSpread(services, "source.jpg", photo, "models", folder_, false, timer, detection, nullptr,
                 cv::Mat());
    ADD_FAILURE() << "a failed preflight was accepted";
  } catch (const std::runtime_error& error) {
    // The text is built from the stage's own sentence, the detection's message and the preflight's
    // reason, in that order.
    EXPECT_EQ(std::string(error.what()),
              "Automatic detection did not produce two pages: Two pages. gutter failed its pass");
  }
  // The scripted detection came in valid and without need of review, so these values show that the
  // preflight verdict was written back into the caller's object.
  EXPECT_FALSE(detection.valid);
  EXPECT_TRUE(detection.needsReview);
  EXPECT_TRUE(detection.boundaryRisk);
  // The report exists although the stage threw, and it carries the verdict after the preflight,
  // not the detector's first answer.
  std::ifstream in(folder_ / "detection.json");
  const nlohmann::json report = nlohmann::json::parse(in);
  EXPECT_EQ(report["valid"], 0);
  EXPECT_EQ(report["needs_review"], 1);
  EXPECT_EQ(report["message"], detection.message);
}

TEST_F(SpreadDetection, PageCountsOutsideTheRuleEndTheStage) {
  const cv::Mat photo = noisePhoto({400, 200});
  const DetectionResult two = twoPageDetection(photo.size());
  DetectionResult one = two;
  one.pages.pop_back();
  DetectionResult three = two;
  three.pages.push_back(two.pages[0]);
  DetectionResult invalid = two;
  invalid.valid = false;
  // An automatic detection must be valid and hold exactly two pages. The third case has both pages
  // and fails on its flag alone.
  for (const DetectionResult* automatic : {&one, &three, &invalid}) {
    ScriptedSpreadStageServices services;
    services.automatic = *automatic;
    EXPECT_EQ(failure([&] { runDetection(services, photo); }),
              "Automatic detection did not produce two pages: Two pages.");
  }
  ScriptedSpreadStageServices services;
  // The validator's own text reaches the caller unchanged, for a manual detection and for an
  // automatic one.
  services.validationFailure = "Page outline folds";
  EXPECT_EQ(refusal([&] { runDetection(services, photo, {}, &two); }), "Page outline folds");
  services.automatic = two;
  EXPECT_EQ(failure([&] { runDetection(services, photo); }), "Page outline folds");
}

TEST_F(SpreadDetection, OnePageManualDetectionIsNeitherRepairedNorPreflighted) {
  const cv::Mat photo = noisePhoto({400, 200});
  ScriptedSpreadStageServices services;
  DetectionResult manual = twoPageDetection(photo.size());
  // A single page is accepted here because it was given by hand, while the same count from the
  // detector ends the stage.
  manual.pages.pop_back();
  const cv::Mat pictures = rectangleMask(photo.size(), {20, 20, 100, 100});
  const DetectionRun run = runDetection(services, photo, {}, &manual, pictures);
  EXPECT_EQ(run.pages.size(), 1u);
  // With these counters at zero, the page's outline must come back exactly as it was passed in,
  // which the last check confirms.
  EXPECT_EQ(services.calls.detect, 0);
  EXPECT_EQ(services.calls.preflight, 0);
  EXPECT_EQ(services.calls.refine, 0);
  EXPECT_EQ(services.calls.prepare, 0);
  EXPECT_EQ(run.detection.method, manual.method);
  EXPECT_EQ(run.detection.pages[0].outline, manual.pages[0].outline);
}

TEST_F(SpreadDetection, CreaseUnderPicturesIsClearedAndEveryCreaseSlotReleased) {
  const cv::Mat photo = noisePhoto({400, 200});
  ScriptedSpreadStageServices services;
  services.automatic = twoPageDetection(photo.size());
  services.crease.found = true;
  services.crease.creaseMask = rectangleMask(photo.size(), {195, 0, 10, 200});
  // The crease strip covers columns 195 to 204 over all 200 rows, 2000 pixels. The picture area
  // crosses it on 40 rows, so 10 * 40 = 400 pixels are cleared and 1600 remain.
  const cv::Mat pictures = rectangleMask(photo.size(), {150, 50, 100, 40});
  const DetectionRun run = runDetection(services, photo, {}, nullptr, pictures);
  ASSERT_EQ(services.calls.creaseMasksSeen.size(), 2u);
  // Both pages see the same cleared mask while they are being prepared, and only after that are
  // the slots in the detection emptied.
  for (const cv::Mat& seen : services.calls.creaseMasksSeen) {
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(cv::countNonZero(seen & pictures), 0);
    EXPECT_EQ(cv::countNonZero(seen), 10 * 200 - 10 * 40);
  }
  for (const PageGeometry& page : run.detection.pages) EXPECT_TRUE(page.creaseMask.empty());

  // The scripted mask is still filled in, so this shows that the found flag decides whether the
  // pages get it.
  services.crease.found = false;
  services.calls = {};
  runDetection(services, photo);
  for (const cv::Mat& seen : services.calls.creaseMasksSeen) EXPECT_TRUE(seen.empty());

  services.crease.found = true;
  // The first page has a usable support and the second an empty one, so the stage throws with the
  // first page already done. The crease slots of both pages must be empty on this exit too.
  services.supports = {rectangleMask(photo.size(), {20, 20, 100, 100}),
                       cv::Mat::zeros(photo.size(), CV_8U)};
  services.calls = {};
  StageTimer timer;
  DetectionResult detection;
  EXPECT_EQ(failure([&] {
              detectSpread(services, "source.jpg", photo, "models", {}, true, timer, detection,
                           nullptr, cv::Mat());
            }),
            "Missing physical paper support");
  ASSERT_EQ(detection.pages.size(), 2u);
  for (const PageGeometry& page : detection.pages) EXPECT_TRUE(page.creaseMask.empty());
}

TEST_F(SpreadDetection, IntermediateFilesGoOnlyIntoTheDetectionFolder) {
  const cv::Mat photo = noisePhoto({400, 200});
  ScriptedSpreadStageServices services;
  services.automatic = twoPageDetection(photo.size());
  services.crease.found = true;
  services.crease.creaseMask = rectangleMask(photo.size(), {195, 0, 10, 200});
  // The folder does not exist at this point, so the stage has to create it before writing.
  runDetection(services, photo, folder_, nullptr, {}, true);
  for (const char* name : {"detection.json", "page-1.png", "page-1-source-support.png",
                           "page-1.json", "page-2.png", "page-2-source-support.png", "page-2.json"})
    EXPECT_TRUE(fs::exists(folder_ / name)) << name;
  std::ifstream in(folder_ / "page-2.json");
  const nlohmann::json page = nlohmann::json::parse(in);
  // The second page's document must name its own image, which would fail if both pages were given
  // the first page's file names.
  EXPECT_EQ(page.dump().find("page-2.png") != std::string::npos, true);

  const fs::path working = fs::current_path();
  fs::create_directories(folder_ / "working");
  // Names joined to an empty folder path would become relative and land in the working directory,
  // so the second run is made from an empty one where any stray file shows.
  fs::current_path(folder_ / "working");
  runDetection(services, photo, {}, nullptr, {}, true);
  const bool wroteNothing = fs::is_empty(folder_ / "working");
  // The working directory belongs to the whole process, so it is put back before the check and
  // before TearDown deletes the folder it pointed to.
  fs::current_path(working);
  EXPECT_TRUE(wroteNothing);
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

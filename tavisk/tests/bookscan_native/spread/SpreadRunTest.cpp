// The spread run over scripted detections: its refusals, its files and profile line, the finger
// stage once per run, and the page joins when a page fails.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <opencv2/imgcodecs.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "JsonKeys.h"
#include "Refusal.h"
#include "ScopedEnvironment.h"
#include "ScriptedSpreadRuns.h"
#include "StageRecorder.h"
#include "bookscan/native/spread/SpreadPageScheduling.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using quendal::bookscan::testing::ScopedEnvironment;
using tavisk::testing::failure;
using tavisk::testing::refusal;

// Runs in an empty working folder of its own for its lifetime.
class EmptyWorkingFolder {
 public:
  // SpreadRunFolder only supplies a path, so the directory has to be created before the process
  // can move into it. The old working directory is read in the initialiser, ahead of that move.
  EmptyWorkingFolder() : previous(fs::current_path()) {
    fs::create_directories(folder.path);
    fs::current_path(folder.path);
  }
  // The destructor body runs before the members are destroyed, so the process has already left the
  // folder when `folder` itself goes away.
  ~EmptyWorkingFolder() { fs::current_path(previous); }
  bool stillEmpty() const { return fs::is_empty(folder.path); }

 private:
  SpreadRunFolder folder;
  fs::path previous;
};

// rfind with position 0 can match only at the very start of a line, so a line that merely mentions
// `start` further along is not taken. Lines come back without their newline, in the order they
// were printed.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    if (line.rfind(start, 0) == 0) lines.push_back(line);
  return lines;
}

TEST(SpreadRun, RefusesAnExistingProcessFolderBeforeDetection) {
  SpreadRunFolder folder;
  // The folder must really exist for this refusal; constructing SpreadRunFolder does not make it,
  // as the bad-input test below relies on when it checks that no folder appeared.
  fs::create_directories(folder.path);
  ScriptedSpreadRun run(false);
  run.processDirectory = folder.path;
  EXPECT_EQ(failure([&] { run.run(); }), "Use a new process directory");
  EXPECT_EQ(run.services.calls.detect, 0);
}

TEST(SpreadRun, RefusesBadInputsBeforeAnyWork) {
  // A default source is enough here: the refusal is for the pair of settings, a caller's repair
  // together with a finger model, and must come whatever the source holds.
  const FinalSamplingSource external;
  struct Case {
    const char* name;
    std::function<void(ScriptedSpreadRun&)> change;
    const char* refusal;
  } cases[] = {
      {"finger model and external repair",
       [&](ScriptedSpreadRun& run) {
         run.externalFingerSource = &external;
         run.fingerModel = "fingers";
       },
       "Do not combine external and automatic finger repair"},
      {"binary scale 3", [](ScriptedSpreadRun& run) { run.binaryScale = 3; },
       "Binary scale must be 0, 2, 4 or 8"},
      {"grey photo",
       [](ScriptedSpreadRun& run) { cv::cvtColor(run.photo, run.photo, cv::COLOR_BGR2GRAY); },
       "Spread run requires a BGR8 photo"},
      {"no photo", [](ScriptedSpreadRun& run) { run.photo = cv::Mat(); },
       "Spread run requires a BGR8 photo"},
  };
  for (const Case& c : cases) {
    SpreadRunFolder folder;
    // Each case gets a fresh run and folder, so one bad setting cannot carry over and cause the
    // next case's refusal.
    ScriptedSpreadRun run(false);
    run.processDirectory = folder.path;
    c.change(run);
    EXPECT_EQ(refusal([&] { run.run(); }), c.refusal) << c.name;
    EXPECT_EQ(run.services.calls.detect, 0) << c.name;
    EXPECT_FALSE(fs::exists(folder.path)) << c.name << ": a refused run leaves no folder behind";
  }
}

TEST(SpreadRun, WithoutFolderOrProfileWritesAndPrintsNothing) {
  const ScopedEnvironment profile("QUENDAL_BOOKSCAN_PROFILE", nullptr);
  // Any file written under a relative path during the run would land in this folder, where
  // stillEmpty() finds it.
  const EmptyWorkingFolder working;
  ScriptedSpreadRun run(true);
  // Intermediate files are asked for although there is no folder to hold them; the request must
  // then have no effect, not fall back to the working directory.
  run.intermediateFiles = true;
  {
    const CapturedStream log(std::clog), errors(std::cerr), out(std::cout);
    run.run();
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(errors.text(), "");
    EXPECT_EQ(out.text(), "");
  }
  EXPECT_TRUE(working.stillEmpty());
  EXPECT_EQ(run.result.pictureRegions.size(), 1u);
  for (const SpreadPage& page : run.result.outputPages) {
    // The camera model's frame of the 440 x 600 paper gives the page its proportions.
    EXPECT_NEAR(page.pageImage.cols, 440, 4);
    EXPECT_NEAR(page.pageImage.rows, 600, 4);
    EXPECT_EQ(page.pageImage.type(), CV_8UC3);
    EXPECT_EQ(page.coverage.size(), page.pageImage.size());
    EXPECT_EQ(page.tone.size(), page.pageImage.size());
    // Each bi-level row packs eight pixels to a byte, rounded up. A page 440 wide gives (880 + 7)
    // / 8 = 110 columns, and one 441 wide gives (882 + 7) / 8 = 111, the last byte partly filled.
    // Rows are not packed, so 600 page rows become 1200.
    EXPECT_EQ(page.bilevel.size(),
              cv::Size((2 * page.pageImage.cols + 7) / 8, 2 * page.pageImage.rows))
        << "bits of twice the page's width a row at scale 2";
  }
}

TEST(SpreadRun, WithAFolderThePagesGoToFiles) {
  SpreadRunFolder folder;
  ScriptedSpreadRun run(true);
  run.processDirectory = folder.path;
  run.run();
  const Json document = run.processDocument();
  EXPECT_EQ(document["success_count"], 2);
  for (int page = 1; page <= 2; ++page) {
    const fs::path pageFolder = folder.path / ("page-" + std::to_string(page));
    for (const char* file : {"gcs.json", "final/page.png", "final/coverage.png",
                             "enhanced/tone.png", "enhanced/binary.png"})
      EXPECT_TRUE(fs::exists(pageFolder / file)) << page << " " << file;
    EXPECT_FALSE(fs::exists(pageFolder / "final-map.f32")) << "no intermediate files";
    EXPECT_EQ(document["pages"][page - 1]["gray"], (pageFolder / "enhanced/tone.png").string());
    // Once the pages are in files the result no longer carries their images, so a caller that
    // names a folder has to read the pages from there.
    EXPECT_TRUE(run.result.outputPages[page - 1].pageImage.empty());
    EXPECT_TRUE(run.result.outputPages[page - 1].tone.empty());
  }
}

TEST(SpreadRun, APagesStatusNamesItsPictureGeometry) {
  SpreadRunFolder folder;
  ScriptedSpreadRun run(true);
  run.processDirectory = folder.path;
  run.run();
  const Json left = run.processDocument()["pages"][0];
  ASSERT_EQ(left["success"], 1) << left.dump();
  char weights[160];
  // The expected text is built from the numbers in process.json, with six decimals, so the test
  // ties the status line to the document without fixing the weight or the coverage themselves.
  std::snprintf(weights, sizeof weights, "GCS weight=%.6f; picture coverage=%.6f",
                left["mixed_gcs_weight"].get<double>(),
                left["mixed_picture_coverage"].get<double>());
  EXPECT_EQ(run.result.outputPages[0].statusText,
            std::string("gcs-picture-boundary-v2: physical page anchored; ") + weights +
                "; protected text refinement not applied");
  EXPECT_EQ(left["geometry_mode"], "gcs-picture-boundary-v2");
  EXPECT_EQ(run.result.outputPages[1].statusText, "") << "page 2 has no picture of its own";
  EXPECT_GT(cv::countNonZero(run.result.outputPages[0].pictureSupport), 0);
}

TEST(SpreadRun, AReviewedSinglePageRunsPageOneOnly) {
  ScriptedSpreadRun run(true);
  // A copy, so that cutting it to one page leaves the scripted automatic detection with both. The
  // run gets only a pointer to it, so it must stay alive until run() returns.
  DetectionResult reviewed = run.services.automatic;
  reviewed.pages.resize(1);
  run.pictures->detection = &reviewed;
  run.run();
  EXPECT_EQ(run.services.calls.detect, 0);
  EXPECT_FALSE(run.result.outputPages[0].pageImage.empty());
  EXPECT_TRUE(run.result.outputPages[1].pageImage.empty());
  // The page that was not asked for is left blank without a status: it counts as absent, not as
  // failed.
  EXPECT_EQ(run.result.outputPages[1].statusText, "");
}

TEST(SpreadRun, ProfilePrintsTheRunDocumentOnce) {
  const ScopedEnvironment profile("QUENDAL_BOOKSCAN_PROFILE", "");
  ScriptedSpreadRun run(true);
  std::string log;
  {
    const CapturedStream captured(std::clog);
    run.run();
    log = captured.text();
  }
  const std::vector<std::string> lines = linesStartingWith(log, "BOOKSCAN_PROFILE ");
  ASSERT_EQ(lines.size(), 1u) << log;
  // The raw text is compared before parsing because parsing would lose the spacing after the colon
  // and the braces' exact layout, which readers of the log line may match on.
  EXPECT_EQ(lines[0].rfind("BOOKSCAN_PROFILE {\"engine\": \"native-gcs-v5-v3\"", 0), 0u)
      << lines[0];
  const Json document = Json::parse(lines[0].substr(std::string("BOOKSCAN_PROFILE ").size()));
  EXPECT_EQ(report_keys::keysOf(document).front(), "engine");
  EXPECT_EQ(document["engine"], "native-gcs-v5-v3");
  EXPECT_EQ(document["source"], "spread.jpg");
  ASSERT_EQ(document["pages"].size(), 2u);
  EXPECT_EQ(document["pages"][0]["page"], 1);
  EXPECT_EQ(document["pages"][1]["page"], 2);
  // This key belongs to runs given a repaired photo, as PagesSampleTheCallersRepairedPhoto checks.
  // The two stage times below are present even though this run names neither a seal nor a finger
  // model, and then read 0.
  EXPECT_FALSE(document.contains("geometry_evidence_source"));
  EXPECT_EQ(document["stamp_detection_seconds"], 0);
  EXPECT_EQ(document["finger_repair_seconds"], 0);
}

TEST(SpreadRun, RunsTheFingerStageOnce) {
  // Text pages of plain paper fail before final sampling, so the run itself runs the stage;
  // mixed pages reach it and page 1 runs it.
  for (const bool pagesReachFinalSampling : {false, true}) {
    ScriptedSpreadRun run(pagesReachFinalSampling);
    run.fingerModel = "fingers";
    run.run();
    // Exactly one call: 0 would mean that the run did not step in for pages that failed early, 2
    // that the stage was repeated after page 1 had run it.
    EXPECT_EQ(run.services.calls.fingers, 1) << pagesReachFinalSampling;
    EXPECT_EQ(run.result.fingerSource.status, "applied");
  }
}

// The photo with a patch of page 2 repainted, and the mask of the patch.
FinalSamplingSource repaintedPatch(const cv::Mat& photo, const cv::Rect& patch) {
  FinalSamplingSource source;
  // The clone keeps the caller's photo unpainted, since the run compares the two. Paint and mask
  // cover the same rectangle, so no pixel outside the mask differs, which the run demands of a
  // repair.
  source.image = photo.clone();
  source.image(patch).setTo(cv::Scalar(0, 0, 255));
  source.repairMask = cv::Mat::zeros(photo.size(), CV_8U);
  source.repairMask(patch).setTo(255);
  source.status = "applied";
  return source;
}

TEST(SpreadRun, PagesSampleTheCallersRepairedPhoto) {
  SpreadRunFolder folder;
  ScriptedSpreadRun run(true);
  run.processDirectory = folder.path;
  const FinalSamplingSource repaired = repaintedPatch(run.photo, {700, 300, 60, 60});
  run.externalFingerSource = &repaired;
  run.intermediateFiles = true;
  run.run();
  const Json document = run.processDocument();
  EXPECT_EQ(document["geometry_evidence_source"], "immutable-original");
  EXPECT_EQ(document["final_sampling_source"], "mask-validated-replacement");
  EXPECT_EQ(document["intermediate_image_map_files"], 1);
  EXPECT_EQ(document["success_count"], 2);
  const cv::Mat changed = cv::imread((folder.path / "page-2" / "tone-write-support.png").string(),
                                     cv::IMREAD_GRAYSCALE);
  ASSERT_FALSE(changed.empty()) << "the repair changed page 2";
  const cv::Rect onPage = cv::boundingRect(changed);
  // The right page's paper starts at (520, 40) in the photo and is drawn at about the photo's
  // scale, so the patch at (700, 300) should appear near (700 - 520, 300 - 40) = (180, 260). The
  // tolerance leaves room for the page map's bending.
  EXPECT_NEAR(onPage.x, 180, 12);
  EXPECT_NEAR(onPage.y, 260, 12);
  EXPECT_FALSE(fs::exists(folder.path / "page-1" / "tone-write-support.png"));
}

TEST(SpreadRun, RefusesARepairThatChangedPixelsOutsideItsMask) {
  ScriptedSpreadRun run(false);
  FinalSamplingSource repaired = repaintedPatch(run.photo, {700, 300, 60, 60});
  // Clears the mask at the patch's top left corner, row 300 and column 700, while the pixel there
  // stays repainted. One changed pixel outside the mask is enough for the refusal.
  repaired.repairMask.at<uint8_t>(300, 700) = 0;
  run.externalFingerSource = &repaired;
  EXPECT_THROW(run.run(), std::invalid_argument);
  EXPECT_EQ(run.services.calls.detect, 0);
}

StampBox stampAt(const cv::Rect& box) {
  StampBox stamp;
  stamp.x = box.x;
  stamp.y = box.y;
  stamp.width = box.width;
  stamp.height = box.height;
  stamp.confidence = 0.9f;
  return stamp;
}

TEST(SpreadRun, StampsFollowTheirPages) {
  ScriptedSpreadRun run(true);
  run.sealModel = "seals";
  run.services.stamps.mask = cv::Mat::zeros(run.photo.size(), CV_8U);
  // The first box lies on the right page, at (600 - 520, 500 - 40) = (80, 460) from its corner.
  // The second spans x 485 to 515, between the left page's end at 480 and the right page's start
  // at 520, so neither page may claim it.
  run.services.stamps.boxes = {stampAt({600, 500, 40, 40}), stampAt({485, 300, 30, 30})};
  run.services.stamps.elapsed_ms = 250;
  run.run();
  const StampSupport& right = run.result.outputPages[1].stamps;
  ASSERT_EQ(right.boxes.size(), 1u) << "the box in the gutter lies off both pages";
  EXPECT_NEAR(right.boxes[0].x, 80, 8) << "the page map is not a plain shift";
  EXPECT_NEAR(right.boxes[0].y, 460, 8);
  EXPECT_FLOAT_EQ(right.boxes[0].confidence, 0.9f);
  EXPECT_EQ(right.elapsed_ms, 250);
  EXPECT_TRUE(run.result.outputPages[0].stamps.boxes.empty());
}

TEST(SpreadRun, AStampFailureFailsThePagesAndTheRun) {
  SpreadRunFolder folder;
  ScriptedSpreadRun run(true);
  run.processDirectory = folder.path;
  run.sealModel = "seals";
  run.services.stampFailure = "Seal detection requires BGR8 input";
  const CapturedStream errors(std::cerr);
  EXPECT_EQ(failure([&] { run.run(); }), "Seal detection requires BGR8 input");
  // The single failure is reported once under each page's name and then also leaves run() as the
  // exception checked above.
  EXPECT_NE(errors.text().find("Page 1: Seal detection requires BGR8 input"), std::string::npos);
  EXPECT_NE(errors.text().find("Page 2: Seal detection requires BGR8 input"), std::string::npos);
}

TEST(SpreadRun, APageOneWithoutRecognizerEndsTheRunWithFingersOn) {
  ScriptedSpreadRun run(false);
  run.fingerModel = "fingers";
  run.recognizerModel = "/nonexistent/recognizer.onnx";
  // The run goes on another thread so that pages waiting for a finger stage that never comes show
  // up as a timeout instead of hanging the test.
  auto finished = std::async(std::launch::async, [&] {
    try {
      run.run();
    } catch (const std::exception&) {
      return true;
    }
    return false;
  });
  if (finished.wait_for(std::chrono::minutes(2)) != std::future_status::ready) {
    ADD_FAILURE() << "the run did not return";
    // The destructor of a future from std::async waits for its task, so returning from the test
    // here would block on the stuck run. Ending the process is the only way out.
    std::abort();
  }
  EXPECT_TRUE(finished.get()) << "the recogniser's failure is not contained";
  EXPECT_EQ(run.services.calls.fingers, 0);
}

// A recogniser that cannot serve was found only in each page's text stages, the call answering
// with no page image; it fails the run before any page stage, with the file named.
TEST(SpreadRun, ARecognizerThatCannotServeFailsTheRunBeforeAnyPageStage) {
  struct Case {
    const char* model;
    const char* problem;
  };
  const Case cases[] = {
      {"ctc_six_classes", "Unexpected CTC output shape or dictionary"},
      {"ctc_rank2", "Unexpected CTC output shape or dictionary"},
      {"ctc_no_dictionary", "Recognition model has no character dictionary"},
      {"no_such_model", "not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    ScriptedSpreadRun run(false);
    run.recognizerModel = fs::path(TAVISK_TEST_MODEL_DIR) / (std::string(c.model) + ".onnx");
    // Must exist before the run starts, to record the stages the run reports; the count below then
    // shows that page geometry was never begun.
    testing::StageRecorder stages;
    EXPECT_EQ(failure([&] { run.run(); }),
              "Model file unusable: " + run.recognizerModel.string() + ": " + c.problem);
    EXPECT_EQ(std::count(stages.stages.begin(), stages.stages.end(), "gcs-surface"), 0);
  }
}

// The run's finger stage records, as the run keeps them.
struct FingerSignals {
  // Members are initialised in declaration order: `done` takes its future from `promise`, and
  // `context` is built from everything above it, so neither may move up. get_future() works only
  // once per promise; share() lets several threads wait on the one result.
  std::promise<void> promise;
  std::shared_future<void> done = promise.get_future().share();
  bool ran = false;
  // Holds no shared state until a test assigns one. The page-one test leaves it that way, while
  // the join test sets it after `context` has been built.
  std::shared_future<void> stampsDone;
  cv::Mat image, pictures, stamps;
  SpreadResult result;
  std::string model = "fingers";
  FingerStageContext context{done,   ran,    stampsDone, image,  pictures,
                             stamps, result, model,      promise};
};

// Runs the pages under a watchdog: a run that does not return within a minute aborts the tests.
void runWatched(const std::function<void()>& pages) {
  auto finished = std::async(std::launch::async, pages);
  if (finished.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
    ADD_FAILURE() << "the pages did not return";
    std::abort();
  }
  // get() rethrows on the test's own thread whatever the pages threw, which is how failure()
  // around this call comes to see it.
  finished.get();
}

TEST(SpreadPageScheduling, PageOneFailingBeforeTheFingerStageReleasesPageTwo) {
  FingerSignals finger;
  // Atomic because page 2 may set it from another thread than the one that reads it below.
  std::atomic<bool> pageTwoSawBrokenStage = false;
  const auto pages = [&](int page) {
    if (page == 1) throw std::runtime_error("Recognition model has no character dictionary");
    try {
      // Nothing in this test ever fulfils the promise, and `finger` outlives the run, so this wait
      // can end only if runSpreadPages gives the promise up when page 1 fails. The waiter then
      // gets broken_promise instead of blocking for good.
      finger.done.get();
    } catch (const std::future_error& error) {
      pageTwoSawBrokenStage = error.code() == std::future_errc::broken_promise;
    }
  };
  EXPECT_EQ(failure([&] {
              runWatched([&] {
                runSpreadPages(
                    2, pages, [] {}, finger.context);
              });
            }),
            "Recognition model has no character dictionary");
  EXPECT_TRUE(pageTwoSawBrokenStage);
}

TEST(SpreadPageScheduling, JoinsPageTwoThenTheFingerStageThenTheStamps) {
  // Several parts fail at once in the middle cases, and `error` names the one that must win. With
  // all three failing, page 2's error is reported; with the finger stage and the stamps failing,
  // the finger stage's.
  struct Case {
    const char* name;
    bool pageTwoFails;
    bool fingerStageFails;
    bool stampsFail;
    const char* error;
  } cases[] = {
      {"all complete", false, false, false, ""},
      {"page 2 first", true, true, true, "page 2 failed"},
      {"then the finger stage", false, true, true, "finger stage failed"},
      {"then the stamps", false, false, true, "stamps failed"},
  };
  for (const Case& c : cases) {
    FingerSignals finger;
    std::promise<void> stamps;
    // The stamp result is settled before the pages start, so the order of the reported errors
    // comes from the order of the joins and not from which part finished first.
    finger.stampsDone = stamps.get_future().share();
    if (c.stampsFail)
      stamps.set_exception(std::make_exception_ptr(std::runtime_error("stamps failed")));
    else
      stamps.set_value();
    int pagesRun = 0;
    const auto pages = [&](int page) {
      // Only page 1 is counted, so the plain int is not touched by page 2, which may run on
      // another thread.
      if (page == 1) ++pagesRun;
      if (page == 2 && c.pageTwoFails) throw std::runtime_error("page 2 failed");
    };
    const auto fingerStage = [&] {
      finger.ran = true;
      if (!c.fingerStageFails) return finger.promise.set_value();
      // The failure goes out twice: through the promise to whoever waits for the stage, and
      // through the throw below to the code that called it. The run must still report it as one
      // error, and only after page 2 has been joined.
      finger.promise.set_exception(
          std::make_exception_ptr(std::runtime_error("finger stage failed")));
      throw std::runtime_error("finger stage failed");
    };
    EXPECT_EQ(failure([&] {
                runWatched([&] { runSpreadPages(2, pages, fingerStage, finger.context); });
              }),
              c.error)
        << c.name;
    // Page 1 runs exactly once in every case, whichever part fails.
    EXPECT_EQ(pagesRun, 1) << c.name;
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

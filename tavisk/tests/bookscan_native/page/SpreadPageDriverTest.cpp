// The page driver of a spread run over scripted detections: the report keys of text and mixed
// pages, failed pages, and a stop that no stage contains.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "JsonKeys.h"
#include "ScriptedSpreadRuns.h"
#include "bookscan/native/page/SpreadPageGeometryStages.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using report_keys::keysOf;

// A prefix test: rfind with start position 0 can match only at the front, so "mixed_" finds
// "mixed_gcs_weight" but not a key that merely contains it further in.
bool hasKeyStarting(const Json& report, const std::string& start) {
  const std::vector<std::string> keys = keysOf(report);
  return std::any_of(keys.begin(), keys.end(),
                     [&](const std::string& key) { return key.rfind(start, 0) == 0; });
}

// The count is capped at the number of keys, because stepping back past the first key would be
// undefined behaviour; a short report gives back its whole key list.
std::vector<std::string> lastKeys(const Json& report, size_t count) {
  const std::vector<std::string> keys = keysOf(report);
  return {keys.end() - static_cast<std::ptrdiff_t>(std::min(count, keys.size())), keys.end()};
}

// Pages of plain paper, one with a printed picture when asked for.
class PaperSpreadRun : public ::testing::Test {
 protected:
  // Builds a fresh run for each call, since emplace destroys the one before it. Oversizing and the
  // process directory have to be set before run() is called, and the error stream is captured only
  // while this function lasts, so its text is copied to errorText. The run itself stays alive,
  // which lets a test look at run->result beside the returned document.
  Json runPages(bool picture, bool oversize = false) {
    run.emplace(picture);
    if (oversize) run->oversizePages();
    run->processDirectory = folder.path;
    const CapturedStream errors(std::cerr);
    run->run();
    errorText = errors.text();
    return run->processDocument();
  }

  // Declared before the run so that it is destroyed after it: members go in reverse order, and the
  // run works inside this folder.
  SpreadRunFolder folder;
  std::optional<ScriptedSpreadRun> run;
  std::string errorText;
};

TEST_F(PaperSpreadRun, TextPagesReportNoPictureKeys) {
  const Json document = runPages(false);
  ASSERT_EQ(document["pages"].size(), 2u);
  for (const Json& report : document["pages"]) {
    EXPECT_TRUE(report.contains("gcs_seconds")) << report.dump();
    EXPECT_FALSE(hasKeyStarting(report, "mixed_") || hasKeyStarting(report, "illustration_") ||
                 report.contains("geometry_mode") || report.contains("gcs_candidate_error"))
        << report.dump();
  }
}

TEST_F(PaperSpreadRun, ATextPageFailsWhenItsCameraModelFails) {
  // Without a picture there is no other geometry to fall back on, so the camera model's exception
  // becomes the page's own message. The same oversized pages with a picture are contained instead,
  // as the next test shows.
  const Json document = runPages(false, true);
  EXPECT_EQ(document["success_count"], 0);
  ASSERT_EQ(document["pages"].size(), 2u);
  for (int page = 1; page <= 2; ++page) {
    const Json& report = document["pages"][page - 1];
    EXPECT_EQ(report["page"], page);
    EXPECT_EQ(report["success"], 0);
    EXPECT_EQ(report["message"], "Invalid GCS output dimensions");
    EXPECT_EQ(run->result.outputPages[page - 1].statusText, "Invalid GCS output dimensions");
    // The order matters here as well as the presence: a failed page still closes its report with
    // these four keys, in this sequence.
    EXPECT_EQ(lastKeys(report, 4),
              (std::vector<std::string>{"success", "message", "breakdown_seconds", "seconds"}));
    EXPECT_FALSE(report.contains("gcs_seconds"));
    // The same message must reach three places: the report, the page's status text and the error
    // stream, where the page number counts from 1.
    EXPECT_NE(errorText.find("Page " + std::to_string(page) + ": Invalid GCS output dimensions\n"),
              std::string::npos)
        << errorText;
  }
  EXPECT_TRUE(run->result.outputPages[0].pageImage.empty());
}

TEST_F(PaperSpreadRun, AMixedPageGoesOnWithoutItsCameraModel) {
  const Json document = runPages(true, true);
  ASSERT_EQ(document["pages"].size(), 2u);
  for (const Json& report : document["pages"]) {
    EXPECT_EQ(report["gcs_candidate_error"], "Invalid GCS output dimensions") << report.dump();
    EXPECT_FALSE(report.contains("gcs_anchor_error"));
    // A contained failure leaves the camera model with no share in the page's geometry, so its
    // weight is written as 0 and the key is not dropped.
    EXPECT_EQ(report["mixed_gcs_weight"], 0);
    EXPECT_EQ(report["illustration_uvdoc_applied"], 0);
    EXPECT_GT(report["mixed_paper_coverage"].get<double>(), 0.9);
    // The page still ends in a failure, but a later one with another message, which shows that it
    // went on past the camera model.
    EXPECT_EQ(report["message"], "Invalid camera map size or support")
        << "the physical map is as large";
  }
  EXPECT_TRUE(document["pages"][0].contains("illustration_baseline_score"));
  EXPECT_FALSE(hasKeyStarting(document["pages"][1], "illustration_baseline"))
      << "page 2 is mixed only because the spread has a picture";
  EXPECT_TRUE(fs::exists(folder.path / "page-1" / "gcs.json"))
      << "the report of a contained failure is written";
}

TEST_F(PaperSpreadRun, MixedPagesAnchorTheCameraModelOnTheirPaper) {
  const Json document = runPages(true);
  ASSERT_EQ(document["pages"].size(), 2u);
  for (const Json& report : document["pages"]) {
    EXPECT_FALSE(report.contains("gcs_candidate_error")) << report.dump();
    EXPECT_GT(report["mixed_gcs_weight"].get<double>(), 0) << report.dump();
    EXPECT_GT(report["mixed_picture_coverage"].get<double>(), 0.9);
    const std::vector<std::string> keys = keysOf(report);
    // The document keeps its keys in the order they were written, so positions compare as times:
    // the mixed page's scale is reported before the camera model's time. A missing
    // "mixed_max_scale" would give end() and fail the comparison.
    EXPECT_LT(std::find(keys.begin(), keys.end(), "mixed_max_scale"),
              std::find(keys.begin(), keys.end(), "gcs_seconds"));
  }
  const Json& left = document["pages"][0];
  EXPECT_TRUE(left.contains("illustration_baseline_score"));
  EXPECT_FALSE(left.contains("illustration_candidate_error")) << left.dump();
}

// A run whose cancel flag is raised when page 1 announces the named stage.
struct CancelAtStage {
  // Raises the flag from inside the run, at the moment the stage is announced, so the stop is met
  // at a known point without threads or timing. The stage is compared by its text, as one side is
  // a std::string.
  static void progress(const char* stage, void* user) {
    auto* self = static_cast<CancelAtStage*>(user);
    if (self->stage != stage) return;
    self->flag = 1;
    ++self->announced;
  }
  std::string stage;
  uint8_t flag = 0;
  int announced = 0;
};

// The cancel arrives at a page's first stage, or while the grid model of its picture candidate,
// a stage whose failures the page contains, announces its inference: either way the page goes
// no further and nothing is recorded as a failure.
TEST_F(PaperSpreadRun, AStopEndsTheRunUnrecorded) {
  for (const char* stage : {"gcs-surface", "uvdoc-inference"}) {
    SCOPED_TRACE(stage);
    // Clears what the previous round left, because the checks below rest on files being absent.
    fs::remove_all(folder.path);
    // Only the stage is given; the flag and the count start at 0 in each round.
    CancelAtStage cancel{stage};
    installProcessingControl(&cancel.flag, 0, &CancelAtStage::progress, &cancel);
    run.emplace(true);
    run->processDirectory = folder.path;
    run->intermediateFiles = true;
    // An EXPECT and not an ASSERT, so that a failure here still reaches the removal below. The
    // installed control holds pointers into the local cancel object, which dies at the end of the
    // round.
    EXPECT_THROW(run->run(), ProcessingStopped);
    removeProcessingControl();
    // Exactly one announcement means that page 2 never reached the same stage after page 1 was
    // stopped.
    EXPECT_EQ(cancel.announced, 1);
    EXPECT_FALSE(fs::exists(folder.path / "process.json"));
    EXPECT_FALSE(fs::exists(folder.path / "page-1" / "gcs-map.f32"))
        << "page 1 went on past the stop";
    for (const SpreadPage& page : run->result.outputPages) EXPECT_EQ(page.statusText, "");
  }
}

// Three outcomes share one report: an ordinary exception is written under the given key and
// returns false, a success returns true and writes nothing, and a stop passes through to the
// caller unwritten.
TEST(ContainedStage, RecordsFailuresButNeverAStop) {
  cv::FileStorage report = openPageDocument("page.json");
  EXPECT_FALSE(runContained(report, "gcs_candidate_error",
                            [] { throw std::runtime_error("No text lines"); }));
  EXPECT_TRUE(runContained(report, "gcs_anchor_error", [] {}));
  EXPECT_THROW(runContained(report, "illustration_candidate_error",
                            [] { throw ProcessingStopped(kCancelledMessage); }),
               ProcessingStopped);
  const Json written = Json::parse(finishJsonText(report));
  // Comparing the whole key list also proves that the success and the stop left no empty entries
  // behind.
  EXPECT_EQ(keysOf(written), std::vector<std::string>{"gcs_candidate_error"});
  EXPECT_EQ(written["gcs_candidate_error"], "No text lines");
}

// The stage itself raises the run's cancel flag, then either meets the stop or, like the grid
// model's pass, catches it and fails with its own message: neither is a failure of the stage.
TEST(ContainedStage, AStopRequestedInsideTheStageIsNeverRecorded) {
  const struct {
    const char* name;
    std::function<void()> afterTheRequest;
  } cases[] = {
      {"meets the stop", [] { throwIfStopped(); }},
      {"fails with the stop caught",
       [] {
         // An ordinary runtime_error that merely carries the cancel message, so its type alone
         // does not reveal the stop; the raised flag does.
         throw std::runtime_error(std::string("UVDoc illustration candidate unavailable: ") +
                                  kCancelledMessage);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uint8_t cancelled = 0;
    installProcessingControl(&cancelled, 0, nullptr, nullptr);
    cv::FileStorage report = openPageDocument("page.json");
    std::string stopped;
    try {
      // The flag goes up only once the stage is running, so a check made before the stage began
      // could not account for the result.
      runContained(report, "illustration_candidate_error", [&] {
        cancelled = 1;
        c.afterTheRequest();
      });
    } catch (const ProcessingStopped& stop) {
      // If no ProcessingStopped arrives, this text stays empty and the comparison below fails.
      stopped = stop.what();
    }
    removeProcessingControl();
    EXPECT_EQ(stopped, kCancelledMessage);
    // Gives the report one known key, so the comparison shows both that the report can still be
    // written to and that the stage added nothing.
    report << "page" << 1;
    EXPECT_EQ(keysOf(Json::parse(finishJsonText(report))), std::vector<std::string>{"page"});
  }
}

// Sizes are only scaled down, and no side falls below 2. For 100 x 4000 the factor is 1280 / 4000
// = 0.32, giving 32 x 1280. For 2560 x 1001 it is 0.5, and the 500.5 becomes 500. For 3 x 2561 the
// width comes to about 1.5 and is held at 2.
TEST(IllustrationPreview, KeepsTheLongSideWithin1280) {
  const struct {
    cv::Size output;
    cv::Size preview;
  } cases[] = {{{100, 4000}, {32, 1280}},
               {{1, 1}, {2, 2}},
               {{1280, 900}, {1280, 900}},
               {{2560, 1001}, {1280, 500}},
               {{3, 2561}, {2, 1280}}};
  for (const auto& c : cases) EXPECT_EQ(illustrationPreviewSize(c.output), c.preview) << c.output;
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

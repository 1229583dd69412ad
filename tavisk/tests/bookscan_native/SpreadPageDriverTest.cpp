// The page driver of a spread run over scripted detections: the report keys of text and mixed
// pages, failed pages, and a stop that no stage contains.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "JsonKeys.h"
#include "ScriptedSpreadRuns.h"
#include "bookscan/native/SpreadPageGeometryStages.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using report_keys::keysOf;

// Searching backwards from position 0 can match only at the very start of a key, so "mixed_" finds
// "mixed_gcs_weight" but not a key that has it further in. A report without keys gives false.
bool hasKeyStarting(const Json& report, const std::string& start) {
  const std::vector<std::string> keys = keysOf(report);
  return std::any_of(keys.begin(), keys.end(),
                     [&](const std::string& key) { return key.rfind(start, 0) == 0; });
}

// The count is capped at the number of keys, so asking for 4 of 3 keys returns all 3 instead of
// stepping before the beginning. The keys keep their report order.
std::vector<std::string> lastKeys(const Json& report, size_t count) {
  const std::vector<std::string> keys = keysOf(report);
  return {keys.end() - static_cast<std::ptrdiff_t>(std::min(count, keys.size())), keys.end()};
}

// Pages of plain paper, one with a printed picture when asked for.
class PaperSpreadRun : public ::testing::Test {
 protected:
  // Builds a new run each time, since the picture choice is a constructor argument. The page size
  // and the output folder have to be set before the run starts, and the process document is read
  // only after it has ended.
  Json runPages(bool picture, bool oversize = false) {
    run.emplace(picture);
    if (oversize) run->oversizePages();
    run->processDirectory = folder.path;
    // Captures standard error for the length of this function; the text is copied into the fixture
    // before the capture goes out of scope.
    const CapturedStream errors(std::cerr);
    run->run();
    errorText = errors.text();
    return run->processDocument();
  }

  // Declared before the run, so it is destroyed after it and the folder object outlives the run
  // that writes there.
  SpreadRunFolder folder;
  // Stays alive after runPages returns, so that tests can compare its output pages with the
  // report.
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

// Without a picture there is nothing to fall back on: the camera model's error becomes the page's
// own message, repeated in the report, the output page's status and standard error. Page 2 is
// still processed after page 1 has failed.
TEST_F(PaperSpreadRun, ATextPageFailsWhenItsCameraModelFails) {
  const Json document = runPages(false, true);
  EXPECT_EQ(document["success_count"], 0);
  ASSERT_EQ(document["pages"].size(), 2u);
  for (int page = 1; page <= 2; ++page) {
    const Json& report = document["pages"][page - 1];
    EXPECT_EQ(report["page"], page);
    EXPECT_EQ(report["success"], 0);
    EXPECT_EQ(report["message"], "Invalid GCS output dimensions");
    EXPECT_EQ(run->result.outputPages[page - 1].statusText, "Invalid GCS output dimensions");
    // Checks order as well as presence: a failed page still closes its report with the outcome
    // followed by both timings.
    EXPECT_EQ(lastKeys(report, 4),
              (std::vector<std::string>{"success", "message", "breakdown_seconds", "seconds"}));
    EXPECT_FALSE(report.contains("gcs_seconds"));
    EXPECT_NE(errorText.find("Page " + std::to_string(page) + ": Invalid GCS output dimensions\n"),
              std::string::npos)
        << errorText;
  }
  EXPECT_TRUE(run->result.outputPages[0].pageImage.empty());
}

// On a mixed page the same error is stored under a key of its own and the camera model gets weight
// 0. The page then goes on to the physical map, whose different message shows how far it came.
TEST_F(PaperSpreadRun, AMixedPageGoesOnWithoutItsCameraModel) {
  const Json document = runPages(true, true);
  ASSERT_EQ(document["pages"].size(), 2u);
  for (const Json& report : document["pages"]) {
    EXPECT_EQ(report["gcs_candidate_error"], "Invalid GCS output dimensions") << report.dump();
    EXPECT_FALSE(report.contains("gcs_anchor_error"));
    EXPECT_EQ(report["mixed_gcs_weight"], 0);
    EXPECT_EQ(report["illustration_uvdoc_applied"], 0);
    EXPECT_GT(report["mixed_paper_coverage"].get<double>(), 0.9);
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
    // A missing "mixed_max_scale" would be found at the end, which is before nothing, so this also
    // proves that the key is there.
    EXPECT_LT(std::find(keys.begin(), keys.end(), "mixed_max_scale"),
              std::find(keys.begin(), keys.end(), "gcs_seconds"));
  }
  const Json& left = document["pages"][0];
  EXPECT_TRUE(left.contains("illustration_baseline_score"));
  EXPECT_FALSE(left.contains("illustration_candidate_error")) << left.dump();
}

// A run whose cancel flag is raised when page 1 announces the named stage.
struct CancelAtStage {
  // Static because the control takes a plain function pointer; the object comes back through the
  // user pointer given at installation.
  static void progress(const char* stage, void* user) {
    auto* self = static_cast<CancelAtStage*>(user);
    if (self->stage == stage) self->flag = 1;
  }
  std::string stage;
  // The control holds this address, so the object has to live until the control is removed.
  uint8_t flag = 0;
};

TEST_F(PaperSpreadRun, AStopEndsTheRunUnrecorded) {
  CancelAtStage cancel{"gcs-surface"};
  installProcessingControl(&cancel.flag, 0, &CancelAtStage::progress, &cancel);
  // Started by hand instead of through runPages, so the exception is expected from the run itself
  // and no process document is read afterwards.
  run.emplace(true);
  run->processDirectory = folder.path;
  EXPECT_THROW(run->run(), ProcessingStopped);
  // Reached even if the expectation above fails, because that check does not end the test.
  // Otherwise the control would go on pointing at a local flag.
  removeProcessingControl();
  EXPECT_FALSE(fs::exists(folder.path / "process.json"));
}

// The result tells the caller whether the stage finished: false with the error text stored under
// the given key, true with nothing written. A stop passes through and leaves no key, so the
// finished report holds exactly one.
TEST(ContainedStage, RecordsFailuresButNeverAStop) {
  cv::FileStorage report = openPageDocument("page.json");
  EXPECT_FALSE(runContained(report, "gcs_candidate_error",
                            [] { throw std::runtime_error("No text lines"); }));
  EXPECT_TRUE(runContained(report, "gcs_anchor_error", [] {}));
  EXPECT_THROW(runContained(report, "illustration_candidate_error",
                            [] { throw ProcessingStopped(kCancelledMessage); }),
               ProcessingStopped);
  const Json written = Json::parse(finishJsonText(report));
  EXPECT_EQ(keysOf(written), std::vector<std::string>{"gcs_candidate_error"});
  EXPECT_EQ(written["gcs_candidate_error"], "No text lines");
}

// A long side of 4000 scales by 0.32, so 100 becomes 32, while 1280 is already within the limit
// and stays. Halving 1001 gives 500.5, which becomes 500. No side drops below 2: 3 by 2561 would
// shrink to a width of about 1.5 and gets 2, and even a 1 by 1 page is raised to 2 by 2.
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

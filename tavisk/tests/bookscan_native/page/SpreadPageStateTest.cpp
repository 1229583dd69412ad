/*
 * Checks the pieces a spread page run is assembled from: the state a page starts with, its
 * geometry mode, its folder, its report and its composition document. The report tests write
 * through a cv::FileStorage, close it into text, and mostly read that text back through a run
 * document, so they assert on the JSON a reader of the run would get. The composition tests go the
 * other way round, parsing a small fields document from memory and feeding it to the writer. Tests
 * that touch the disk share a fixture that gives each its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "JsonKeys.h"
#include "Refusal.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/page/SpreadPageState.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using tavisk::testing::failure;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

using report_keys::keysOf;

// The page report as the run's document carries it: the writer's own text parsed, copied into
// a run document and filtered into strict JSON.
Json throughRunDocument(const std::string& reportText) {
  // Named rather than a temporary because the node from root() refers to data held by this
  // storage, which has to stay alive until copyReportNode has read it.
  cv::FileStorage parsed(reportText, cv::FileStorage::READ | cv::FileStorage::MEMORY);
  cv::FileStorage run = openPageDocument("process.json");
  // The report becomes the single element of a "pages" sequence, which is why the result is taken
  // from at(0).
  run << "pages"
      << "[";
  copyReportNode(run, parsed.root());
  run << "]";
  return Json::parse(finishJsonText(run))["pages"].at(0);
}

class PageFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests of this fixture get different folders through the test name. GoogleTest's seed is 0
    // unless shuffling is on, so a later run can meet the same path again.
    run_ =
        fs::temp_directory_path() /
        ("spread-page-state-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left, since such a run never reached TearDown. A
    // path that does not exist is no error for remove_all.
    fs::remove_all(run_);
    fs::create_directories(run_);
  }
  void TearDown() override { fs::remove_all(run_); }
  fs::path run_;
};

TEST(SpreadPageState, StartsOnThePreparedPage) {
  PreparedPage prepared;
  prepared.outputWidth = 640;
  prepared.outputHeight = 900;
  prepared.support = cv::Mat(30, 20, CV_8U, cv::Scalar(255));
  const SpreadPageState state = startPageState(prepared);

  EXPECT_EQ(state.outputWidth, 640);
  EXPECT_EQ(state.outputHeight, 900);
  // Equal data pointers mean the mask shares its pixels with the prepared support instead of
  // cloning them, so an in-place write through one would show in the other.
  EXPECT_EQ(state.sourceMask.data, prepared.support.data);
  EXPECT_FALSE(state.hasPictures || state.mixedPage || state.uvdocApplied || state.xApplied ||
               state.yApplied || state.fullPageApplied || state.edgeApplied);
  EXPECT_EQ(state.gcsWeight, 0);
  EXPECT_EQ(state.uvdocWeight, 0);
  EXPECT_EQ(state.observedRows, 0);
  EXPECT_TRUE(state.cameraMap.empty() && state.physicalMap.empty() && state.finalMap.empty());
  EXPECT_FALSE(state.surface.isOpened());
}

// The uvdoc flag is decisive when both flags are set; pictures choose between the two gcs names
// only when uvdoc was not applied.
TEST(SpreadPageState, GeometryModeNamesTheKeptProposal) {
  struct Case {
    bool uvdocApplied;
    bool hasPictures;
    const char* mode;
  } cases[] = {
      {true, true, "uvdoc-picture-candidate-v1"},
      {false, true, "gcs-picture-boundary-v2"},
      {false, false, "gcs-physical-page"},
  };
  for (const Case& c : cases) {
    SpreadPageState state;
    state.uvdocApplied = c.uvdocApplied;
    state.hasPictures = c.hasPictures;
    EXPECT_STREQ(geometryMode(state), c.mode);
  }
}

TEST_F(PageFolder, IsMadeOnlyForARunWithAFolder) {
  // With no run folder the result has to be an empty path, not a relative "page-1" that would land
  // in the working directory.
  EXPECT_TRUE(makePageFolder({}, 1).empty());

  const fs::path folder = makePageFolder(run_, 2);
  EXPECT_EQ(folder, run_ / "page-2");
  EXPECT_TRUE(fs::is_directory(folder));
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // second call, which must neither fail on the existing folder nor empty it.
  std::ofstream(folder / "kept.json") << "{}";
  EXPECT_EQ(makePageFolder(run_, 2), folder) << "an existing page folder is reused";
  EXPECT_TRUE(fs::exists(folder / "kept.json"));
}

TEST_F(PageFolder, AFolderThatCannotBeMadeIsAFileSystemError) {
  // A regular file stands where the parent folder should be, so no directory can be created
  // beneath it.
  const fs::path notAFolder = run_ / "process";
  std::ofstream(notAFolder) << "x";
  try {
    makePageFolder(notAFolder, 1);
    FAIL() << "a page folder inside a file";
  } catch (const fs::filesystem_error& error) {
    // "create_directories" does not contain this search text (it ends in "ies"), so the message
    // has to name the single-level call, and path1 has to be the page folder rather than its
    // parent.
    EXPECT_NE(std::string(error.what()).find("create_directory"), std::string::npos);
    EXPECT_EQ(error.path1(), notAFolder / "page-1");
  }
}

TEST(PageReport, NumbersThatAreNotFiniteBecomeMinusOne) {
  // JSON has no literal for infinity or NaN. The -3 shows that -1 is a replacement and not a lower
  // clamp: -3 stays -3 while -infinity turns into -1.
  const double values[] = {0.25, -3, kInf, -kInf, kNan};
  cv::FileStorage report = openPageDocument("page.json");
  for (size_t i = 0; i < std::size(values); ++i)
    writeReportNumber(report, "n" + std::to_string(i), values[i]);
  writeReportNumbers(report, "list", values);
  const Json page = throughRunDocument(closePageReport(report));

  const double expected[] = {0.25, -3, -1, -1, -1};
  for (size_t i = 0; i < std::size(expected); ++i) {
    // Exact comparison is fine here, as 0.25 and the small integers are represented exactly in
    // binary.
    EXPECT_EQ(page["n" + std::to_string(i)].get<double>(), expected[i]) << i;
    EXPECT_EQ(page["list"].at(i).get<double>(), expected[i]) << i;
  }
}

TEST(PageReport, TextsOfEveryKindReachTheRunDocument) {
  // With a plain FileStorage <<, a value starting with a bracket or brace opens a sequence or map
  // instead of being stored as text, so these strings must come back unchanged from writeText.
  const std::string texts[] = {"a quote ' inside",
                               std::string("control \x01 byte"),
                               "[starts with a bracket",
                               "{starts with a brace",
                               "",
                               "\xe9\xa1\xb5 UTF-8"};
  cv::FileStorage report = openPageDocument("page.json");
  report << "page" << 1;
  for (size_t i = 0; i < std::size(texts); ++i)
    writeText(report, "t" + std::to_string(i), texts[i]);
  const Json page = throughRunDocument(closePageReport(report));

  EXPECT_EQ(page["page"].get<int>(), 1);
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(page["t" + std::to_string(i)].get<std::string>(), texts[i]) << i;
}

TEST_F(PageFolder, SucceededPageNamesItsImages) {
  // Folder and scale vary independently: the folder decides whether the names are relative or
  // under the page folder, and a scale of 0 leaves "binary" empty.
  struct Case {
    bool withFolder;
    int binaryScale;
    std::string gray;
    std::string binary;
  } cases[] = {
      {false, 2, "enhanced/tone.png", "enhanced/binary.png"},
      {false, 0, "enhanced/tone.png", ""},
      {true, 4, (run_ / "page-1" / "enhanced" / "tone.png").string(),
       (run_ / "page-1" / "enhanced" / "binary.png").string()},
      {true, 0, (run_ / "page-1" / "enhanced" / "tone.png").string(), ""},
  };
  for (const Case& c : cases) {
    SpreadPageState state;
    state.minimumJacobian = 0.75;
    cv::FileStorage report = openPageDocument("page.json");
    writePageSuccess(report, state, cv::Size(5, 7), 0.125,
                     c.withFolder ? run_ / "page-1" : fs::path(), c.binaryScale);
    const Json page = throughRunDocument(closePageReport(report));

    // ordered_json keeps insertion order, so this pins the order of the keys as well as their
    // presence; "binary" stays a key even when its value is empty.
    EXPECT_EQ(keysOf(page),
              (std::vector<std::string>{"success", "width", "height", "minimum_jacobian",
                                        "prepared_source_ink_loss_fraction", "gray", "binary"}));
    EXPECT_EQ(page["success"].get<int>(), 1);
    EXPECT_EQ(page["width"].get<int>(), 5);
    EXPECT_EQ(page["height"].get<int>(), 7);
    EXPECT_EQ(page["minimum_jacobian"].get<double>(), 0.75);
    EXPECT_EQ(page["prepared_source_ink_loss_fraction"].get<double>(), 0.125);
    EXPECT_EQ(page["gray"].get<std::string>(), c.gray);
    EXPECT_EQ(page["binary"].get<std::string>(), c.binary);
  }
  EXPECT_FALSE(fs::exists(run_ / "page-1")) << "naming the images writes nothing";
}

TEST(PageReport, FailedPageEndsWithItsMessageAndTimes) {
  // The page started two seconds before its last lap: "seconds" counts from the page's start,
  // not from the timer's last mark.
  const int64_t pageStartNs = steadyNowNanoseconds() - 2'000'000'000;
  StageTimer timer;
  timer.lap("gcs_predict");
  timer.lap("gcs_project_and_sample");
  cv::FileStorage report = openPageDocument("page.json");
  report << "page" << 2;
  writeReportNumber(report, "gcs_seconds", 0.5);
  writePageFailure(report, "Invalid GCS surface extent");
  writePageExit(report, timer, pageStartNs);
  // Read after writePageExit, so it bounds the reported time from above: the page's "seconds" must
  // lie between 2.0 and this value.
  const double secondsAfterExit = secondsSince(pageStartNs);
  const Json page = throughRunDocument(closePageReport(report));

  EXPECT_EQ(keysOf(page), (std::vector<std::string>{"page", "gcs_seconds", "success", "message",
                                                    "breakdown_seconds", "seconds"}));
  EXPECT_EQ(page["success"].get<int>(), 0);
  EXPECT_EQ(page["message"].get<std::string>(), "Invalid GCS surface extent");
  EXPECT_EQ(keysOf(page["breakdown_seconds"]),
            (std::vector<std::string>{"gcs_predict", "gcs_project_and_sample"}));
  // The lap went through decimal text, hence a comparison that tolerates a few units in the last
  // place.
  EXPECT_DOUBLE_EQ(page["breakdown_seconds"]["gcs_predict"].get<double>(), timer.laps[0].second);
  EXPECT_DOUBLE_EQ(page["breakdown_seconds"]["gcs_project_and_sample"].get<double>(),
                   timer.laps[1].second);
  EXPECT_GE(page["seconds"].get<double>(), 2.0);
  EXPECT_LE(page["seconds"].get<double>(), secondsAfterExit);
}

// A fields document as the V5 solve leaves it, read back.
cv::FileStorage fieldsDocument(int xApplied, int yApplied, const char* xKnots = "[0, 0.5, 1]") {
  // The coefficients are written whatever the applied flags say, so an empty field in a
  // composition can only come from its flag being 0. The knots are pasted in as raw text, which
  // lets a test supply malformed ones.
  const std::string text = std::string("{\"x_knots\": ") + xKnots +
                           ", \"y_knots\": [0, 1],"
                           " \"x\": {\"applied\": " +
                           std::to_string(xApplied) +
                           ", \"coefficients\": [1.5, -2]},"
                           " \"y\": {\"applied\": " +
                           std::to_string(yApplied) + ", \"coefficients\": [0.25]}}";
  return cv::FileStorage(text, cv::FileStorage::READ | cv::FileStorage::MEMORY);
}

Json composition(const cv::FileStorage& fields, const std::vector<double>& gainKnots,
                 const std::vector<double>& gainValues) {
  cv::FileStorage document = openPageDocument("compose.json");
  // The size is width first, then height. The storage behind fields.root() belongs to the caller;
  // a temporary argument lives until the whole call has returned.
  writeComposition(document, {320, 480}, fields.root(), gainKnots, gainValues);
  return Json::parse(finishJsonText(document));
}

TEST(CompositionDocument, CarriesTheAppliedFieldsInOrder) {
  const Json both = composition(fieldsDocument(1, 1), {0, 1}, {1.1, 0.9});
  EXPECT_EQ(keysOf(both), (std::vector<std::string>{"width", "height", "x_knots", "y_knots", "x",
                                                    "y", "gain_knots", "gain_values"}));
  EXPECT_EQ(both["width"].get<int>(), 320);
  EXPECT_EQ(both["height"].get<int>(), 480);
  // nlohmann compares integers and floating-point numbers by value, so a knot written as 0.0 still
  // equals the parsed 0.
  EXPECT_EQ(both["x_knots"], Json::parse("[0, 0.5, 1]"));
  EXPECT_EQ(both["y_knots"], Json::parse("[0, 1]"));
  EXPECT_EQ(both["x"], Json::parse("[1.5, -2]"));
  EXPECT_EQ(both["y"], Json::parse("[0.25]"));
  EXPECT_EQ(both["gain_knots"], Json::parse("[0, 1]"));
  EXPECT_EQ(both["gain_values"], Json::parse("[1.1, 0.9]"));

  const Json verticalOnly = composition(fieldsDocument(0, 1), {0, 1}, {1, 1});
  // empty() is also true for a JSON null, so is_array() is needed to show that the unapplied field
  // is written as an empty list.
  EXPECT_TRUE(verticalOnly["x"].is_array() && verticalOnly["x"].empty());
  EXPECT_EQ(verticalOnly["y"], Json::parse("[0.25]"));

  const Json horizontalOnly = composition(fieldsDocument(1, 0), {}, {});
  EXPECT_EQ(horizontalOnly["x"], Json::parse("[1.5, -2]"));
  EXPECT_TRUE(horizontalOnly["y"].empty() && horizontalOnly["gain_knots"].empty() &&
              horizontalOnly["gain_values"].empty());
}

TEST(CompositionDocument, RefusesKnotsThatAreNotNumbers) {
  // One case per level of checking: an element that is text, a map where a sequence belongs, and
  // 1e999, which is numeric in form but too large for a double.
  struct Case {
    const char* knots;
    const char* error;
  } cases[] = {
      {"[0, \"half\", 1]", "Expected a numeric value"},
      {"{\"a\": 1}", "Expected a numeric array"},
      {"[0, 1e999]", "Expected a finite number"},
  };
  for (const Case& c : cases) {
    // Only the x knots are replaced; the y knots and both coefficient lists stay valid, so the
    // refusal has to come from the x knots.
    const cv::FileStorage fields = fieldsDocument(1, 1, c.knots);
    EXPECT_EQ(failure([&] { composition(fields, {}, {}); }), c.error) << c.knots;
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

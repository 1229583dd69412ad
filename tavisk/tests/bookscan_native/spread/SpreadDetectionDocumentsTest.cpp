// The test spreads' automatic detections written as a run's detection documents, into a folder
// whose path holds the bytes a JSON writer most often gets wrong, then read by an independent
// JSON parser; and the page outlines carried through the camera model's input document.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <string>

#include "JsonKeys.h"
#include "bookscan/native/documents/DetectionDocuments.h"
#include "bookscan/native/gcs/GcsDocuments.h"
#include "tavisk/tavisk_bookscan_pipeline.hpp"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Photos spread_00.jpg to spread_03.jpg are read, and each needs a truth file of the same stem
// ending in .json beside it.
constexpr int kSpreads = 4;

using report_keys::keysOf;

// The size check comes first because json[i] is read for every index of points. ASSERT leaves only
// this helper, so after a size mismatch the calling test still goes on to its next checks.
void expectPoints(const ordered_json& json, const Polyline& points, const std::string& what) {
  ASSERT_EQ(json.size(), points.size()) << what;
  for (size_t i = 0; i < points.size(); ++i) {
    // The number is parsed as a double and narrowed to float, then compared without tolerance, so
    // the writer must print enough digits for every float to come back bit for bit.
    EXPECT_EQ(json[i][0].get<float>(), points[i].x) << what << " " << i;
    EXPECT_EQ(json[i][1].get<float>(), points[i].y) << what << " " << i;
  }
}

// Widening float to double is exact, so points that pass through here can still be compared for
// equality after a round trip.
std::vector<cv::Point2d> asDouble(const Polyline& points) { return {points.begin(), points.end()}; }

class SpreadDetectionDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name holds spaces, single quotes, a tab, the control byte 0x01 and a three-byte UTF-8
    // sequence. A hex escape takes in every hex digit that follows it, so the space after \x01 and
    // the dash after \xa6 also end those escapes. The process id keeps test processes running side
    // by side apart.
    folder_ = fs::temp_directory_path() /
              ("detection docs 'q'\t\x01 \xe4\xb9\xa6-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(SpreadDetectionDocuments, DetectionsParseWithTheirKeysInOrder) {
  BookPipeline pipeline(PipelineConfig{});
  for (int index = 0; index < kSpreads; ++index) {
    char name[32];
    std::snprintf(name, sizeof name, "spread_%02d.jpg", index);
    const fs::path photoPath = fs::path(TAVISK_TEST_SPREAD_DIR) / name;
    SCOPED_TRACE(photoPath.string());
    const cv::Mat photo = cv::imread(photoPath.string(), cv::IMREAD_COLOR);
    ASSERT_FALSE(photo.empty());
    const DetectionResult detection = pipeline.detect(photo, Layout::TwoPageSpread);
    // replace_extension changes the path it is called on, so it works on a temporary copy and
    // photoPath keeps naming the photo.
    std::ifstream truthFile(fs::path(photoPath).replace_extension(".json"));
    const nlohmann::json truth = nlohmann::json::parse(truthFile);
    // Without pages the loop below would check nothing and the test would pass, so an empty
    // detection stops it here and shows the pipeline's message.
    ASSERT_FALSE(detection.pages.empty()) << detection.message;

    const fs::path report = folder_ / ("detection-" + std::to_string(index) + ".json");
    writeDetectionReport(report, detection);
    std::ifstream in(report, std::ios::binary);
    // ordered_json keeps keys as they stand in the file, whereas plain nlohmann::json sorts them.
    // The order check below would mean nothing with the sorted type.
    const ordered_json parsed = ordered_json::parse(in);
    // The list is complete as well as ordered: a key added to, dropped from or moved within the
    // report fails here and has to be changed in both places.
    EXPECT_EQ(keysOf(parsed),
              (std::vector<std::string>{"valid", "needs_review", "partial", "message", "method",
                                        "elapsed_ms", "spine", "pages"}));
    // Flags are written as the numbers 0 and 1. A JSON true does not compare equal to the number 1
    // in this library, so a switch to booleans would fail.
    EXPECT_EQ(parsed["valid"], static_cast<int>(detection.valid));
    EXPECT_EQ(parsed["needs_review"], static_cast<int>(detection.needsReview));
    EXPECT_EQ(parsed["message"], detection.message);
    EXPECT_EQ(parsed["method"], detection.method);
    EXPECT_EQ(parsed["elapsed_ms"].get<double>(), detection.elapsedMs);
    expectPoints(parsed["spine"], detection.spine, "spine");
    ASSERT_EQ(parsed["pages"].size(), detection.pages.size());

    for (size_t n = 0; n < detection.pages.size(); ++n) {
      const PageGeometry& page = detection.pages[n];
      const ordered_json& pageJson = parsed["pages"][n];
      EXPECT_EQ(keysOf(pageJson), (std::vector<std::string>{"quad", "outline", "boundaries",
                                                            "output_width", "output_height"}));
      // The quad is copied into a Polyline so that the same helper can check it as checks the
      // outline and the boundaries.
      expectPoints(pageJson["quad"], Polyline(page.quad.begin(), page.quad.end()), "quad");
      expectPoints(pageJson["outline"], page.outline, "outline");
      for (int side = 0; side < 4; ++side)
        expectPoints(pageJson["boundaries"][side], page.boundaries[side], "boundary");
      EXPECT_EQ(pageJson["output_width"], page.outputWidth);

      PreparedPageDocument prepared;
      // The awkward bytes are appended to the source as well, since the photo's own path need not
      // contain them. The string is never opened as a file here, only written and read back.
      prepared.source = photoPath.string() + "'\t\x01\xe4\xb9\xa6";
      prepared.page = static_cast<int>(n) + 1;
      prepared.sourceSize = photo.size();
      prepared.analysisSize = {photo.cols / 2, photo.rows};
      prepared.outputSize = {page.outputWidth, page.outputHeight};
      // The values are filled row by row, so the horizontal shift 12.5 is element 2 of the flat
      // data array, which is where the check below looks for it.
      prepared.analysisToSource = (cv::Mat_<double>(3, 3) << 1, 0, 12.5, 0, 1, -3, 0, 0, 1);
      prepared.input = (folder_ / "page-1.png").string();
      prepared.sourceSupport = (folder_ / "page-1-source-support.png").string();
      // The first page writes 0 and the second 1, so a spread with two pages takes both values
      // through the writer.
      prepared.pairedCreaseVerified = n == 1;
      prepared.sourceInkLossFraction = 0.125;
      // One third has no finite decimal or binary form, so the exact comparison below holds only
      // if the writer prints the double with full round-trip precision.
      prepared.rawInkLossFraction = 1.0 / 3;
      // The same file is written again for each page, so anything left from the previous page
      // would break the parse or the comparisons.
      const fs::path pageReport = folder_ / "page.json";
      writePreparedPageReport(pageReport, prepared);
      std::ifstream pageIn(pageReport, std::ios::binary);
      const ordered_json pageParsed = ordered_json::parse(pageIn);
      EXPECT_EQ(keysOf(pageParsed),
                (std::vector<std::string>{"source", "page", "source_width", "source_height",
                                          "analysis_width", "analysis_height", "output_width",
                                          "output_height", "analysis_to_source", "input",
                                          "source_support", "paired_crease_verified",
                                          "source_ink_loss_fraction", "raw_ink_loss_fraction"}));
      EXPECT_EQ(pageParsed["source"], prepared.source);
      EXPECT_EQ(pageParsed["input"], prepared.input);
      EXPECT_EQ(pageParsed["paired_crease_verified"], static_cast<int>(n == 1));
      EXPECT_EQ(pageParsed["raw_ink_loss_fraction"].get<double>(), 1.0 / 3);
      EXPECT_EQ(pageParsed["analysis_to_source"]["data"][2].get<double>(), 12.5);

      // The page's drawn text rows as text lines and its outline's edges as page sides of the
      // camera model's input.
      native_gcs::GcsLayout layout;
      layout.width = photo.cols;
      layout.height = photo.rows;
      layout.alignment = {"none"};
      // A detection may hold more pages than the truth does. The index is capped at 1, so a third
      // page (n = 2) borrows the rows of the second instead of reading past the array, which
      // operator[] on a const json does not check.
      const nlohmann::json& rows = truth["pages"][std::min<size_t>(n, 1)]["text_rows"];
      ASSERT_FALSE(rows.empty());
      for (const nlohmann::json& row : rows) {
        native_gcs::GcsLine line;
        for (const nlohmann::json& p : row)
          line.points.emplace_back(p[0].get<double>(), p[1].get<double>());
        layout.lines.push_back(std::move(line));
      }
      native_gcs::GcsPose pose;
      pose.cx = photo.cols / 2.0;
      pose.cy = photo.rows / 2.0;
      pose.scale = std::max(photo.cols, photo.rows);
      // Boundaries 0, 2, 3, 1 become sides 0, 1, 2, 3. The comparison after reading uses this same
      // array, so it proves that each side keeps its place in the document, not that this order is
      // the one the camera model needs.
      const std::array<std::vector<cv::Point2d>, 4> sides = {
          asDouble(page.boundaries[0]), asDouble(page.boundaries[2]), asDouble(page.boundaries[3]),
          asDouble(page.boundaries[1])};
      const std::vector<cv::Point2d> anchor = asDouble(page.outline);
      // The storage stays in a named variable because the node returned by root() refers to it and
      // must not outlive it.
      cv::FileStorage document = native_gcs::memoryDocument([&](cv::FileStorage& storage) {
        native_gcs::writeGcsInput(storage, {layout, pose, 0.25, 1.0, anchor, sides});
      });
      const native_gcs::GcsProblem problem = native_gcs::readGcsInput(document.root());
      // The count is asserted first because the loop indexes problem.lines by the size of
      // layout.lines.
      ASSERT_EQ(problem.lines.size(), layout.lines.size());
      for (size_t k = 0; k < layout.lines.size(); ++k)
        EXPECT_EQ(problem.lines[k].samples.points, layout.lines[k].points);
      for (int side = 0; side < 4; ++side) EXPECT_EQ(problem.boundary[side], sides[side]);
      EXPECT_EQ(problem.anchor.points, anchor);
      EXPECT_EQ(problem.cx, pose.cx);
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

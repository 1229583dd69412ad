/*
 * Tests the trial run that decides whether each page may keep its automatic gutter.
 * preflightBookGutters makes a grid pass per page; a failed pass that names intervals of print has
 * them protected on the edge and is repeated, while one that names none, or too many failures,
 * brings the earlier inner edge back. The scripted gridPass decides what each pass reports, and
 * the tests read the outcome from the message, the edges and the number of passes. The two pages'
 * first passes can run at the same time, so counters shared with them are atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "ScriptedBookStages.h"
#include "bookscan/pipeline/BookPipelineImpl.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/preparation/GutterPreflight.h"

namespace quendal::bookscan {
namespace {

using testing::ScriptedBookStages;
using testing::straightEdge;

// Page 0's automatic gutter bows 3 pixels into the spine, page 1's 3 pixels the other way; both
// keep their straight earlier inner edge at x 200 for analysis.
DetectionResult preflightSpread() {
  DetectionResult detection = testing::scriptedSpread();
  detection.spine.clear();
  for (PageGeometry& page : detection.pages) {
    for (int j = 0; j < 4; ++j) page.boundaries[j] = straightEdge(page.quad[j], page.quad[(j + 1) % 4]);
  }
  // The inner edges meet at the spine: the right edge of the first page and the left edge of the
  // second.
  const int inner[] = {1, 3};
  const float bow[] = {3, -3};
  for (int p = 0; p < 2; ++p) {
    PageGeometry& page = detection.pages[p];
    Polyline& edge = page.boundaries[inner[p]];
    // Copied before the bow is applied, so that the analysis edge stays straight.
    page.analysisInnerEdge = edge;
    page.analysisInnerEdgeIndex = inner[p];
    // The end nodes stay put, which keeps the corners joined to the top and bottom edges.
    for (std::size_t i = 1; i + 1 < edge.size(); ++i) edge[i].x += bow[p];
  }
  return detection;
}

// A pass is handed only the geometry, and the order of passes isn't fixed, so the page is told by
// its position.
bool isFirstPage(const PageGeometry& page) { return page.quad[0].x < 100; }

// The status text is what the message later gives as the reason for restoring the edge.
UVDocResult failedPreflightPass(const char* status) {
  UVDocResult pass;
  pass.status = status;
  return pass;
}

PipelineConfig preflightTestConfig() {
  PipelineConfig config;
  config.textRefinement = false;
  return config;
}

// The source measures 400 x 300 like the detection's recorded size; a width of 401 is refused
// below.
class GutterPreflightTest : public ::testing::Test {
 protected:
  cv::Mat source{300, 400, CV_8UC3, cv::Scalar::all(220)};
  BookPipeline::Impl impl{preflightTestConfig()};
  ScriptedBookStages stages;
  DetectionResult detection = preflightSpread();
  std::string message;

  bool preflight() { return preflightBookGutters(stages, impl, source, detection, message); }
};

TEST_F(GutterPreflightTest, AcceptedPassesKeepTheAutomaticGutters) {
  ASSERT_TRUE(preflight()) << message;
  EXPECT_EQ(message,
            " Page 1 automatic gutter neural preflight accepted. Page 2 automatic gutter neural "
            "preflight accepted.");
  EXPECT_EQ(detection.message, "Found." + message);
  EXPECT_EQ(detection.pages[0].analysisInnerEdgeIndex, 1);
  EXPECT_EQ(detection.pages[1].analysisInnerEdgeIndex, 3);
  // Node 32 is the middle of the edge: 200 plus the bow of 3, so the automatic gutter is still in
  // place.
  EXPECT_FLOAT_EQ(detection.pages[0].boundaries[1][32].x, 203);
  EXPECT_FALSE(detection.needsReview);
  // The second page's first pass ran beside the first page's and was reused.
  EXPECT_EQ(stages.gridPasses, 2);
  // The engine for these passes is made on first use; it stays null when there is nothing to
  // check.
  ASSERT_NE(impl.preflightEngine, nullptr);
  EXPECT_EQ(impl.preflightEngine->config().maxSide, 960);
  EXPECT_FALSE(impl.preflightEngine->config().glyphGeometry);
}

TEST_F(GutterPreflightTest, NothingToCheckLeavesTheDetectionAlone) {
  DetectionResult single = preflightSpread();
  single.pages.pop_back();
  DetectionResult plain = testing::scriptedSpread();
  // The first has only one page, the second has both pages but no automatic gutter.
  for (DetectionResult* d : {&single, &plain}) {
    detection = *d;
    ASSERT_TRUE(preflight());
    EXPECT_EQ(message, "");
    EXPECT_EQ(detection.message, "Found.");
    EXPECT_EQ(detection.pages[0].outputWidth, 190);
  }
  EXPECT_EQ(stages.gridPasses, 0);
  EXPECT_EQ(impl.preflightEngine, nullptr);
}

TEST_F(GutterPreflightTest, UnusableSourceOrGeometryIsRefused) {
  const cv::Mat grey(300, 400, CV_8UC1, cv::Scalar(220));
  EXPECT_FALSE(preflightBookGutters(stages, impl, grey, detection, message));
  EXPECT_EQ(message, "Automatic gutter preflight requires the original BGR8 image.");
  detection.sourceWidth = 401;
  EXPECT_FALSE(preflight());
  EXPECT_EQ(message, "Missing page geometry or source image dimensions do not match.");
}

TEST_F(GutterPreflightTest, PageAcceptedAfterProtectingPrintSaysSo) {
  std::atomic<int> firstPagePasses{0};
  stages.gridPass = [&](const PageGeometry& page) {
    // The count rises only for the first page, since the second returns before it. The first page
    // fails once and is accepted on its next pass.
    if (!isFirstPage(page) || ++firstPagePasses > 1) return ScriptedBookStages::modelPage(page);
    UVDocResult pass = failedPreflightPass("Gutter cuts printed material");
    pass.retargetIntervals = {{0.4f, 0.6f}};
    return pass;
  };
  ASSERT_TRUE(preflight()) << message;
  EXPECT_EQ(message,
            " Page 1 automatic gutter neural preflight accepted after preserving protected "
            "material segments. Page 2 automatic gutter neural preflight accepted.");
  EXPECT_FLOAT_EQ(detection.pages[0].boundaries[1][32].x, 200);  // pulled back onto the print
  // Node 4 lies at 0.0625, well outside 0.4 to 0.6, and keeps its bow.
  EXPECT_FLOAT_EQ(detection.pages[0].boundaries[1][4].x, 203);
}

TEST_F(GutterPreflightTest, PageNeverAcceptedGetsTwelvePassesAndItsEdgeBack) {
  std::atomic<int> firstPagePasses{0};
  stages.gridPass = [&](const PageGeometry& page) {
    if (!isFirstPage(page)) return ScriptedBookStages::modelPage(page);
    // Each pass protects a new stretch, so every retry moves the edge.
    const float at = (4.0f + 5.0f * static_cast<float>(firstPagePasses++)) / 64.0f;
    UVDocResult pass = failedPreflightPass("Gutter cuts printed material");
    pass.retargetIntervals = {{at, at}};
    return pass;
  };
  // Copied first, because restoring the edge empties analysisInnerEdge.
  const Polyline earlier = detection.pages[0].analysisInnerEdge;
  ASSERT_TRUE(preflight()) << message;
  EXPECT_EQ(firstPagePasses, kGutterPreflightAttempts);
  EXPECT_EQ(message,
            " Page 1 automatic gutter retained original inner edge: Gutter cuts printed material."
            " Page 2 automatic gutter neural preflight accepted.");
  const PageGeometry& first = detection.pages[0];
  EXPECT_EQ(first.boundaries[1], earlier);
  EXPECT_TRUE(first.analysisInnerEdge.empty());
  EXPECT_EQ(first.analysisInnerEdgeIndex, -1);
  EXPECT_TRUE(detection.needsReview && detection.boundaryRisk);
  EXPECT_EQ(detection.pages[1].analysisInnerEdgeIndex, 3);
}

TEST_F(GutterPreflightTest, FailureWithoutProtectedPrintRestoresAtOnce) {
  stages.gridPass = [](const PageGeometry&) { return failedPreflightPass("No grid"); };
  ASSERT_TRUE(preflight()) << message;
  // One pass per page: without intervals to protect, a retry would see the same edge again.
  EXPECT_EQ(stages.gridPasses, 2);
  EXPECT_EQ(message,
            " Page 1 automatic gutter retained original inner edge: No grid. Page 2 automatic "
            "gutter retained original inner edge: No grid.");
  EXPECT_EQ(detection.pages[1].analysisInnerEdgeIndex, -1);
}

TEST_F(GutterPreflightTest, StoppedPassEndsTheRunInsteadOfRestoring) {
  uint8_t cancel = 0;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  stages.gridPass = [&](const PageGeometry& page) {
    if (!isFirstPage(page)) return ScriptedBookStages::modelPage(page);
    // Stored atomically because the flag may be read on another thread while this pass runs.
    __atomic_store_n(&cancel, 1, __ATOMIC_RELAXED);  // the real pass fails its page after a stop
    return UVDocResult{};
  };
  EXPECT_THROW(preflight(), ProcessingStopped);
  removeProcessingControl();
  // The empty result looks like a failed pass, so the stop has to be checked before the edge is
  // restored. Index 1 shows that it wasn't.
  EXPECT_EQ(detection.pages[0].analysisInnerEdgeIndex, 1);
}

TEST(AcceptedGeometry, OnlyAnIdenticalGeometryIsTheSame) {
  const PageGeometry page = preflightSpread().pages[0];
  AcceptedGeometry slot;
  // A slot that holds nothing yet matches no geometry.
  EXPECT_FALSE(sameGeometry(slot, page));
  rememberGeometry(slot, page);
  EXPECT_TRUE(sameGeometry(slot, page));
  PageGeometry moved = page;
  // Float steps near 200 are about 0.000015, so a thousandth of a pixel is a real change, and the
  // comparison has no tolerance to hide it.
  moved.boundaries[1][10].x += 0.001f;
  EXPECT_FALSE(sameGeometry(slot, moved));
  PageGeometry resized = page;
  resized.outputHeight += 1;
  EXPECT_FALSE(sameGeometry(slot, resized));
}

}  // namespace
}  // namespace quendal::bookscan

// The book pipeline's detection with the library's own stages and no models, on open books drawn
// in space and photographed (tools/make_book_spreads.py --camera): the page corners it finds are
// the drawn ones, and a spread that runs past the photo's edge is reported as partial instead of
// being guessed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <opencv2/imgcodecs.hpp>
#include <string>

#include "BookSpreads.h"
#include "RealisticBookRoad.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan {
namespace {

using testing::SpreadTruth;

// Every drawn spread counts; a page the detection missed counts as wholly off. The goal is the
// corners within 1.5 % of the page diagonal on all but one of the spreads (the one whose bottom
// edge lies outside the photo may miss it); missed, it is held at the measured level as a guard
// (docs/performance.md): within 3 % on all but two, the proportions within 5 % there. The quad
// encloses the page's whole outline, so a curled page's quad corners lie off its paper corners
// even on the true outline; the corners where the physical edges meet, between which the page is
// flattened, are held to the goal's 1.5 % on all but two (measured). A spread found far off (the
// thumb's, whose right page runs along the thumb into the desk) is never passed for a clean one:
// the detection says it is partial or that its boundaries are at risk.
TEST(RealisticSpreadDetection, FindsTheDrawnCornersAndPageProportions) {
  const std::vector<testing::SpreadRun>& runs = testing::realisticRuns();
  ASSERT_EQ(runs.size(), static_cast<size_t>(TAVISK_REALISTIC_SPREAD_COUNT));
  int within = 0, edgesWithin = 0;
  for (const testing::SpreadRun& run : runs) {
    edgesWithin += run.edgeCornerShare() <= 0.015;
    for (int page = 0; page < 2; ++page)
      std::printf(
          "spread %02d (%s) page %d: corners %.4f of the page diagonal (top-left, top-right, "
          "bottom-right, bottom-left %.1f %.1f %.1f %.1f px), aspect %.4f off, physical edge "
          "corners %.4f\n",
          run.index, run.scene.c_str(), page, run.pages[page].cornerShare,
          run.pages[page].corners[0], run.pages[page].corners[1], run.pages[page].corners[2],
          run.pages[page].corners[3], run.pages[page].aspectError, run.pages[page].edgeCornerShare);
    if (run.cornerShare() > 0.05) {
      EXPECT_TRUE(run.partial || run.boundaryRisk) << run.index << ": " << run.message;
    }
    if (run.cornerShare() > 0.03) continue;
    ++within;
    for (const testing::PageFigures& page : run.pages) EXPECT_LE(page.aspectError, 0.05);
  }
  EXPECT_GE(within, TAVISK_REALISTIC_SPREAD_COUNT - 2);
  EXPECT_GE(edgesWithin, TAVISK_REALISTIC_SPREAD_COUNT - 2);
}

TEST(RealisticSpreadDetection, SpreadsCutByTheBorderAreReportedPartial) {
  const std::string borderSentence =
      "Visible page boundaries detected, but the page reaches the photo border. Confirm the "
      "visible region or retake the photo before processing. ";
  BookPipeline pipeline;  // automatic processing off: a partial page waits for the user
  for (int index = 0; index < TAVISK_CUT_SPREAD_COUNT; ++index) {
    const SpreadTruth truth = testing::loadSpread(TAVISK_CUT_SPREAD_DIR, index);
    ASSERT_FALSE(truth.photo.empty()) << index;
    const DetectionResult detection = pipeline.detect(truth.photo, Layout::Automatic);
    EXPECT_TRUE(detection.partial) << index << ": " << detection.message;
    const ProcessResult result = pipeline.process(truth.photo, Layout::Automatic, nullptr);
    EXPECT_FALSE(result.success) << index;
    EXPECT_TRUE(result.detection.partial) << index;
    EXPECT_EQ(result.message, borderSentence) << index;
  }
}

}  // namespace
}  // namespace quendal::bookscan

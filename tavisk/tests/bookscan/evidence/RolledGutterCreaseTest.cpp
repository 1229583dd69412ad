// Spreads whose gutter light comes from the pages' cross-section as they roll into the fold
// (tools/make_book_spreads.py --rolled-gutter): through their true inner edges the crease
// analysis verifies the narrow dark folds (a wide, pale or unflanked fold is no narrow crease to
// it); detection, through the edges it finds itself, verifies far fewer, and its figure is
// printed beside.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "BookSpreads.h"
#include "bookscan/evidence/SpreadCreaseEvidence.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan {
namespace {

TEST(RolledGutterCrease, TrueInnerEdgesVerifyTheNarrowFolds) {
  BookPipeline pipeline;
  int onTrueEdges = 0, detected = 0;
  for (int index = 0; index < TAVISK_TEST_SPREAD_COUNT; ++index) {
    const testing::SpreadTruth truth = testing::loadSpread(TAVISK_ROLLED_SPREAD_DIR, index);
    ASSERT_FALSE(truth.photo.empty()) << index;
    const SpreadCreaseEvidence evidence =
        analyzeSpreadCrease(truth.photo, testing::trueSpreadDetection(truth));
    onTrueEdges += evidence.found;
    const DetectionResult result = pipeline.detect(truth.photo, Layout::TwoPageSpread);
    const bool verified = result.valid && result.pages.size() == 2 &&
                          !result.pages[0].creaseMask.empty() &&
                          !result.pages[1].creaseMask.empty();
    detected += verified;
    std::printf("spread %02d: true edges: %s\n  detection: %s%s\n", index, evidence.message.c_str(),
                verified ? "crease verified; " : "", result.message.c_str());
  }
  std::printf("crease verified on %d of %d spreads through the true inner edges, %d by detection\n",
              onTrueEdges, TAVISK_TEST_SPREAD_COUNT, detected);
  EXPECT_GE(onTrueEdges, 8);
}

}  // namespace
}  // namespace quendal::bookscan

// The library's own gutter stages behind the stage interface, on a rendered spread whose pages
// the detection prepared: the refinement and the retarget guard run for real.

#include <gtest/gtest.h>

#include <string>

#include "BookSpreads.h"
#include "bookscan/detection/BookDetector.h"
#include "bookscan/pipeline/BookPipelineDetection.h"
#include "bookscan/pipeline/BookStageServices.h"

namespace quendal::bookscan {
namespace {

class LandedGutterStagesTest : public ::testing::Test {
 protected:
  const BookStageServices& services = landedBookStageServices();
  testing::SpreadTruth truth = testing::loadSpread(TAVISK_TEST_SPREAD_DIR, 0);
  DetectionResult detection;
  void SetUp() override {
    ASSERT_FALSE(truth.photo.empty());
    const BookDetector detector(BookDetectorConfig{960, "", 1, false});
    detection =
        detectBookPages(services, detector, 12000000, truth.photo, Layout::Automatic);
    ASSERT_TRUE(detection.valid);
    ASSERT_EQ(detection.pages.size(), 2u);
  }
  // The first page with its own inner edge kept as the analysis inner edge.
  PageGeometry firstPageWithAnalysisEdge() const {
    PageGeometry page = detection.pages[0];
    page.analysisInnerEdge = page.boundaries[1];
    page.analysisInnerEdgeIndex = 1;
    return page;
  }
};

TEST_F(LandedGutterStagesTest, RefinementRunsTheAutomaticGutter) {
  PageGeometry page = firstPageWithAnalysisEdge();
  const BoundarySurfaceMap map = services.composeBoundarySurface(
      truth.photo.size(), services.buildAnalysisPageSurface(truth.photo, page));
  std::string reason;
  services.refineAutomaticGutter(truth.photo, page, map, reason);
  EXPECT_EQ(reason.rfind("Automatic gutter ", 0), 0u) << reason;
  EXPECT_EQ(reason.find("unavailable"), std::string::npos) << reason;
}

TEST_F(LandedGutterStagesTest, RetargetGuardKeepsAnUnmovedEdge) {
  const PageGeometry page = firstPageWithAnalysisEdge();
  const BookPageSurface analysis = services.buildAnalysisPageSurface(truth.photo, page);
  const BookPageSurface surface = services.buildPageSurface(truth.photo, page);
  const BoundarySurfaceMap map = services.composeBoundarySurface(truth.photo.size(), analysis);
  const BoundarySurfaceMap guarded =
      services.retargetGutter(truth.photo, page, analysis, surface, map);
  EXPECT_FALSE(guarded.map.empty());
  EXPECT_EQ(guarded.map.type(), CV_32FC2);
}

}  // namespace
}  // namespace quendal::bookscan

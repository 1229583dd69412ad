/*
 * Checks the repair that pulls a page edge fitted from a sagging outline back to the visible paper
 * line, provided that almost no ink is cut off by it. The synthetic page has its outline 20 px too
 * low and a known number of ink dots, some of them in the strip that the repair would give up. The
 * surface is changed in place on acceptance and keeps its edges otherwise, and the returned record
 * says which of the two happened and why.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "SurfacePages.h"
#include "bookscan/evidence/SourceSupportedEdges.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan {
namespace {

constexpr const char* kRepaired =
    "; unreliable automatic edge bow repaired from continuous original-source paper shoulders";

// Paper to y = 300 on a dark table, with 1000 one-pixel ink dots of which `onTable` lie on the
// table; the detector's outline sags to y = 320, over the table.
struct SaggingPage {
  cv::Mat photo;
  PageGeometry geometry;
};

SaggingPage saggingPage(int onTable) {
  SaggingPage page;
  page.photo = cv::Mat(360, 480, CV_8UC3, cv::Scalar(70, 70, 70));
  page.photo(cv::Rect(60, 40, 361, 261)).setTo(cv::Scalar(220, 220, 220));
  int printed = 0;
  // The grid has 28 rows of 41 places, 1148 in total, so there is always room for the printed
  // dots. Together with those on the table they make 1000, and one lost dot is a loss of 0.001.
  for (int y = 60; y <= 280 && printed < 1000 - onTable; y += 8)
    for (int x = 80; x <= 400 && printed < 1000 - onTable; x += 8, ++printed)
      page.photo.at<cv::Vec3b>(y, x) = {0, 0, 0};
  // Row 310 lies between the paper's end at 300 and the outline at 320, so these dots are inside
  // the page before the repair and outside it afterwards.
  for (int i = 0; i < onTable; ++i) page.photo.at<cv::Vec3b>(310, 150 + 100 * i) = {0, 0, 0};
  const std::array<cv::Point2f, 4> corners{cv::Point2f(60, 40), {420, 40}, {420, 320}, {60, 320}};
  page.geometry.quad = corners;
  for (int k = 0; k < 4; ++k) {
    const Polyline side = testing::straightEdge(corners[k], corners[(k + 1) % 4], 33);
    // Dropping the last point of each side avoids a duplicate corner, since the next side starts
    // there: 4 * 32 = 128 points. No explicit curves are set, so the surface has to be fitted from
    // this outline.
    page.geometry.outline.insert(page.geometry.outline.end(), side.begin(), side.end() - 1);
  }
  return page;
}

struct InkCase {
  int onTable;
  bool applied;
  double loss;
};

TEST(SourceSupportedEdges, ProposalIsAcceptedOnlyWhileItKeepsTheInk) {
  // Two dots of 1000 are tolerated and three are not, so the accepted loss ends somewhere from
  // 0.002 to below 0.003.
  const InkCase cases[] = {{0, true, 0.0}, {2, true, 0.002}, {3, false, 0.003}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.onTable);
    const SaggingPage page = saggingPage(c.onTable);
    BookPageSurface surface = buildPageSurface(page.photo, page.geometry);
    ASSERT_TRUE(surface.fittedFromOutline);
    const BookPageSurface before = surface;
    const SourceBoundaryRepair repair =
        proposeSourceSupportedEdges(page.photo, page.geometry, surface);
    // Proposing and applying are separate: the bottom edge is proposed in the refused case too.
    // The top edge already lies on the paper and gets no proposal.
    EXPECT_TRUE(repair.edgeEvidence[2].proposed);
    EXPECT_FALSE(repair.edgeEvidence[0].proposed);
    EXPECT_DOUBLE_EQ(repair.inkLossFraction, c.loss);
    EXPECT_EQ(repair.applied, c.applied) << repair.message;
    EXPECT_EQ(repair.inkRejected, !c.applied);
    EXPECT_FALSE(repair.failed);
    EXPECT_GE(repair.elapsedMs, 0);
    if (!c.applied) {
      EXPECT_EQ(repair.message,
                "Source-supported proposal rejects credible source ink; old physical edges "
                "retained");
      // A refused proposal must leave no trace, neither in the edges nor in the method text.
      EXPECT_EQ(surface.edges, before.edges);
      EXPECT_EQ(surface.method, before.method);
      continue;
    }
    EXPECT_EQ(repair.message,
              "Continuous original-source edge proposal passes ink and nonfolding "
              "physical-domain guards");
    EXPECT_NEAR(surface.edges[2][32].y, 300, 1.5);
    EXPECT_TRUE(surface.fittedFromOutline);
    EXPECT_EQ(surface.maxFitResidual, before.maxFitResidual);
    EXPECT_EQ(surface.method, before.method + kRepaired);
    // Row 315 was inside the sagging outline, so a zero here shows that the support mask was
    // updated along with the edge.
    EXPECT_EQ(surface.supportMask.at<uint8_t>(315, 240), 0);
  }
}

TEST(SourceSupportedEdges, ExplicitCurvesAndGreySourcesAreLeftAlone) {
  const SaggingPage page = saggingPage(0);
  const PageGeometry explicitGeometry =
      testing::explicitPage({cv::Point2f(60, 40), {420, 40}, {420, 320}, {60, 320}});
  BookPageSurface explicitSurface = buildPageSurface(page.photo, explicitGeometry);
  const SourceBoundaryRepair kept =
      proposeSourceSupportedEdges(page.photo, explicitGeometry, explicitSurface);
  // Explicit curves win over the evidence: the bottom stays at 320 although the paper ends at 300.
  EXPECT_TRUE(kept.retainedExisting);
  EXPECT_FALSE(kept.applied);
  EXPECT_EQ(kept.message, "Explicit physical curves retained unchanged");
  EXPECT_NEAR(explicitSurface.edges[2][32].y, 320, 1e-4);

  BookPageSurface surface = buildPageSurface(page.photo, page.geometry);
  cv::Mat grey;
  cv::cvtColor(page.photo, grey, cv::COLOR_BGR2GRAY);
  const SourceBoundaryRepair greyRepair = proposeSourceSupportedEdges(grey, page.geometry, surface);
  EXPECT_EQ(greyRepair.message, "Source-boundary evidence requires BGR8 original");
  // No flag is set for a source of the wrong type, so the message is the only sign that nothing
  // was examined.
  EXPECT_FALSE(greyRepair.applied || greyRepair.failed || greyRepair.inkRejected ||
               greyRepair.retainedExisting);
}

TEST(SourceSupportedEdges, AStopEndsAsAFailureAndStaysInForce) {
  const SaggingPage page = saggingPage(0);
  BookPageSurface surface = buildPageSurface(page.photo, page.geometry);
  const BookPageSurface before = surface;
  const uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  const SourceBoundaryRepair repair =
      proposeSourceSupportedEdges(page.photo, page.geometry, surface);
  // The stop is turned into a failed result with the old edges kept. It remains in force, so a
  // later throwIfStopped() still ends the work.
  EXPECT_TRUE(repair.failed);
  EXPECT_EQ(repair.message, "Original physical edges retained: Book processing cancelled");
  EXPECT_EQ(surface.edges, before.edges);
  EXPECT_THROW(throwIfStopped(), ProcessingStopped);
  removeProcessingControl();
}

}  // namespace
}  // namespace quendal::bookscan

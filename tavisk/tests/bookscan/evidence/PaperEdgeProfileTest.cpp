/*
 * Checks two readings of the source photo near a page's border: a proposal that shifts a sampled
 * edge onto the visible paper line, and a mask of the page's own shadow just outside it. Both run
 * on a bright rectangle on a dark desk, with a grey ramp added below it for the shadow. The
 * proposal works on a grey image and reports its support as fractions, while the mask needs the
 * colour photo plus a built page surface and comes back empty when the evidence is too weak.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "SurfacePages.h"
#include "bookscan/evidence/PaperEdgeProfile.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan {
namespace {

using testing::explicitPage;
using testing::straightEdge;

// Bright paper on a dark desk; the page's bottom reaches y = 300.
cv::Mat paperOnDesk(cv::Size size = {480, 360}) {
  cv::Mat photo(size, CV_8UC3, cv::Scalar(70, 70, 70));
  // The rectangle includes its last row and column, so paper fills x 60 to 420 and y 40 to 300. It
  // also fits into the 319-row photo of the size case.
  photo(cv::Rect(60, 40, 361, 261)).setTo(cv::Scalar(220, 220, 220));
  return photo;
}

cv::Mat greyOf(const cv::Mat& photo) {
  cv::Mat grey;
  cv::cvtColor(photo, grey, cv::COLOR_BGR2GRAY);
  return grey;
}

struct ProposalCase {
  const char* name;
  cv::Size size;
  int points;
  bool proposed;
};

TEST(PaperEdgeProfile, BottomEdgeProposalNeedsLengthSizeAndPaperSupport) {
  const ProposalCase cases[] = {
      {"short side 319", {480, 319}, 65, false},
      {"eight points", {480, 360}, 8, false},
      {"paper 20 px below the edge", {480, 360}, 65, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cv::Mat grey = greyOf(paperOnDesk(c.size));
    const Polyline edge = straightEdge({420, 280}, {60, 280}, c.points);
    // The dummy point shows that a refusal overwrites the output with the input edge and does not
    // leave old content behind.
    Polyline output{{1, 1}};
    const SourceEdgeEvidence evidence = proposeSourcePaperEdge(grey, edge, output, false);
    EXPECT_EQ(evidence.proposed, c.proposed);
    if (!c.proposed) {
      EXPECT_EQ(output, edge);
      // These two refusals come before any measuring, so the evidence stays at zero.
      if (c.size.height == 319 || c.points == 8) {
        EXPECT_EQ(evidence.supportedFraction, 0);
        EXPECT_EQ(evidence.largestOffset, 0);
        EXPECT_EQ(evidence.validatedFraction, 0);
      }
      continue;
    }
    ASSERT_EQ(output.size(), edge.size());
    EXPECT_EQ(output.front(), edge.front());
    EXPECT_EQ(output.back(), edge.back());
    // The end points stay pinned at y = 280, so the three samples next to either end are left out,
    // and only j = 3 to 61 have to reach the paper line.
    for (size_t j = 3; j + 3 < output.size(); ++j) EXPECT_NEAR(output[j].y, 300, 1.5) << j;
    EXPECT_GE(evidence.supportedFraction, 0.9);
    EXPECT_GE(evidence.validatedFraction, 0.9);
    EXPECT_NEAR(evidence.largestOffset, 20, 1.5);
  }
}

TEST(PaperEdgeProfile, EdgeAlreadyOnThePaperLineIsKept) {
  const cv::Mat grey = greyOf(paperOnDesk());
  const Polyline edge = straightEdge({420, 300}, {60, 300});
  Polyline output;
  const SourceEdgeEvidence evidence = proposeSourcePaperEdge(grey, edge, output, true);
  // Not proposed means here that no move was needed; the high support tells this apart from a
  // refusal for lack of evidence.
  EXPECT_FALSE(evidence.proposed);
  EXPECT_EQ(output, edge);
  EXPECT_GE(evidence.supportedFraction, 0.9);
  EXPECT_EQ(evidence.unsupportedNearEdgeFraction, 0);
}

struct ShadowedPage {
  cv::Mat photo;
  PageGeometry geometry;
  BookPageSurface surface;
};

// The page's own shadow below its bottom edge: a soft grey ramp.
ShadowedPage shadowedPage(int bottomPoints = 65) {
  ShadowedPage page;
  page.photo = paperOnDesk();
  // Levels rise from 100 at row 301 to 138 at row 339, between the desk's 70 and the paper's 220.
  for (int y = 301; y < 340; ++y)
    page.photo.row(y).colRange(40, 440).setTo(cv::Scalar::all(100 + (y - 301)));
  page.geometry = explicitPage({cv::Point2f(60, 40), {420, 40}, {420, 300}, {60, 300}});
  page.surface = buildPageSurface(page.photo, page.geometry);
  page.geometry.outline = page.surface.outline;
  // Replaced only after the surface is built, so a small bottomPoints thins out this edge alone
  // and leaves the surface's support mask intact.
  page.surface.edges[2] = straightEdge({420, 300}, {60, 300}, bottomPoints);
  return page;
}

TEST(PaperEdgeProfile, SupportMaskCoversTheShadowBelowThePageOnly) {
  const ShadowedPage page = shadowedPage();
  const cv::Mat mask = pageSupportMask(page.photo, page.geometry, page.surface);
  ASSERT_FALSE(mask.empty());
  EXPECT_EQ(mask.at<uint8_t>(315, 240), 255);
  // The shadow mask and the page's own mask must not overlap, or a pixel would count as both page
  // and shadow.
  EXPECT_EQ(cv::countNonZero(mask & page.surface.supportMask), 0);
  EXPECT_EQ(cv::countNonZero(mask.rowRange(0, 300)), 0);
  EXPECT_EQ(cv::countNonZero(mask.rowRange(340, 360)), 0);
}

TEST(PaperEdgeProfile, SupportMaskNeedsNinePointsAndASpreadOfDarkLevels) {
  EXPECT_TRUE(
      pageSupportMask(shadowedPage(8).photo, shadowedPage(8).geometry, shadowedPage(8).surface)
          .empty());
  ShadowedPage flat = shadowedPage();
  // A uniform 110 is as dark as the shadow but has no gradation, and that is why it is not taken
  // for one.
  flat.photo.rowRange(301, 340).colRange(40, 440).setTo(cv::Scalar::all(110));
  EXPECT_TRUE(pageSupportMask(flat.photo, flat.geometry, flat.surface).empty());
  ShadowedPage grey = shadowedPage();
  cv::Mat single;
  cv::cvtColor(grey.photo, single, cv::COLOR_BGR2GRAY);
  EXPECT_TRUE(pageSupportMask(single, grey.geometry, grey.surface).empty());
}

TEST(PaperEdgeProfile, AStopWhileBuildingTheSupportMaskPassesThrough) {
  const ShadowedPage page = shadowedPage();
  const uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  // The stop leaves as an exception here; an empty mask would look like an ordinary lack of
  // shadow.
  EXPECT_THROW(pageSupportMask(page.photo, page.geometry, page.surface), ProcessingStopped);
  removeProcessingControl();
}

}  // namespace
}  // namespace quendal::bookscan

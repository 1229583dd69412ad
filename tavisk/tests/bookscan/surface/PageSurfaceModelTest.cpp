/*
 * Checks how buildPageSurface turns a PageGeometry and its photo into a surface with four edges,
 * an outline and a support mask. Four explicit boundary curves are accepted as physical edges; a
 * geometry without curves gets edges fitted from its quad and raw outline, which may then move to
 * keep nearby ink. The method text records which path ran, so tests compare it literally. Most
 * tests start from explicitPage, alter one property and look at the surface or at the message from
 * surfaceFailure. The analysis variant and the masked sampler are covered as well.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "SurfacePages.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/PageSurfaceModel.h"
#include "bookscan/surface/PhysicalEdgeFit.h"

namespace quendal::bookscan {
namespace {

using testing::explicitPage;
using testing::straightEdge;

constexpr const char* kFitted =
    "Four physical edges robustly fitted from raw outline and local source edge evidence; no "
    "convex hull";
const cv::Size kPhoto(400, 300);

// The corners go clockwise as seen in the photo from the top left, so edges 0 to 3 are top, right,
// bottom and left. The page measures 300 x 220 pixels.
const std::array<cv::Point2f, 4> kPage{cv::Point2f(50, 40), {350, 40}, {350, 260}, {50, 260}};

cv::Mat whitePhoto() { return cv::Mat(kPhoto, CV_8UC3, cv::Scalar(235, 235, 235)); }

// An accepted page gives an empty string, so a table entry with an empty message expects success.
std::string surfaceFailure(const PageGeometry& geometry, const cv::Mat& photo = whitePhoto()) {
  try {
    buildPageSurface(photo, geometry);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(PageSurfaceModel, DefaultSurfaceIsEmpty) {
  const BookPageSurface surface;
  for (const Polyline& edge : surface.edges) EXPECT_TRUE(edge.empty());
  EXPECT_TRUE(surface.outline.empty());
  EXPECT_TRUE(surface.supportMask.empty());
  EXPECT_FALSE(surface.fittedFromOutline);
  EXPECT_TRUE(surface.method.empty());
}

TEST(PageSurfaceModel, FourExplicitEdgesGiveTheOutlineAndItsGrownMask) {
  const BookPageSurface surface = buildPageSurface(whitePhoto(), explicitPage(kPage));
  EXPECT_EQ(surface.outline.size(), 256u);
  EXPECT_FALSE(surface.fittedFromOutline);
  EXPECT_EQ(surface.maxFitResidual, 0);
  EXPECT_EQ(surface.method, "Four explicit physical edges accepted");
  // Opposite sides are added up: 300 + 300 across and 220 + 220 down.
  EXPECT_NEAR(surface.aspectRatio, 600.0 / 440.0, 1e-9);
  ASSERT_EQ(surface.supportMask.size(), kPhoto);
  // The filled outline grown by one pixel on every side, and nothing beyond.
  EXPECT_EQ(cv::countNonZero(surface.supportMask), 303 * 223);
  // The grown mask covers columns 49 to 351 and rows 39 to 261. These four reads, row first, take
  // two opposite corners of it and one pixel just beyond its top and right sides.
  EXPECT_EQ(surface.supportMask.at<uint8_t>(39, 49), 255);
  EXPECT_EQ(surface.supportMask.at<uint8_t>(38, 200), 0);
  EXPECT_EQ(surface.supportMask.at<uint8_t>(261, 351), 255);
  EXPECT_EQ(surface.supportMask.at<uint8_t>(200, 352), 0);
}

TEST(PageSurfaceModel, PagesWithoutCurvesOrOutlineGetStraightFittedEdges) {
  // Only the quad is set, so the edges have nothing but its corners to follow.
  PageGeometry geometry;
  geometry.quad = kPage;
  const BookPageSurface surface = buildPageSurface(whitePhoto(), geometry);
  EXPECT_TRUE(surface.fittedFromOutline);
  EXPECT_EQ(surface.method, kFitted);
  for (int i = 0; i < 4; ++i) {
    // With 65 points to an edge, point 32 is its exact middle, which the distance check below
    // relies on.
    ASSERT_EQ(surface.edges[i].size(), 65u);
    EXPECT_EQ(surface.edges[i].front(), kPage[i]);
    const cv::Point2f middle = (kPage[i] + kPage[(i + 1) % 4]) * 0.5f;
    EXPECT_NEAR(cv::norm(surface.edges[i][32] - middle), 0, 1e-3);
  }
}

TEST(PageSurfaceModel, JointsWithinHalfAPixelAreSnapped) {
  PageGeometry near = explicitPage(kPage);
  // Edge 1 should start where edge 0 ends; moving only its first point opens a gap of 0.4 pixels,
  // which the builder has to close. The 0.6 pixels further down are past the limit and are
  // refused.
  near.boundaries[1].front() += cv::Point2f(0.4f, 0);
  const BookPageSurface surface = buildPageSurface(whitePhoto(), near);
  EXPECT_EQ(surface.edges[1].front(), surface.edges[0].back());
  PageGeometry far = explicitPage(kPage);
  far.boundaries[1].front() += cv::Point2f(0.6f, 0);
  EXPECT_EQ(surfaceFailure(far), "Physical edges do not share endpoints");
}

TEST(PageSurfaceModel, InvalidPagesAreNamed) {
  // Two curves are neither a full set nor none at all, so the page must be refused rather than
  // sent to the fitting used for pages without curves.
  PageGeometry twoCurves = explicitPage(kPage);
  twoCurves.boundaries[2].clear();
  twoCurves.boundaries[3].clear();
  PageGeometry tooMany = explicitPage(kPage, 2049);
  PageGeometry tooShort = explicitPage(kPage);
  // Three points are enough to form a line, but it is only 2 pixels long.
  tooShort.boundaries[0] = {kPage[0], kPage[0] + cv::Point2f(1, 0), kPage[0] + cv::Point2f(2, 0)};
  // Column 399 is the last pixel centre of a photo 400 wide and is still accepted; 399.5 is not.
  const float w = static_cast<float>(kPhoto.width);
  PageGeometry lastColumn = explicitPage({kPage[0], {w - 1, 40}, {w - 1, 260}, kPage[3]});
  PageGeometry beyond = explicitPage({kPage[0], {w - 0.5f, 40}, {w - 0.5f, 260}, kPage[3]});
  // Taking the corners in the order 0, 3, 2, 1 walks the same rectangle the other way round, which
  // turns the sign of its area.
  PageGeometry reversed = explicitPage({kPage[0], kPage[3], kPage[2], kPage[1]});
  // The page is 260 x 20 pixels and lies well inside the photo, so its ratio alone can cause the
  // refusal.
  PageGeometry wide =
      explicitPage({cv::Point2f(10, 100), {10 + 13 * 20, 100}, {10 + 13 * 20, 120}, {10, 120}});
  const struct {
    const char* name;
    PageGeometry geometry;
    const char* message;
    cv::Mat photo;
  } cases[] = {
      {"two curves", twoCurves, "All four physical edges are required together", whitePhoto()},
      {"2049 points", tooMany, "Physical edge vertex count or length is invalid", whitePhoto()},
      {"shorter than 4", tooShort, "Physical edge vertex count or length is invalid", whitePhoto()},
      {"last column", lastColumn, "", whitePhoto()},
      {"half a pixel beyond", beyond, "Physical boundary is outside the photographed visible page",
       whitePhoto()},
      {"counter-clockwise", reversed, "Physical surface is reversed or collapsed", whitePhoto()},
      {"13 : 1", wide, "Physical page aspect ratio is implausible", whitePhoto()},
      {"grey photo", explicitPage(kPage), "Surface expects BGR8 source", cv::Mat(kPhoto, CV_8UC1)},
  };
  for (const auto& c : cases) EXPECT_EQ(surfaceFailure(c.geometry, c.photo), c.message) << c.name;
}

TEST(PageSurfaceModel, EdgeShorterThanFourPixelsIsInvalid) {
  // A tiny page: every edge 3 pixels long.
  PageGeometry tiny = explicitPage({cv::Point2f(10, 10), {13, 10}, {13, 13}, {10, 13}});
  EXPECT_EQ(surfaceFailure(tiny), "Physical edge vertex count or length is invalid");
}

TEST(PageSurfaceModel, AnalysisInnerEdgeReplacesTheNamedBoundary) {
  PageGeometry geometry = explicitPage(kPage);
  // Nine points make the replacement recognisable by its size alone.
  geometry.analysisInnerEdge = straightEdge(kPage[1], kPage[2], 9);
  geometry.analysisInnerEdgeIndex = 1;
  EXPECT_EQ(buildAnalysisPageSurface(whitePhoto(), geometry).edges[1].size(), 9u);
  // Valid edge indices are 0 to 3, so 4 is the first one past the end. ADD_FAILURE catches a call
  // that returns without throwing.
  geometry.analysisInnerEdgeIndex = 4;
  try {
    buildAnalysisPageSurface(whitePhoto(), geometry);
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Invalid analysis inner edge index");
  }
}

// The raw outline bulges around a short stroke just above the page's top edge; the robust fit
// keeps to the chord, so the stroke would be cut off.
struct InkStrokePage {
  cv::Mat photo;
  PageGeometry geometry;
};

InkStrokePage inkStrokePage() {
  cv::Mat photo = whitePhoto();
  // The stroke covers columns 195 to 204 and rows 35 and 36, just above the page's top edge at y =
  // 40.
  photo(cv::Rect(195, 35, 10, 2)).setTo(cv::Scalar(20, 20, 20));
  PageGeometry geometry;
  geometry.quad = kPage;
  // The outline is walked clockwise in steps of 5 pixels, with a bump up to y = 30 between x = 185
  // and 215 around the stroke. Each loop stops before the corner where the next one starts, so no
  // point is entered twice.
  for (float x = 50; x < 185; x += 5) geometry.outline.emplace_back(x, 40);
  geometry.outline.insert(geometry.outline.end(), {{185, 30}, {215, 30}});
  for (float x = 215; x < 350; x += 5) geometry.outline.emplace_back(x, 40);
  for (float y = 40; y < 260; y += 5) geometry.outline.emplace_back(350, y);
  for (float x = 350; x > 50; x -= 5) geometry.outline.emplace_back(x, 260);
  for (float y = 260; y > 40; y -= 5) geometry.outline.emplace_back(50, y);
  return {photo, geometry};
}

TEST(PageSurfaceModel, InkJustOutsideAFittedEdgeIsProtected) {
  const auto [photo, geometry] = inkStrokePage();
  const BookPageSurface surface = buildPageSurface(photo, geometry);
  EXPECT_EQ(surface.method,
            std::string(kFitted) + "; narrow-band observed ink protected before sampling");
  for (int x = 195; x < 205; ++x)
    for (int y = 35; y < 37; ++y)
      EXPECT_EQ(surface.supportMask.at<uint8_t>(y, x), 255) << x << "," << y;
  // Only the stretch near the stroke moves: by the stroke's distance plus 3 pixels.
  const Polyline& top = surface.edges[0];
  float highest = 1e9f;
  for (const cv::Point2f& p : top) highest = std::min(highest, p.y);
  // The stroke's top row is 5 pixels above the edge; with the extra 3 the edge moves up by 8, from
  // 40 to 32.
  EXPECT_NEAR(highest, 35 - 3, 1.5);
  // Points 5 and 60 of the 65 lie near x = 73 and x = 331, far from the stroke, and must stay on
  // the straight edge.
  EXPECT_NEAR(top[5].y, 40, 0.5);
  EXPECT_NEAR(top[60].y, 40, 0.5);
}

TEST(PageSurfaceModel, AStopDuringTheInkCheckPassesThrough) {
  const auto [photo, geometry] = inkStrokePage();
  // The stop has to arrive as ProcessingStopped and not be absorbed as a failed ink check. The
  // control points at this local, so it is removed before the test ends.
  const uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  EXPECT_THROW(buildPageSurface(photo, geometry), ProcessingStopped);
  removeProcessingControl();
}

TEST(PageSurfaceModel, MaskedSamplerCountsOnlyUsableTaps) {
  cv::Mat photo(4, 4, CV_8UC3, cv::Scalar(10, 20, 30));
  photo.at<cv::Vec3b>(0, 1) = {110, 120, 130};
  // The fourth value is the share of the bilinear weight that fell on usable pixels. One whole
  // pixel outside the photo there is none, and the colour falls back to white.
  const auto white = sampleMaskedBgr(photo, cv::Mat(), -1, 0);
  EXPECT_EQ(white, (std::array<float, 4>{255, 255, 255, 0}));
  // Half the weight lies outside the photo. The colour is divided by the usable weight, so it
  // stays 10, 20, 30 instead of fading to half.
  const auto half = sampleMaskedBgr(photo, cv::Mat(), -0.5f, 0);
  EXPECT_EQ(half, (std::array<float, 4>{10, 20, 30, 0.5f}));
  // Both neighbours count equally: (10 + 110) / 2 = 60 in the first channel.
  const auto between = sampleMaskedBgr(photo, cv::Mat(), 0.5f, 0);
  EXPECT_EQ(between, (std::array<float, 4>{60, 70, 80, 1}));
  cv::Mat mask = cv::Mat::zeros(4, 4, CV_8U);
  EXPECT_EQ(sampleMaskedBgr(photo, mask, 0.5f, 0.5f), (std::array<float, 4>{255, 255, 255, 0}));
  mask.at<uint8_t>(0, 1) = 255;
  // The mask now admits only row 0, column 1, so that pixel gives the whole colour although it
  // carries half the weight.
  const auto masked = sampleMaskedBgr(photo, mask, 0.5f, 0);
  EXPECT_EQ(masked, (std::array<float, 4>{110, 120, 130, 0.5f}));
  // A smaller mask is never read beyond its size.
  EXPECT_EQ(sampleMaskedBgr(photo, cv::Mat::ones(1, 1, CV_8U), 2.5f, 2.5f)[3], 0);
}

}  // namespace
}  // namespace quendal::bookscan

namespace quendal::bookscan {
namespace {

// A left page whose right edge runs along a grey crease between two white leaves.
TEST(PageSurfaceModel, TheGutterEdgeIsNotPulledOntoTheCreaseShading) {
  cv::Mat photo(600, 800, CV_8UC3, cv::Scalar(40, 40, 40));
  // The paper spans columns 100 to 699 and the crease columns 397 to 402, so the right edge of the
  // left page, at x = 400, runs inside the grey strip.
  photo(cv::Rect(100, 100, 600, 400)).setTo(cv::Scalar(235, 235, 235));
  photo(cv::Rect(397, 100, 6, 400)).setTo(cv::Scalar(120, 120, 120));
  PageGeometry geometry;
  geometry.quad = {cv::Point2f(100, 100), {400, 100}, {400, 499}, {100, 499}};
  // Each side gives ten points from its own corner up to nine tenths of the way, so the next
  // corner is not repeated.
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 10; ++k)
      geometry.outline.push_back(geometry.quad[i] +
                                 (geometry.quad[(i + 1) % 4] - geometry.quad[i]) * (k / 10.0f));
  // Gives the distance in pixels between the middle of the fitted right edge and x = 400. It
  // writes the index into the shared geometry, so each call has to set its own; -1 names no edge.
  const auto gutterDrift = [&](int innerEdge) {
    geometry.analysisInnerEdgeIndex = innerEdge;
    const BookPageSurface surface = buildPageSurface(photo, geometry);
    return std::abs(surface.edges[1][32].x - 400);
  };
  EXPECT_LT(gutterDrift(1), 0.01f);
  // Without the gutter named, the contrast pull takes the crease for the paper's end.
  EXPECT_GT(gutterDrift(-1), 1.0f);
}

}  // namespace
}  // namespace quendal::bookscan

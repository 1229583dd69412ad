/*
 * Checks the mapping from page pixels back to positions in the source photo, and the boundary
 * curves read from a page's geometry. The mapping interpolates the page's grid; without the model,
 * grid values -1 to 1 span the whole source, and with it they are placed by the geometry's quad.
 * Bad grids are refused on construction, bad positions or values when mapping.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "bookscan/finishing/PageSourceMapping.h"

namespace quendal::bookscan {
namespace {

// A page whose grid spans -1 .. 1 in both directions over gc x gr nodes.
UVDocResult sourceMappingPage(cv::Size image, cv::Size nodes, bool usedModel) {
  UVDocResult page;
  page.usedModel = usedModel;
  page.image = cv::Mat(image, CV_8UC3, cv::Scalar::all(200));
  page.grid = cv::Mat(nodes, CV_32FC2);
  for (int r = 0; r < nodes.height; ++r)
    for (int c = 0; c < nodes.width; ++c)
      page.grid.at<cv::Vec2f>(r, c) = {-1.0f + 2.0f * c / (nodes.width - 1),
                                       -1.0f + 2.0f * r / (nodes.height - 1)};
  return page;
}

// The corners go top left, top right, bottom right, bottom left. The sides are uneven, so swapped
// corners would show.
PageGeometry sourceMappingQuad() {
  PageGeometry geometry;
  geometry.quad = {cv::Point2f(100, 50), cv::Point2f(900, 60), cv::Point2f(880, 1200),
                   cv::Point2f(120, 1190)};
  return geometry;
}

TEST(PageSourceMapping, GridCornersCoverTheSourceWithoutTheModel) {
  const UVDocResult page = sourceMappingPage({300, 400}, {9, 11}, false);
  // A grid value u lands at (u + 1) / 2 * (size - 1): page centre 149.5 reads 0 and gives 499.5 of
  // 999. Page x = -29.9 is a tenth of 299 to the left, hence -99.9.
  const PageSourceMapping mapping(page, sourceMappingQuad(), {1000, 1300});
  const struct {
    cv::Point2f pagePixel, source;
  } cases[] = {{{0, 0}, {0, 0}},
               {{299, 399}, {999, 1299}},  // last column: last cell at fraction 1
               {{149.5f, 199.5f}, {499.5f, 649.5f}},
               {{-29.9f, 0}, {-99.9f, 0}}};  // outside the grid the border cell extrapolates
  for (const auto& c : cases) {
    const cv::Point2f p = mapping.map(c.pagePixel.x, c.pagePixel.y);
    EXPECT_NEAR(p.x, c.source.x, 0.05) << c.pagePixel;
    EXPECT_NEAR(p.y, c.source.y, 0.05) << c.pagePixel;
  }
}

TEST(PageSourceMapping, ModelFrameCornersLandOnTheQuad) {
  UVDocResult page = sourceMappingPage({5, 5}, {5, 5}, true);
  // Same size: the grid is read at the pixel itself; put the model frame's corners at 1, 1 and 3, 3.
  page.grid.at<cv::Vec2f>(1, 1) = {-0.92f, -0.92f};
  // With the model, -0.92 and 0.92 stand for the quad's corners, not the photo's: (1, 1) must give
  // (100, 50) and (3, 3) must give (880, 1200).
  page.grid.at<cv::Vec2f>(3, 3) = {0.92f, 0.92f};
  const PageGeometry geometry = sourceMappingQuad();
  const PageSourceMapping mapping(page, geometry, {1000, 1300});
  const cv::Point2f topLeft = mapping.map(1, 1), bottomRight = mapping.map(3, 3);
  EXPECT_NEAR(topLeft.x, 100, 1e-3);
  EXPECT_NEAR(topLeft.y, 50, 1e-3);
  EXPECT_NEAR(bottomRight.x, 880, 1e-3);
  EXPECT_NEAR(bottomRight.y, 1200, 1e-3);
}

TEST(PageSourceMapping, VanishingDenominatorAndBadGridsAreRefused) {
  UVDocResult page = sourceMappingPage({4, 4}, {4, 4}, false);
  // The constructor accepts this node; the refusal comes when a pixel that uses it is mapped.
  page.grid.at<cv::Vec2f>(0, 0) = {std::numeric_limits<float>::quiet_NaN(), 0};
  const PageSourceMapping mapping(page, sourceMappingQuad(), {100, 100});
  try {
    mapping.map(0, 0);
    // Reached when map returns normally, which would otherwise pass unnoticed.
    ADD_FAILURE() << "expected a refusal";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "singular bottom-margin source mapping");
  }
  // A position that is not a number is refused, never read past the grid.
  EXPECT_THROW(mapping.map(std::numeric_limits<float>::quiet_NaN(), 2), std::runtime_error);
  // A single column of nodes forms no cell to interpolate in.
  const UVDocResult narrow = sourceMappingPage({4, 4}, {1, 4}, false);
  EXPECT_THROW(PageSourceMapping(narrow, sourceMappingQuad(), {100, 100}), std::invalid_argument);
}

TEST(PageBoundaryCurve, StoredCurveOrQuadSegmentLeftReversed) {
  PageGeometry geometry = sourceMappingQuad();
  // Only side 1 has a stored curve here, so sides 0, 2 and 3 fall back to straight quad segments.
  geometry.boundaries[1] = {{900, 60}, {905, 600}, {880, 1200}};
  EXPECT_EQ(pageBoundaryCurve(geometry, 1), geometry.boundaries[1]);
  EXPECT_EQ(pageBoundaryCurve(geometry, 0), (Polyline{{100, 50}, {900, 60}}));
  EXPECT_EQ(pageBoundaryCurve(geometry, 2), (Polyline{{880, 1200}, {120, 1190}}));
  EXPECT_EQ(pageBoundaryCurve(geometry, 3), (Polyline{{100, 50}, {120, 1190}}));
  // The quad's order runs up the left side, from (120, 1190) to (100, 50). Side 3 is returned
  // reversed, top to bottom, whether stored or taken from the quad.
  geometry.boundaries[3] = {{120, 1190}, {110, 600}, {100, 50}};
  EXPECT_EQ(pageBoundaryCurve(geometry, 3), (Polyline{{100, 50}, {110, 600}, {120, 1190}}));
}

}  // namespace
}  // namespace quendal::bookscan

/*
 * Checks the transform that leads from model-input pixels back to the source photo, and the test
 * of how far a page's edges are turned from its quad. Surfaces are built from four straight edges
 * joined in a loop, then refreshed so that they carry the support mask that buildModelInputContext
 * demands. Each failure case spoils one thing and expects its own message.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bookscan/gridpass/ModelInputContext.h"

namespace quendal::bookscan {
namespace {

// The midpoint gives the edge an inner point, as a traced edge would have.
Polyline straight(cv::Point2f a, cv::Point2f b) { return {a, (a + b) * 0.5f, b}; }

BookPageSurface rectangleSurface(const std::array<cv::Point2f, 4>& c, cv::Size source) {
  BookPageSurface surface;
  // Edge i runs from corner i to the next, so the bottom edge runs right to left and the left edge
  // upwards.
  for (int i = 0; i < 4; ++i) surface.edges[i] = straight(c[i], c[(i + 1) % 4]);
  refreshSurfaceOutline(source, surface);
  return surface;
}

// Gives the message of the failure, or an empty string when the context is built, which then
// matches none of the expected messages.
std::string contextFailure(const BookPageSurface& surface, cv::Size input, float margin) {
  try {
    buildModelInputContext(surface, input, margin);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

// Divides by the third coordinate, as a homography needs.
cv::Point2d mapped(const cv::Matx33d& h, double x, double y) {
  const cv::Vec3d p = h * cv::Vec3d(x, y, 1);
  return {p[0] / p[2], p[1] / p[2]};
}

TEST(ModelInputContext, RectangleLandsJustInsideTheMargin) {
  const BookPageSurface surface =
      rectangleSurface({cv::Point2f(100, 50), {400, 50}, {400, 500}, {100, 500}}, {600, 600});
  const cv::Matx33d h = buildModelInputContext(surface, {488, 712}, 0.04f);
  // The margin is a share of the last pixel index: 0.04 * 487 = 19.48 and 0.04 * 711 = 28.44
  // should trace back to the paper's corner at (100, 50). Width and height are scaled separately,
  // by about 1.49 and 1.45.
  const cv::Point2d corner = mapped(h, 0.04 * 487, 0.04 * 711);
  EXPECT_NEAR(corner.x, 100, 2.0);
  EXPECT_NEAR(corner.y, 50, 2.0);
  // The bounds only grow: the corner lies a little inside the margin, never outside it.
  EXPECT_LE(corner.x, 100);
  const cv::Point2d far = mapped(h, 0.96 * 487, 0.96 * 711);
  EXPECT_NEAR(far.x, 400, 2.0);
  EXPECT_NEAR(far.y, 500, 2.0);
}

TEST(ModelInputContext, InvalidInputsAreNamed) {
  const std::array<cv::Point2f, 4> corners{cv::Point2f(100, 50), {400, 50}, {400, 500}, {100, 500}};
  const BookPageSurface surface = rectangleSurface(corners, {600, 600});
  // Swapping the second and fourth corners keeps the rectangle but runs round it the other way,
  // which is refused as degenerate.
  BookPageSurface reversed =
      rectangleSurface({corners[0], corners[3], corners[2], corners[1]}, {600, 600});
  BookPageSurface missing = surface;
  // A single point is no edge.
  missing.edges[2] = {corners[2]};
  BookPageSurface noMask = surface;
  noMask.supportMask.release();
  BookPageSurface emptyMask = surface;
  emptyMask.supportMask = cv::Mat::zeros(600, 600, CV_8U);
  // The surfaces are held by reference, so they must outlive the table. A margin of 0.5 on both
  // sides would leave no room for the page, and an input one pixel wide has no span to scale.
  const struct {
    const BookPageSurface& surface;
    cv::Size input;
    float margin;
    const char* message;
  } cases[] = {
      {surface, {488, 712}, 0.5f, "Invalid page model-input context"},
      {surface, {488, 712}, 0.0f, "Invalid page model-input context"},
      {surface, {1, 712}, 0.04f, "Invalid page model-input context"},
      {missing, {488, 712}, 0.04f, "Model input requires four complete physical edges"},
      {reversed, {488, 712}, 0.04f, "Physical model-input corners are degenerate"},
      {noMask, {488, 712}, 0.04f, "Model input lacks physical source tap support"},
      {emptyMask, {488, 712}, 0.04f, "Model input has empty physical source tap support"},
  };
  for (const auto& c : cases) EXPECT_EQ(contextFailure(c.surface, c.input, c.margin), c.message);
}

TEST(ModelInputContext, HeadingOfTurnedEdgesIsComparedWithTheQuad) {
  PageGeometry geometry;
  geometry.quad = {cv::Point2f(100, 100), {300, 100}, {300, 400}, {100, 400}};
  // The limits of 6 and 8 degrees below lie on either side of this turn.
  const double angle = 7 * CV_PI / 180;
  const cv::Point2f centre(200, 250);
  std::array<cv::Point2f, 4> turned;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f d = geometry.quad[i] - centre;
    turned[i] =
        centre + cv::Point2f(static_cast<float>(d.x * std::cos(angle) - d.y * std::sin(angle)),
                             static_cast<float>(d.x * std::sin(angle) + d.y * std::cos(angle)));
  }
  std::array<Polyline, 4> edges;
  for (int i = 0; i < 4; ++i) edges[i] = straight(turned[i], turned[(i + 1) % 4]);
  EXPECT_TRUE(modelInputHeadingExceeds(geometry, edges, 6));
  EXPECT_FALSE(modelInputHeadingExceeds(geometry, edges, 8));
  EXPECT_THROW(modelInputHeadingExceeds(geometry, edges, 181), std::runtime_error);
  // A bottom edge running left to right cancels the top edge's heading.
  edges[2] = straight(turned[3], turned[2]);
  // EXPECT_THROW would not check the message, so the exception is caught by hand, and reaching the
  // line after the call counts as a failure.
  try {
    modelInputHeadingExceeds(geometry, edges, 6);
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Contradictory model-input edge headings");
  }
  // A zero vector has no direction to bisect.
  EXPECT_THROW(headingBisector({0, 0}, {1, 0}), std::runtime_error);
}

}  // namespace
}  // namespace quendal::bookscan

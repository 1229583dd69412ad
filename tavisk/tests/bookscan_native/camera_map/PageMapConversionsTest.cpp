/*
 * Checks three steps that turn page geometry into pixel positions in the source photo: scaling a
 * normalised grid up to a camera map, filling a solver's outline into a mask, and mapping a
 * four-edged surface to an output page. The outline tests write a JSON document as text, parse it
 * and pass the parsed node on, so reading and validation run together with the filling. The
 * surface test builds its edges by hand, refreshes the outline and then maps. Expected values
 * follow from rectangles and can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <sstream>

#include "CameraMapScenes.h"
#include "Refusal.h"
#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/PageMapConversions.h"

namespace quendal::bookscan::native_spread {
namespace {

using scenes::jsonDocument;
using tavisk::testing::failure;

// With a source of 801 by 601, -1 maps to 0 and 1 to 800 or 600, the centres of the outermost
// pixels, so a normalised value v lands at (v + 1) / 2 * (size - 1).
TEST(PixelCameraMap, NormalisedEndsAndMiddleLandOnPixelCentres) {
  const cv::Size source(801, 601);
  cv::Mat grid(3, 3, CV_32FC2);
  const float at[3] = {-1, 0, 1};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) grid.at<cv::Point2f>(r, c) = {at[c], at[r]};
  // A deep copy is needed here: a plain cv::Mat copy shares its pixels with the grid, and the
  // comparison below could then never fail.
  const cv::Mat before = grid.clone();
  const cv::Mat map = pixelCameraMap(grid, source, {5, 5});
  EXPECT_EQ(cv::norm(grid, before, cv::NORM_INF), 0) << "the grid is left as it was";
  ASSERT_EQ(map.size(), cv::Size(5, 5));
  ASSERT_EQ(map.type(), CV_32FC2);
  // Node (1, 3) lies between grid nodes: column 3 of 5 reads 0.5, giving 0.75 * 800 = 600, and row
  // 1 reads -0.5, giving 0.25 * 600 = 150.
  struct Node {
    int row, col;
    cv::Point2f position;
  } nodes[] = {{0, 0, {0, 0}},     {0, 2, {400, 0}},   {0, 4, {800, 0}}, {2, 2, {400, 300}},
               {4, 4, {800, 600}}, {1, 3, {600, 150}}, {4, 0, {0, 600}}};
  for (const Node& n : nodes) {
    SCOPED_TRACE(::testing::Message() << n.row << ", " << n.col);
    EXPECT_EQ(map.at<cv::Point2f>(n.row, n.col), n.position);
  }
}

// A rectangle whose left and right sides sit on half pixels; `count` points, evenly over its
// four sides, written as the surface solver writes its outline.
std::string outlineDocument(int count, double left, double right, double top, double bottom,
                            const std::string& extra = "") {
  // `extra` goes inside the array after the last point, so it must bring its own leading comma.
  // `count` must be at least 4, or perSide becomes 0 and divides by zero.
  std::ostringstream text;
  text.precision(17);
  text << "{\"source_outline\": [";
  const std::array<cv::Point2d, 5> corners = {cv::Point2d(left, top), cv::Point2d(right, top),
                                              cv::Point2d(right, bottom), cv::Point2d(left, bottom),
                                              cv::Point2d(left, top)};
  const int perSide = count / 4;
  bool first = true;
  for (int k = 0; k < count; ++k) {
    // A count that is not a multiple of 4 leaves points over, which stay on the last side: for
    // 963, perSide is 240 and k = 960 would otherwise index a fifth side.
    const int side = std::min(k / perSide, 3);
    const double t = (k - side * perSide) / static_cast<double>(perSide);
    // Along a side the ends stay exact: interior points on whole pixels away from ties.
    const cv::Point2d p = corners[side] + t * (corners[side + 1] - corners[side]);
    const cv::Point2d q = t == 0 ? p : cv::Point2d(std::round(p.x), std::round(p.y));
    // The coordinate that is constant along a side is written unrounded, which keeps a side at 2.5
    // on its tie; the running coordinate is the rounded one.
    text << (first ? "" : ", ") << "[" << (side % 2 == 1 ? p.x : q.x) << ", "
         << (side % 2 == 0 ? p.y : q.y) << "]";
    first = false;
  }
  text << extra << "]}";
  return text.str();
}

cv::Mat outlineMask(const std::string& text, const cv::Mat& support) {
  // The storage needs a name that lives through the call, since the node passed on refers to data
  // it owns. A missing key gives an empty node, which the "no outline" case uses.
  cv::FileStorage document = jsonDocument(text);
  return sourceOutlineMask(document["source_outline"], support);
}

TEST(SourceOutlineMask, RoundsHalvesToEvenAndStaysInTheSupport) {
  const cv::Mat full(40, 40, CV_8U, cv::Scalar(255));
  // Left side at 2.5 (to 2), right side at 13.5 (to 14), top 4, bottom 20.
  const cv::Mat mask = outlineMask(outlineDocument(964, 2.5, 13.5, 4, 20), full);
  ASSERT_EQ(mask.size(), full.size());
  ASSERT_EQ(mask.type(), CV_8U);
  const cv::Rect filled = cv::boundingRect(mask);
  // Both ends count: columns 2 to 14 make 13 and rows 4 to 20 make 17. Rounding halves up would
  // start at column 3.
  EXPECT_EQ(filled, cv::Rect(2, 4, 13, 17));
  EXPECT_EQ(cv::countNonZero(mask), 13 * 17);

  cv::Mat support = full.clone();
  // Of the filled columns 2 to 14 only 10 to 14 keep support, hence the width of 5 below.
  support.colRange(0, 10).setTo(0);
  const cv::Mat limited = outlineMask(outlineDocument(964, 2.5, 13.5, 4, 20), support);
  EXPECT_EQ(cv::boundingRect(limited), cv::Rect(10, 4, 5, 17));
  EXPECT_EQ(cv::countNonZero(limited & ~support), 0);
}

TEST(SourceOutlineMask, RefusesBadOutlines) {
  const cv::Mat support(40, 40, CV_8U, cv::Scalar(255));
  // An empty message means the outline is accepted. Exactly 964 points pass, so the coordinate
  // cases add one point to 963 and leave the coordinate as the sole reason to refuse.
  struct Case {
    const char* name;
    std::string document;
    const char* message;
  } cases[] = {
      {"964 points", outlineDocument(964, 2, 13, 4, 20), ""},
      {"963 points", outlineDocument(963, 2, 13, 4, 20), "Incomplete source outline"},
      {"965 points", outlineDocument(964, 2, 13, 4, 20, ", [3, 5]"), "Incomplete source outline"},
      {"no outline", "{\"other\": 1}", "Incomplete source outline"},
      {"empty outline", "{\"source_outline\": []}", "Incomplete source outline"},
      {"a coordinate of exactly 100000", outlineDocument(963, 2, 13, 4, 20, ", [100000, 5]"), ""},
      {"a coordinate of 100000.5", outlineDocument(963, 2, 13, 4, 20, ", [100000.5, 5]"),
       "Invalid source outline"},
      {"a coordinate of -100000.5", outlineDocument(963, 2, 13, 4, 20, ", [3, -100000.5]"),
       "Invalid source outline"},
      // Refused on reading, before the count.
      {"too large among too few", outlineDocument(10, 2, 13, 4, 20, ", [3, 1e300]"),
       "Invalid source outline"},
      {"a text coordinate", outlineDocument(963, 2, 13, 4, 20, ", [3, \"5\"]"),
       "Invalid source outline"},
      {"a single number", outlineDocument(963, 2, 13, 4, 20, ", [3]"), "Invalid source outline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failure([&] { outlineMask(c.document, support); }), c.message);
  }
}

// A page whose four edges are the sides of a rectangle: its physical surface is the rectangle,
// corner to corner.
TEST(PhysicalSurfaceMap, ARectangularPageMapsOntoItsRectangle) {
  const cv::Size source(400, 500);
  const std::array<cv::Point2f, 4> corners = {
      cv::Point2f(40, 60), {360, 60}, {360, 444}, {40, 444}};
  BookPageSurface surface;
  // Edge i runs from corner i to the next one, clockwise in the image, so the bottom edge goes
  // right to left and the left edge upwards. Neighbouring edges both contain their shared corner.
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f a = corners[i], b = corners[(i + 1) % 4];
    for (int k = 0; k <= 64; ++k) surface.edges[i].push_back(a + (b - a) * (k / 64.0f));
  }
  // Needs all four edges complete, and comes before the surface is mapped and its supportMask
  // read.
  refreshSurfaceOutline(source, surface);
  // 160 steps across 320 pixels and 192 steps down 384 make 2 pixels a step, so the middle node
  // (96, 80) lies at (40 + 160, 60 + 192) = (200, 252).
  const cv::Mat map = physicalSurfaceMap(surface, source, {161, 193});
  ASSERT_EQ(map.size(), cv::Size(161, 193));
  const auto near = [&](int row, int col, cv::Point2f expected) {
    EXPECT_LE(cv::norm(map.at<cv::Point2f>(row, col) - expected), 0.01) << row << ", " << col;
  };
  near(0, 0, corners[0]);
  near(0, 160, corners[1]);
  near(192, 160, corners[2]);
  near(192, 0, corners[3]);
  near(96, 80, {200, 252});
  EXPECT_NEAR(checkCameraMap(map), 4.0, 0.01);  // 2 source pixels an output pixel each way
  EXPECT_TRUE(mapCoversSupport(map, surface.supportMask));
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

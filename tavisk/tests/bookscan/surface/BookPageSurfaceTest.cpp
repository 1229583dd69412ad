/*
 * Calls refreshSurfaceOutline repeatedly on one surface and checks the support mask it draws from
 * the four edges. The edges are the input and the mask the result, so each test sets the edges
 * first and refreshes afterwards. The mask buffer is state carried from one refresh to the next:
 * it is redrawn in place while the surface alone holds it, and left untouched when a copy shares
 * it. Outlines with a NaN and a change of photo size are covered too.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "SurfacePages.h"
#include "bookscan/surface/BookPageSurface.h"

namespace quendal::bookscan {
namespace {

using testing::straightEdge;

const cv::Size kMaskPhoto(300, 200);

// Edge i runs from corner i to corner (i + 1) % 4, so neighbouring edges share an endpoint and
// edge 3 closes the outline back at corner 0.
void setRectangleEdges(BookPageSurface& surface, const std::array<cv::Point2f, 4>& c) {
  for (int i = 0; i < 4; ++i) surface.edges[i] = straightEdge(c[i], c[(i + 1) % 4]);
}

BookPageSurface freshSurface(const std::array<cv::Point2f, 4>& c) {
  BookPageSurface surface;
  setRectangleEdges(surface, c);
  refreshSurfaceOutline(kMaskPhoto, surface);
  return surface;
}

// A mask redrawn in place must equal one drawn on a fresh photo: nothing of the previous
// outline may stay behind.
TEST(BookPageSurface, ARefreshedMaskEqualsAFreshOne) {
  struct Case {
    const char* name;
    std::array<cv::Point2f, 4> before, after;
  };
  // The second outline lies inside the first, then apart from it, then around it up to the photo's
  // border, where the mask has no room to grow outward. Pixels left over from the first outline
  // would show in the first two cases.
  const Case cases[] = {
      {"shrunk",
       {{{20, 20}, {280, 20}, {280, 180}, {20, 180}}},
       {{{100, 60}, {200, 60}, {200, 140}, {100, 140}}}},
      {"moved apart",
       {{{10, 10}, {90, 10}, {90, 90}, {10, 90}}},
       {{{200, 110}, {290, 110}, {290, 190}, {200, 190}}}},
      {"grown to the border",
       {{{100, 60}, {200, 60}, {200, 140}, {100, 140}}},
       {{{0, 0}, {299, 0}, {299, 199}, {0, 199}}}},
  };
  for (const Case& c : cases) {
    BookPageSurface surface = freshSurface(c.before);
    // Taken before the second refresh: an equal address afterwards shows that no new buffer was
    // allocated.
    const uchar* buffer = surface.supportMask.data;
    setRectangleEdges(surface, c.after);
    refreshSurfaceOutline(kMaskPhoto, surface);
    EXPECT_EQ(surface.supportMask.data, buffer) << c.name;  // drawn in place
    EXPECT_EQ(cv::norm(surface.supportMask, freshSurface(c.after).supportMask, cv::NORM_INF), 0)
        << c.name;
  }
}

TEST(BookPageSurface, AMaskAnotherSurfaceHoldsIsNeverRedrawn) {
  BookPageSurface surface = freshSurface({{{20, 20}, {280, 20}, {280, 180}, {20, 180}}});
  // The copied surface holds a header onto the same mask pixels, so redrawing in place would
  // change both. The clone below has pixels of its own and would reveal such a write.
  const BookPageSurface kept = surface;
  const cv::Mat expected = kept.supportMask.clone();
  setRectangleEdges(surface, {{{100, 60}, {200, 60}, {200, 140}, {100, 140}}});
  refreshSurfaceOutline(kMaskPhoto, surface);
  EXPECT_NE(surface.supportMask.data, kept.supportMask.data);
  EXPECT_EQ(cv::norm(kept.supportMask, expected, cv::NORM_INF), 0);
  // Columns 100 to 200 and rows 60 to 140 are 101 x 81 pixels with both ends counted; one more
  // pixel on each side makes 103 x 83.
  EXPECT_EQ(cv::countNonZero(surface.supportMask), 103 * 83);
}

TEST(BookPageSurface, AnUndrawableOutlineLeavesAnEmptyMask) {
  BookPageSurface surface = freshSurface({{{20, 20}, {280, 20}, {280, 180}, {20, 180}}});
  // One bad coordinate in the right edge is enough to make the whole outline undrawable.
  surface.edges[1][3].x = std::numeric_limits<float>::quiet_NaN();
  refreshSurfaceOutline(kMaskPhoto, surface);
  // Empty here means all zero at the photo's size, not an unallocated matrix.
  ASSERT_EQ(surface.supportMask.size(), kMaskPhoto);
  EXPECT_EQ(cv::countNonZero(surface.supportMask), 0);
  // The next drawable outline starts from that empty mask.
  setRectangleEdges(surface, {{{100, 60}, {200, 60}, {200, 140}, {100, 140}}});
  refreshSurfaceOutline(kMaskPhoto, surface);
  EXPECT_EQ(cv::countNonZero(surface.supportMask), 103 * 83);
  // Another photo size draws on a mask of that size.
  refreshSurfaceOutline({250, 150}, surface);
  EXPECT_EQ(surface.supportMask.size(), cv::Size(250, 150));
  // The grown rectangle ends at column 201 and row 141, so it still fits into 250 x 150 and its
  // pixel count stays the same.
  EXPECT_EQ(cv::countNonZero(surface.supportMask), 103 * 83);
}

}  // namespace
}  // namespace quendal::bookscan

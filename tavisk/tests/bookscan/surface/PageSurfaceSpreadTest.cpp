// Surfaces fitted from the drawn paper contours of the rendered spreads, against the pages'
// true edges and ink.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>

#include "BookSpreads.h"
#include "bookscan/surface/CredibleInk.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan {
namespace {

// Distance to the nearest point on any side, not just to the nearest corner; the modulo adds the
// side that closes the polygon. An empty polygon gives infinity.
double distanceToClosedPolygon(const Polyline& polygon, cv::Point2f p) {
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < polygon.size(); ++i) {
    const cv::Point2d a(polygon[i]), b(polygon[(i + 1) % polygon.size()]);
    const cv::Point2d ab = b - a;
    // The clamp keeps the foot of the perpendicular on the side: from (0, 0) to (10, 0) the point
    // (13, 4) gives 1.3, held at 1, and so a distance of 5. The small floor avoids dividing by
    // zero when two corners coincide.
    const double t =
        std::clamp((cv::Point2d(p) - a).dot(ab) / std::max(ab.dot(ab), 1e-12), 0.0, 1.0);
    best = std::min(best, cv::norm(cv::Point2d(p) - (a + t * ab)));
  }
  return best;
}

// What a contour tracer hands over: the paper boundary on whole pixels.
Polyline tracedContour(const Polyline& truth) {
  // Rounding moves a point by up to half a pixel each way, about 0.71 along the diagonal, so the
  // fit starts from input that is already slightly off the truth.
  Polyline traced;
  for (const cv::Point2f& p : truth) traced.emplace_back(std::round(p.x), std::round(p.y));
  return traced;
}

TEST(PageSurfaceSpreads, FittedEdgesFollowThePaperAndKeepItsInk) {
  double sum = 0, worst = 0;
  int count = 0;
  for (int index = 0; index < TAVISK_TEST_SPREAD_COUNT; ++index) {
    const testing::SpreadTruth truth = testing::loadSpread(TAVISK_TEST_SPREAD_DIR, index);
    ASSERT_FALSE(truth.photo.empty()) << index;
    // Measured once for the photo and used for both of its pages. The ink lives on a working image
    // of its own size, so outlines and masks are brought to that size below.
    const CredibleInkImage ink = measureCredibleInk(truth.photo);
    for (int page = 0; page < 2; ++page) {
      PageGeometry geometry;
      geometry.quad = truth.quads[page];
      geometry.outline = tracedContour(truth.outlines[page]);
      geometry.analysisInnerEdgeIndex = page == 0 ? 1 : 3;  // the edge along the spine
      const BookPageSurface surface = buildPageSurface(truth.photo, geometry);
      ASSERT_TRUE(surface.fittedFromOutline);
      for (const Polyline& edge : surface.edges)
        for (const cv::Point2f& p : edge) {
          const double d = distanceToClosedPolygon(truth.outlines[page], p);
          sum += d;
          worst = std::max(worst, d);
          ++count;
        }

      // Ink of the true page, away from the crease at its very edge, lies inside the support.
      cv::Mat inside = cv::Mat::zeros(ink.grey.size(), CV_8U);
      std::vector<cv::Point> scaled;
      for (const cv::Point2f& p : truth.outlines[page])
        scaled.emplace_back(cvRound(p.x * ink.scale), cvRound(p.y * ink.scale));
      cv::fillPoly(inside, std::vector<std::vector<cv::Point>>{scaled}, 255);
      // The 9 x 9 square takes 4 working pixels off each side, which leaves out the shading along
      // the crease.
      cv::erode(inside, inside, cv::getStructuringElement(cv::MORPH_RECT, {9, 9}));
      cv::Mat support;
      // Nearest neighbour keeps the mask at 0 and 255; blended values would leave stray bits in
      // the inversion below.
      cv::resize(surface.supportMask, support, ink.grey.size(), 0, 0, cv::INTER_NEAREST);
      const cv::Mat lost = ink.ink & inside & ~support;
      EXPECT_EQ(cv::countNonZero(lost), 0) << "spread " << index << " page " << page;
      // Without a fair amount of ink on the page, the check for lost ink would pass while proving
      // nothing.
      EXPECT_GT(cv::countNonZero(ink.ink & inside), 100) << "spread " << index << " page " << page;
    }
  }
  // Guards the division below, and fails a run that had no spreads to measure.
  ASSERT_GT(count, 0);
  // Both limits are in photo pixels: the mean shows a general offset of the edges, the worst a
  // single stretch that strays.
  EXPECT_LE(sum / count, 1.0);
  EXPECT_LE(worst, 3.0);
  RecordProperty("mean_edge_distance", std::to_string(sum / count));
  RecordProperty("worst_edge_distance", std::to_string(worst));
  std::printf("fitted edges: mean %.3f px, worst %.3f px from the true paper edges\n", sum / count,
              worst);
}

}  // namespace
}  // namespace quendal::bookscan

/*
 * Checks two judgements on a camera map: whether its cells keep their orientation, with the
 * smallest cell determinant as the result, and whether its border encloses the supported part of
 * the photo. verdictOf() turns the exception for folded maps into a value, so that a table of
 * cases can tell folds from determinants. Other errors pass through it, because invalid values
 * must be reported as such and not as folds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>

#include "CameraMapScenes.h"
#include "Refusal.h"
#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/FoldedCameraMap.h"

namespace quendal::bookscan::native_spread {
namespace {

using scenes::affineMap;
using scenes::cameraMap;
using tavisk::testing::failure;

// What checkCameraMap says of a map: its smallest determinant, or that it folds.
struct MapVerdict {
  bool folded = false;
  // Stays 0 when the map is folded and means nothing then, so look at folded first.
  double smallest = 0;
};

MapVerdict verdictOf(const cv::Mat& map) {
  try {
    return {false, checkCameraMap(map)};
  } catch (const FoldedCameraMap&) {
    return {true, 0};
  }
}

TEST(CameraMapCheck, SmallestDeterminantOfUnfoldedMaps) {
  // A map of one row or one column has no cells, and the smallest determinant over none of them is
  // infinity.
  const double inf = std::numeric_limits<double>::infinity();
  // The determinant is the cross product of a cell's two edges: scaling by 3 gives (3, 0) x (0, 3)
  // = 9.
  struct Case {
    const char* name;
    cv::Mat map;
    double smallest;
  } cases[] = {
      {"identity", affineMap({40, 30}), 1.0},
      {"scaled by 3", affineMap({40, 30}, 3), 9.0},
      {"one row", affineMap({40, 1}), inf},
      {"one column", affineMap({1, 30}), inf},
      // A shear widens the cells nowhere: (1, 0) x (0.5, 1).
      {"sheared", cameraMap({20, 20}, [](int x, int y) { return cv::Point2f(x + 0.5f * y, y); }),
       1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapVerdict verdict = verdictOf(c.map);
    ASSERT_FALSE(verdict.folded);
    EXPECT_DOUBLE_EQ(verdict.smallest, c.smallest);
  }
}

TEST(CameraMapCheck, FoldedMapsThrowTheirOwnType) {
  // A collapsed cell has determinant 0 and counts as folded just like a negative one, so an
  // accepted map has determinants above 0.
  struct Case {
    const char* name;
    cv::Mat map;
  } cases[] = {
      {"mirrored left-right",
       cameraMap({30, 20}, [](int x, int y) { return cv::Point2f(29 - x, y); })},
      {"every cell collapsed", cv::Mat(20, 30, CV_32FC2, cv::Scalar(5, 5))},
      {"one turned cell",
       [] {
         cv::Mat map = affineMap({30, 20});
         // Points 11 and 12 of row 7 change places, so the step between them runs backwards while
         // the rest of the map stays regular. One such place is enough.
         std::swap(map.at<cv::Point2f>(7, 11), map.at<cv::Point2f>(7, 12));
         return map;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(verdictOf(c.map).folded);
    // Any handler of runtime errors sees it with its message.
    EXPECT_EQ(failure([&] { checkCameraMap(c.map); }), "Camera map contains folded cells");
  }
}

TEST(CameraMapCheck, NonFiniteValuesAreInvalidBeforeAnyFoldTest) {
  // NaN makes every ordered comparison false, so a test for determinants at or below 0 would not
  // catch it; the values have to be checked on their own.
  for (const float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // Mirrored as well: the value is found first.
    cv::Mat map = cameraMap({30, 20}, [](int x, int y) { return cv::Point2f(29 - x, y); });
    map.at<cv::Point2f>(13, 4).y = bad;
    EXPECT_EQ(failure([&] { checkCameraMap(map); }), "Invalid camera map");
  }
}

cv::Mat supportRectangle(cv::Size size, cv::Rect box) {
  cv::Mat support = cv::Mat::zeros(size, CV_8U);
  support(box).setTo(255);
  return support;
}

TEST(CameraMapCoverage, TheMapBorderMustEncloseTheErodedSupport) {
  const cv::Size photo(1600, 1200);  // reduced to 768 x 576
  const cv::Mat support = supportRectangle(photo, {400, 300, 800, 600});
  // The support spans 400 to 1200 by 300 to 900, and 80 steps of 10 by 60 steps of 10 reach
  // exactly that far. With steps of 9.8 the map ends at x = 1184 and y = 888. A support with
  // nothing in it, from the start or after erosion, counts as not covered.
  struct Case {
    const char* name;
    cv::Mat map;
    cv::Mat support;
    bool covered;
  } cases[] = {
      {"whole photo", affineMap({160, 120}, 10), support, true},
      {"just the support", affineMap({81, 61}, 10, {400, 300}), support, true},
      {"empty support", affineMap({160, 120}, 10), cv::Mat::zeros(photo, CV_8U), false},
      {"no support at all", affineMap({160, 120}, 10), cv::Mat(), false},
      // The right 2 % of the support lies outside: more than the 0.5 % allowed.
      {"support cut on the right", affineMap({81, 61}, 9.8f, {400, 300}), support, false},
      {"a one-pixel support erodes away", affineMap({160, 120}, 10),
       supportRectangle(photo, {800, 600, 1, 1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mapCoversSupport(c.map, c.support), c.covered);
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

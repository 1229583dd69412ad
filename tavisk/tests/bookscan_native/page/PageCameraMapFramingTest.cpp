// The page camera model's map of each page of the camera-drawn Chinese spreads
// (tools/make_book_spreads.py --camera --cjk --tilt 30), prepared by the spread run's automatic
// detection: the flat page's columns, carried through the map by
// the page's true grid, stand within a degree of the vertical across the text, and the text's
// height over width stays near the flat page's. On the page's own cut (off the photo's centre,
// smaller than the photo) the pose leaned the columns by up to 15 degrees, which the residual
// warp, whose columns' bending has no constant term, could not take out; and the map filled the
// page's output size, from the photo's foreshortened edges, whatever the model's frame was.

#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "BookSpreads.h"
#include "CameraMapInverse.h"
#include "bookscan/native/page/SpreadPageGeometryStages.h"
#include "bookscan/native/spread/SpreadDetection.h"

namespace quendal::bookscan::native_spread {
namespace {

using testing::outputPosition;

// Degrees from the vertical, positive leaning right, of the points' least-squares line x(y).
double leanOf(const std::vector<cv::Point2d>& points) {
  double my = 0, mx = 0;
  for (const cv::Point2d& p : points) {
    mx += p.x / static_cast<double>(points.size());
    my += p.y / static_cast<double>(points.size());
  }
  double xy = 0, yy = 0;
  for (const cv::Point2d& p : points) {
    xy += (p.x - mx) * (p.y - my);
    yy += (p.y - my) * (p.y - my);
  }
  return -std::atan(xy / yy) * 180 / CV_PI;
}

TEST(PageCameraMapFraming, FlatPageColumnsStandUprightInProportion) {
  for (int index = 0; index < TAVISK_CAMERA_CJK_SPREAD_COUNT; ++index) {
    const testing::SpreadTruth truth = testing::loadSpread(TAVISK_CAMERA_CJK_SPREAD_DIR, index);
    ASSERT_FALSE(truth.photo.empty()) << index;
    StageTimer timer;
    DetectionResult detection;
    const std::vector<PreparedPage> pages =
        detectSpread(landedSpreadStageServices(), {}, truth.photo, {}, {}, false, timer, detection,
                     nullptr, cv::Mat());
    ASSERT_EQ(pages.size(), 2u) << index;
    for (int page = 0; page < 2; ++page) {
      const std::string name = "spread " + std::to_string(index) + " page " +
                               std::to_string(page + 1) + " (" + truth.scene + ")";
      const PreparedPage& prepared = pages.at(page);
      const cv::Mat& grid = truth.trueGrids[page];  // 45 rows of 31 points
      cv::FileStorage report = openPageDocument("gcs.json");
      cv::Mat map;
      predictPageCameraMap(truth.photo, prepared, cv::Mat(),
                           {prepared.outputWidth, prepared.outputHeight}, report, map);
      ASSERT_FALSE(map.empty()) << name;

      // The text block's columns (a tenth to nine tenths of the page across, its rows down).
      double largest = 0;
      for (int column = 4; column <= 26; column += 2) {
        std::vector<cv::Point2d> onPage;
        for (int row = 5; row <= 39; ++row)
          onPage.push_back(outputPosition(map, cv::Point2f(grid.at<cv::Vec2f>(row, column))));
        largest = std::max(largest, std::abs(leanOf(onPage)));
      }
      EXPECT_LE(largest, 1.0) << name;

      // Height over width of the same stretch of text, on the page and lying flat.
      const auto at = [&](int row, int column) {
        return outputPosition(map, cv::Point2f(grid.at<cv::Vec2f>(row, column)));
      };
      const double shape = cv::norm(at(39, 15) - at(5, 15)) / cv::norm(at(22, 26) - at(22, 4));
      const cv::Mat lyingFlat = cv::imread(truth.flatPages[page].string(), cv::IMREAD_GRAYSCALE);
      const double flatShape = (34.0 / 44 * lyingFlat.rows) / (22.0 / 30 * lyingFlat.cols);
      EXPECT_NEAR(shape / flatShape, 1, 0.15) << name;
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

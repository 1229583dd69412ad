// The camera map predicted for every page of the realistic spreads (tools/make_book_spreads.py),
// cut out upright with a 5 % margin around its bounding box as the page driver hands it over:
// every map is finite, and the pages' true text rows, drawn as labels and remapped through the
// map, come out no more bowed than they are in the crop.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "BookSpreads.h"
#include "LabelledBands.h"
#include "bookscan/native/gcs/GcsCameraMapPrediction.h"

namespace quendal::bookscan::native_gcs {
namespace {

// Every true row as a 5 px band of value 7 (k + 1), in the crop's coordinates.
cv::Mat rowLabels(const std::vector<std::vector<cv::Point2f>>& rows, const cv::Matx23d& toCrop,
                  cv::Size size) {
  cv::Mat labels = cv::Mat::zeros(size, CV_8UC1);
  for (size_t k = 0; k < rows.size(); ++k) {
    std::vector<cv::Point> points;
    for (const cv::Point2f& p : rows[k]) {
      const cv::Vec3d photo(p.x, p.y, 1);
      const cv::Vec2d at = toCrop * photo;
      points.emplace_back(cvRound(at[0]), cvRound(at[1]));
    }
    cv::polylines(labels, points, false, cv::Scalar(kLabelStep * static_cast<int>(k + 1)), 5);
  }
  return labels;
}

TEST(GcsRealisticPagePrediction, MapsAreFiniteAndRowsNoMoreBowed) {
  int pages = 0;
  for (int index = 0; index < TAVISK_REALISTIC_SPREAD_COUNT; ++index) {
    const testing::SpreadTruth truth = testing::loadSpread(TAVISK_REALISTIC_SPREAD_DIR, index);
    ASSERT_FALSE(truth.photo.empty());
    for (int page = 0; page < 2; ++page) {
      const testing::UprightCrop crop = testing::uprightPageCrop(truth, page, 0.05);
      cv::FileStorage report("gcs.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
      const cv::Mat map = predictCameraMap(crop.image, crop.image.size(), report, cv::Mat());
      cv::FileStorage read(report.releaseAndGetString(),
                           cv::FileStorage::READ | cv::FileStorage::MEMORY);
      std::array<double, 4> bounds{};
      for (int k = 0; k < 4; ++k) bounds[k] = static_cast<double>(read["bounds"][k]);
      ASSERT_EQ(map.size(), framedOutputSize(bounds, crop.image.size()));
      EXPECT_TRUE(cv::checkRange(map)) << index << "/" << page;

      const cv::Mat labels = rowLabels(truth.textRows[page], crop.toCrop, crop.image.size());
      cv::Mat flat;
      cv::remap(labels, flat, map, cv::noArray(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, 0);
      const BandStraightness before = bandStraightness(labels);
      const BandStraightness after = bandStraightness(flat);
      std::cout << "spread " << index << " page " << page << ": rows bowed " << before.deviation
                << " pitch over " << before.lines << " in the crop, " << after.deviation << " over "
                << after.lines << " flattened, boundary weight "
                << static_cast<double>(read["boundary_weight"]) << "\n";
      EXPECT_GE(before.lines, 15);
      EXPECT_GE(after.lines, before.lines * 9 / 10) << index << "/" << page;
      EXPECT_LE(after.deviation, before.deviation + 0.03) << index << "/" << page;
      ++pages;
    }
  }
  EXPECT_EQ(pages, 2 * TAVISK_REALISTIC_SPREAD_COUNT);
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs

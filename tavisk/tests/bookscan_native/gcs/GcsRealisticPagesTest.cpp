// The page camera model's text lines on the realistic spreads' upright pages: each page cut out
// of the photo by its paper's bounding box grown by 5 %, as the page stages see it, and its
// selected lines matched against the drawn text rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "DrawnRowMatching.h"
#include "bookscan/native/gcs/GcsFeatures.h"

namespace quendal::bookscan::native_gcs {
namespace {

using testing::matchSelectedLines;
using testing::rowPitch;

std::vector<cv::Point2d> pointsOf(const nlohmann::json& list) {
  std::vector<cv::Point2d> points;
  for (const auto& p : list) points.emplace_back(p[0].get<double>(), p[1].get<double>());
  return points;
}

TEST(GcsRealisticPages, SelectedLinesMatchTheDrawnRowsOnce) {
  int pages = 0, rows = 0, matched = 0, twice = 0;
  for (int index = 0; index < TAVISK_REALISTIC_SPREAD_COUNT; ++index) {
    char stem[32];
    // The number is padded to two digits and the slash is part of the stem, so index 3 gives
    // "/spread_03", to which the directory goes in front and ".json" or ".jpg" behind.
    std::snprintf(stem, sizeof stem, "/spread_%02d", index);
    std::ifstream file(std::string(TAVISK_REALISTIC_SPREAD_DIR) + stem + ".json");
    const nlohmann::json truth = nlohmann::json::parse(file);
    if (truth["quarter_turns"].get<int>() != 0) continue;  // upright pages only
    const cv::Mat photo =
        cv::imread(std::string(TAVISK_REALISTIC_SPREAD_DIR) + stem + ".jpg", cv::IMREAD_COLOR);
    ASSERT_FALSE(photo.empty()) << stem;
    for (const nlohmann::json& page : truth["pages"]) {
      std::vector<cv::Point2f> outline;
      for (const cv::Point2d& p : pointsOf(page["outline"])) outline.emplace_back(p);
      const cv::Rect box = cv::boundingRect(outline);
      // The growth goes on both sides: a box 1000 wide and 1400 high gains 50 px left and right
      // and 70 px above and below. The intersection with the photo's rectangle then cuts off what
      // sticks out, since taking a region beyond the image's edge would throw.
      const int growX = cvRound(box.width * 0.05), growY = cvRound(box.height * 0.05);
      const cv::Rect crop =
          cv::Rect(box.x - growX, box.y - growY, box.width + 2 * growX, box.height + 2 * growY) &
          cv::Rect(0, 0, photo.cols, photo.rows);
      const GcsFeatures features = extractFeatures(photo(crop).clone(), cv::Mat());
      ++pages;

      // The drawn rows stay in photo coordinates while the features are found in the crop, so the
      // crop's top left corner goes along to the matching as the offset between the two.
      std::vector<std::vector<cv::Point2d>> drawn;
      for (const nlohmann::json& row : page["text_rows"]) drawn.push_back(pointsOf(row));
      const testing::RowMatches matches =
          matchSelectedLines(features, drawn, rowPitch(drawn), cv::Point2d(crop.tl()));
      rows += static_cast<int>(drawn.size());
      matched += matches.matched;
      twice += matches.twice;
    }
  }
  std::cout << "realistic upright pages: " << pages << ", " << matched << " of " << rows
            << " drawn rows matched by a selected line, " << twice << " by more than one\n";
  // Turned spreads are skipped above, and with no page left both checks below would hold
  // trivially, 0 rows matched of 0.
  ASSERT_GT(pages, 0);
  EXPECT_GE(matched, 0.9 * rows);
  EXPECT_EQ(twice, 0);
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs

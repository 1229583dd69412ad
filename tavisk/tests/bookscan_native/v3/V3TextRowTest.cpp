#include <gtest/gtest.h>

#include <string>

#include "Refusal.h"
#include "bookscan/native/v3/V3TextRow.h"

namespace quendal::bookscan::native_spread {
namespace {

using tavisk::testing::failure;

// Reads the row object `json` against a 100 x 50 chart.
V3TextRow readRow(const std::string& json) {
  cv::FileStorage document("{\"row\": " + json + "}", cv::FileStorage::READ |
                                                          cv::FileStorage::MEMORY |
                                                          cv::FileStorage::FORMAT_JSON);
  return readV3TextRow(document["row"], 100, 50);
}

std::string bounds(double left, double right, double top, double bottom, double centre) {
  return "{\"left\": " + std::to_string(left) + ", \"right\": " + std::to_string(right) +
         ", \"top\": " + std::to_string(top) + ", \"bottom\": " + std::to_string(bottom) +
         ", \"centre\": " + std::to_string(centre) + "}";
}

TEST(V3TextRow, BoundsAreCheckedAgainstTheChart) {
  struct Case {
    double left, right, top, bottom, centre;
    bool reads;
  } cases[] = {
      {0, 100, 0, 50, 25, true},   // right at the width, bottom at the height
      {0, 101, 0, 50, 25, false},  // one pixel past the width
      {10, 10, 0, 50, 25, false},  // empty
      {-1, 10, 0, 50, 25, false},  // left before the chart
      {0, 10, 5, 50, 4, false},    // centre above the top
      {0, 10, 5, 20, 5, true},     // centre at the top
      {0, 10, 5, 20, 20, true},    // centre at the bottom
      {0, 10, 5, 51, 20, false},   // past the height
      {0, 10, 20, 20, 20, false},  // empty vertically
  };
  for (const Case& c : cases) {
    const std::string row = bounds(c.left, c.right, c.top, c.bottom, c.centre);
    EXPECT_EQ(failure([&] { readRow(row); }), c.reads ? "" : "Invalid text row bounds") << row;
  }
  // A missing number reads as 0, so a row without "right" is empty.
  EXPECT_EQ(failure([] { readRow("{\"top\": 1, \"bottom\": 3, \"centre\": 2}"); }),
            "Invalid text row bounds");
}

TEST(V3TextRow, FontPointsAndTheirBoxCentres) {
  const V3TextRow row = readRow(
      "{\"left\": 1, \"right\": 90, \"top\": 10, \"bottom\": 30, \"centre\": 20, \"text\": "
      "\"[word]\", \"font_points\": [{\"x\": 5, \"y\": 21.5, \"box\": [0, 12, 9, 1]}, {\"x\": "
      "400, \"y\": -3, \"box\": [0, 10, 0, 10]}]}");
  EXPECT_EQ(row.text, "[word]");
  ASSERT_EQ(row.fontPoints.size(), 2u);
  EXPECT_EQ(row.fontPoints[0].x, 5);
  EXPECT_EQ(row.fontPoints[0].y, 21.5);
  EXPECT_EQ(row.fontPoints[0].boxCentre, 12);  // box height 1
  EXPECT_EQ(row.fontPoints[1].x, 400);         // not tested against the chart
  EXPECT_EQ(row.fontPoints[1].boxCentre, 14.5);
  EXPECT_EQ(failure([] {
              readRow(
                  "{\"left\": 1, \"right\": 9, \"top\": 1, \"bottom\": 3, \"centre\": 2, "
                  "\"font_points\": [{\"x\": 1e999, \"y\": 2, \"box\": [0, 1, 1, 1]}]}");
            }),
            "Invalid glyph coordinate");
}

TEST(V3TextRow, InkBoxesOutsideTheChartOrMisshapenAreLeftOut) {
  const V3TextRow row = readRow(
      "{\"left\": 1, \"right\": 90, \"top\": 10, \"bottom\": 30, \"centre\": 20, \"ink_boxes\": "
      "[[1, 2, 3], [1, 2, 3, 4, 5], [95, 10, 6, 5], [95, 10, 5, 5], [0, 45, 2, 5], [-1, 0, 2, "
      "2], [3, 3, 0, 2], [2, 2, 3, 4]]}");
  ASSERT_EQ(row.inkBoxes.size(), 3u);
  EXPECT_EQ(row.inkBoxes[0][0], 95);  // ends exactly at the right edge
  EXPECT_EQ(row.inkBoxes[1][1], 45);  // ends exactly at the bottom
  EXPECT_EQ(row.inkBoxes[2][3], 4);
}

V3TextRow rowWithBoxes(int count, double width, double height, double step) {
  V3TextRow row;
  row.left = 0;
  row.right = 100;
  for (int i = 0; i < count; ++i) row.inkBoxes.push_back({i * step, 10, width, height});
  return row;
}

TEST(V3TextRow, InkBoxEvidenceNeedsEightGlyphSizedBoxesSpreadOverTheRow) {
  EXPECT_TRUE(inkBoxRowEvidence(rowWithBoxes(7, 10, 10, 13)).empty());
  const std::vector<V3FontPoint> points = inkBoxRowEvidence(rowWithBoxes(8, 10, 10, 13));
  ASSERT_EQ(points.size(), 8u);
  EXPECT_EQ(points[1].x, 13 + 4.5);
  EXPECT_EQ(points[1].y, 14.5);
  EXPECT_EQ(points[1].boxCentre, 14.5);
  // Eight boxes crowded into a third of the row.
  EXPECT_TRUE(inkBoxRowEvidence(rowWithBoxes(8, 10, 10, 4)).empty());
  // Merged glyphs (twice as wide) and small marks (0.7 as high) do not count.
  for (const std::array<double, 4>& odd :
       {std::array<double, 4>{50, 10, 20, 10}, std::array<double, 4>{50, 10, 10, 7}}) {
    V3TextRow row = rowWithBoxes(7, 10, 10, 13);
    row.inkBoxes.push_back(odd);
    row.inkBoxes.push_back(odd);
    EXPECT_TRUE(inkBoxRowEvidence(row).empty()) << odd[2] << " x " << odd[3];
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

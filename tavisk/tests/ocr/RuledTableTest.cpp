// The ruled-table analysis on drawn pages.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DrawnTables.h"
#include "TestImages.h"
#include "ocr/RuledTableAnalysis.h"
#include "ocr/TableExportCheck.h"
#include "ocr/TableImage.h"

namespace {

using tavisk::testing::DrawnTable;
using tavisk::testing::drawTablePage;
using tavisk::testing::imageOf;

// Builds an upright word whose corners run clockwise from the top left, the order the cell boxes
// use too. The default confidence of 95 stays clear of the low-confidence reason, so a test sees
// that reason only when it asks for it.
tavisk::OcrWord wordAt(const std::string& text, cv::Rect box, float confidence = 95.0f,
                       int line = 0) {
  tavisk::OcrWord word;
  word.text = text;
  word.confidence = confidence;
  word.line_id = line;
  word.box = {{{double(box.x), double(box.y)},
               {double(box.x + box.width), double(box.y)},
               {double(box.x + box.width), double(box.y + box.height)},
               {double(box.x), double(box.y + box.height)}}};
  return word;
}

// Matches the top-left slot of a cell only, so a slot covered by a merged cell gives null. The
// pointer leads into table.cells and is good only while that vector is unchanged.
const tavisk::OcrTableCell* findCell(const tavisk::OcrTable& table, int row, int column) {
  for (const tavisk::OcrTableCell& cell : table.cells) {
    if (cell.row == row && cell.column == column) return &cell;
  }
  return nullptr;
}

TEST(RuledTableTest, CleanTableSeenAtAnAngleGivesNineCells) {
  cv::Matx33d transform;
  // warpPage also fills in the transform from drawn to warped coordinates, which is needed below
  // to work out where the grid crossings must appear.
  const cv::Mat page = tavisk::testing::warpPage(drawTablePage({}), transform);
  auto image = imageOf(page);
  tavisk_ocr_page result;
  ASSERT_TRUE(tavisk::analyzeRuledTable(*image, result));
  EXPECT_EQ(result.status, "ok");
  ASSERT_TRUE(result.table);
  const tavisk::OcrTable& table = *result.table;
  EXPECT_EQ(table.rows, 3);
  EXPECT_EQ(table.columns, 3);
  ASSERT_EQ(table.cells.size(), 9u);
  // This warning states the limits of the method and is present even on a clean table, where the
  // status is still "ok".
  EXPECT_EQ(table.warnings,
            std::vector<std::string>{"largest_ruled_table_only_no_borderless_or_nested_tables"});
  EXPECT_TRUE(tavisk::checkTableLayout(table));
  // The centre cell's corners are the drawn grid crossings seen through the same angle.
  const tavisk::OcrTableCell* centre = findCell(table, 1, 1);
  ASSERT_NE(centre, nullptr);
  const DrawnTable drawn;
  std::vector<cv::Point2d> crossings{
      {double(tavisk::testing::columnX(drawn, 1)), double(tavisk::testing::rowY(drawn, 1))},
      {double(tavisk::testing::columnX(drawn, 2)), double(tavisk::testing::rowY(drawn, 1))},
      {double(tavisk::testing::columnX(drawn, 2)), double(tavisk::testing::rowY(drawn, 2))},
      {double(tavisk::testing::columnX(drawn, 1)), double(tavisk::testing::rowY(drawn, 2))}};
  cv::perspectiveTransform(crossings, crossings, cv::Mat(transform));
  // Corner i is compared with crossing i, so the order of the corners is tested as well as their
  // position. Six pixels of slack cover the line width and the resampling.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(centre->box[i].x, crossings[i].x, 6.0) << i;
    EXPECT_NEAR(centre->box[i].y, crossings[i].y, 6.0) << i;
  }
  EXPECT_GT(result.timings_ms.at("grid"), 0.0);
  // The page has no words, yet the entry for the assignment time must exist, so only its presence
  // is checked and not its value.
  EXPECT_EQ(result.timings_ms.count("assignment"), 1u);
}

TEST(RuledTableTest, PagesWithoutAnAnalysableTable) {
  struct Case {
    const char* name;
    tavisk::testing::ImagePtr image;
    std::string warning;
  };
  std::vector<Case> cases;
  cases.push_back({"blank", imageOf(cv::Mat(1000, 1400, CV_8UC1, cv::Scalar(255))),
                   "no_credible_ruled_table_minimum_2x2"});
  cases.push_back({"bitonal", tavisk::testing::ImagePtr(tavisk::createBitonalImage(800, 600)),
                   "invalid_table_pixel_format"});
  cases.push_back(
      {"tiny", imageOf(cv::Mat(59, 400, CV_8UC1, cv::Scalar(255))), "invalid_table_image"});
  // A frame with only one inner line has one column: no grid.
  DrawnTable oneColumn;
  oneColumn.columns = 1;
  cases.push_back(
      {"one column", imageOf(drawTablePage(oneColumn)), "no_credible_ruled_table_minimum_2x2"});
  for (const Case& c : cases) {
    tavisk_ocr_page page;
    // The page starts with a warning and a table from before. The analysis has to append to the
    // warnings but drop the old table, so that a failed run cannot leave a stale one behind.
    page.warnings.push_back("earlier");
    page.table = tavisk::OcrTable{};
    EXPECT_FALSE(tavisk::analyzeRuledTable(*c.image, page)) << c.name;
    EXPECT_EQ(page.status, "no_table") << c.name;
    EXPECT_FALSE(page.table) << c.name;
    EXPECT_EQ(page.warnings, (std::vector<std::string>{"earlier", c.warning})) << c.name;
    // at() throws when the key is absent, so this also checks that the entry is written when the
    // analysis stops before placing words.
    EXPECT_EQ(page.timings_ms.at("assignment"), 0.0) << c.name;
  }
}

TEST(RuledTableTest, HeaderWithoutItsInnerBorderIsOneMergedCell) {
  DrawnTable header;
  // Border 1 lies between the first two columns. Leaving it out of the first row joins slots (0,0)
  // and (0,1), so the 3 x 3 grid yields 9 - 1 = 8 cells.
  header.missingFirstRowColumnBorders = {1};
  auto image = imageOf(drawTablePage(header));
  tavisk_ocr_page page;
  ASSERT_TRUE(tavisk::analyzeRuledTable(*image, page));
  EXPECT_EQ(page.status, "ok");
  ASSERT_EQ(page.table->cells.size(), 8u);
  const tavisk::OcrTableCell* merged = findCell(*page.table, 0, 0);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->column_span, 2);
  EXPECT_EQ(merged->row_span, 1);
  // A border that is plainly absent is a merge and not a doubt, so the cell gets no reason and the
  // page stays "ok".
  EXPECT_TRUE(merged->reasons.empty());
  EXPECT_TRUE(tavisk::checkTableLayout(*page.table));
}

TEST(RuledTableTest, DashedBorderAsksForReview) {
  DrawnTable dashed;
  // Border 2 separates columns 1 and 2. Cell (0,1) touches it and gets the reason, while (0,0)
  // ends at border 1 and must stay unmarked.
  dashed.dashedColumnBorder = 2;
  auto image = imageOf(drawTablePage(dashed));
  tavisk_ocr_page page;
  ASSERT_TRUE(tavisk::analyzeRuledTable(*image, page));
  EXPECT_EQ(page.status, "needs_review");
  const tavisk::OcrTableCell* beside = findCell(*page.table, 0, 1);
  ASSERT_NE(beside, nullptr);
  EXPECT_EQ(beside->reasons, std::vector<std::string>{"weak_or_broken_border"});
  EXPECT_TRUE(findCell(*page.table, 0, 0)->reasons.empty());
}

TEST(RuledTableTest, WordsLandInTheirCellsInReadingOrder) {
  const DrawnTable drawn;
  auto image = imageOf(drawTablePage(drawn));
  tavisk_ocr_page page;
  const int x1 = tavisk::testing::columnX(drawn, 1);
  const int y1 = tavisk::testing::rowY(drawn, 1);
  const int y2 = tavisk::testing::rowY(drawn, 2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The words are deliberately out of reading order: "world" at x 300 precedes "hello" at 220, and
  // "second" precedes "first", which lies 60 pixels higher. "spill" runs from x1 - 30 to x1 + 30,
  // so its centre falls exactly on the border.
  page.words = {
      wordAt("world", {300, 200, 60, 30}, 95, 0),
      wordAt("hello", {220, 202, 60, 30}, 40, 0),
      wordAt("表", {x1 + 20, 200, 30, 30}, 90, 1),
      wordAt("格", {x1 + 60, 200, 30, 30}, 90, 1),
      wordAt("second", {220, y1 + 80, 90, 30}, 80, 4),
      wordAt("first", {220, y1 + 20, 60, 30}, 80, 3),
      wordAt("spill", {x1 - 30, y2 + 20, 60, 30}, 90, 5),
      wordAt("far", {10, 10, 40, 20}),
      wordAt("bad", {220, 500, 40, 20}),
  };
  // back() is "bad". One NaN coordinate is enough to keep a word out of the cells, and it is then
  // preserved in outside_words with a warning.
  page.words.back().box[2].x = nan;
  ASSERT_TRUE(tavisk::analyzeRuledTable(*image, page));
  const tavisk::OcrTable& table = *page.table;
  EXPECT_EQ(findCell(table, 0, 0)->text, "hello world");
  // A cell takes the lowest confidence of its words, here min(95, 40) = 40, which is under 60 and
  // brings the reason checked next.
  EXPECT_FLOAT_EQ(findCell(table, 0, 0)->confidence, 40.0f);
  EXPECT_EQ(findCell(table, 0, 0)->reasons,
            std::vector<std::string>{"low_ocr_confidence_below_60"});
  EXPECT_EQ(findCell(table, 0, 1)->text, "表格");
  EXPECT_EQ(findCell(table, 1, 0)->text, "first\nsecond");
  EXPECT_TRUE(findCell(table, 1, 0)->reasons.empty());
  // The centre on the border counts for the column to its right, and the word is kept whole there
  // instead of being split between the two cells.
  EXPECT_EQ(findCell(table, 2, 1)->text, "spill");
  EXPECT_EQ(findCell(table, 2, 1)->reasons, std::vector<std::string>{"word_crosses_cell_border"});
  // No word falls into this cell, so its confidence keeps the value -1 that stands for none.
  EXPECT_FLOAT_EQ(findCell(table, 2, 2)->confidence, -1.0f);
  ASSERT_EQ(table.outside_words.size(), 2u);
  EXPECT_EQ(table.outside_words[0].text, "far");
  EXPECT_EQ(table.outside_words[1].text, "bad");
  // Only "bad" causes the geometry warning. "far" has a valid box that merely lies off the table,
  // and it goes to outside_words without one.
  EXPECT_EQ(table.warnings,
            (std::vector<std::string>{"invalid_word_geometry_preserved_outside",
                                      "largest_ruled_table_only_no_borderless_or_nested_tables"}));
  EXPECT_EQ(page.status, "needs_review");
}

TEST(RuledTableTest, InkWithoutWordsIsFlaggedButASpeckIsNot) {
  const DrawnTable drawn;
  cv::Mat pageImage = drawTablePage(drawn);
  const int x = tavisk::testing::columnX(drawn, 1);
  const int y = tavisk::testing::rowY(drawn, 1);
  // The filled square has 100 dark pixels and is reported as content without words. The 3 x 3 one
  // below, in the next row, has 9 and is ignored as a speck.
  cv::rectangle(pageImage, cv::Rect(x + 100, y + 80, 10, 10), 0, cv::FILLED);
  cv::rectangle(pageImage, cv::Rect(x + 100, y + 280, 3, 3), 0, cv::FILLED);
  auto image = imageOf(pageImage);
  tavisk_ocr_page page;
  ASSERT_TRUE(tavisk::analyzeRuledTable(*image, page));
  EXPECT_EQ(findCell(*page.table, 1, 1)->reasons,
            std::vector<std::string>{"visible_content_without_ocr_words"});
  EXPECT_TRUE(findCell(*page.table, 2, 1)->reasons.empty());
  EXPECT_TRUE(findCell(*page.table, 0, 0)->reasons.empty());
}

TEST(RuledTableTest, LargestFramedRegionWithoutRulingGivesWayToTheTable) {
  DrawnTable small;
  // The table's frame covers 600 x 300 = 180000 square pixels and the empty frame drawn below 1300
  // x 520 = 676000. Choosing by area alone would settle on the wrong region and find no grid.
  small.frame = cv::Rect(700, 600, 600, 300);
  cv::Mat pageImage = drawTablePage(small, {1400, 1000});
  cv::rectangle(pageImage, cv::Rect(60, 40, 1300, 520), 0, 3);  // a framed picture, no ruling
  auto image = imageOf(pageImage);
  tavisk_ocr_page page;
  ASSERT_TRUE(tavisk::analyzeRuledTable(*image, page));
  // The top-left corner shows which region was taken: the table starts at (700, 600), the empty
  // frame at (60, 40).
  EXPECT_NEAR(page.table->corners[0].x, 700, 6);
  EXPECT_NEAR(page.table->corners[0].y, 600, 6);
  // A second run over a page without a table leaves none.
  auto blank = imageOf(cv::Mat(1000, 1400, CV_8UC1, cv::Scalar(255)));
  EXPECT_FALSE(tavisk::analyzeRuledTable(*blank, page));
  EXPECT_FALSE(page.table);
}

}  // namespace

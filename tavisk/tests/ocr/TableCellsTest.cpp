// Cell building and cell text on hand-made grids, where each segment's evidence is chosen.

#include <gtest/gtest.h>

#include "ocr/TableCells.h"
#include "ocr/TableWords.h"

namespace {

// A rows x columns grid of 100-pixel cells, every segment drawn at `strength`.
tavisk::TableAnalysis borderGrid(int rows, int columns, float strength = 1.0f) {
  // Borders lie at 0, 100, 200 and so on, with one more border than cells in each direction. A 3 x
  // 4 grid thus has 4 * 4 = 16 horizontal and 3 * 5 = 15 vertical segments. The identity transform
  // makes page and grid coordinates equal, and the extra pixel of the empty ink image keeps the
  // last border inside it.
  tavisk::TableAnalysis analysis;
  analysis.table.rows = rows;
  analysis.table.columns = columns;
  analysis.transform = cv::Matx33d::eye();
  for (int c = 0; c <= columns; ++c) analysis.columnBorders.push_back(100 * c);
  for (int r = 0; r <= rows; ++r) analysis.rowBorders.push_back(100 * r);
  analysis.horizontalSegments.assign(static_cast<size_t>((rows + 1) * columns), {strength, false});
  analysis.verticalSegments.assign(static_cast<size_t>(rows * (columns + 1)), {strength, false});
  analysis.binary = cv::Mat::zeros(100 * rows + 1, 100 * columns + 1, CV_8UC1);
  return analysis;
}

// Leaves out the inner borders of the 2 x 2 block at the top left.
void mergeTopLeftBlock(tavisk::TableAnalysis& analysis) {
  // horizontal(r, c) is the segment above slot (r, c) and vertical(r, c) the one to its left. The
  // flag set to true marks a segment as absent, which is what allows a merge, whereas a weak
  // segment with false is only a poor border.
  for (const auto& [r, c] : {std::pair{1, 0}, std::pair{1, 1}})
    analysis.horizontal(r, c) = {0.0f, true};
  for (const auto& [r, c] : {std::pair{0, 1}, std::pair{1, 1}})
    analysis.vertical(r, c) = {0.0f, true};
}

TEST(TableCellsTest, FullyRuledGridGivesSingleCellsWithoutReasons) {
  // A strength of 0.8 is below that of a perfect line but still counts as a sound border, so no
  // cell gets a reason.
  tavisk::TableAnalysis analysis = borderGrid(3, 4, 0.8f);
  tavisk::buildTableCells(analysis);
  ASSERT_EQ(analysis.table.cells.size(), 12u);
  for (const tavisk::OcrTableCell& cell : analysis.table.cells) EXPECT_TRUE(cell.reasons.empty());
  EXPECT_TRUE(analysis.table.warnings.empty());
}

TEST(TableCellsTest, BlockWithAbsentInnerBordersMergesOnlyWhenItsOutlineHolds) {
  struct Case {
    float outline;
    size_t cells;
    std::vector<std::string> reasons;  // of the cell at the top left
    bool warned;
  };
  // A merged 2 x 2 block leaves 9 - 4 + 1 = 6 cells. At 0.75 the outline still supports the merge
  // but is reported as weak. At 0.69 it no longer does, so all nine slots stay separate, with a
  // table warning besides the reasons.
  const Case cases[] = {
      {0.8f, 6, {}, false},
      {0.75f, 6, {"weak_or_broken_border"}, false},
      {0.69f, 9, {"ambiguous_merge_kept_separate", "weak_or_broken_border"}, true},
  };
  for (const Case& c : cases) {
    tavisk::TableAnalysis analysis = borderGrid(3, 3);
    mergeTopLeftBlock(analysis);
    // Only the left side and half of the top are weakened. All three segments touch slot (0,0) or
    // (1,0), and the rest of the outline keeps strength 1.
    analysis.vertical(0, 0).strength = c.outline;
    analysis.vertical(1, 0).strength = c.outline;
    analysis.horizontal(0, 0).strength = c.outline;
    tavisk::buildTableCells(analysis);
    ASSERT_EQ(analysis.table.cells.size(), c.cells) << c.outline;
    // cellIndex has one entry per slot, row by row, holding the position of its cell in
    // table.cells. In three columns entry 4 is slot (1,1), the far corner of the block, so it must
    // lead to the same cell as entry 0.
    const tavisk::OcrTableCell& first =
        analysis.table.cells[static_cast<size_t>(analysis.cellIndex[0])];
    EXPECT_EQ(first.reasons, c.reasons) << c.outline;
    if (c.cells == 6) {
      EXPECT_EQ(first.row_span, 2);
      EXPECT_EQ(first.column_span, 2);
      EXPECT_EQ(analysis.cellIndex[4], analysis.cellIndex[0]);
    }
    EXPECT_EQ(analysis.table.warnings.size(), c.warned ? 1u : 0u) << c.outline;
  }
}

TEST(TableCellsTest, LShapedGroupsAreKeptSeparateAndWarnedOnce) {
  tavisk::TableAnalysis analysis = borderGrid(3, 3);
  // The two groups have three slots each: (0,0), (0,1), (1,0) and (1,2), (2,1), (2,2). Neither
  // fills a rectangle, so no row and column span could describe it, and the slots stay single
  // cells.
  analysis.vertical(0, 1) = {0.0f, true};    // (0,0)-(0,1)
  analysis.horizontal(1, 0) = {0.0f, true};  // (0,0)-(1,0)
  analysis.vertical(2, 2) = {0.0f, true};    // (2,1)-(2,2)
  analysis.horizontal(2, 2) = {0.0f, true};  // (1,2)-(2,2)
  tavisk::buildTableCells(analysis);
  ASSERT_EQ(analysis.table.cells.size(), 9u);
  int ambiguous = 0;
  for (const tavisk::OcrTableCell& cell : analysis.table.cells) {
    ambiguous += !cell.reasons.empty() && cell.reasons[0] == "ambiguous_merge_kept_separate";
  }
  // Two groups of three slots give 6 marked cells, and the other three stay unmarked. The table
  // warning appears once, however many groups there are.
  EXPECT_EQ(ambiguous, 6);
  EXPECT_EQ(analysis.table.warnings, std::vector<std::string>{"ambiguous_merges_kept_separate"});
}

TEST(TableCellsTest, CellBoxesAreGridCrossingsMappedBackToThePage) {
  tavisk::TableAnalysis analysis = borderGrid(2, 2);
  // The matrix leads from the page to the straightened grid, so the cell boxes are made with its
  // inverse. Its last row adds perspective, which would expose a mapping that handles only shift
  // and scale.
  analysis.transform = cv::Matx33d(0.5, 0.1, -20, 0.05, 0.5, -10, 0.0001, 0.0002, 1);
  tavisk::buildTableCells(analysis);
  // In a 2 x 2 grid cell 3 is slot (1,1), between 100 and 200 in both directions. Sending its page
  // box forward through the matrix has to give those corners again, up to the rounding of the
  // float points.
  const tavisk::OcrTableCell& cell = analysis.table.cells[3];
  const tavisk::QuadF back =
      tavisk::transformQuad({cv::Point2f(float(cell.box[0].x), float(cell.box[0].y)),
                             cv::Point2f(float(cell.box[1].x), float(cell.box[1].y)),
                             cv::Point2f(float(cell.box[2].x), float(cell.box[2].y)),
                             cv::Point2f(float(cell.box[3].x), float(cell.box[3].y))},
                            analysis.transform);
  const cv::Point2f expected[] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(back[i].x, expected[i].x, 1e-2);
    EXPECT_NEAR(back[i].y, expected[i].y, 1e-2);
  }
  EXPECT_NE(cell.box[0].y, cell.box[1].y);  // not axis-aligned on the page
}

TEST(TableCellsTest, CellTextJoinsLinesAndScripts) {
  struct Word {
    const char* text;
    float left, top, width, height, confidence;
    int line;
  };
  struct Case {
    std::vector<Word> words;
    std::string text;
    float confidence;
    bool lowReason;
  };
  // Latin words are joined with a space, but none is put between Chinese characters or between
  // "ab" and "表". The lowest confidence wins, exactly 60 is not yet low, and -1 passes through as
  // unknown without a low-confidence reason.
  const Case cases[] = {
      {{{"two", 60, 10, 30, 20, 95, 0}, {"one", 10, 10, 30, 20, 95, 0}}, "one two", 95, false},
      {{{"表", 10, 10, 20, 20, 60, 0}, {"格", 40, 10, 20, 20, 60, 0}}, "表格", 60, false},
      {{{"ab", 10, 10, 20, 20, -1, 0}, {"表", 40, 10, 20, 20, -1, 0}}, "ab表", -1, false},
      // Two recognised lines 3 pixels apart read as one row, left to right across both.
      {{{"b", 50, 13, 20, 20, 95, 1}, {"a", 10, 10, 20, 20, 40, 0}}, "a b", 40, true},
      {{{"below", 10, 40, 40, 20, 95, 1}, {"above", 10, 10, 40, 20, 95, 0}},
       "above\nbelow",
       95,
       false},
  };
  for (const Case& c : cases) {
    std::vector<tavisk::OcrWord> words;
    for (const Word& w : c.words) {
      tavisk::OcrWord word;
      word.text = w.text;
      word.confidence = w.confidence;
      word.line_id = w.line;
      words.push_back(word);
    }
    // The references point at elements of words, so they are collected only after that vector is
    // complete. A push_back in between could move the elements and leave the pointers dangling.
    std::vector<tavisk::CellWordRef> references;
    for (size_t i = 0; i < words.size(); ++i) {
      const Word& w = c.words[i];
      references.push_back({&words[i], w.left, w.top, w.width, w.height});
    }
    tavisk::OcrTableCell cell;
    tavisk::composeCellText(cell, references);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_FLOAT_EQ(cell.confidence, c.confidence) << c.text;
    EXPECT_EQ(cell.reasons.size(), c.lowReason ? 1u : 0u) << c.text;
  }
}

TEST(TableCellsTest, WordCentredOnABorderBelongsToTheNextCell) {
  tavisk::TableAnalysis analysis = borderGrid(2, 2);
  // Words are placed through the cells and the slot index, so the cells have to be built first.
  tavisk::buildTableCells(analysis);
  std::vector<tavisk::OcrWord> words(3);
  const auto place = [](tavisk::OcrWord& word, const char* text, double left, double top, double w,
                        double h) {
    word.text = text;
    word.box = {{{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}}};
  };
  // The word covers x 90 to 110, so it belongs to the right column by its centre and still gets
  // the crossing reason, because it reaches over the border at 100.
  place(words[0], "inner", 90, 10, 20, 10);  // centre x 100: the right column
  // A column includes its left border but not its right one. Centre 200 is the right end of the
  // last column, so no cell is left to take the word.
  place(words[1], "edge", 190, 10, 20, 10);  // centre x 200: right of the table
  place(words[2], "flat", 20, 120, 20, 0);   // no height
  tavisk::assignWordsToCells(analysis, words);
  const tavisk::OcrTable& table = analysis.table;
  EXPECT_EQ(table.cells[1].text, "inner");
  EXPECT_EQ(table.cells[1].reasons, std::vector<std::string>{"word_crosses_cell_border"});
  ASSERT_EQ(table.outside_words.size(), 2u);
  EXPECT_EQ(table.outside_words[0].text, "edge");
  EXPECT_EQ(table.outside_words[1].text, "flat");
  // Being off the table or having no height does not bring a warning, unlike the NaN corner in the
  // ruled-table tests.
  EXPECT_TRUE(table.warnings.empty());
}

}  // namespace

/*
 * Checks the gate a set of recognised tables must pass before spreadsheet export, from the inside
 * out: cell text, then the layout of one table, then a list of pages with a file name, and last
 * the C call that wraps this and logs. Small grids are built valid and then spoiled in one place,
 * so a refusal has a single cause. A set that passes yields -7000 rather than a success code, a
 * page without a table -7003, and bad input -1.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ocr/TableExportCheck.h"
#include "tavisk/tavisk_ocr.h"

namespace {

tavisk::OcrTableCell spannedCell(int row, int column, int rowSpan = 1, int columnSpan = 1) {
  tavisk::OcrTableCell cell;
  cell.row = row;
  cell.column = column;
  cell.row_span = rowSpan;
  cell.column_span = columnSpan;
  return cell;
}

// Cells are added row by row, so in a 2 x 2 grid cells[1] is row 0, column 1 and the last one is
// the bottom right.
tavisk::OcrTable cellGrid(int rows, int columns) {
  tavisk::OcrTable table;
  table.rows = rows;
  table.columns = columns;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) table.cells.push_back(spannedCell(r, c));
  }
  return table;
}

std::string repeated(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(TableExportCheckTest, TextMustBeCleanUtf8OfBoundedLength) {
  // The length limit fits a count of UTF-16 units, not bytes or characters: a four-byte sequence
  // takes two units, so 16383 of them make 32766 and pass, while 16384 make 32768 and fail.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"a\tb\nc\rd\x7f", true},
      {"\xe8\xa1\xa8", true},
      {repeated("A", 32767), true},
      {repeated("A", 32768), false},
      {repeated("\xF0\x9F\x98\x80", 16383), true},
      {repeated("\xF0\x9F\x98\x80", 16384), false},
      {"\x07", false},
      {"\xC0\x80", false},
      {"\xED\xA0\x80", false},
      {"\xEF\xBF\xBE", false},
      {"\xEF\xBF\xBF", false},
      {"\xF4\x90\x80\x80", false},
      {"\xE0\x9F\xBF", false},
      {"\xE8\xA1", false},
      {"\xE8\x41\x41", false},
      {"\xF5\x80\x80\x80", false},
  };
  for (const auto& [text, passes] : cases) {
    EXPECT_EQ(tavisk::checkTableText(text), passes) << text.size() << " bytes";
  }
}

TEST(TableExportCheckTest, LayoutCoversEveryPositionExactlyOnce) {
  EXPECT_TRUE(tavisk::checkTableLayout(cellGrid(2, 2)));
  // The largest accepted grid is 200 rows by 100 columns. One more of either is refused even
  // though the cells still cover the grid completely, and so is a single row.
  EXPECT_TRUE(tavisk::checkTableLayout(cellGrid(200, 100)));
  EXPECT_FALSE(tavisk::checkTableLayout(cellGrid(201, 2)));
  EXPECT_FALSE(tavisk::checkTableLayout(cellGrid(2, 101)));
  EXPECT_FALSE(tavisk::checkTableLayout(cellGrid(1, 2)));

  tavisk::OcrTable gap = cellGrid(2, 2);
  gap.cells.pop_back();
  EXPECT_FALSE(tavisk::checkTableLayout(gap));
  tavisk::OcrTable overlap = cellGrid(2, 2);
  // This cell spans two columns, so positions (0,0) and (0,1) are now covered twice.
  overlap.cells.push_back(spannedCell(0, 0, 1, 2));
  EXPECT_FALSE(tavisk::checkTableLayout(overlap));
  tavisk::OcrTable merged;
  merged.rows = 2;
  merged.columns = 2;
  merged.cells = {spannedCell(0, 0, 1, 2), spannedCell(1, 0), spannedCell(1, 1)};
  EXPECT_TRUE(tavisk::checkTableLayout(merged));
  // A span of 3 from column 0 runs past the two columns of the table.
  merged.cells[0].column_span = 3;
  EXPECT_FALSE(tavisk::checkTableLayout(merged));

  tavisk::OcrTable badText = cellGrid(2, 2);
  // The cells still tile the grid, so only the control character in a reason can cause the
  // refusal.
  badText.cells[1].reasons.push_back("\x01");
  EXPECT_FALSE(tavisk::checkTableLayout(badText));
  tavisk::OcrTable badWord = cellGrid(2, 2);
  badWord.outside_words.push_back({"\xff"});
  EXPECT_FALSE(tavisk::checkTableLayout(badWord));
}

TEST(TableExportCheckTest, ExportChecksPagesInOrderAndHasNoWriter) {
  tavisk_ocr_page valid;
  valid.table = cellGrid(2, 2);
  tavisk_ocr_page noTable;
  tavisk_ocr_page invalid;
  invalid.table = cellGrid(2, 2);
  invalid.table->cells.pop_back();
  using Pages = std::vector<const tavisk_ocr_page*>;
  // The same page may occur repeatedly; 1000 entries is the upper limit.
  EXPECT_EQ(tavisk::checkTableExport(Pages(1000, &valid), "t.xlsx"), -7000);
  EXPECT_EQ(tavisk::checkTableExport(Pages(1001, &valid), "t.xlsx"), -1);
  EXPECT_EQ(tavisk::checkTableExport({}, "t.xlsx"), -1);
  EXPECT_EQ(tavisk::checkTableExport({&valid}, ""), -1);
  // The explicit length keeps the zero byte inside the name; without it the string would end after
  // "t".
  EXPECT_EQ(tavisk::checkTableExport({&valid}, std::string("t\0x", 3)), -1);
  // Pages are judged in order and the first bad one decides: the missing table gives -7003 here,
  // the broken layout -1 in the swapped list.
  EXPECT_EQ(tavisk::checkTableExport({&noTable, &invalid}, "t.xlsx"), -7003);
  EXPECT_EQ(tavisk::checkTableExport({&invalid, &noTable}, "t.xlsx"), -1);
  EXPECT_EQ(tavisk::checkTableExport({&valid, nullptr}, "t.xlsx"), -1);
  tavisk_ocr_page badWarning;
  badWarning.table = cellGrid(2, 2);
  badWarning.warnings.push_back("\x02");
  EXPECT_EQ(tavisk::checkTableExport({&badWarning}, "t.xlsx"), -1);
}

TEST(TableExportCheckTest, ExportCallLogsTheCheckedResult) {
  tavisk::testing::LogCapture log;
  tavisk_ocr_page valid;
  valid.table = cellGrid(2, 2);
  tavisk_ocr_page noTable;
  const tavisk_ocr_page* both[] = {&valid, &valid};
  EXPECT_EQ(tavisk_ocr_pages_to_table_xlsx(both, 2, "t.xlsx"), -7000);
  ASSERT_EQ(log.messages("ocr").size(), 1u);
  // The elapsed time varies between runs, so the text before it and the result after it are
  // matched separately.
  EXPECT_EQ(log.messages("ocr")[0].rfind("[table_export] pages=2 elapsed_ms=", 0), 0u);
  EXPECT_NE(log.messages("ocr")[0].find(" result=-7000"), std::string::npos);
  // Emptied here so that the last check covers the three refused calls below, none of which may
  // log.
  log.clear();
  const tavisk_ocr_page* second[] = {&valid, &noTable};
  EXPECT_EQ(tavisk_ocr_pages_to_table_xlsx(second, 2, "t.xlsx"), -7003);
  EXPECT_EQ(tavisk_ocr_pages_to_table_xlsx(both, 0, "t.xlsx"), -1);
  EXPECT_EQ(tavisk_ocr_pages_to_table_xlsx(both, 2, ""), -1);
  EXPECT_TRUE(log.messages("ocr").empty());
}

}  // namespace

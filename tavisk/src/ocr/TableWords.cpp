/*
 * Places recognised words into the cells of a rectified table grid and builds the text, confidence
 * and flags of those cells. Each word box is mapped with the analysis transform, its centre
 * selects a grid slot, and cellIndex turns the slot into a cell, so a spanning cell can gather
 * words from several slots. Words that fit no slot are kept in the table's outside list. Text is
 * composed once all words are distributed, and cells left blank are then searched for ink. Sorting
 * comes last, because cellIndex holds positions in the vector as it was before the sort.
 */
#include "ocr/TableWords.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <opencv2/imgproc.hpp>
#include <tuple>

#include "ocr/TableCells.h"
#include "ocr/TableGrid.h"
#include "ocr_engine/WideCharacters.h"

namespace tavisk {
namespace {

// Several words can cross the border of the same cell; the flag is still listed once.
void addReasonOnce(OcrTableCell& cell, const char* reason) {
  if (std::find(cell.reasons.begin(), cell.reasons.end(), reason) == cell.reasons.end()) {
    cell.reasons.emplace_back(reason);
  }
}

bool hasFiniteBox(const OcrWord& word) {
  return std::all_of(word.box.begin(), word.box.end(), [](const Point2& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
  });
}

// Grid index of a centre: borders not greater than it, less one.
int gridIndex(const std::vector<int>& borders, float centre) {
  // With borders 0, 100, 250 a centre of 99.5 gives 0 and 100 gives 1. A centre before the first
  // border gives -1 and one at 250 or beyond gives 2, the number of columns, so the caller must
  // test both ends.
  return static_cast<int>(std::count_if(borders.begin(), borders.end(),
                                        [&](int border) { return border <= centre; })) -
         1;
}

float overlapArea(const CellWordRef& word, float left, float top, float width, float height) {
  if (word.width <= 0 || word.height <= 0 || width <= 0 || height <= 0) return 0.0f;
  const float w = std::min(word.left + word.width, left + width) - std::max(word.left, left);
  const float h = std::min(word.top + word.height, top + height) - std::max(word.top, top);
  // Rectangles that merely touch have a zero or negative overlap on one axis and count as 0.
  return w > 0 && h > 0 ? w * h : 0.0f;
}

// "visible_content_without_ocr_words": ink in the cell's interior that no word explains.
bool hasUnreadContent(const TableAnalysis& analysis, const OcrTableCell& cell) {
  const std::vector<int>& X = analysis.columnBorders;
  const std::vector<int>& Y = analysis.rowBorders;
  const int x0 = X[static_cast<size_t>(cell.column)];
  const int y0 = Y[static_cast<size_t>(cell.row)];
  const int w = X[static_cast<size_t>(cell.column + cell.column_span)] - x0;
  const int h = Y[static_cast<size_t>(cell.row + cell.row_span)] - y0;
  // The margins keep drawn border lines out of the ink count: 5% of the width and 8% of the
  // height, at least 6 pixels but at most a quarter of the side. A width of 200 gives 10, a width
  // of 20 gives 5.
  const int mx = std::min(std::max(6, static_cast<int>(0.05 * w)), w / 4);
  const int my = std::min(std::max(6, static_cast<int>(0.08 * h)), h / 4);
  // A smaller interior could not hold the 4 x 5 extent demanded at the end.
  if (w - 2 * mx < 4 || h - 2 * my < 5) return false;
  // Clipped to the page, since cv::Mat throws on a region outside its bounds.
  const cv::Rect interior = cv::Rect(x0 + mx, y0 + my, w - 2 * mx, h - 2 * my) &
                            cv::Rect(0, 0, analysis.binary.cols, analysis.binary.rows);
  if (interior.empty()) return false;
  const cv::Mat ink = analysis.binary(interior);
  // An interior of 204 x 100 pixels needs 30 ink pixels (30.6 cut down); small ones need 15.
  const int bound = std::max(15, static_cast<int>(0.0015 * interior.area()));
  if (cv::countNonZero(ink) < bound) return false;
  std::vector<cv::Point> points;
  cv::findNonZero(ink, points);
  const cv::Rect extent = cv::boundingRect(points);
  // The extent test rejects thin streaks, such as the rest of a ruling line, however many pixels
  // they have.
  return extent.width >= 4 && extent.height >= 5;
}

struct TextLine {
  float position;
  float height;
  std::vector<CellWordRef> references;
};

}  // namespace

// Rebuilds reading order in three steps: words are grouped by their OCR line, lines at nearly the
// same height are joined into rows, and each row is read from left to right. Text is appended to
// what the cell already holds.
void composeCellText(OcrTableCell& cell, const std::vector<CellWordRef>& references) {
  std::map<std::tuple<int32_t, int32_t, int32_t>, std::vector<CellWordRef>> groups;
  for (const CellWordRef& reference : references) {
    const OcrWord& word = *reference.word;
    groups[{word.block_id, word.paragraph_id, word.line_id}].push_back(reference);
  }
  std::vector<TextLine> lines;
  for (auto& [key, members] : groups) {
    std::vector<float> centres;
    std::vector<float> heights;
    for (const CellWordRef& reference : members) {
      // Medians keep one unusually tall or displaced word from moving its whole line.
      centres.push_back(reference.top + reference.height / 2);
      heights.push_back(reference.height);
    }
    lines.push_back({medianOf(centres), medianOf(heights), std::move(members)});
  }
  // Sorted from top to bottom, a line needs comparing with the latest row only.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const TextLine& a, const TextLine& b) { return a.position < b.position; });
  std::vector<TextLine> rows;
  for (TextLine& line : lines) {
    if (!rows.empty()) {
      TextLine& row = rows.back();
      const float tolerance = std::max(2.0f, 0.4f * std::min(line.height, row.height));
      if (std::abs(line.position - row.position) <= tolerance) {
        // The row keeps the position of its first line, so joins cannot drift: with a tolerance of
        // 8, centres 100, 107 and 114 give two rows.
        row.references.insert(row.references.end(), line.references.begin(), line.references.end());
        continue;
      }
    }
    rows.push_back(std::move(line));
  }
  for (TextLine& row : rows) {
    // Joined lines were appended one after another, so their words must be put in order across the
    // row.
    std::stable_sort(row.references.begin(), row.references.end(),
                     [](const CellWordRef& a, const CellWordRef& b) { return a.left < b.left; });
    if (!cell.text.empty()) cell.text += '\n';
    for (size_t i = 0; i < row.references.size(); ++i) {
      const OcrWord& word = *row.references[i].word;
      if (i > 0 && ocr_text::needsSpaceBetween(row.references[i - 1].word->text, word.text)) {
        cell.text += ' ';
      }
      cell.text += word.text;
      // A negative confidence means no value and is skipped. The cell takes the lowest of the
      // rest: 92, -1 and 71 give 71.
      if (word.confidence >= 0) {
        cell.confidence =
            cell.confidence < 0 ? word.confidence : std::min(cell.confidence, word.confidence);
      }
    }
  }
  if (cell.confidence >= 0 && cell.confidence < 60)
    addReasonOnce(cell, "low_ocr_confidence_below_60");
}

void assignWordsToCells(TableAnalysis& analysis, const std::vector<OcrWord>& words) {
  OcrTable& table = analysis.table;
  // One list per cell, in the order of table.cells. The references point into `words`, which must
  // stay unchanged until the texts are composed.
  std::vector<std::vector<CellWordRef>> references(table.cells.size());
  const std::vector<int>& X = analysis.columnBorders;
  const std::vector<int>& Y = analysis.rowBorders;
  for (const OcrWord& word : words) {
    if (!hasFiniteBox(word)) {
      table.outside_words.push_back(word);
      table.warnings.emplace_back("invalid_word_geometry_preserved_outside");
      continue;
    }
    QuadF corners;
    for (size_t i = 0; i < 4; ++i) {
      corners[i] =
          cv::Point2f(static_cast<float>(word.box[i].x), static_cast<float>(word.box[i].y));
    }
    const QuadF mapped = transformQuad(corners, analysis.transform);
    // The mapped corners may form a tilted shape, so the upright box around them stands for the
    // word.
    float left = mapped[0].x, right = mapped[0].x, top = mapped[0].y, bottom = mapped[0].y;
    for (const cv::Point2f& point : mapped) {
      left = std::min(left, point.x);
      right = std::max(right, point.x);
      top = std::min(top, point.y);
      bottom = std::max(bottom, point.y);
    }
    const CellWordRef reference{&word, left, top, right - left, bottom - top};
    const int column = gridIndex(X, left + reference.width / 2);
    const int row = gridIndex(Y, top + reference.height / 2);
    if (column < 0 || column >= table.columns || row < 0 || row >= table.rows ||
        reference.width * reference.height <= 0) {
      table.outside_words.push_back(word);
      continue;
    }
    // Slots are stored row by row: with 3 columns, row 2 and column 1 is entry 7.
    const int index = analysis.cellIndex[static_cast<size_t>(row * table.columns + column)];
    OcrTableCell& cell = table.cells[static_cast<size_t>(index)];
    const auto cx = static_cast<float>(X[static_cast<size_t>(cell.column)]);
    const auto cy = static_cast<float>(Y[static_cast<size_t>(cell.row)]);
    const float cw =
        static_cast<float>(X[static_cast<size_t>(cell.column + cell.column_span)]) - cx;
    const float ch = static_cast<float>(Y[static_cast<size_t>(cell.row + cell.row_span)]) - cy;
    // The centre alone decides the cell; a word with less than 80% of its area inside is flagged
    // but still kept. A 100 x 20 word needs 1600 of its 2000 square pixels inside.
    if (overlapArea(reference, cx, cy, cw, ch) < 0.8f * reference.width * reference.height) {
      addReasonOnce(cell, "word_crosses_cell_border");
    }
    references[static_cast<size_t>(index)].push_back(reference);
  }
  for (size_t i = 0; i < table.cells.size(); ++i) {
    OcrTableCell& cell = table.cells[i];
    composeCellText(cell, references[i]);
    if (cell.text.empty() && hasUnreadContent(analysis, cell)) {
      addReasonOnce(cell, "visible_content_without_ocr_words");
    }
  }
  std::stable_sort(table.cells.begin(), table.cells.end(),
                   [](const OcrTableCell& a, const OcrTableCell& b) {
                     return std::tie(a.row, a.column) < std::tie(b.row, b.column);
                   });
}

}  // namespace tavisk

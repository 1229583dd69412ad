/*
 * Converts the measured border segments into table cells. Neighbouring positions with an absent
 * border between them are joined with a union-find, and each resulting group becomes one merged
 * cell if it forms a proper rectangle, or separate flagged cells if it does not. Each cell gets
 * its box on the page through the inverse of the rectifying transform, and `cellIndex` records
 * which cell covers which position. The segment arrays must be measured first.
 */
#include "ocr/TableCells.h"

#include <algorithm>
#include <numeric>

namespace tavisk {
namespace {

// Below kWellDrawn on purpose of effect: a merged outline whose weakest segment is 0.75 is still
// accepted as one cell, but addTableCell gives it the weak border reason.
constexpr float kMergedOutline = 0.7f;
constexpr float kWellDrawn = 0.8f;

// Whether every segment of the outline of rows r0..r1 and columns c0..c1 is at least `strength`.
bool outlineAtLeast(TableAnalysis& analysis, int r0, int c0, int r1, int c1, float strength) {
  for (int r = r0; r <= r1; ++r) {
    if (analysis.vertical(r, c0).strength < strength ||
        analysis.vertical(r, c1 + 1).strength < strength) {
      return false;
    }
  }
  for (int c = c0; c <= c1; ++c) {
    if (analysis.horizontal(r0, c).strength < strength ||
        analysis.horizontal(r1 + 1, c).strength < strength) {
      return false;
    }
  }
  return true;
}

bool isCleanGroup(TableAnalysis& analysis, const std::vector<int>& members, int r0, int c0, int r1,
                  int c1) {
  // Members are distinct positions inside their bounding rectangle, so equal counts mean it is
  // full. An L of three positions spans 2 x 2 and fails, as 3 is not 4.
  if (static_cast<int>(members.size()) != (r1 - r0 + 1) * (c1 - c0 + 1)) return false;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      // Positions can be joined by a way round a drawn border: in a 2 x 2 block three absent inner
      // borders connect all four positions. The fourth one is therefore checked here as well.
      if (r > r0 && !analysis.horizontal(r, c).absent) return false;
      if (c > c0 && !analysis.vertical(r, c).absent) return false;
    }
  }
  // A single position has nothing merged, so a weak outline does not make it ambiguous.
  return members.size() == 1 || outlineAtLeast(analysis, r0, c0, r1, c1, kMergedOutline);
}

}  // namespace

int findRoot(std::vector<int>& parents, int position) {
  const auto index = static_cast<size_t>(position);
  if (parents[index] == position) return position;
  // Points the position straight at its root, which keeps later lookups short.
  parents[index] = findRoot(parents, parents[index]);
  return parents[index];
}

QuadF transformQuad(const QuadF& points, const cv::Matx33d& m) {
  QuadF mapped;
  for (size_t i = 0; i < 4; ++i) {
    const double x = points[i].x;
    const double y = points[i].y;
    // The perspective divisor varies from point to point, so each point needs its own. The matrix
    // must not map a point to d = 0.
    const double d = m(2, 0) * x + m(2, 1) * y + m(2, 2);
    mapped[i] = cv::Point2f(static_cast<float>((m(0, 0) * x + m(0, 1) * y + m(0, 2)) / d),
                            static_cast<float>((m(1, 0) * x + m(1, 1) * y + m(1, 2)) / d));
  }
  return mapped;
}

void addTableCell(TableAnalysis& analysis, const cv::Matx33d& inverse, int r0, int c0, int r1,
                  int c1, bool ambiguous) {
  OcrTableCell cell;
  cell.row = r0;
  cell.column = c0;
  cell.row_span = r1 - r0 + 1;
  cell.column_span = c1 - c0 + 1;
  const auto x = [&](int c) {
    return static_cast<float>(analysis.columnBorders[static_cast<size_t>(c)]);
  };
  const auto y = [&](int r) {
    return static_cast<float>(analysis.rowBorders[static_cast<size_t>(r)]);
  };
  const QuadF rectified{cv::Point2f(x(c0), y(r0)), cv::Point2f(x(c1 + 1), y(r0)),
                        cv::Point2f(x(c1 + 1), y(r1 + 1)), cv::Point2f(x(c0), y(r1 + 1))};
  const QuadF onPage = transformQuad(rectified, inverse);
  for (size_t i = 0; i < 4; ++i) cell.box[i] = {onPage[i].x, onPage[i].y};
  if (ambiguous) cell.reasons.emplace_back("ambiguous_merge_kept_separate");
  if (!outlineAtLeast(analysis, r0, c0, r1, c1, kWellDrawn)) {
    cell.reasons.emplace_back("weak_or_broken_border");
  }
  // Taken before the cell is appended, so it is the position the cell will have in `cells`.
  const int index = static_cast<int>(analysis.table.cells.size());
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      analysis.cellIndex[static_cast<size_t>(r * analysis.table.columns + c)] = index;
    }
  }
  analysis.table.cells.push_back(std::move(cell));
}

void buildTableCells(TableAnalysis& analysis) {
  const int rows = analysis.table.rows;
  const int columns = analysis.table.columns;
  const int positions = rows * columns;
  std::vector<int> parents(static_cast<size_t>(positions));
  std::iota(parents.begin(), parents.end(), 0);
  // Only the borders above and to the left are looked at, which covers each inner border once. The
  // earlier root is always hung under the current position, so a group's root is its last position
  // in reading order.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int current = r * columns + c;
      if (r > 0 && analysis.horizontal(r, c).absent) {
        const int above = findRoot(parents, current - columns);
        const int root = findRoot(parents, current);
        if (above != root) parents[static_cast<size_t>(above)] = root;
      }
      if (c > 0 && analysis.vertical(r, c).absent) {
        const int left = findRoot(parents, current - 1);
        const int root = findRoot(parents, current);
        if (left != root) parents[static_cast<size_t>(left)] = root;
      }
    }
  }
  // Indexed by root, so the slots of positions that are not roots stay empty. Cells are appended
  // in root order: in a two-column table with the first two rows of column 0 merged, the cell at
  // row 0, column 1 comes before the merged one.
  std::vector<std::vector<int>> groups(static_cast<size_t>(positions));
  for (int position = 0; position < positions; ++position) {
    groups[static_cast<size_t>(findRoot(parents, position))].push_back(position);
  }
  analysis.cellIndex.assign(static_cast<size_t>(positions), -1);
  const cv::Matx33d inverse = analysis.transform.inv();
  for (const std::vector<int>& members : groups) {
    if (members.empty()) continue;
    int r0 = rows, c0 = columns, r1 = -1, c1 = -1;
    for (const int position : members) {
      r0 = std::min(r0, position / columns);
      r1 = std::max(r1, position / columns);
      c0 = std::min(c0, position % columns);
      c1 = std::max(c1, position % columns);
    }
    if (isCleanGroup(analysis, members, r0, c0, r1, c1)) {
      addTableCell(analysis, inverse, r0, c0, r1, c1, false);
      continue;
    }
    for (const int position : members) {
      const int r = position / columns;
      const int c = position % columns;
      addTableCell(analysis, inverse, r, c, r, c, true);
    }
    // Added once however many groups are ambiguous, relying on the warnings being empty when the
    // cells are built. It also makes needsReview send the table to review.
    if (analysis.table.warnings.empty()) {
      analysis.table.warnings.emplace_back("ambiguous_merges_kept_separate");
    }
  }
}

}  // namespace tavisk

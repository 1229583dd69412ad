#include "bookscan/textrows/EstablishedSourceRowSelection.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "bookscan/textrows/SourceRowMeasurement.h"

namespace quendal::bookscan {
namespace {

cv::Mat usableSourceRowGrid(const cv::Mat& grid) {
  if (grid.empty()) return identitySourceRowGrid();
  // A node that is not a number would send the grid inversion outside the grid.
  if (grid.type() != CV_32FC2 || grid.rows < 2 || grid.cols < 2 || !cv::checkRange(grid))
    throw std::invalid_argument("Invalid source row selection grid");
  return grid;
}

std::vector<std::vector<cv::Point2d>> glyphPointLists(const SourceRow& row, bool mapped) {
  std::vector<std::vector<cv::Point2d>> lists;
  for (const SourceRowGlyph& glyph : row.glyphs)
    lists.push_back(mapped ? glyph.mappedPoints : glyph.sourcePoints);
  return lists;
}

// No glyph may change its height by more than 20 %; the row may bow up to the larger of 3 px
// per 1000 px and its reference bow plus 1.25, and tilt up to the larger of 0.75 degrees and
// its reference tilt plus 0.35.
bool sourceRowRegresses(const SourceRow& row, double perThousand) {
  for (const SourceRowGlyph& glyph : row.glyphs) {
    const double ratio =
        sourceGlyphHeight(glyph.mappedPoints) / sourceGlyphHeight(glyph.sourcePoints);
    if (ratio < 0.8 || ratio > 1.2) return true;
  }
  const SourceRowShape base = measureSourceRowShape(glyphPointLists(row, false));
  const SourceRowShape moved = measureSourceRowShape(glyphPointLists(row, true));
  return moved.bow > std::max(base.bow + 1.25 * perThousand, 3 * perThousand) ||
         moved.tiltDegrees > std::max(base.tiltDegrees + 0.35, 0.75);
}

bool sourceRowDefective(const SourceRow& row, double perThousand) {
  const SourceRowShape base = measureSourceRowShape(glyphPointLists(row, false));
  return base.bow > 3 * perThousand || base.tiltDegrees > 0.75;
}

}  // namespace

EstablishedRowSelection selectEstablishedSourceRows(const cv::Mat& page,
                                                    const cv::Mat& referenceGrid,
                                                    const cv::Mat& candidateGrid) {
  EstablishedRowSelection selection;
  if (page.empty() || page.type() != CV_8UC3 || page.cols < 600) return selection;
  const cv::Mat reference = usableSourceRowGrid(referenceGrid);
  const bool judging = !candidateGrid.empty();
  const cv::Mat target = judging ? usableSourceRowGrid(candidateGrid) : reference;
  const std::vector<SourceRow> rows = measureSourceRows(page, target, reference);
  const double perThousand = page.cols / 1000.0;
  for (const SourceRow& row : rows)
    if (judging ? sourceRowRegresses(row, perThousand) : sourceRowDefective(row, perThousand))
      ++selection.regressedRows;
  selection.rows = static_cast<int32_t>(rows.size());
  selection.message = "established-source-row-selection-v1 rows=" + std::to_string(selection.rows) +
                      (judging ? " regressed=" : " defects=") +
                      std::to_string(selection.regressedRows);
  return selection;
}

}  // namespace quendal::bookscan

/*
 * Scores how well a grid's borders are drawn and marks those that are missing, so that cells can
 * be merged across them. Each horizontal and vertical segment between two neighbouring crossings
 * gets a strength from 0 to 1, and weak inner ones are examined further for stubs and line-like
 * ink. The sums of all strengths then decide whether the grid is kept or rejected by exception.
 * The border positions and the binary image must be filled in before this runs, and the component
 * labels are computed once and kept in the analysis.
 */
#include "ocr/TableBorderEvidence.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "ocr/TableGrid.h"

namespace tavisk {
namespace {

struct SegmentScale {
  cv::Mat longMask;
  cv::Mat shortMask;
  int tolerance;
};

struct StrengthTotals {
  double all = 0.0;
  double outer = 0.0;
};

// One segment on line p between the crossings `from` and `to`.
BorderSegment measureSegment(TableAnalysis& analysis, const SegmentScale& scale,
                             LineDirection direction, int p, int from, int to, bool outer) {
  const int tolerance = scale.tolerance;
  BorderSegment segment;
  // The long mask can lose a border that is short or broken, and the short mask recovers it, so
  // the better of the two counts.
  segment.strength = std::max(lineCoverage(scale.longMask, direction, p, from, to, tolerance),
                              lineCoverage(scale.shortMask, direction, p, from, to, tolerance));
  // Outer segments are never marked absent, since there is no cell beyond them to merge with.
  // Inner ones with at least 40 % coverage count as drawn.
  if (outer || segment.strength >= 0.4f) return segment;
  // Looks a little inside each crossing, so that the crossing line itself is not taken for a stub.
  // With tolerance 4 and a segment of 100 pixels, q is min(10, 25) = 10; on a short segment of 20
  // it shrinks to 5.
  const int q = std::min(2 * tolerance + 2, (to - from) / 4);
  const bool stub = hasInkNear(scale.shortMask, direction, p, from + q, tolerance) ||
                    hasInkNear(scale.shortMask, direction, p, to - q, tolerance);
  // Ink near either end suggests a border that is partly drawn, so the segment is only declared
  // absent here when there are no stubs and no line-like component in the band.
  if (!stub && isBorderBandLineFree(analysis, direction, p, from, to, tolerance)) {
    segment.strength = 0.0f;
    segment.absent = true;
    return segment;
  }
  // Hardly drawn: missing unless the band holds ink (an empty band has none).
  if (segment.strength < 0.1f) {
    // Measured on the unopened binary, where faint or broken ink still shows. A segment of 100
    // pixels has 80 measured positions: 14 inked ones give 0.175 and the border is absent, 15 give
    // 0.1875 and it stays as a weak border.
    segment.absent = lineCoverage(analysis.binary, direction, p, from, to, tolerance) < 0.18f;
  }
  return segment;
}

void add(StrengthTotals& totals, const BorderSegment& segment, bool outer) {
  totals.all += segment.strength;
  if (outer) totals.outer += segment.strength;
}

}  // namespace

// Looks up the component under each pixel of the band and judges it by its whole bounding box, so
// text that crosses the band does not pass for a border. The labels are built on the first call
// and reused, so `binary` must not change afterwards.
bool isBorderBandLineFree(TableAnalysis& analysis, LineDirection direction, int p, int from, int to,
                          int tolerance) {
  if (analysis.componentLabels.empty()) {
    cv::Mat centroids;
    cv::connectedComponentsWithStats(analysis.binary, analysis.componentLabels,
                                     analysis.componentStats, centroids, 8, CV_32S);
  }
  const bool horizontal = direction == LineDirection::kHorizontal;
  const cv::Mat& labels = analysis.componentLabels;
  const int q = std::min(2 * tolerance + 2, (to - from) / 4);
  const int limit = horizontal ? labels.rows : labels.cols;
  const int alongLimit = horizontal ? labels.cols : labels.rows;
  const double length = to - from;
  for (int t = std::max(0, from + q); t < std::min(to - q, alongLimit); ++t) {
    for (int s = std::max(0, p - tolerance); s <= std::min(p + tolerance, limit - 1); ++s) {
      const int label = horizontal ? labels.at<int>(s, t) : labels.at<int>(t, s);
      if (label == 0) continue;
      const int width = analysis.componentStats.at<int>(label, cv::CC_STAT_WIDTH);
      const int height = analysis.componentStats.at<int>(label, cv::CC_STAT_HEIGHT);
      const int along = horizontal ? width : height;
      const int across = horizontal ? height : width;
      // Line-like means long against the segment or thin in its direction. On a segment of 100
      // pixels, a letter 12 along and 14 across passes; a dash 30 along and 5 across fails,
      // because 30 > 4 * 5.
      if (along >= 0.4 * length || along > 4 * across) return false;
    }
  }
  return true;
}

void measureBorderSegments(TableAnalysis& analysis, const cv::Mat& longHorizontal,
                           const cv::Mat& longVertical, const std::vector<float>& columnWidths,
                           const std::vector<float>& rowHeights) {
  const float mw = medianOf(columnWidths);
  const float mh = medianOf(rowHeights);
  // The sizes follow the typical cell. With a median row height of 40 the tolerance is 4 pixels
  // (4.8 cut down), and the limits 3 and 8 keep it usable for tiny and huge cells.
  const SegmentScale horizontal{longHorizontal,
                                openLines(analysis.binary, LineDirection::kHorizontal,
                                          std::max(5, static_cast<int>(0.15f * mw))),
                                std::clamp(static_cast<int>(0.12f * mh), 3, 8)};
  const SegmentScale vertical{longVertical,
                              openLines(analysis.binary, LineDirection::kVertical,
                                        std::max(5, static_cast<int>(0.15f * mh))),
                              std::clamp(static_cast<int>(0.07f * mw), 3, 8)};
  const int rows = analysis.table.rows;
  const int columns = analysis.table.columns;
  const std::vector<int>& X = analysis.columnBorders;
  const std::vector<int>& Y = analysis.rowBorders;
  analysis.horizontalSegments.assign(static_cast<size_t>((rows + 1) * columns), {});
  analysis.verticalSegments.assign(static_cast<size_t>(rows * (columns + 1)), {});

  StrengthTotals totals;
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const bool outer = r == 0 || r == rows;
      BorderSegment& segment = analysis.horizontal(r, c);
      segment = measureSegment(analysis, horizontal, LineDirection::kHorizontal,
                               Y[static_cast<size_t>(r)], X[static_cast<size_t>(c)],
                               X[static_cast<size_t>(c) + 1], outer);
      add(totals, segment, outer);
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c <= columns; ++c) {
      const bool outer = c == 0 || c == columns;
      BorderSegment& segment = analysis.vertical(r, c);
      segment =
          measureSegment(analysis, vertical, LineDirection::kVertical, X[static_cast<size_t>(c)],
                         Y[static_cast<size_t>(r)], Y[static_cast<size_t>(r) + 1], outer);
      add(totals, segment, outer);
    }
  }
  // Segment counts that turn the sums into averages: 3 rows by 4 columns give 16 horizontal and 15
  // vertical segments, 31 in all, 14 of them outer. Absent segments stay in the divisor, so many
  // merges lower the first average; the outer frame has to meet the stricter limit.
  const double all = (rows + 1) * columns + rows * (columns + 1);
  const double outer = 2 * rows + 2 * columns;
  if (totals.all / all < 0.45 || totals.outer / outer < 0.65) {
    throw std::runtime_error("grid_borders_not_credible");
  }
}

}  // namespace tavisk

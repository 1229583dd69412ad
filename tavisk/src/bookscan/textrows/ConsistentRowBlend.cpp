/*
 * Mixes a candidate grid into a reference grid row by row and keeps the mix only if the page's
 * text rows hold up under it. Each row is measured once, giving its lines under the reference and
 * a starting weight of 1 or 0. blendConsistentRowCorrection then loops: blendConsistentGrid builds
 * a grid from the weights, the rows are tested under it, and rows that fail lose weight before the
 * next round. Weights only fall, so the loop ends, either with a grid in which no row fails and
 * some row improves, or by returning the reference.
 */
#include "bookscan/textrows/ConsistentRowBlend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/AnchorStepBounds.h"
#include "bookscan/textrows/GlyphProfiles.h"
#include "bookscan/textrows/ObservedRowResidual.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/RowShapeTests.h"
#include "bookscan/textrows/TextRowGrids.h"
#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {
namespace {

// The code below writes the interval counts 320 and 64 as literals, so they have to change
// together with these sizes.
constexpr int kBlendGridRows = 321;
constexpr int kBlendGridColumns = 65;

// Strip centroid, upper, lower; single-column centroid, upper, lower.
constexpr size_t kConsistencyLines = 6;

// One text row with its verdict. row and lines stay in page coordinates so that any grid can map
// them again, while the reference copies and the y range hold positions under the reference.
// weight is the share of the candidate: 1 follows it, 0 holds the reference, and values between
// arise only in glyphHeightMode.
struct ConsistencyRow {
  TextRow row;
  TextRow referenceRow;
  std::array<TextRow, kConsistencyLines> lines;
  std::array<TextRow, kConsistencyLines> referenceLines;
  double meanY = 0;
  double minY = 0;
  double maxY = 0;
  double xLeft = 0;
  double xRight = 0;
  double weight = 0;
};

double blendSmoothStep(double z) { return z * z * (3 - 2 * z); }

// A rejected row blocks the candidate across its own extent and lets it back in smoothly
// towards the page edges beside it.
double consistencyWeightAt(const ConsistencyRow& row, double x, double width) {
  if (row.weight > 0) return row.weight;
  // With xLeft at 200 the weight is 1 at x = 0, 0.5 at 100 and 0 at 200; the floor of 1 keeps the
  // division valid for a row that starts at the page edge.
  if (x < row.xLeft) return 1 - blendSmoothStep(std::clamp(x / std::max(row.xLeft, 1.0), 0.0, 1.0));
  if (x > row.xRight)
    return 1 - blendSmoothStep(
                   std::clamp((width - 1 - x) / std::max(width - 1 - row.xRight, 1.0), 0.0, 1.0));
  return 0;
}

ConsistencyRow consistencyRowOf(const TextRow& row, const TextRows& rows, const GlyphMask& mask,
                                const cv::Mat& reference, const cv::Mat& candidate, cv::Size size,
                                bool glyphHeightMode) {
  const double width = size.width;
  ConsistencyRow c;
  c.row = row;
  c.referenceRow = mapRowThroughGrid(row, reference, size);
  const TextRow candidateRow = mapRowThroughGrid(row, candidate, size);
  double sum = 0;
  c.minY = c.maxY = c.referenceRow.front().y;
  for (const cv::Point2d& p : c.referenceRow) {
    sum += p.y;
    c.minY = std::min(c.minY, p.y);
    c.maxY = std::max(c.maxY, p.y);
  }
  c.meanY = sum / static_cast<double>(c.referenceRow.size());
  c.xLeft = std::max(row.front().x - 22, 0.0);
  c.xRight = std::min(row.back().x + 22, width - 1);
  c.weight = rowStaysConsistent(c.referenceRow, candidateRow, width) ? 1 : 0;

  const GlyphProfileTrace strip = measureGlyphProfiles(row, mask, rows, false);
  TextRow dense;
  for (int x = static_cast<int>(std::trunc(row.front().x));
       x <= static_cast<int>(std::trunc(row.back().x)); ++x)
    dense.emplace_back(x, rowYAt(row, x));
  const GlyphProfileTrace single = measureGlyphProfiles(dense, mask, rows, true);
  // The y range grows to the glyph tops and bottoms, so the band protected for a rejected row
  // covers its letters and not just its centre line.
  for (const GlyphProfileTrace* trace : {&strip, &single}) {
    for (const cv::Point2d& p : mapRowThroughGrid(trace->topLine, reference, size))
      c.minY = std::min(c.minY, p.y);
    for (const cv::Point2d& p : mapRowThroughGrid(trace->bottomLine, reference, size))
      c.maxY = std::max(c.maxY, p.y);
  }
  c.lines = {strip.centroidLine,  strip.upperLine,  strip.lowerLine,
             single.centroidLine, single.upperLine, single.lowerLine};
  for (size_t l = 0; l < kConsistencyLines; ++l) {
    // A line with fewer than 6 points cannot vouch for the row, so the row starts at 0; its
    // reference line stays empty, which is why later tests skip lines this short.
    if (c.lines[l].size() < 6) {
      c.weight = 0;
      continue;
    }
    c.referenceLines[l] = mapRowThroughGrid(c.lines[l], reference, size);
    if (!glyphHeightMode &&
        !rowStaysConsistent(c.referenceLines[l], mapRowThroughGrid(c.lines[l], candidate, size),
                            width))
      c.weight = 0;
  }
  return c;
}

// The blended grid of one pass, or empty when a column cannot join its protected rows within
// the step bounds, a node leaves the page or moves on the border, or a shift exceeds the budget.
cv::Mat blendConsistentGrid(const std::vector<ConsistencyRow>& rows, const cv::Mat& reference,
                            const cv::Mat& candidate, cv::Size size, double& maxShift) {
  const double width = size.width, height = size.height;
  cv::Mat blended(kBlendGridRows, kBlendGridColumns, CV_32FC2);
  std::vector<bool> protectedRows(kBlendGridRows);
  std::vector<double> column(kBlendGridRows);
  maxShift = 0;
  bool valid = true;
  for (int k = 0; k < kBlendGridColumns; ++k) {
    const double x = (width - 1) * k / 64;
    std::fill(protectedRows.begin(), protectedRows.end(), false);
    // The first and last nodes are anchors because boundStepsBetweenAnchors needs a fixed last
    // value; with weight 0 they also keep the reference position.
    protectedRows.front() = protectedRows.back() = true;
    for (const ConsistencyRow& r : rows) {
      if (r.weight != 0 || x < r.xLeft || x > r.xRight) continue;
      // Rounded outward after a 4 px margin: at height 1401 a row from y 704 to 730 gives 700 and
      // 734 px, so nodes 160 to 168 are fixed.
      const int from =
          std::clamp(static_cast<int>(std::floor((r.minY - 4) / (height - 1) * 320)), 0, 320);
      const int to =
          std::clamp(static_cast<int>(std::ceil((r.maxY + 4) / (height - 1) * 320)), 0, 320);
      for (int v = from; v <= to; ++v) protectedRows[size_t(v)] = true;
    }
    for (int v = 0; v < kBlendGridRows; ++v) {
      const double y = (height - 1) * v / 320;
      double w = 0;
      if (!protectedRows[size_t(v)]) {
        // Relies on the rows being sorted by meanY; above the first row or below the last, that
        // row alone sets the weight.
        const auto below = std::find_if(rows.begin(), rows.end(),
                                        [&](const ConsistencyRow& r) { return r.meanY >= y; });
        if (below == rows.begin()) {
          w = consistencyWeightAt(rows.front(), x, width);
        } else if (below == rows.end()) {
          w = consistencyWeightAt(rows.back(), x, width);
        } else {
          const ConsistencyRow& p = *(below - 1);
          const ConsistencyRow& q = *below;
          // The weight holds near each row and changes only in the middle: rows 40 px apart give m
          // = 8, so it runs over 24 px and the halfway point gives a = 0.5.
          const double d = q.meanY - p.meanY, m = std::min(0.2 * d, 12.0);
          const double a = std::clamp((y - p.meanY - m) / std::max(d - 2 * m, 1.0), 0.0, 1.0);
          w = (1 - a) * consistencyWeightAt(p, x, width) + a * consistencyWeightAt(q, x, width);
        }
      }
      // Read in double so that nodes both grids agree on keep their exact value.
      const cv::Point2d uv(k / 64.0, v / 320.0);
      const cv::Point2d from = sampleGridPoint(reference, uv), to = sampleGridPoint(candidate, uv);
      const cv::Point2d node = from + w * (to - from);
      blended.at<cv::Vec2f>(v, k) = {static_cast<float>(node.x), static_cast<float>(node.y)};
      column[size_t(v)] = static_cast<float>(node.y);
    }
    // The y coordinate runs from -1 to 1 in 320 steps, 0.00625 each in the identity. Limits of
    // about 0.00558 and 0.00710 keep every step positive, so nodes in a column cannot cross.
    if (!boundStepsBetweenAnchors(column, protectedRows, (2.0 / 320) / 1.12, (2.0 / 320) / 0.88))
      return {};
    for (int v = 0; v < kBlendGridRows; ++v) {
      cv::Vec2f& node = blended.at<cv::Vec2f>(v, k);
      node[1] = static_cast<float>(column[size_t(v)]);
      const double identity = 2.0 * v / 320 - 1;
      // Converts back to pixels and measures from the identity, not the reference: an offset of
      // 0.01 at height 1401 is 7 px.
      maxShift = std::max(maxShift, (height - 1) * std::abs(node[1] - identity) / 2);
      const bool border = k == 0 || k == 64 || v == 0 || v == 320;
      if (!std::isfinite(node[0]) || !std::isfinite(node[1]) || std::abs(node[0]) > 1 ||
          std::abs(node[1]) > 1 || (border && std::abs(node[1] - identity) > 1e-6))
        valid = false;
    }
  }
  if (!valid || maxShift > 0.02 * height + 0.01) return {};
  return blended;
}

// Whether the glyph height between each upper line and its lower line stays within 10 % (at
// least 1.5 px) of the reference's.
bool glyphHeightsKept(const ConsistencyRow& row, const cv::Mat& blended, cv::Size size) {
  // Indexes 1 and 4 are the upper lines of the strip and single traces; the matching lower line
  // follows each.
  for (size_t upper : {size_t(1), size_t(4)}) {
    const TextRow& up = row.lines[upper];
    const TextRow& low = row.lines[upper + 1];
    if (up.size() < 6 || low.size() != up.size()) continue;
    const TextRow upB = mapRowThroughGrid(up, blended, size);
    const TextRow lowB = mapRowThroughGrid(low, blended, size);
    for (size_t i = 0; i < up.size(); ++i) {
      const double before = row.referenceLines[upper + 1][i].y - row.referenceLines[upper][i].y;
      const double after = lowB[i].y - upB[i].y;
      // A 20 px glyph may change by 2 px, a 10 px one by 1.5 px.
      if (std::abs(after - before) > std::max(0.1 * std::abs(before), 1.5)) return false;
    }
  }
  return true;
}

}  // namespace

TextGeometryCorrection blendConsistentRowCorrection(const cv::Mat& page,
                                                    const TextGeometryCorrection& candidate,
                                                    const TextGeometryCorrection& reference,
                                                    bool glyphHeightMode) {
  const auto usableGrid = [](const cv::Mat& grid) {
    return grid.empty() || (grid.type() == CV_32FC2 && grid.rows >= 2 && grid.cols >= 2);
  };
  if (!candidate.applied || !usableGrid(candidate.correction) || !usableGrid(reference.correction))
    return reference;
  std::string scratch;
  const TextRows rows = extractTextRows(page, scratch, true);
  if (rows.empty()) return reference;
  const double width = page.cols;
  const cv::Mat g0 =
      reference.correction.empty() ? makeIdentityResidualGrid() : reference.correction;
  const cv::Mat gc =
      candidate.correction.empty() ? makeIdentityResidualGrid() : candidate.correction;
  const GlyphMask mask = buildGlyphMask(page);
  std::vector<ConsistencyRow> consistency;
  bool anyAdmits = false;
  for (const TextRow& row : rows) {
    consistency.push_back(consistencyRowOf(row, rows, mask, g0, gc, page.size(), glyphHeightMode));
    anyAdmits = anyAdmits || consistency.back().weight > 0;
  }
  if (!anyAdmits) return reference;
  std::stable_sort(
      consistency.begin(), consistency.end(),
      [](const ConsistencyRow& a, const ConsistencyRow& b) { return a.meanY < b.meanY; });
  // A row can be lowered once in plain mode and four times in glyphHeightMode (0.5, 0.25, 0.125,
  // 0), and each counted pass lowers at least one, so falling weights stay within this limit.
  const size_t passLimit = (glyphHeightMode ? 5 : 1) * consistency.size();

  for (size_t pass = 0;;) {
    double maxShift = 0;
    const cv::Mat blended = blendConsistentGrid(consistency, g0, gc, page.size(), maxShift);
    if (blended.empty()) return reference;
    int improved = 0;
    bool changed = false;
    for (ConsistencyRow& c : consistency) {
      const TextRow rowB = mapRowThroughGrid(c.row, blended, page.size());
      bool ok = rowStaysConsistent(c.referenceRow, rowB, width);
      if (glyphHeightMode) {
        ok = ok && glyphHeightsKept(c, blended, page.size());
      } else {
        for (size_t l = 0; l < kConsistencyLines && ok; ++l)
          if (c.lines[l].size() >= 6)
            ok = rowStaysConsistent(c.referenceLines[l],
                                    mapRowThroughGrid(c.lines[l], blended, page.size()), width);
      }
      if (!ok) {
        // This row fails although it has no weight left to give up, so the whole blend is
        // abandoned.
        if (c.weight == 0) return reference;
        c.weight = glyphHeightMode && c.weight > 0.125 ? c.weight / 2 : 0;
        changed = true;
        continue;
      }
      bool better = rowClearlyImproved(c.referenceRow, rowB, width);
      if (glyphHeightMode && !better) {
        // A row whose level or curve figure was at least 0.65 also counts as better when that
        // figure drops by a quarter, as from 1.2 to 0.9.
        const double level = rowLevelSpread(c.referenceRow, width);
        const double curve = rowCurveRms(c.referenceRow, width);
        better = (level >= 0.65 && rowLevelSpread(rowB, width) <= 0.75 * level) ||
                 (curve >= 0.65 && rowCurveRms(rowB, width) <= 0.75 * curve);
      }
      improved += better;
    }
    // A lowered weight changes the grid under other rows too, so all rows are tested again and
    // improved restarts from 0.
    if (changed) {
      if (++pass > passLimit) return reference;
      continue;
    }
    if (improved == 0) return reference;

    TextGeometryCorrection result = candidate;
    result.correction = blended;
    result.maxDisplacement = maxShift;
    result.localApplied = true;
    result.localCorrectedRows = improved;
    TextRows longRows = extractLongBaselineRows(page, scratch);
    std::stable_sort(longRows.begin(), longRows.end(), rowMeanYLess);
    std::vector<double> curves, levels;
    for (size_t i = 1; i < longRows.size(); i += 2) {
      const TextRow mapped = mapRowThroughGrid(longRows[i], blended, page.size());
      curves.push_back(rowCurveRms(mapped, width));
      levels.push_back(rowLevelSpread(mapped, width));
    }
    result.curvatureMedianAfter = percentile(curves, 0.5);
    result.curvatureP90After = percentile(curves, 0.9);
    // Without aligned rows the alignment figures copied from the candidate stay as they are.
    if (result.alignedRows) {
      result.alignmentMedianAfter = percentile(levels, 0.5);
      result.alignmentP90After = percentile(levels, 0.9);
    }
    result.reason =
        "Consistent text-row correction; complete upper, center and lower glyph observations "
        "protect the previous validated field";
    return result;
  }
}

}  // namespace quendal::bookscan

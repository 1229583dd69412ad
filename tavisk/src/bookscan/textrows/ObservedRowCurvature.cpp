/*
 * Straightens text rows in two stages: a field for the whole page is fitted first, then the bend
 * left in single observed rows is removed on top of it. Each observed row becomes a record whose
 * strength says how much of its residual to apply. The records are blended into a table of
 * vertical displacements, which is composed with the global field into a 321 x 65 mesh. Rows that
 * this mesh harms have the strengths around them lowered and the mesh is rebuilt. A mesh that
 * fails a later test is discarded and the global field is kept with the reason appended.
 */
#include "bookscan/textrows/ObservedRowCurvature.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/AnchorStepBounds.h"
#include "bookscan/textrows/ObservedRowResidual.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/RowShapeTests.h"
#include "bookscan/textrows/TextRowGrids.h"
#include "bookscan/textrows/TextRows.h"
#include "bookscan/textrows/ValidatedTextLineField.h"

namespace quendal::bookscan {
namespace {

// The loops below also use these sizes as the literals 320, 64, 65 and 32, so a change here must
// be made there too.
constexpr int kObservedGridRows = 321;
constexpr int kObservedGridColumns = 65;

// Takes every second sample: first = 0 gives the samples a curve is fitted to, first = 1 the ones
// withheld to test it.
TextRow observedRowEvery(const TextRow& row, size_t first) {
  TextRow picked;
  for (size_t i = first; i < row.size(); i += 2) picked.push_back(row[i]);
  return picked;
}

// One record per observed row: its residual, and whether its own withheld samples accept it.
ObservedRowResidual observedRowRecord(const TextRow& observed, const cv::Mat& grid, cv::Size size) {
  // The observed row must not be empty. The y statistics are those of the mapped row, in the
  // global field's output, while firstX and lastX come from the page.
  const double width = size.width;
  ObservedRowResidual record;
  const TextRow mapped = mapRowThroughGrid(observed, grid, size);
  double sum = 0;
  record.minY = mapped.front().y;
  record.maxY = mapped.front().y;
  for (const cv::Point2d& p : mapped) {
    sum += p.y;
    record.minY = std::min(record.minY, p.y);
    record.maxY = std::max(record.maxY, p.y);
  }
  record.meanY = sum / static_cast<double>(mapped.size());
  record.firstX = observed.front().x;
  record.lastX = observed.back().x;
  record.observedSamples = observed;
  record.fitSamples = observedRowEvery(mapped, 0);
  record.withheldSamples = observedRowEvery(mapped, 1);
  // Both halves need 5 samples, so a row of fewer than 10 leaves here without a residual.
  if (record.fitSamples.size() < 5 || record.withheldSamples.size() < 5) return record;

  const auto curve = [&](const TextRow& row) { return rowCurveRms(row, width); };
  const TextRow observedFit = observedRowEvery(observed, 0);
  const double span = record.lastX - record.firstX;
  const bool curvedEnough = span >= 600 || curve(observed) >= 1.5;
  const bool notWorsened = span >= 600 || curve(mapped) <= curve(observed) + 0.2;
  // Bend mode straightens the row itself. Rows spanning 425 to 600 px must show a clear curve that
  // the global field did not worsen by more than 0.2, while from 600 px on those two tests are
  // waived.
  record.bendMode = span >= 425 && observed.size() >= 18 && curvedEnough && notWorsened &&
                    curve(observedFit) >= 1.5 && curve(record.fitSamples) >= 1.0;
  // In bend mode the residual is the whole curve left after mapping. Otherwise it is just the
  // curve the global field added, so removing it restores the row's shape on the page.
  record.residual = record.bendMode ? rowCurvePolynomial(record.fitSamples, width)
                                    : rowCurvePolynomial(record.fitSamples, width) -
                                          rowCurvePolynomial(observedFit, width);
  // Outside bend mode a row is left alone unless the global field made its curve more than 0.2
  // worse.
  if (!record.bendMode && curve(mapped) <= curve(observed) + 0.2) return record;
  // The polynomial was fitted to the other half of the samples, so an improvement here is not
  // merely a close fit to its own points.
  TextRow corrected = record.withheldSamples;
  for (cv::Point2d& p : corrected) p.y -= evaluatePolynomial(record.residual, 2 * p.x / width - 1);
  const double before = curve(record.withheldSamples), after = curve(corrected);
  // A withheld curve of 2.0 must fall to 1.7 or less. Bend rows shorter than 600 px start at half
  // strength.
  if (before >= (record.bendMode ? 1.0 : 0.3) && after <= 0.85 * before &&
      rowShapeNotWorse(record.withheldSamples, corrected, width, 0.3))
    record.strength = record.bendMode && span < 600 ? 0.5 : 1.0;
  return record;
}

// The table of vertical displacements (pixels, H x 65) that the records ask for, blended between
// neighbouring rows, faded towards the top and bottom, and limited to 0.12 px per pixel row
// where it must reach 0 on the bands of unmoved rows.
cv::Mat observedDisplacementTable(const std::vector<ObservedRowResidual>& records, cv::Size size) {
  // Records must be non-empty and sorted by meanY, since the search below takes the first record
  // at or under y and its predecessor as the enclosing pair.
  const int height = size.height;
  const double width = size.width, limit = 0.02 * height;
  std::vector<std::vector<double>> asked(records.size(), std::vector<double>(65));
  for (size_t r = 0; r < records.size(); ++r)
    for (int k = 0; k < 65; ++k)
      asked[r][size_t(k)] = residualRowDisplacementAt(records[r], (width - 1) * k / 64, width);
  const double firstMean = records.front().meanY, lastMean = records.back().meanY;
  cv::Mat table(height, 65, CV_64F);
  for (int y = 0; y < height; ++y) {
    const auto below = std::find_if(records.begin(), records.end(),
                                    [&](const ObservedRowResidual& r) { return r.meanY >= y; });
    size_t a, b;
    double blend = 0;
    if (below == records.begin()) {
      a = b = 0;
    } else if (below == records.end()) {
      a = b = records.size() - 1;
    } else {
      b = static_cast<size_t>(below - records.begin());
      a = b - 1;
      // Near each row the blend is flat, so the row moves as a unit and the change falls in the
      // gap. For means 100 and 140 the margin is 8: the blend is 0 up to y = 108, 0.5 at 120 and 1
      // from 132.
      const double gap = records[b].meanY - records[a].meanY;
      const double margin = std::min(0.2 * gap, 12.0);
      blend =
          std::clamp((y - records[a].meanY - margin) / std::max(gap - 2 * margin, 1.0), 0.0, 1.0);
    }
    // Outside the first and last row the nearest row's displacement fades linearly to 0 at the
    // page edge. With a last mean of 1400 and a height of 1501, y = 1450 gets half.
    double fade = 1;
    if (y < firstMean) fade = y / std::max(firstMean, 1.0);
    if (y > lastMean) fade = (height - y - 1) / std::max(height - 1 - lastMean, 1.0);
    fade = std::clamp(fade, 0.0, 1.0);
    for (int k = 0; k < 65; ++k)
      table.at<double>(y, k) = std::clamp(
          (blend * asked[b][size_t(k)] + (1 - blend) * asked[a][size_t(k)]) * fade, -limit, limit);
  }
  // Anchors are the page's first and last pixel rows and the band of each record with strength 0,
  // widened by 4 px on both sides.
  std::vector<bool> anchors(size_t(height), false);
  anchors.front() = anchors.back() = true;
  for (const ObservedRowResidual& r : records) {
    if (r.strength != 0) continue;
    const int from = std::clamp(static_cast<int>(std::floor(r.minY - 4)), 0, height - 1);
    const int to = std::clamp(static_cast<int>(std::ceil(r.maxY + 4)), 0, height - 1);
    for (int y = from; y <= to; ++y) anchors[size_t(y)] = true;
  }
  std::vector<double> column(static_cast<size_t>(height));
  for (int k = 0; k < 65; ++k) {
    for (int y = 0; y < height; ++y)
      column[size_t(y)] = anchors[size_t(y)] ? 0.0 : table.at<double>(y, k);
    // All anchors hold 0 and the limits lie on both sides of 0, so a column within the limits
    // always exists and the result is not tested.
    boundStepsBetweenAnchors(column, anchors, -0.12, 0.12);
    for (int y = 0; y < height; ++y) table.at<double>(y, k) = column[size_t(y)];
  }
  return table;
}

// y of column j of the global grid at fractional grid row n.
double observedGlobalY(const cv::Mat& global, double n, int j) {
  // Clamping n and o1 keeps the interpolation inside the grid; at the last row both nodes are the
  // same.
  const int last = global.rows - 1;
  n = std::clamp(n, 0.0, static_cast<double>(last));
  const int o = static_cast<int>(n), o1 = std::min(o + 1, last);
  const double f = n - o;
  return (1 - f) * global.at<cv::Vec2f>(o, j)[1] + f * global.at<cv::Vec2f>(o1, j)[1];
}

// The starting values are those of a mesh without faults; measureObservedGrid worsens them node by
// node.
struct ObservedGridMeasures {
  double largestDisplacement = 0;
  bool valid = true;
  bool slopeWithinBudget = true;
};

// Checks the finished mesh independently of the steps that built it, in one pass down each column.
ObservedGridMeasures measureObservedGrid(const cv::Mat& grid, int height) {
  ObservedGridMeasures m;
  const double step = (height - 1) / 320.0;
  for (int j = 0; j < kObservedGridColumns; ++j) {
    double previous = 0;
    for (int i = 0; i < kObservedGridRows; ++i) {
      const cv::Vec2f node = grid.at<cv::Vec2f>(i, j);
      const double identity = 2.0 * i / 320 - 1;
      // Half of height - 1 turns the normalised offset from the identity into pixels.
      const double d = (node[1] - identity) * 0.5 * (height - 1);
      m.largestDisplacement = std::max(m.largestDisplacement, std::abs(d));
      const bool border = i == 0 || i == 320 || j == 0 || j == 64;
      // The correction is purely vertical, so x must stay on the identity throughout, and y must
      // do so on the mesh border.
      if (!std::isfinite(node[0]) || !std::isfinite(node[1]) || std::abs(node[0]) > 1 ||
          std::abs(node[1]) > 1 || std::abs(node[0] - (j / 32.0 - 1)) >= 1e-6 ||
          (border && std::abs(node[1] - identity) >= 1e-6))
        m.valid = false;
      if (i >= 1) {
        // This is the local vertical scale: page pixels covered per output pixel, 1 for the
        // identity. The negated range test also rejects NaN.
        const double scale = (d - previous) / step + 1;
        if (!(scale >= 0.8928471428571428 && scale <= 1.1363736363636365))
          m.slopeWithinBudget = false;
      }
      previous = d;
    }
  }
  return m;
}

// Judges the mesh on rows extracted anew from the page, taking every second one in order of
// height: of 11 rows, indices 1, 3, 5, 7 and 9. An empty verdict accepts the mesh; the four
// statistics are filled either way.
std::string observedPageVerdict(const cv::Mat& page, const cv::Mat& grid,
                                const TextGeometryCorrection& global, bool longBaselineRows,
                                bool secondPass, double& curveMedian, double& curveP90,
                                double& levelMedian, double& levelP90) {
  const double width = page.cols;
  std::string scratch;
  TextRows rows = longBaselineRows ? extractLongBaselineRows(page, scratch)
                                   : extractTextRows(page, scratch, false);
  std::stable_sort(rows.begin(), rows.end(), rowMeanYLess);
  std::vector<double> curves, levels;
  for (size_t i = 1; i < rows.size(); i += 2) {
    const TextRow mapped = mapRowThroughGrid(rows[i], grid, page.size());
    curves.push_back(rowCurveRms(mapped, width));
    levels.push_back(rowLevelSpread(mapped, width));
  }
  curveMedian = percentile(curves, 0.5);
  curveP90 = percentile(curves, 0.9);
  levelMedian = percentile(levels, 0.5);
  levelP90 = percentile(levels, 0.9);
  // The local step may cost the global result a little: 0.2 on the median and 0.3 on the 90th
  // percentile.
  if (curves.empty() || curveMedian > global.curvatureMedianAfter + 0.2 ||
      curveP90 > global.curvatureP90After + 0.3)
    return "global row curvature validation would degrade";
  // The gain over the uncorrected page must also survive: a median of 2.0 before may be at most
  // 1.7 now. A second pass on a field that was not applied skips this test, so there the
  // comparison above decides.
  if ((!secondPass || global.applied) && !global.alignedRows &&
      (curveMedian > 0.85 * global.curvatureMedianBefore ||
       curveP90 > global.curvatureP90Before + 0.1))
    return "global curvature improvement would be lost";
  if (global.alignedRows && (levelMedian > 0.85 * global.alignmentMedianBefore ||
                             levelP90 > global.alignmentP90Before + 0.1))
    return "global alignment improvement would be lost";
  return {};
}

}  // namespace

// The mesh of the global field is returned untouched and just the reason grows, so a rejected
// local attempt cannot alter the geometry.
TextGeometryCorrection retainGlobalField(const TextGeometryCorrection& global,
                                         const std::string& text) {
  TextGeometryCorrection result = global;
  result.reason += "; local candidate retained global field: " + text;
  return result;
}

// Returns the input unchanged when fewer than 10 rows are observed, the input with local
// diagnostics when the attempt is given up, or a result whose correction already contains the
// global field.
TextGeometryCorrection fitObservedRowResidual(const cv::Mat& page,
                                              const TextGeometryCorrection& input,
                                              bool longBaselineRows, bool secondPass) {
  const cv::Mat g0 = input.correction.empty() ? makeIdentityResidualGrid() : input.correction;
  // The column count must match because node column j of the result reads column j of this grid
  // without interpolating in x. The row count is free, as y is interpolated.
  if (g0.type() != CV_32FC2 || g0.cols != kObservedGridColumns || g0.rows < 2)
    throw std::invalid_argument("Observed-row residual needs a 65-column CV_32FC2 field grid");
  const double width = page.cols, height = page.rows;
  std::string scratch;
  const TextRows observed = extractTextRows(page, scratch, true);
  if (observed.size() < 10) return input;

  TextGeometryCorrection global = input;
  std::vector<ObservedRowResidual> records;
  for (const TextRow& row : observed) records.push_back(observedRowRecord(row, g0, page.size()));
  global.localValidationMode = "interleaved-x-points-selection";
  bool anyCorrected = false;
  for (const ObservedRowResidual& r : records) {
    global.localWithheldPoints += static_cast<int32_t>(r.withheldSamples.size());
    // Counts rows by span alone, so a bend row of 425 to 600 px is included even when it gets
    // corrected.
    if (r.lastX - r.firstX < 600) ++global.localProtectedShortRows;
    anyCorrected = anyCorrected || r.strength > 0;
  }
  if (!anyCorrected) {
    global.reason += "; no observed long row supports a local residual";
    return global;
  }
  // The displacement table and the neighbour marking below both rely on this order.
  std::stable_sort(
      records.begin(), records.end(),
      [](const ObservedRowResidual& a, const ObservedRowResidual& b) { return a.meanY < b.meanY; });

  const double gridStepRows = 320.0 / (height - 1);
  // Each round rebuilds table and mesh from the current strengths. The loop ends by returning a
  // result or a refusal, at the latest in the seventh round.
  for (int retry = 0;; ++retry) {
    const cv::Mat table = observedDisplacementTable(records, page.size());
    cv::Mat composed(kObservedGridRows, kObservedGridColumns, CV_32FC2);
    for (int i = 0; i < kObservedGridRows; ++i)
      for (int j = 0; j < kObservedGridColumns; ++j) {
        const double yOut = (height - 1) * i / 320, x = (width - 1) * j / 64;
        double s = yOut;
        // The table is indexed by the position s before the local step, but s itself depends on
        // the displacement there, so s = yOut + table(s) is solved by repetition. Steps of at most
        // 0.12 px per row shrink the error to 0.12 of itself or less each time.
        for (int step = 0; step < 8; ++step) s = yOut + sampleColumnProfile(table, x, s, width);
        const double n = std::clamp(s / (height - 1) * (g0.rows - 1), 0.0, g0.rows - 1.0);
        composed.at<cv::Vec2f>(i, j) = {static_cast<float>(j / 32.0 - 1),
                                        static_cast<float>(observedGlobalY(g0, n, j))};
      }
    // The anchors are set again on mesh rows, rounded outwards. At height 1601 a pixel row is 0.2
    // mesh rows, so an unmoved row from y = 500 to 520 fixes mesh rows 99 to 105.
    std::vector<bool> anchors(kObservedGridRows, false);
    anchors.front() = anchors.back() = true;
    for (const ObservedRowResidual& r : records) {
      if (r.strength != 0) continue;
      const int from =
          std::clamp(static_cast<int>(std::floor((r.minY - 4) * gridStepRows)), 0, 320);
      const int to = std::clamp(static_cast<int>(std::ceil((r.maxY + 4) * gridStepRows)), 0, 320);
      for (int i = from; i <= to; ++i) anchors[size_t(i)] = true;
    }
    std::vector<double> column(kObservedGridRows);
    for (int j = 0; j < kObservedGridColumns; ++j) {
      // Anchored nodes take the global field's own y, so unmoved rows keep exactly the mapping
      // they had.
      for (int i = 0; i < kObservedGridRows; ++i)
        column[size_t(i)] = anchors[size_t(i)] ? observedGlobalY(g0, i / 320.0 * (g0.rows - 1), j)
                                               : composed.at<cv::Vec2f>(i, j)[1];
      // An identity step is 2 / 320 = 0.00625, so a step may shrink to about 0.893 or grow to
      // about 1.136 of it. The anchors carry the global field's slopes, which may not fit these
      // limits, so this can fail.
      if (!boundStepsBetweenAnchors(column, anchors, 0.005580357142857143, 0.007102272727272728))
        return retainGlobalField(global, "global anchor slope constraints are infeasible");
      for (int i = 0; i < kObservedGridRows; ++i)
        composed.at<cv::Vec2f>(i, j)[1] = static_cast<float>(column[size_t(i)]);
    }

    std::vector<bool> conflicts(records.size(), false);
    bool anyConflict = false;
    int improved = 0;
    for (size_t r = 0; r < records.size(); ++r) {
      const ObservedRowResidual& record = records[r];
      const TextRow hG = mapRowThroughGrid(record.observedSamples, g0, page.size());
      const TextRow hC = mapRowThroughGrid(record.observedSamples, composed, page.size());
      // A row conflicts when the mesh shapes it worse than the global field did, and a corrected
      // bend row also when it ends up worse than on the page. Unmoved rows are tested too, since a
      // neighbour's correction can reach them.
      conflicts[r] = (record.strength > 0 && record.bendMode &&
                      !rowShapeNotWorse(record.observedSamples, hC, width, 0.3)) ||
                     !rowShapeNotWorse(hG, hC, width, 0.2);
      anyConflict = anyConflict || conflicts[r];
      if (record.strength > 0 && rowCurveRms(hC, width) <= 0.85 * rowCurveRms(hG, width))
        ++improved;
    }
    if (anyConflict) {
      if (retry == 6)
        return retainGlobalField(global, "observed row would lose curvature precision");
      std::vector<bool> marked(records.size(), false);
      // The cause may lie in the row above or below, so both are marked with the conflicting row;
      // the bounds keep the first and last record inside the list.
      for (size_t r = 0; r < records.size(); ++r)
        if (conflicts[r])
          for (size_t m = r == 0 ? 0 : r - 1; m <= std::min(r + 1, records.size() - 1); ++m)
            marked[m] = true;
      bool changed = false;
      for (size_t r = 0; r < records.size(); ++r) {
        ObservedRowResidual& record = records[r];
        if (!marked[r] || record.strength <= 0 || !record.bendMode) continue;
        // A strength of 1 goes to 0.5, 0.25 and then 0, since 0.125 is under the floor. At 0 the
        // row becomes an anchor in the next round.
        record.strength *= 0.5;
        if (record.strength < 0.25) record.strength = 0;
        changed = true;
      }
      // With no strength lowered, the next round would build the same mesh again.
      if (!changed)
        return retainGlobalField(global, "observed row has no safe local correction neighborhood");
      continue;
    }
    if (improved == 0)
      return retainGlobalField(global, "no observed row improved after mesh projection");
    // From here on a failed test is final: strengths are reduced for row conflicts alone.
    const ObservedGridMeasures measures = measureObservedGrid(composed, page.rows);
    if (measures.largestDisplacement > 0.02 * height + 0.01)
      return retainGlobalField(global, "composed displacement exceeds budget");
    if (!measures.valid || !measures.slopeWithinBudget)
      return retainGlobalField(global, "composed mesh violates bounds or slope budget");
    double curveMedian, curveP90, levelMedian, levelP90;
    const std::string verdict =
        observedPageVerdict(page, composed, global, longBaselineRows, secondPass, curveMedian,
                            curveP90, levelMedian, levelP90);
    if (!verdict.empty()) return retainGlobalField(global, verdict);

    TextGeometryCorrection result = global;
    // The composed mesh replaces the global field and must not be applied after it, as it maps
    // output directly to page.
    result.correction = composed;
    result.curvatureMedianAfter = curveMedian;
    result.curvatureP90After = curveP90;
    if (global.alignedRows) {
      result.alignmentMedianAfter = levelMedian;
      result.alignmentP90After = levelP90;
    }
    result.maxDisplacement = measures.largestDisplacement;
    result.localApplied = true;
    result.localCorrectedRows = improved;
    result.reason =
        "Validated global text correction with bounded observed-row residual correction";
    if (retry > 0) result.reason += "; conflicting local neighborhoods reduced before sampling";
    return result;
  }
}

// Runs the global fit and then the local one, on top of the fitted field if that was applied and
// otherwise on the identity if the page is curved enough.
TextGeometryCorrection correctObservedRowCurvature(const cv::Mat& page, bool longBaselineRows,
                                                   bool secondPass) {
  HeldoutCurvatureAgreement stats;
  // The agreement statistics are requested just for long-baseline rows.
  TextGeometryCorrection field =
      fitValidatedTextLineField(page, longBaselineRows ? &stats : nullptr, longBaselineRows);
  if (stats.status == 2) {
    field.reason +=
        "; heldout cross-row curvature directions contradict the fitting field; local "
        "refinement skipped";
    return field;
  }
  if (field.applied) return fitObservedRowResidual(page, field, longBaselineRows, false);
  // The first pass looks at the median curve, the second at the 90th percentile, so a few strongly
  // bent rows are enough to start it.
  const double trigger = secondPass ? field.curvatureP90Before : field.curvatureMedianBefore;
  if (field.textRows < 10 || field.validationRows < 5 || trigger < (secondPass ? 1.5 : 1.0))
    return field;
  // The identity changes nothing, so its values after correction equal those before. The local fit
  // is thereby judged against the uncorrected page, and on curvature rather than alignment.
  TextGeometryCorrection identity = field;
  identity.correction = makeIdentityResidualGrid();
  identity.curvatureMedianAfter = field.curvatureMedianBefore;
  identity.curvatureP90After = field.curvatureP90Before;
  identity.maxDisplacement = 0;
  identity.alignedRows = false;
  TextGeometryCorrection local =
      fitObservedRowResidual(page, identity, longBaselineRows, secondPass);
  if (local.localApplied) {
    local.applied = true;
    local.reason = "Bounded observed-row curvature correction; global field retained identity";
    return local;
  }
  // The local attempt failed, so its diagnostics are copied over and the field from the global fit
  // is returned.
  field.localValidationMode = local.localValidationMode;
  field.localProtectedShortRows = local.localProtectedShortRows;
  field.localWithheldPoints = local.localWithheldPoints;
  field.reason += "; observed-row attempt: " + local.reason;
  return field;
}

}  // namespace quendal::bookscan

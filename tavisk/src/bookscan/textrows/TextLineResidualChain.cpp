/*
 * Straightens the text rows of a page in three stages, each starting from the correction the one
 * before returned. The first corrects the observed rows, renders the result, corrects the
 * rendering once more and composes the two grids. The other two share one path: rows are extracted
 * from the page, carried through the current grid, given a polynomial and a strength, spread into
 * a displacement profile and composed onto the grid. Grids lead from output to source, so
 * composing looks up the newer one first. Each composed grid passes through
 * blendConsistentRowCorrection against the correction it would replace.
 */
#include "bookscan/textrows/TextLineResidualChain.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/ConsistentRowBlend.h"
#include "bookscan/textrows/GlyphProfiles.h"
#include "bookscan/textrows/ObservedRowCurvature.h"
#include "bookscan/textrows/ObservedRowResidual.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/RowShapeTests.h"
#include "bookscan/textrows/TextRowGrids.h"
#include "bookscan/textrows/ValidatedTextLineField.h"

namespace quendal::bookscan {
namespace {

// Nodes for 640 by 64 intervals. The loops below divide by 640, 320, 64 and 32 directly and test
// 640 and 64 for the border, so these sizes and those literals have to change together.
constexpr int kResidualGridRows = 641;
constexpr int kResidualGridColumns = 65;

// Whether a stage may run at all on top of previous: enough rows behind it, and withheld rows
// whose bends do not contradict a fitted field.
bool residualStageHasEvidence(const cv::Mat& page, const TextGeometryCorrection& previous) {
  if (previous.textRows < 10 || previous.validationRows < 5) return false;
  HeldoutCurvatureAgreement stats;
  // The fitted field itself is dropped; only the agreement status counts here, and 2 is the one
  // value that stops the stage.
  fitValidatedTextLineField(page, &stats, true);
  return stats.status != 2;
}

// row and trace are in page coordinates, while mapped and the y extents in record are in the
// output of the previous grid. x is the same in both, because mapRowThroughGrid moves samples only
// vertically.
struct ResidualChainRow {
  TextRow row;
  TextRow mapped;  // through the previous grid
  GlyphProfileTrace trace;
  ObservedRowResidual record;
};

// Every baseline row with its extent after the previous grid, widened by its mapped top and
// bottom glyph lines.
std::vector<ResidualChainRow> residualChainRows(const cv::Mat& page, const cv::Mat& grid) {
  // The message is dropped: a page without rows gives an empty result, and both callers give up
  // below ten rows.
  std::string scratch;
  const TextRows rows = extractTextRows(page, scratch, true);
  const GlyphMask mask = buildGlyphMask(page);
  std::vector<ResidualChainRow> result;
  for (const TextRow& row : rows) {
    ResidualChainRow r;
    r.row = row;
    r.mapped = mapRowThroughGrid(row, grid, page.size());
    double sum = 0;
    // front() is valid because baseline rows arrive with at least 6 samples and mapping keeps
    // their number.
    r.record.minY = r.record.maxY = r.mapped.front().y;
    for (const cv::Point2d& p : r.mapped) {
      sum += p.y;
      r.record.minY = std::min(r.record.minY, p.y);
      r.record.maxY = std::max(r.record.maxY, p.y);
    }
    r.record.meanY = sum / static_cast<double>(r.mapped.size());
    r.record.firstX = row.front().x;
    r.record.lastX = row.back().x;
    r.trace = measureGlyphProfiles(row, mask, rows, false);
    for (const cv::Point2d& p : mapRowThroughGrid(r.trace.topLine, grid, page.size()))
      r.record.minY = std::min(r.record.minY, p.y);
    for (const cv::Point2d& p : mapRowThroughGrid(r.trace.bottomLine, grid, page.size()))
      r.record.maxY = std::max(r.record.maxY, p.y);
    result.push_back(std::move(r));
  }
  return result;
}

// The H x 65 profile of what the records ask for, smoothstepped between the extents of
// neighbouring rows and faded to 0 at the top and bottom of the page. Empty when some value
// exceeds limit pixels.
cv::Mat residualChainProfile(std::vector<ObservedRowResidual> records, cv::Size size,
                             double limit) {
  // The search below needs the rows in order down the page. records is a copy, so the caller's
  // order stays, and it must not be empty because front() and back() are read next.
  std::stable_sort(
      records.begin(), records.end(),
      [](const ObservedRowResidual& a, const ObservedRowResidual& b) { return a.meanY < b.meanY; });
  const double width = size.width;
  const int height = size.height;
  const ObservedRowResidual& first = records.front();
  const ObservedRowResidual& last = records.back();
  cv::Mat profile(height, 65, CV_64F);
  double largest = 0;
  for (int k = 0; k < 65; ++k) {
    const double x = (width - 1) * k / 64;
    std::vector<double> asked;
    for (const ObservedRowResidual& r : records)
      asked.push_back(residualRowDisplacementAt(r, x, width));
    // q only moves forward as y grows and stops at the first row whose mean is not above y.
    // Between the first and last means it is therefore at least 1 and below the size, so q - 1 is
    // the row above.
    size_t q = 0;
    for (int y = 0; y < height; ++y) {
      while (q < records.size() && records[q].meanY < y) ++q;
      double value;
      if (y <= first.meanY) {
        value = asked.front();
      } else if (y > last.meanY) {
        value = asked.back();
      } else {
        const ObservedRowResidual& p = records[q - 1];
        // Within a row's own extent the weight is 0 or 1, so its glyphs shift as a whole and only
        // the gap is stretched. With p.maxY 100, the next minY 120 and y 105, a is 0.25 and s is
        // 0.0625 * 2.5 = 0.156. The floor of 1.0 keeps touching or overlapping rows from dividing
        // by zero or a negative gap.
        const double a =
            std::clamp((y - p.maxY) / std::max(records[q].minY - p.maxY, 1.0), 0.0, 1.0);
        const double s = a * a * (3 - 2 * a);
        value = s * asked[q] + (1 - s) * asked[q - 1];
      }
      // Fading to 0 at the page edges meets the identity border of the composed grid without a
      // jump. With a first row at 80, y = 20 gets a quarter of the displacement; between the first
      // and last rows the factor is 1.
      const double fade = std::min({1.0, y / std::max(first.meanY, 1.0),
                                    (height - 1 - y) / std::max(height - 1 - last.meanY, 1.0)});
      profile.at<double>(y, k) = value * fade;
      largest = std::max(largest, std::abs(value * fade));
    }
  }
  // One value over the limit discards the whole profile; nothing is clipped, since clipping would
  // flatten only part of a bend.
  if (largest > limit) return {};
  return profile;
}

// previous with its grid replaced by the profile composed onto it: 641 x 65, identity border.
TextGeometryCorrection residualChainCandidate(const TextGeometryCorrection& previous,
                                              const cv::Mat& grid, const cv::Mat& profile,
                                              cv::Size size) {
  const double width = size.width, height = size.height;
  // The row counts and other fields carry over from previous. Assigning a new matrix to correction
  // further down leaves the buffer of previous untouched.
  TextGeometryCorrection candidate = previous;
  candidate.applied = true;
  cv::Mat composed(kResidualGridRows, kResidualGridColumns, CV_32FC2);
  for (int i = 0; i < kResidualGridRows; ++i)
    for (int j = 0; j < kResidualGridColumns; ++j) {
      cv::Vec2f& node = composed.at<cv::Vec2f>(i, j);
      if (i == 0 || i == 640 || j == 0 || j == 64) {
        node = {static_cast<float>(j / 32.0 - 1), static_cast<float>(i / 320.0 - 1)};
        continue;
      }
      const double y0 = (height - 1) * i / 640, x = (width - 1) * j / 64;
      double y = y0;
      // The profile is indexed by position in the previous output, but the node is placed by its
      // new position y0, so y = y0 + profile(y) is solved by repetition. With a constant
      // displacement of 3 and y0 = 100, the first step gives 103 and the rest keep it. The steps
      // converge while the displacement changes by less than one pixel per row.
      for (int step = 0; step < 12; ++step) y = y0 + sampleColumnProfile(profile, x, y, width);
      // A y pushed past the page edge is held to the grid by sampleGridPoint.
      const cv::Point2d source = sampleGridPoint(grid, {j / 64.0, y / (height - 1)});
      node = {static_cast<float>(source.x), static_cast<float>(source.y)};
    }
  candidate.correction = composed;
  return candidate;
}

// Takes every second sample starting at first: fold 0 holds samples 0, 2, 4 and fold 1 holds 1, 3,
// 5. Both cover nearly the whole row, so one can test a curve fitted to the other.
TextRow residualFold(const TextRow& line, size_t first) {
  TextRow fold;
  for (size_t i = first; i < line.size(); i += 2) fold.push_back(line[i]);
  return fold;
}

// x is scaled so that 0 becomes -1 and width becomes 1; the width must be the one the polynomial
// was fitted with.
TextRow residualSubtracted(const TextRow& row, const cv::Mat& polynomial, double gain,
                           double width) {
  TextRow corrected = row;
  for (cv::Point2d& p : corrected)
    p.y -= gain * evaluatePolynomial(polynomial, 2 * p.x / width - 1);
  return corrected;
}

// The bound is tested at the samples only, not between them, and an empty row passes.
bool residualWithin(const TextRow& row, const cv::Mat& polynomial, double gain, double limit,
                    double width) {
  return std::all_of(row.begin(), row.end(), [&](const cv::Point2d& p) {
    return std::abs(gain * evaluatePolynomial(polynomial, 2 * p.x / width - 1)) <= limit;
  });
}

// The polynomial less its mean over the given samples.
void residualCentred(cv::Mat& polynomial, const TextRow& samples, double width) {
  // Coefficient 0 is the constant term, so lowering it shifts the whole curve. With zero mean,
  // subtracting the curve changes a row's bend and tilt but not its average height. The samples
  // must not be empty.
  double sum = 0;
  for (const cv::Point2d& p : samples) sum += evaluatePolynomial(polynomial, 2 * p.x / width - 1);
  polynomial.at<double>(0) -= sum / static_cast<double>(samples.size());
}

// The cubic the row's centre, upper and lower glyph lines share, and the largest strength at
// which every held-out fold of the three lines stays consistent and clearly improves.
void sharedGlyphProfileFit(ResidualChainRow& r, const cv::Mat& grid, cv::Size size) {
  const double width = size.width;
  cv::Mat shared = cv::Mat::zeros(4, 1, CV_64F);
  std::vector<TextRow> heldout;
  for (const TextRow* line : {&r.trace.centroidLine, &r.trace.upperLine, &r.trace.lowerLine}) {
    const TextRow mapped = mapRowThroughGrid(*line, grid, size);
    const TextRow fit = residualFold(mapped, 0);
    cv::Mat cubic = fitRowPolynomial(fit, width, 3);
    // Leaving here keeps the record without a residual, so one line that cannot be fitted rules
    // out the whole row.
    if (cubic.empty()) return;
    // Each line is centred before averaging, so its height above or below the row centre does not
    // enter the shared curve.
    residualCentred(cubic, fit, width);
    shared += cubic / 3.0;
    heldout.push_back(residualFold(mapped, 1));
  }
  // The strongest gain that passes wins. If the shared curve peaks at 7 px, gain 1 breaks the 6 px
  // bound, while 0.75 gives 5.25 px and goes on to the held-out test.
  for (double gain : {1.0, 0.75, 0.5, 0.25}) {
    if (!residualWithin(r.mapped, shared, gain, 6, width)) continue;
    // The odd samples took no part in the fit, and each of the three lines has to pass by itself;
    // a gain that helps only their average is refused.
    const bool held = std::all_of(heldout.begin(), heldout.end(), [&](const TextRow& fold) {
      const TextRow corrected = residualSubtracted(fold, shared, gain, width);
      return rowStaysConsistent(fold, corrected, width) &&
             rowClearlyImproved(fold, corrected, width);
    });
    if (!held) continue;
    r.record.residual = shared;
    r.record.strength = gain;
    return;
  }
}

// A row shorter than 600 px moves only when its glyph height is steady along it.
bool residualGlyphHeightSteady(const GlyphProfileTrace& trace, double width) {
  TextRow heights;
  for (size_t i = 0; i < trace.upperLine.size() && i < trace.lowerLine.size(); ++i)
    heights.emplace_back(trace.upperLine[i].x, trace.lowerLine[i].y - trace.upperLine[i].y);
  if (heights.size() < 18) return false;
  const cv::Mat fit = fitRowPolynomialRobust(heights, width, 2);
  // The spread is taken from the fitted curve, so a single odd glyph does not decide. A median
  // height of 12 px allows the fitted height to vary by 2.4 px along the row.
  double smallest = HUGE_VAL, largest = -HUGE_VAL;
  std::vector<double> values;
  for (const cv::Point2d& h : heights) {
    const double fitted = evaluatePolynomial(fit, 2 * h.x / width - 1);
    smallest = std::min(smallest, fitted);
    largest = std::max(largest, fitted);
    values.push_back(h.y);
  }
  const double median = percentile(values, 0.5);
  return median > 5 && largest - smallest <= 0.2 * median;
}

// The profile and candidate of the rows that got a residual, then the blend against previous.
// Returns previous when no row has one, the profile exceeds its limit or the blend rejects it.
TextGeometryCorrection residualChainBlend(const cv::Mat& page,
                                          const TextGeometryCorrection& previous,
                                          const cv::Mat& grid,
                                          const std::vector<ResidualChainRow>& rows, double limit,
                                          bool glyphHeightMode, const char* mode,
                                          const char* note) {
  // Rows without a residual go in as well, because their positions and extents bound the
  // interpolation between neighbouring rows.
  std::vector<ObservedRowResidual> records;
  bool any = false;
  for (const ResidualChainRow& r : rows) {
    records.push_back(r.record);
    any = any || r.record.strength > 0;
  }
  if (!any) return previous;
  const cv::Mat profile = residualChainProfile(records, page.size(), limit);
  if (profile.empty()) return previous;
  TextGeometryCorrection result = blendConsistentRowCorrection(
      page, residualChainCandidate(previous, grid, profile, page.size()), previous,
      glyphHeightMode);
  // Copies of a cv::Mat share their buffer, so an equal data pointer means the grid of previous
  // came back. The mode and note are added only when a different grid was returned.
  if (result.correction.data != previous.correction.data) {
    result.localValidationMode = mode;
    result.reason += note;
  }
  return result;
}

}  // namespace

// The two runs differ only in the middle flag. The blend takes the candidate first and the
// established correction second, so swapping them would reverse which one has to prove itself.
TextGeometryCorrection consistentObservedRowCorrection(const cv::Mat& page, bool secondPass) {
  return blendConsistentRowCorrection(page, correctObservedRowCurvature(page, true, secondPass),
                                      correctObservedRowCurvature(page, false, secondPass), false);
}

TextGeometryCorrection boundedSecondStageResidual(const cv::Mat& page) {
  TextGeometryCorrection first = consistentObservedRowCorrection(page, false);
  if (!first.applied) {
    // These are the limits of residualStageHasEvidence, applied to the counts of the failed
    // attempt. The second-pass variant is tried only when they hold and the field does not
    // contradict it.
    if (first.textRows < 10 || first.validationRows < 5) return first;
    HeldoutCurvatureAgreement stats;
    fitValidatedTextLineField(page, &stats, true);
    if (stats.status != 2) first = consistentObservedRowCorrection(page, true);
    if (!first.applied) return first;
  }
  const cv::Mat firstGrid =
      first.correction.empty() ? makeIdentityResidualGrid() : first.correction;
  const int width = page.cols, height = page.rows;
  cv::Mat mapX(page.size(), CV_32F), mapY(page.size(), CV_32F);
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) {
      mapX.at<float>(i, j) = static_cast<float>(j);
      const double y = sampleGrid(firstGrid, j / (width - 1.0), i / (height - 1.0)).y;
      // Turns the normalised y into a pixel row: 0 on a page 1001 rows high becomes row 500.
      mapY.at<float>(i, j) = static_cast<float>((y + 1) / 2 * (height - 1));
    }
  cv::Mat remapped;
  // Rendering through the first grid lets the second pass measure only the bend that the first one
  // left.
  cv::remap(page, remapped, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar());
  const TextGeometryCorrection second = consistentObservedRowCorrection(remapped, true);
  // A second pass that wants to move anything by more than 6 px is refused outright, and the first
  // correction stands alone.
  if (!second.applied || second.maxDisplacement > 6) return first;

  TextGeometryCorrection composite = first;
  const cv::Mat secondGrid =
      second.correction.empty() ? makeIdentityResidualGrid() : second.correction;
  cv::Mat grid(kResidualGridRows, kResidualGridColumns, CV_32FC2);
  for (int i = 0; i < kResidualGridRows; ++i)
    for (int j = 0; j < kResidualGridColumns; ++j) {
      const double u = j / 64.0, h = i / 640.0;
      cv::Vec2f& node = grid.at<cv::Vec2f>(i, j);
      if (i == 0 || i == 640 || j == 0 || j == 64) {
        node = {static_cast<float>(2 * u - 1), static_cast<float>(2 * h - 1)};
        continue;
      }
      // The second grid leads from the final output to the first output, and the first grid from
      // there to the page. Its result runs from -1 to 1 and has to be brought back to 0 to 1 for
      // the next lookup: 0.5 becomes 0.75.
      const cv::Point2d inner = sampleGridPoint(secondGrid, {u, h});
      const cv::Point2d source = sampleGridPoint(firstGrid, {(inner.x + 1) / 2, (inner.y + 1) / 2});
      node = {static_cast<float>(source.x), static_cast<float>(source.y)};
    }
  composite.correction = grid;
  // The composite is judged on the original page, not on the rendering, so smoothing from the
  // remap cannot influence the verdict.
  TextGeometryCorrection result = blendConsistentRowCorrection(page, composite, first, false);
  if (result.correction.data != first.correction.data)
    result.reason += "; bounded second-stage residual validated against original glyph profiles";
  return result;
}

// Only rows with at least 24 samples over 600 columns are fitted, which leaves 12 or more in each
// fold. Shorter rows stay in the list as fixed points of the profile.
TextGeometryCorrection sharedGlyphProfileResidual(const cv::Mat& page,
                                                  const TextGeometryCorrection& previous) {
  // Only on top of an established correction: on a page that needed none, the glyph lines of
  // capitals and descenders alone would be read as a bend.
  if (!previous.applied || !residualStageHasEvidence(page, previous)) return previous;
  const cv::Mat grid =
      previous.correction.empty() ? makeIdentityResidualGrid() : previous.correction;
  std::vector<ResidualChainRow> rows = residualChainRows(page, grid);
  if (rows.size() < 10) return previous;
  for (ResidualChainRow& r : rows)
    if (r.row.size() >= 24 && r.record.lastX - r.record.firstX >= 600)
      sharedGlyphProfileFit(r, grid, page.size());
  return residualChainBlend(page, previous, grid, rows, 6, false,
                            "shared-glyph-profiles/interleaved-x",
                            "; shared upper/centre/lower residual confirmed by held-out samples");
}

// Accepts shorter rows and larger shifts than the shared-glyph stage, 12 px instead of 6, and in
// return asks short rows for steady glyph height and runs the blend in glyph-height mode.
TextGeometryCorrection adaptiveBaselineResidual(const cv::Mat& page,
                                                const TextGeometryCorrection& previous) {
  if (!previous.applied || !residualStageHasEvidence(page, previous)) return previous;
  const double width = page.cols;
  const cv::Mat grid =
      previous.correction.empty() ? makeIdentityResidualGrid() : previous.correction;
  std::vector<ResidualChainRow> rows = residualChainRows(page, grid);
  if (rows.size() < 10) return previous;
  for (ResidualChainRow& r : rows) {
    const double span = r.record.lastX - r.record.firstX;
    if (span < 600 && !residualGlyphHeightSteady(r.trace, width)) continue;
    // Samples lie 25 columns apart, so 18 of them without a gap span exactly 17 * 25 = 425
    // columns.
    if (r.row.size() < 18 || span < 425) continue;
    const cv::Mat baseline = fitAdaptiveRowBaseline(r.mapped, width);
    // A curve over the bound is dropped rather than weakened; this stage knows only full strength.
    if (baseline.empty() || !residualWithin(r.mapped, baseline, 1, 12, width)) continue;
    r.record.residual = baseline;
    r.record.strength = 1;
  }
  return residualChainBlend(
      page, previous, grid, rows, 12, true, "adaptive-baseline/interleaved-x",
      "; adaptive long-row baseline validated on both interleaved folds with glyph-height "
      "protection");
}

// The innermost call runs first. All three stages receive the same page, and earlier corrections
// reach later ones only through the grid.
TextGeometryCorrection correctTextLineResidual(const cv::Mat& page) {
  return adaptiveBaselineResidual(
      page, sharedGlyphProfileResidual(page, boundedSecondStageResidual(page)));
}

cv::Mat fitAdaptiveRowBaseline(const TextRow& row, double width) {
  double best = 1e20;
  cv::Mat result;
  for (int degree = 1; degree <= 3; ++degree) {
    double score = 0;
    bool passes = true;
    for (size_t fold = 0; fold < 2 && passes; ++fold) {
      const TextRow fit = residualFold(row, fold), heldout = residualFold(row, 1 - fold);
      const cv::Mat polynomial = fitRowPolynomialRobust(fit, width, degree);
      const TextRow rest = residualSubtracted(heldout, polynomial, 1, width);
      const double d = rowLevelSpread(heldout, width), e = rowLevelSpread(rest, width);
      // A held-out fold with a spread below 0.6 is level enough to leave alone. Otherwise the
      // curve from the other fold must remove at least 15 % of it: a spread of 2.0 has to fall to
      // 1.7 or less, in both directions.
      passes = d >= 0.6 && e <= 0.85 * d;
      score += e * e;
    }
    // Degrees rise from 1, so on an equal score the simpler curve stays.
    if (!passes || score >= best) continue;
    // The folds only choose the degree; the curve that is returned uses all samples.
    const cv::Mat polynomial = fitRowPolynomialRobust(row, width, degree);
    if (polynomial.empty()) continue;
    cv::Mat cubic = cv::Mat::zeros(4, 1, CV_64F);
    // Padding with zeros gives every degree the same 4 x 1 form. The copy reaches cubic only while
    // the fit is a (degree + 1) x 1 CV_64F matrix; another shape would make copyTo allocate a
    // separate buffer.
    polynomial.copyTo(cubic.rowRange(0, degree + 1));
    residualCentred(cubic, row, width);
    result = cubic;
    best = score;
  }
  return result;
}

}  // namespace quendal::bookscan

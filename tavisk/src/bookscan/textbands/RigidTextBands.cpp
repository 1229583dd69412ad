/*
 * Straightens a 1600-column page by measuring one band per candidate row and solving for a
 * correction grid at most twice. applyRigidTextBands gathers three row sets, their glyph classes
 * and the line segments, measures the setA rows in parallel and packs the bands that got a curve
 * into one RigidBandContext. Both solves share that context: solveWithLocalRowStrength resets the
 * strengths, then solves and lowers strengths near reported failures until a solve is applied or
 * nothing is left to lower. A row-band solve that needs no reduction is returned at once;
 * otherwise the ink-column solve runs too and chooseRigidBandTopology picks between them.
 */
#include "bookscan/textbands/RigidTextBands.h"

#include <cmath>
#include <future>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textbands/GlyphShapeClasses.h"
#include "bookscan/textbands/RigidBandMeasurement.h"
#include "bookscan/textbands/RigidBandSolver.h"
#include "bookscan/textbands/RigidCandidateRows.h"
#include "bookscan/textbands/RigidStrokeSegments.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextRowGrids.h"
#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {
namespace {

constexpr int kRigidPageWidth = 1600;
constexpr int kRigidMinRows = 640;
constexpr int kRigidMaxRows = 4000;
constexpr size_t kRigidMinCandidateRows = 16;

bool rigidPageUsable(const cv::Mat& page) {
  return !page.empty() && page.type() == CV_8UC3 && page.cols == kRigidPageWidth &&
         page.rows >= kRigidMinRows && page.rows <= kRigidMaxRows;
}

TextRows rigidAnalysisRows(const cv::Mat& page) {
  // The scale brings the width to 1000, so 2000 page rows become 1250 and the 640-row minimum
  // becomes 400.
  const int rows = static_cast<int>(std::nearbyint(page.rows * 1000.0 / kRigidPageWidth));
  cv::Mat resized;
  cv::resize(page, resized, {1000, rows}, 0, 0, cv::INTER_AREA);
  std::string unused;
  return extractTextRows(resized, unused, true);
}

// The counters and lists of the accepted summary, from the measured bands in set A order.
void fillRigidEvidenceSummary(RigidBandContext& context, const std::vector<RigidTextBand>& bands,
                              const std::vector<uint8_t>& flags) {
  for (size_t i = 0; i < bands.size(); ++i) {
    // Counted before the curve test, so a flag adds to the total even when its band has no curve
    // and goes no further.
    context.retainedProfiles += flags[i];
    const RigidTextBand& band = bands[i];
    if (band.curve.empty()) continue;
    // Bands without a curve drop out here, so an index into measuredBands, and into the strengths
    // that run parallel to it, may differ from the setA row index.
    context.measuredBands.push_back(band);
    if (band.alternativeAdopted) {
      ++context.alternativeRowCount;
      context.slopePrimary.push_back(band.slopeRmsPrimary);
      context.slopeAlternative.push_back(band.slopeRmsAlternative);
      context.alternativeBefore.push_back(band.heldoutBefore);
      context.alternativeAfter.push_back(band.heldoutAfter);
    }
    if (band.pairValidated) {
      ++context.pairRowCount;
      context.pairBefore.push_back(band.heldoutBefore);
      context.pairAfter.push_back(band.heldoutAfter);
    } else {
      context.interiorBefore.push_back(band.heldoutBefore);
      context.interiorAfter.push_back(band.heldoutAfter);
    }
  }
}

}  // namespace

TextGeometryCorrection solveWithLocalRowStrength(RigidBandContext& context, bool nativeInkColumns,
                                                 int* passesTaken) {
  context.nativeInkColumns = nativeInkColumns;
  // Starting from full strength here lets the second topology run on the same context without
  // inheriting the first one's reductions.
  context.strengths.assign(context.measuredBands.size(), 1.0);
  const double h = context.rows.medianGlyphHeight;
  size_t passes = 0;
  for (;;) {
    throwIfStopped();
    // Cleared before the solve because the positions read below must belong to this attempt alone.
    context.failedY.clear();
    TextGeometryCorrection result = solveRigidBands(context);
    if (passesTaken != nullptr) *passesTaken = static_cast<int>(passes);
    if (result.applied) {
      if (passes > 0) {
        int reduced = 0, retained = 0;
        double minimum = 1.0;
        for (double s : context.strengths) {
          // A strength of 0 counts as both reduced and retained: 1, 0.5 and 0 give reduced=2,
          // retained=1 and a minimum of 0.
          if (s < 1) {
            ++reduced;
            minimum = std::min(minimum, s);
          }
          if (s == 0) ++retained;
        }
        result.reason += "; local-row-strength-v1 reduced=" + std::to_string(reduced) +
                         " retained=" + std::to_string(retained) + " minimum=" + std::to_string(minimum) +
                         " passes=" + std::to_string(passes);
      }
      return result;
    }
    bool changed = false;
    for (size_t j = 0; j < context.measuredBands.size(); ++j) {
      double& strength = context.strengths[j];
      if (!(strength > 0)) continue;
      const double centre = context.measuredBands[j].centreY;
      // With a median glyph height of 30, a failure blames the bands whose centre lies less than
      // 12 px away.
      const bool blamed = std::any_of(context.failedY.begin(), context.failedY.end(),
                                      [&](double y) { return std::abs(y - centre) < 0.4 * h; });
      if (!blamed) continue;
      // A band steps through 1, 0.5, 0.25, 0.125 and then 0, four reductions at most, which
      // matches the limit of four passes per band below.
      strength = strength > 0.125 ? strength / 2.0 : 0.0;
      changed = true;
    }
    // Failures near no band, or only near bands already at 0, leave nothing to weaken, so the
    // unapplied result goes back with its own reason.
    if (!changed) return result;
    ++passes;
    if (passes > 4 * context.measuredBands.size()) return context.result;
  }
}

double scoreRigidBandResult(const std::vector<RigidTextBand>& measuredBands, const cv::Mat& page,
                            const TextGeometryCorrection& result) {
  std::vector<double> spreads;
  for (const RigidTextBand& band : measuredBands) {
    if (band.curve.empty()) continue;
    const TextRow mapped = mapRowThroughGrid(bandGlyphMidpoints(band, -1), result.correction, page.size());
    // 0.625 is 1000 / 1600: a spread of 2 px on the page counts as 1.25 px at width 1000.
    spreads.push_back(rowLevelSpread(mapped, kRigidPageWidth) * 0.625);
  }
  if (spreads.empty()) return 0;
  return percentile(spreads, 0.5) + 0.25 * percentile(spreads, 0.9);
}

TextGeometryCorrection chooseRigidBandTopology(const TextGeometryCorrection& rowBands,
                                               const TextGeometryCorrection& inkColumns,
                                               double rowBandsScore, double inkColumnsScore) {
  if (!inkColumns.applied) return rowBands;
  if (!rowBands.applied) return inkColumns;
  // Ties and small gains stay with row bands: 0.90 against 0.86 keeps them, 0.90 against 0.80
  // switches.
  if (rowBandsScore > inkColumnsScore + 0.05) {
    TextGeometryCorrection chosen = inkColumns;
    chosen.reason += "; same-ink column alternative score=" + std::to_string(rowBandsScore) + "->" +
                     std::to_string(inkColumnsScore);
    return chosen;
  }
  return rowBands;
}

TextGeometryCorrection applyRigidTextBands(const cv::Mat& page) {
  throwIfStopped();
  TextGeometryCorrection skipped;
  skipped.reason = "rigid text bands skipped: insufficient evidence";
  if (!rigidPageUsable(page)) return skipped;
  const NativeTextRows setA = findRigidCandidateRows(page, 0);
  if (setA.rows.size() < kRigidMinCandidateRows) return skipped;

  // The segment list outlives the task's future, whose destructor waits for the task, so a
  // throw below never leaves the task writing into a destroyed list.
  std::vector<cv::Vec4f> segments;
  std::future<void> segmentSearch = launchAsync([&segments, &page] { segments = detectLineSegments(page); });
  const GlyphShapeClasses classesA = classifyGlyphShapes(page, setA);
  const NativeTextRows setB = findRigidCandidateRows(page, 1);
  const GlyphShapeClasses classesB = classifyGlyphShapes(page, setB);
  const NativeTextRows setC = traceInkRows(page);
  const GlyphShapeClasses classesC = classifyGlyphShapes(page, setC);
  // Waits for the search before segments is read, and rethrows here whatever the task threw.
  segmentSearch.get();
  const std::vector<std::vector<StrokeSegment>> strokes = assignStrokeSegments(setC, segments);
  const TextRows analysisRows = rigidAnalysisRows(page);

  const int n = static_cast<int>(setA.rows.size());
  std::vector<RigidTextBand> bands(setA.rows.size());
  // One byte per row instead of vector<bool>, whose packed bits could not be written from several
  // threads at once.
  std::vector<uint8_t> flags(setA.rows.size(), 0);
  const RigidBandEvidence evidence{page,     setA,     setB,    setC,        classesA,
                                   classesB, classesC, strokes, analysisRows};
  parallelFor(n, [&](int i) { measureRigidBand(evidence, i, bands, flags); }, 4);

  RigidBandContext context;
  fillRigidEvidenceSummary(context, bands, flags);
  if (context.measuredBands.empty()) {
    skipped.reason = "rigid text bands retained baseline: no cross-validated row";
    return skipped;
  }
  context.bands = context.measuredBands;
  context.rows = setA;
  context.page = page;
  context.componentBoxes = findGlyphComponentBoxes(page, setA.medianGlyphHeight);
  context.strengths.assign(context.measuredBands.size(), 1.0);

  int rowBandPasses = 0;
  const TextGeometryCorrection rowBands = solveWithLocalRowStrength(context, false, &rowBandPasses);
  if (rowBands.applied && rowBandPasses == 0) return rowBands;
  const TextGeometryCorrection inkColumns = solveWithLocalRowStrength(context, true);
  double rowScore = 0, columnScore = 0;
  // The scores stay 0 unless both solves were applied; the chooser returns before reading them in
  // the other cases.
  if (rowBands.applied && inkColumns.applied) {
    rowScore = scoreRigidBandResult(context.measuredBands, page, rowBands);
    columnScore = scoreRigidBandResult(context.measuredBands, page, inkColumns);
  }
  return chooseRigidBandTopology(rowBands, inkColumns, rowScore, columnScore);
}

}  // namespace quendal::bookscan

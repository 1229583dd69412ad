/*
 * Screens a page's grid and turns it into the output image. The residual check renders a preview,
 * asks the text stage for a correction and composes it into the grid only if the boundary test
 * passes; its task form hands a failure back as an exception pointer. The audit retargets the
 * gutter where the page calls for it and then samples. Each step updates the UVDocResult it is
 * given, and sampling reads the grid left there, so changes to the grid must come first.
 */
#include "bookscan/gridpass/FinalSamplingAudit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "bookscan/evidence/GutterRetarget.h"
#include "bookscan/gridpass/GridPreview.h"
#include "bookscan/gridpass/UVDocGrid.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "core/ElapsedTime.h"

namespace quendal::bookscan {
namespace {

// Width by height of the frame that frameToSource starts from. The gutter retarget and the
// sampling must get the same one, or they would read the grid at different scales.
const cv::Size kAuditModelFrame(488, 712);

}  // namespace

void checkResidualBoundaries(const ResidualCheckContext& context, UVDocResult& result) {
  if (!context.textGeometry) return;
  const auto start = std::chrono::steady_clock::now();
  const cv::Size s = context.outputSize;
  // Preview height at 1000 columns: a 2000 x 2800 output gives 1400. Pages outside 400 to 2500, or
  // narrower than 600, skip the correction but still get their time recorded.
  const double a = std::nearbyint(s.height * 1000.0 / s.width);
  if (a >= 400 && a <= 2500 && s.width >= 600) {
    const cv::Mat preview =
        renderGridPreview(cv::Size(1000, static_cast<int>(a)), result.grid, context.frameToSource,
                          context.source, context.pageMask, kResidualPreviewSingular);
    TextGeometryCorrection& correction = result.textCorrection;
    correction = context.stages.correctTextLineResidual(preview);
    if (correction.applied) {
      // Rows refined four times over, columns as the grid has them.
      const cv::Size size(result.grid.cols,
                          4 * std::max(result.grid.rows, correction.correction.rows) - 3);
      // With 45 rows in both grids the height is 4 * 45 - 3 = 177, which keeps each original row
      // and puts three between neighbours. The baseline has the same size so that the two borders
      // can be compared.
      const cv::Mat baseline = resampleGrid(result.grid, size);
      const cv::Mat composed = composeGridCorrection(result.grid, correction.correction, size);
      try {
        double minJacobian = 0;
        std::string detail;
        if (!keepsPhysicalBoundary(composed, baseline, context.frameToSource, context.source.size(),
                                   minJacobian, detail))
          throw std::runtime_error("Residual changes physical boundaries or folds: " + detail);
        // Both assignments come after the test, so a throw leaves the earlier grid and its
        // Jacobian in place.
        result.minJacobian = minJacobian;
        result.grid = composed;
      } catch (const std::exception&) {
        // Clears what the text stage claimed, since none of its correction reaches the grid.
        correction.applied = false;
        correction.alignedRows = false;
        correction.localApplied = false;
        correction.localCorrectedRows = 0;
        correction.reason = kResidualRejected;
      }
    }
    // An adopted correction now lives in the grid and a refused one is not needed, so the matrix
    // goes in either case while the flags stay.
    correction.correction.release();
  }
  result.textGeometryMs = tavisk::millisecondsSince(start);
}

void runResidualCheckTask(const ResidualCheckContext& context, UVDocResult& result,
                          std::exception_ptr& error) {
  try {
    checkResidualBoundaries(context, result);
  } catch (...) {
    // Catches exceptions of any type, so none leaves the task body. On success error is not
    // written, so the caller has to pass it in null.
    error = std::current_exception();
  }
}

void runFinalSampling(const FinalSamplingStep& step) {
  reportStage("final-sampling");
  // Fresh buffers: a saved copy of the result may share the ones of an earlier sampling.
  step.result.image.release();
  step.result.coverage.release();
  step.stages.samplePageImage(step.source, step.surface, step.result.grid, step.frameToSource,
                              kAuditModelFrame, step.outputSize, step.result, true);
  if (step.result.invalidFraction > 0.01) {
    step.result.contentRisk = true;
    throw std::runtime_error(kInsufficientSampling);
  }
}

void auditFinalSampling(const FinalSamplingAudit& audit) {
  throwIfStopped();
  UVDocResult& result = audit.step.result;
  if (!audit.page.analysisInnerEdge.empty()) {
    const auto start = std::chrono::steady_clock::now();
    try {
      const BoundarySurfaceMap retargeted = retargetGutter(
          audit.source, audit.page, audit.analysisSurface.edges, audit.surface.edges, result.grid,
          audit.step.frameToSource, kAuditModelFrame, &result.retargetIntervals);
      // Must be stored before runFinalSampling, which takes its grid from this same result.
      result.grid = retargeted.map;
      result.minJacobian = retargeted.areaRatio;
      result.message += " " + retargeted.note;
      result.geometryMs += tavisk::millisecondsSince(start);
    } catch (const std::exception& error) {
      result.contentRisk = true;
      result.message += std::string(" ") + error.what();
      // Rethrown so that no page is sampled through a grid whose retarget failed.
      throw;
    }
  }
  runFinalSampling(audit.step);
}

}  // namespace quendal::bookscan

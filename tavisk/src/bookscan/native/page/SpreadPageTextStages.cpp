/*
 * Runs the two text stages, the second working on the cameraMap and page sample that the first
 * leaves. On a mixed page the corrections are made to cameraMap itself, which then becomes the
 * final map. On a text page a surface is solved from the full-page text rows, and the final map
 * comes from that surface, with cameraMap as the fallback a fold is blended towards.
 */
#include "bookscan/native/page/SpreadPageTextStages.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/ChartLayout.h"
#include "bookscan/native/camera_map/FoldedCameraMap.h"
#include "bookscan/native/camera_map/PageMapConversions.h"
#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/camera_map/SurfaceControlsMap.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/gcs/SurfaceEvidenceError.h"
#include "bookscan/native/observations/FullPageTextObservations.h"
#include "bookscan/native/observations/ObservationDocuments.h"
#include "bookscan/native/page/MixedPageTextLadders.h"
#include "bookscan/native/page/SpreadPageTextFields.h"
#include "bookscan/native/v3/V3SurfaceSolver.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {

namespace {

TextSurfaceContext textSurfaceContext(SpreadPageCall& call, SpreadPageState& state) {
  return {state.pageSample, call.recognizer, call.pageFolder,
          call.page,        call.timer,      state.cameraMap};
}

// The first solve found too little text evidence: the page is solved again on its physical
// surface, unless that map would cut off part of the paper.
void retryOnPhysicalPage(SpreadPageCall& call, SpreadPageState& state,
                         const std::string& evidenceFailure) {
  // Raises a pending stop before a retry is reported and more work begins.
  throwIfStopped();
  writeText(call.report, "v3_physical_retry", evidenceFailure);
  state.cameraMap = physicalSurfaceMap(call.physicalSurface, call.context.image.size(),
                                       {state.outputWidth, state.outputHeight});
  // A failure of this check or of the coverage test below fails the page: there is no third
  // attempt.
  checkCameraMap(state.cameraMap);
  if (!mapCoversSupport(state.cameraMap, call.prepared.support))
    throw std::runtime_error("Physical retry would crop source paper");
  // The solve reads the sample and cameraMap together, so the sample has to be taken anew through
  // the physical map before the second solve.
  resampleTextPage(call, state);
  call.timer.lap("v3_physical_retry_sample");
  // This call lies outside the try block of fixTextPageMap, so too little evidence a second time
  // is passed on as an error.
  state.surface = solveFullPageTextSurface(textSurfaceContext(call, state), true);
}

void fixTextPageMap(SpreadPageCall& call, SpreadPageState& state) {
  std::optional<std::string> evidenceFailure;
  try {
    state.surface = solveFullPageTextSurface(textSurfaceContext(call, state), false);
  } catch (const SurfaceEvidenceError& error) {
    // Only the message is kept, so that the retry runs after the handler has ended. Other
    // exceptions from the first solve do not lead to a retry.
    evidenceFailure = error.what();
  }
  if (evidenceFailure) retryOnPhysicalPage(call, state, *evidenceFailure);
  // The solves were the last readers of the sample here, so its memory is given up before the maps
  // are built. cameraMap has to live on until mapTextPageSurface returns, since a fold repair
  // blends towards it.
  state.pageSample = SampledPage();
  mapTextPageSurface(call, state);
  state.cameraMap.release();
}

}  // namespace

void mapTextPageSurface(SpreadPageCall& call, SpreadPageState& state) {
  state.finalMap = surfaceControlsMap(state.surface);
  // Set before the map is checked, because the fold repair below takes this mask as an input.
  state.sourceMask = sourceOutlineMask(state.surface["source_outline"], call.prepared.support);
  bool folded = false;
  try {
    state.minimumJacobian = checkCameraMap(state.finalMap);
  } catch (const FoldedCameraMap&) {
    // The repair waits until the handler is left. Other failures of the check are not caught and
    // fail the page without a repair.
    folded = true;
  }
  if (!folded) return;
  double weight = 0;
  state.minimumJacobian =
      repairChartFold(state.finalMap, state.cameraMap, state.sourceMask, state.surface, weight);
  // Written only after a repair, so a report without this key had no fold in the surface's map.
  writeReportNumber(call.report, "v3_fold_repair_weight", weight);
}

cv::FileStorage solveFullPageTextSurface(const TextSurfaceContext& context, bool retry) {
  cv::FileStorage surfaceInput = openPageDocument("surface.json");
  const native_observation::TextObservations observations = native_observation::observeFullPageText(
      context.pageSample.gray, context.pageSample.coverage, context.recognizer);
  // Depends on the page folder alone, not on writeIntermediateFiles. A retry uses the same file
  // names in the same folder as the first solve.
  if (!context.pageFolder.empty()) {
    cv::FileStorage document = openPageDocument("observations.json");
    native_observation::writeObservations(observations, document);
    writeJsonFile(context.pageFolder / "observations.json", document);
  }
  native_observation::writeSurfaceInput(observations, context.page, surfaceInput);
  context.timer.lap(retry ? "v3_retry_text_observations" : "v3_text_observations");

  cv::FileStorage input;
  writeBookControls(input, surfaceInput, context.pageFolder, "surface-input.json");
  cv::FileStorage result = openPageDocument("surface.json");
  // cameraMap must be the map this sample was taken through, as the observed rows are positions in
  // that sample.
  solveV3Surface(input, context.cameraMap, context.pageSample.gray, context.pageSample.coverage,
                 result);
  context.timer.lap(retry ? "v3_retry_solve_surface" : "v3_solve_surface");

  cv::FileStorage surface;
  writeBookControls(surface, result, context.pageFolder, "surface.json");
  return surface;
}

void runGlyphGridStage(SpreadPageCall& call, SpreadPageState& state) {
  reportStage("glyph-grid");
  const int64_t v5Start = steadyNowNanoseconds();
  // applyFields counts rows on mixed pages only; on a text page the count stays 0.
  state.observedRows = 0;
  applyGlyphGridFields(call, state);
  const TextSurfaceContext context = textSurfaceContext(call, state);
  // The order matters: the row straightening works on the cameraMap that the fields and the text
  // surface leave. The context may be built beforehand because it refers to the state's sample and
  // map and holds no copies.
  if (state.mixedPage && !state.hasPictures) applyFullPageTextSurface(call, state, context);
  if (state.mixedPage) straightenMixedTextRows(call, state);

  call.timer.lap("v5_sample");
  writeReportNumber(call.report, "v5_seconds", secondsSince(v5Start));
  // Written after the fields' rollback, so a rejected field is reported as 0.
  call.report << "v5_x_applied" << int(state.xApplied) << "v5_y_applied" << int(state.yApplied);
}

void runTextGeometryStage(SpreadPageCall& call, SpreadPageState& state) {
  state.textGeometryStartNs = steadyNowNanoseconds();
  reportStage("text-geometry");
  state.finalMap = cv::Mat();
  // The starting mask is the whole paper. A mixed page keeps it, while a text page replaces it
  // with the paper inside the solved outline.
  state.sourceMask = call.prepared.support;
  state.surface = cv::FileStorage();

  if (state.mixedPage) {
    state.finalMap = state.cameraMap;
    // A fold found here is not repaired on a mixed page: the exception leaves the stage.
    state.minimumJacobian = checkCameraMap(state.finalMap);
    writeText(call.report, "geometry_mode", geometryMode(state));
    return;
  }
  fixTextPageMap(call, state);
}

}  // namespace quendal::bookscan::native_spread

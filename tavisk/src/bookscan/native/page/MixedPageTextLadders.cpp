// The text-row ladders of a mixed page: each proposal is blended in at the strongest weight the
// page's physical audit and the map check accept, the pictures held where they are.
#include "bookscan/native/page/MixedPageTextLadders.h"

#include <algorithm>
#include <stdexcept>

#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/ChartLayout.h"
#include "bookscan/native/camera_map/FoldedCameraMap.h"
#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {

namespace {

// The reference is state.physicalMap, which neither ladder replaces, so the second ladder's
// candidate is judged with the first one's change included.
MixedPageMapAudit auditAgainstPhysicalPage(const SpreadPageCall& call, const SpreadPageState& state,
                                           const cv::Mat& candidate) {
  return auditMixedPageMap(candidate, state.physicalMap, call.prepared.support,
                           call.context.pictureMask);
}

// The chart's straightened rows at the strongest weight accepted; returns that weight, 0 when
// none was.
double keepStraightenedChartRows(SpreadPageCall& call, SpreadPageState& state,
                                 const cv::FileStorage& surface) {
  // Strongest first, and the first weight accepted ends the search: if the audit refuses 1.0 and
  // the map check finds 0.8 folded, an accepted 0.6 is returned and 0.4 is not tried.
  for (const double weight : {1.0, 0.8, 0.6, 0.4, 0.25}) {
    throwIfStopped();
    cv::Mat candidate = straightenChartRows(state.cameraMap, surface, weight);
    if (candidate.empty()) return 0;
    const MixedPageMapAudit audit = auditAgainstPhysicalPage(call, state, candidate);
    // Written before the verdict is acted on, so that refused weights are listed too.
    writeLadderAttempt(call.report, weight, audit, false);
    if (!audit.accepted) continue;
    // Only a fold steps down to the next weight; another failure leaves the ladder for
    // applyFullPageTextSurface to report and undo.
    try {
      checkCameraMap(candidate);
    } catch (const FoldedCameraMap&) {
      continue;
    }
    state.cameraMap = candidate;
    // fullPageApplied tells straightenMixedTextRows that pageSample is behind the map, since this
    // ladder does not resample.
    state.yApplied = state.fullPageApplied = true;
    state.observedRows =
        std::max(state.observedRows, static_cast<int32_t>(surface["layout"]["text_rows"]));
    return weight;
  }
  return 0;
}

// Each weight blends from the same starting map, as state.cameraMap changes only on acceptance;
// refused weights therefore do not add up.
double keepStraightenedRows(SpreadPageCall& call, SpreadPageState& state,
                            const MixedTextRowRefinement& refinement) {
  for (const double weight : {1.0, 0.85, 0.7, 0.5, 0.25}) {
    cv::Mat candidate = protectedMixedTextMap(state.cameraMap, refinement.refinedMap,
                                              state.outputPictureMask, weight);
    MixedPageMapAudit audit = auditAgainstPhysicalPage(call, state, candidate);
    writeLadderAttempt(call.report, weight, audit, true);
    // The map check runs only on a candidate the audit accepted, and here any failure of it but a
    // stop moves on to the next weight.
    if (!audit.accepted || !passesMapCheck(candidate)) continue;
    state.cameraMap = candidate;
    state.audit = std::move(audit);
    state.yApplied = true;
    state.observedRows = std::max(state.observedRows, refinement.rows);
    // Must follow the assignment of cameraMap, which the sampling reads.
    resampleTextPage(call, state);
    return weight;
  }
  return 0;
}

}  // namespace

bool passesMapCheck(const cv::Mat& candidate) {
  try {
    checkCameraMap(candidate);
    // Caught ahead of the general handler, so that a stop is not taken for a refused candidate.
    return true;
  } catch (const ProcessingStopped&) {
    throw;
  } catch (const std::exception&) {
    return false;
  }
}

void writeLadderAttempt(cv::FileStorage& report, double strength, const MixedPageMapAudit& audit,
                        bool withShapeVerdict) {
  // A mapping without a key is valid only as a list element, so call this while a list is open, as
  // both ladders do inside writeReportList.
  report << "{";
  writeReportNumber(report, "strength", strength);
  if (withShapeVerdict) report << "shape_accepted" << int(audit.accepted);
  writeText(report, "reason", audit.reason);
  writeReportNumber(report, "min_scale", audit.minScale);
  writeReportNumber(report, "max_scale", audit.maxScale);
  report << "}";
}

void resampleTextPage(const SpreadPageCall& call, SpreadPageState& state) {
  state.pageSample =
      samplePageThroughMap(call.context.image, call.prepared.support, state.cameraMap);
  state.pageSample.page.release();
}

void applyFullPageTextSurface(SpreadPageCall& call, SpreadPageState& state,
                              const TextSurfaceContext& context) {
  // A cv::Mat copy shares its pixels: this restores the old map only as long as the ladder
  // replaces state.cameraMap and does not write into it.
  const cv::Mat before = state.cameraMap;
  const bool yBefore = state.yApplied;
  const int32_t rowsBefore = state.observedRows;
  try {
    throwIfStopped();
    keepFullPageTextRows(call, state, solveFullPageTextSurface(context, false));
  } catch (const ProcessingStopped&) {
    throw;
  } catch (const std::exception& error) {
    writeText(call.report, "full_page_text_surface_rejected", error.what());
    // The failure may come after a weight was kept, for instance while its strength is written, so
    // the map, flags and row count go back together.
    state.cameraMap = before;
    state.yApplied = yBefore;
    state.fullPageApplied = false;
    state.observedRows = rowsBefore;
  }
}

void keepFullPageTextRows(SpreadPageCall& call, SpreadPageState& state,
                          const cv::FileStorage& surface) {
  double strength = 0;
  writeReportList(call.report, "full_page_text_surface_attempts",
                  [&] { strength = keepStraightenedChartRows(call, state, surface); });
  writeReportNumber(call.report, "full_page_text_surface_strength", strength);
}

void straightenMixedTextRows(SpreadPageCall& call, SpreadPageState& state) {
  // Brings the sample up to the map the full-page ladder kept, so that the gray plane, the picture
  // mask and the map passed to the refinement agree.
  if (state.fullPageApplied) resampleTextPage(call, state);
  state.outputPictureMask = samplePictureMask(call.context.pictureMask, state.cameraMap);
  const MixedTextRowRefinement refinement = refineMixedTextRows(
      state.pageSample.gray, state.outputPictureMask, state.cameraMap, state.fullPageApplied);
  // With no refinement the report gets no "mixed_line" entries at all, whereas a ladder that
  // refuses every weight still reports strength 0.
  if (refinement.refinedMap.empty()) return;

  double strength = 0;
  writeReportList(call.report, "mixed_line_attempts",
                  [&] { strength = keepStraightenedRows(call, state, refinement); });
  // Rows and correction describe the proposal, and are written even when no weight was kept.
  call.report << "mixed_line_rows" << refinement.rows;
  writeReportNumber(call.report, "mixed_line_maximum_correction", refinement.maxCorrection);
  writeReportNumber(call.report, "mixed_line_strength", strength);
}

}  // namespace quendal::bookscan::native_spread

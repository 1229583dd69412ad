#pragma once

// The camera-map stages of a spread page before its text stages, and the illustration edge field
// after them: the page camera model's map, its anchoring on a mixed page's physical edges, the
// grid-model candidate at the pictures, the check and first sample of the map, and the
// straightening of a single picture's printed border.

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/page/SpreadPageState.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_spread {

// Runs `stage`; any failure but ProcessingStopped is recorded as its message under `key` of the
// page report, and false is returned. A failure while the run is stopped is the stop: a neighbour
// (the grid model's pass) catches the stop and fails with its own message.
template <class Stage>
bool runContained(cv::FileStorage& report, const char* key, Stage&& stage) {
  try {
    stage();
    return true;
  } catch (const ProcessingStopped&) {
    throw;
  } catch (const std::exception& error) {
    throwIfStopped();
    writeText(report, key, error.what());
    return false;
  }
}

// The size the illustration checks sample at: at most 1280 pixels on the long side, at least 2.
cv::Size illustrationPreviewSize(cv::Size output);

// "gcs-surface" after its stage report: the page's pictures and kind, and the page camera
// model's map in source pixels (empty after a contained failure on a mixed page). Returns the
// stage's start mark.
int64_t runGcsSurfaceStage(SpreadPageCall& call, SpreadPageState& state);

// A mixed page's map held to its physical edges, with the grid-model candidate on a page with
// pictures, and the mixed-page report keys.
void anchorMixedPage(SpreadPageCall& call, SpreadPageState& state);

// The checked map's first page sample, of which the later stages keep grey and coverage.
void sampleCheckedMap(SpreadPageCall& call, SpreadPageState& state, int64_t gcsStartNs);

// The straightened printed border of a page with pictures, kept when its audits pass.
void runIllustrationEdgeStage(SpreadPageCall& call, SpreadPageState& state);

}  // namespace quendal::bookscan::native_spread

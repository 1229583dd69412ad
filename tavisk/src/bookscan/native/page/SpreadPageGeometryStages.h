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

// The page camera model's map of the prepared page into `map`, in photo pixels, of about the
// pixels of `outputSize` in the proportions of the model's frame. The model sees the page first
// in the whole photo, dark off its paper: there the optical axis meets the image's centre and
// the focal length is about the image's size, as for the camera that took it. When the pose it
// finds there leans the text beyond the residual warp's reach, the model runs once more on the
// page's analysis cut (dark off the paper), `report` reopened for it, and the first attempt's
// error is returned; otherwise "". `pictures`: the page's picture mask in the photo, or empty.
std::string predictPageCameraMap(const cv::Mat& photo, const PreparedPage& prepared,
                                 const cv::Mat& pictures, cv::Size outputSize,
                                 cv::FileStorage& report, cv::Mat& map);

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

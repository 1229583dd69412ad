#pragma once

// The two weight ladders of a mixed page (the full-page text surface and the row straightening),
// which keep the strongest blend that the physical page's audit allows, and their shared steps.

#include <opencv2/core.hpp>

#include "bookscan/native/page/SpreadPageState.h"
#include "bookscan/native/page/SpreadPageTextStages.h"

namespace quendal::bookscan::native_spread {

// Mixed pages without pictures of their own: the full-page text surface's straightened rows,
// blended in at the strongest weight the page's audit accepts. Every failure but a stop is
// reported as "full_page_text_surface_rejected".
void applyFullPageTextSurface(SpreadPageCall& call, SpreadPageState& state,
                              const TextSurfaceContext& context);

// The full-page text surface's ladder over its solved `surface`: the chart rows straightened at
// the first weight whose candidate the audit and the map check accept, each weight tried an
// entry of "full_page_text_surface_attempts", the weight kept (0 for none) as
// "full_page_text_surface_strength". A surface whose rows give no candidate ends the ladder.
void keepFullPageTextRows(SpreadPageCall& call, SpreadPageState& state,
                          const cv::FileStorage& surface);

// Mixed pages: the row straightening, blended in likewise.
void straightenMixedTextRows(SpreadPageCall& call, SpreadPageState& state);

// Whether a ladder's candidate passes checkCameraMap: any failure of the check rejects it, a
// stop passes.
bool passesMapCheck(const cv::Mat& candidate);

// The page sample through the current cameraMap, without its colour plane.
void resampleTextPage(const SpreadPageCall& call, SpreadPageState& state);

// One attempt of a ladder's list: "strength", then "shape_accepted" (the audit's verdict) when
// `withShapeVerdict` is set (the row straightening's), "reason", "min_scale" and "max_scale" of the
// audit.
void writeLadderAttempt(cv::FileStorage& report, double strength, const MixedPageMapAudit& audit,
                        bool withShapeVerdict);

}  // namespace quendal::bookscan::native_spread

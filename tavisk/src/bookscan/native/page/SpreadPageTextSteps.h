#pragma once

// The steps of a spread page's text stages, each on the page's call and state: the text fields
// of "glyph-grid", the two ladders of a mixed page (the full-page text surface and the row
// straightening), which keep the strongest blend that the physical page's audit allows, and a
// text page's final map from its surface.

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/native/page/SpreadPageState.h"
#include "bookscan/native/page/SpreadPageTextStages.h"

namespace quendal::bookscan::native_spread {

// Observes the glyph rows and applies the V5 fields to cameraMap; sets xApplied and yApplied
// and, when one was kept, samples the page again. On a mixed page a runtime error is reported
// as "v5_full_page_rejected" and leaves the map as it was.
void applyGlyphGridFields(SpreadPageCall& call, SpreadPageState& state);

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

// A text page's final map from its surface document: the surface's map, the paper within the
// solved outline as sourceMask, and the minimum Jacobian. A folded map is blended towards
// cameraMap, the map the surface was solved on, and the weight kept is reported as
// "v3_fold_repair_weight"; a fold that no blend repairs fails the page (FoldedCameraMap).
void mapTextPageSurface(SpreadPageCall& call, SpreadPageState& state);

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

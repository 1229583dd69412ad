#pragma once

// The text stages of a spread page, between its first page sample and its illustration edge
// field: "glyph-grid" observes the glyph rows and applies the text fields (on mixed pages also
// the full-page text surface and the row straightening, each held to the physical page), and
// "text-geometry" fixes the page's final map (the protected camera map of a mixed page, the
// text-row surface of a text page, with a physical retry and a fold repair).

#include <filesystem>
#include <opencv2/core.hpp>

#include "bookscan/native/documents/SampledPage.h"
#include "bookscan/native/documents/StageTimer.h"
#include "bookscan/native/observations/TextRecognizer.h"
#include "bookscan/native/page/SpreadPageState.h"

namespace quendal::bookscan::native_spread {

// The inputs of a full-page text surface solve. It holds references, so a later replacement of
// the page sample or of the camera map is what the next solve sees.
struct TextSurfaceContext {
  const SampledPage& pageSample;
  native_observation::TextRecognizer& recognizer;
  const std::filesystem::path& pageFolder;
  int page;
  StageTimer& timer;
  const cv::Mat& cameraMap;
};

// Observes the page's full-page text rows and solves their surface; the laps take the retry
// names when `retry` is set. Returns the read-only surface document.
cv::FileStorage solveFullPageTextSurface(const TextSurfaceContext& context, bool retry);

// "glyph-grid": the text fields, then on a mixed page the full-page text surface (when the page
// has no pictures of its own) and the row straightening. Leaves the page sample and cameraMap.
void runGlyphGridStage(SpreadPageCall& call, SpreadPageState& state);

// "text-geometry": leaves finalMap, sourceMask, the minimum Jacobian and, on a text page, the
// surface document; marks textGeometryStartNs.
void runTextGeometryStage(SpreadPageCall& call, SpreadPageState& state);

// A text page's final map from its surface document: the surface's map, the paper within the
// solved outline as sourceMask, and the minimum Jacobian. A folded map is blended towards
// cameraMap, the map the surface was solved on, and the weight kept is reported as
// "v3_fold_repair_weight"; a fold that no blend repairs fails the page (FoldedCameraMap).
void mapTextPageSurface(SpreadPageCall& call, SpreadPageState& state);

}  // namespace quendal::bookscan::native_spread

#pragma once

// The text fields of "glyph-grid": the glyph rows observed and the V5 fields applied to the page's
// camera map.

#include "bookscan/native/page/SpreadPageState.h"

namespace quendal::bookscan::native_spread {

// Observes the glyph rows and applies the V5 fields to cameraMap; sets xApplied and yApplied
// and, when one was kept, samples the page again. On a mixed page a runtime error is reported
// as "v5_full_page_rejected" and leaves the map as it was.
void applyGlyphGridFields(SpreadPageCall& call, SpreadPageState& state);

}  // namespace quendal::bookscan::native_spread

#pragma once

// The page sample a stage of a spread page leaves behind when it keeps a new camera map.

#include "bookscan/native/page/SpreadPageState.h"

namespace quendal::bookscan::native_spread {

// Samples the photo through the state's cameraMap; only its grey and coverage planes are kept.
// With intermediate files and a page folder the map goes to "<stage>-map.f32" and the sample and
// its reading grey into the folder "<stage>".
void sampleStageMap(const SpreadPageCall& call, SpreadPageState& state, const char* stage);

}  // namespace quendal::bookscan::native_spread

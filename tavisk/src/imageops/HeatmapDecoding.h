#pragma once

#include <opencv2/core.hpp>

#include "imageops/DocumentCornerAttempt.h"

namespace tavisk {

inline constexpr int kHeatmapSide = 128;

// Turns the four 128 x 128 corner maps into corners in source pixels: peaks, heatmapCorners
// and missingChannels of the attempt. A value that is not a probability raises
// "nonfinite-or-nonprobability-heatmap" (after a warning naming it).
void decodeCornerHeatmaps(const float* maps, cv::Size source, DocumentCornerAttempt& attempt);

}  // namespace tavisk

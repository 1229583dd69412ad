#pragma once

#include "core/Image.h"
#include "imageops/DetectionResult.h"
#include "imageops/LegacyAnalysis.h"
#include "imageops/LegacyQuadCandidate.h"

namespace tavisk {

// The classical document detector. In proposal mode it gathers candidate regions for the
// document-corner model; standalone it is the whole detection. Null for an image without
// pixels; image-processing and allocation errors propagate.
DetectionResultPtr detectLegacyQuads(const tavisk_image* work,
                                     const tavisk_rect_detect_config* config, bool proposal);

// The candidates from the edge map's contours (the first candidate source), appended.
void collectContourQuads(const LegacyAnalysis& analysis, double maxCosine,
                         LegacyQuadList& candidates);

// The candidate, filtering and refinement steps on an analysis already prepared.
DetectionResultPtr detectLegacyQuadsIn(const LegacyAnalysis& analysis,
                                       const tavisk_rect_detect_config& config, bool proposal);

}  // namespace tavisk

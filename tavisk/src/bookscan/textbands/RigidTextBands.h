#pragma once

// Rigid text bands: straightens the printed rows of a flattened 1600-column page without
// bending the glyphs. Every measured row becomes a band shifted vertically column by column so
// that its centre line becomes straight; the band solver runs under two topologies inside a
// strength loop ("local-row-strength-v1") that weakens only the rows near a failure.

#include "bookscan/pipeline/UVDocResult.h"
#include "bookscan/textbands/RigidBandContext.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// page: BGR8, exactly 1600 columns, 640 to 4000 rows. An accepted 1025 x 257 correction mesh
// relative to the page, or applied false with the reason the baseline geometry was kept.
TAVISK_API TextGeometryCorrection applyRigidTextBands(const cv::Mat& page);

// passesTaken, when given, receives the number of strength reductions the loop needed.
TextGeometryCorrection solveWithLocalRowStrength(RigidBandContext& context, bool nativeInkColumns,
                                                 int* passesTaken = nullptr);

// Median plus a quarter of the 90th percentile of the returned rows' spread (px@1000); lower
// is straighter.
double scoreRigidBandResult(const std::vector<RigidTextBand>& measuredBands, const cv::Mat& page,
                            const TextGeometryCorrection& result);

// The outcome of both topologies: native ink columns only when row bands fail or score more
// than 0.05 worse.
TextGeometryCorrection chooseRigidBandTopology(const TextGeometryCorrection& rowBands,
                                               const TextGeometryCorrection& inkColumns,
                                               double rowBandsScore, double inkColumnsScore);

}  // namespace quendal::bookscan

#pragma once

// Native envelope row repair: single long text rows that are still bowed or tilted on a
// flattened page, measured on the page's own glyph ink, are translated column strip by column
// strip until they lie straight, glyph tops and bottoms by the same amount, so printed glyphs
// move rigidly and are never stretched. Straight rows and the page's top and bottom stay where
// they are; the white gaps between rows absorb the movement, and the correction is weakened
// (1, 0.5, 0.25, 0.125) until no gap is squeezed below a quarter or stretched beyond three times.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/UVDocResult.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

inline constexpr int kNativeRepairFieldColumns = 257;
inline constexpr int kNativeRepairMaxFieldRows = 4097;

// page: BGR8, at least 600 columns. When applied, the correction is a CV_32FC2 field of
// min(2 H + 1, 4097) rows and 257 columns holding page positions normalised to -1 .. 1, x the
// identity; otherwise only the reason is set.
TAVISK_API TextGeometryCorrection repairNativeEnvelopeRows(const cv::Mat& page);

}  // namespace quendal::bookscan

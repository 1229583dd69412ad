#pragma once

// The residual text-line refinement of a rendered page candidate: three bounded residual
// corrections in a fixed order, each on top of the one before and each passed through the
// consistent row blend: observed-row residuals with a second observed-row pass, one cubic per
// row shared by its glyph centre and upper and lower glyph lines, and an adaptive-degree baseline
// per long row. A stage that finds no proof returns its input unchanged; nothing is thrown for
// weak evidence.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/UVDocResult.h"
#include "bookscan/textrows/TextRows.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// page: the BGR8 analysis page, 1000 columns, 400 to 2500 rows.
TAVISK_API TextGeometryCorrection correctTextLineResidual(const cv::Mat& page);

TAVISK_API TextGeometryCorrection boundedSecondStageResidual(const cv::Mat& page);

// The long-baseline observed-row correction, gated against the centre-row one.
TextGeometryCorrection consistentObservedRowCorrection(const cv::Mat& page, bool secondPass);

TAVISK_API TextGeometryCorrection
sharedGlyphProfileResidual(const cv::Mat& page, const TextGeometryCorrection& previous);

TAVISK_API TextGeometryCorrection adaptiveBaselineResidual(const cv::Mat& page,
                                                           const TextGeometryCorrection& previous);

// The lowest-degree (1 to 3) robust baseline that both interleaved folds of the row confirm
// best, as a 4 x 1 cubic with zero mean over the row's samples; empty when no degree is
// confirmed.
cv::Mat fitAdaptiveRowBaseline(const TextRow& row, double width);

}  // namespace quendal::bookscan

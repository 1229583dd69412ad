// Frame-seam diagnostics: whether the column at the end of a frame's first quarter stands out
// from its neighbours, a sign of rows copied with the wrong stride. Off unless the environment
// variable QUENDAL_SEAM_DIAG is set, not empty and does not begin with "0"; read once.
#pragma once

#include <QImage>
#include <cstdint>

#include "tavisk/tavisk_image.h"

namespace FrameSeamDiag {

bool isEnabled();
// The score of the column at width / 4 - 1; 0.0 (column -1 for unusable images) when it
// cannot be measured.
double seamScore(const QImage& image, int* seamColumn);
// One line for an image at a named stage, when enabled.
void logQImageStage(const char* stage, const QImage& image);
// One line for a camera frame and the image copied from it, when enabled and no such line was
// written in the last 3000 ms of `nowMs` (the preview clock; process-wide).
void logPreviewFrame(const tavisk_image_view& view, const QImage& copy, int64_t nowMs);

}  // namespace FrameSeamDiag

#pragma once

// The joint text surface stage: one smooth vertical displacement field fitted to every glyph of
// every dense text row of a 1600-column page rendering, returned as a resampling mesh only when
// the fields fitted to alternate glyphs straighten the glyphs they never saw, the mesh keeps
// within its displacement, scale and shear limits and straightens all glyphs, and short rows do
// not get worse. Tried at strengths 1, 0.75 and 0.5.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/UVDocResult.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

inline constexpr int kJointMeshRows = 513;
inline constexpr int kJointMeshColumns = 129;

// preview: BGR8, exactly 1600 columns and 640 to 4000 rows. On acceptance the correction is a
// 513 x 129 CV_32FC2 mesh of preview positions normalised to -1 .. 1 that moves ink only
// vertically; otherwise only the reason is set.
TAVISK_API TextGeometryCorrection fitJointTextSurface(const cv::Mat& preview);

// Element (r, c), output (c / 128, r / 512), holds the page row whose ink the field moves up to
// that output row, found by ten fixed-point steps; rows are filled on up to 4 workers.
cv::Mat buildJointSurfaceMesh(const cv::Mat& coefficients, cv::Size size);

// False at the first node that is not finite or outside the page, moves ink by more than 0.6
// glyph heights, moves the border, stretches the page vertically outside 0.9 .. 1.1 or shears
// neighbouring columns by more than 0.12 px per px. maxDisplacement receives the largest move
// (pixels) of the nodes visited.
bool checkJointSurfaceMesh(const cv::Mat& mesh, cv::Size size, double glyphHeight,
                           double& maxDisplacement);

}  // namespace quendal::bookscan

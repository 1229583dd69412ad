#pragma once

// Geometry of model quads: validation, snapping to the paper's edges, and the area measures
// that compare quads.

#include <opencv2/core.hpp>
#include <string>

#include "imageops/DocumentCornerAttempt.h"
#include "tavisk/tavisk_imageops.h"

namespace tavisk {

// Checks the quad against the image and the settings; on success reorders it to start at the
// corner with the smallest x + y and run clockwise on screen. The reason is written only on
// failure.
bool validateDocumentQuad(CornerQuad& quad, int width, int height,
                          const tavisk_rect_detect_config& config, std::string& reason);

// Moves each side onto the strongest nearby bright-inside, dark-outside step, when the settings
// ask for it; true when the quad was replaced.
bool refineQuadEdges(const cv::Mat& source, CornerQuad& quad,
                     const tavisk_rect_detect_config& config);

// Bilinear grey value; false unless 0 <= x < width - 1 and 0 <= y < height - 1.
bool sampleGrayBilinear(const cv::Mat& grey, cv::Point2f point, float& value);

double absoluteArea(const CornerQuad& quad);
// Intersection area of two convex quads (one may hold the other).
double intersectionArea(const CornerQuad& first, const CornerQuad& second);

}  // namespace tavisk

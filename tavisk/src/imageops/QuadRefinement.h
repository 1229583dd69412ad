#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "imageops/LegacyAnalysis.h"

namespace tavisk {

// Refits each side of a four-cornered quad to the contour points along it; corners become the
// intersections of neighbouring sides.
void fitQuadToContour(std::vector<cv::Point>& quad, const std::vector<cv::Point>& contour,
                      cv::Size image);

// Moves each side along its normal onto the strongest nearby brightness step.
void snapQuadToEdges(std::vector<cv::Point>& quad, const LegacyAnalysis& analysis);

// Top-left, top-right, bottom-right, bottom-left (y pointing down).
void orderQuadCorners(std::vector<cv::Point>& quad);

}  // namespace tavisk

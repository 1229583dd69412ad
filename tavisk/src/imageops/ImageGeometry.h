#pragma once

// The matrix work behind the geometric operations. Each returns an empty matrix when its
// arguments do not describe a result (the caller then reports null).

#include <opencv2/core.hpp>

#include "tavisk/tavisk_imageops.h"

namespace tavisk {

cv::Mat cropRegion(const cv::Mat& source, int32_t x, int32_t y, int32_t width, int32_t height);

// The automatic output size of a perspective crop: the longer of each pair of opposite edges.
cv::Size perspectiveOutputSize(const tavisk_quad& quad);
// Maps the quad's corners onto the output's corner pixels; outside the source is white.
cv::Mat warpQuad(const cv::Mat& source, const tavisk_quad& quad, cv::Size size);

// Quarter turns are exact; other angles grow the canvas (black) to hold the whole image.
cv::Mat rotateByDegrees(const cv::Mat& source, double degrees);
cv::Mat zoomByFactor(const cv::Mat& source, float factor);

// Side by side (or one above the other), the smaller one centred on a margin in the colour
// of its own top-left pixel. Both need the same channel count.
cv::Mat joinImages(const cv::Mat& first, const cv::Mat& second, bool vertical);

}  // namespace tavisk

#pragma once

// The page as a grey matrix, the binarisation every ink test uses, and the candidate table
// outlines of a page, largest first.

#include <opencv2/core.hpp>
#include <vector>

#include "core/Image.h"
#include "ocr/TableAnalysis.h"

namespace tavisk {

// The channels an image's pixel format implies (its own count, 1, 3 or 4, for format 0); -1 for
// the 1-bit format and unknown ones.
int analysableChannels(const tavisk_image& image);
// A view on grey pixels, or a converted copy of colour ones; throws std::runtime_error with
// "invalid_table_image", "invalid_table_pixel_format" or "invalid_table_image_buffer".
cv::Mat toTableGray(const tavisk_image& image);
// Adaptive Gaussian threshold over 31 x 31 with offset 10: ink 255, paper 0.
cv::Mat binarizeTable(const cv::Mat& gray);
// Up to 16 convex four-cornered regions, in decreasing order of area, in page pixels.
std::vector<QuadF> findTableCandidates(const cv::Mat& gray);
// The four points ordered from the top-left around clockwise, divided by the downscale factor.
QuadF orderQuad(const std::vector<cv::Point>& points, double scale);

}  // namespace tavisk

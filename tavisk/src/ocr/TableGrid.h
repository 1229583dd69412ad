#pragma once

// The grid of one candidate: the quad straightened into an upright table image, its long ruling
// lines, the row and column borders, and (through TableBorderEvidence) the credibility of it all.

#include <opencv2/core.hpp>
#include <vector>

#include "ocr/TableAnalysis.h"

namespace tavisk {

// Throws std::runtime_error "table_region_too_small", "no_credible_grid_minimum_2x2" or
// "grid_borders_not_credible"; OpenCV errors pass through.
TableAnalysis detectRuledGrid(const cv::Mat& gray, const QuadF& quad);

// Opening with a solid line of `length` pixels in the direction.
cv::Mat openLines(const cv::Mat& binary, LineDirection direction, int length);
// Candidate border positions from the mask's profile: 0, the peaks, the last index.
std::vector<int> findLinePositions(const cv::Mat& mask, LineDirection direction);
// Indices of the highest profile values at least `threshold`, no two closer than `separation`.
std::vector<int> pickProfilePeaks(const std::vector<int>& profile, double threshold,
                                  int separation);
// The element at n / 2 of the sorted list (the upper middle for an even count), 0 when empty.
float medianOf(std::vector<float> values);
// The first and last candidates, and the interior ones that are drawn between two crossings.
std::vector<int> confirmBorderLines(const cv::Mat& mask, LineDirection direction,
                                    const std::vector<int>& candidates,
                                    const std::vector<int>& crossings);
// Fraction of the band from a to b (less an inner margin) covered within `tolerance` of line p.
float lineCoverage(const cv::Mat& mask, LineDirection direction, int p, int a, int b,
                   int tolerance);
// Whether the mask holds ink in the square of radius d around (across p, along t).
bool hasInkNear(const cv::Mat& mask, LineDirection direction, int p, int t, int d);

}  // namespace tavisk

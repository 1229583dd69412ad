#pragma once

// The one validity test every page lattice passes before pixels are sampled through it, and the
// transforms between a reference frame's normalised coordinates and source pixels.
//
// A surface grid is CV_32FC2, at least 2 x 2 nodes, rows along the page's vertical parameter
// from the top. Normalised coordinates run from -1 to +1 over the centres of the frame's first
// and last pixels.

#include <opencv2/core.hpp>
#include <string>

namespace quendal::bookscan {

// Node, fold and scale tests in that order. areaRatio (smallest over mean cell-corner area) is
// written only when the scale test is reached; reason receives the failure text. Throws only
// ProcessingStopped.
bool checkSurfaceGrid(const cv::Mat& grid, cv::Size visible, double* areaRatio,
                      std::string* reason);

// Throws "Singular page surface transform" when the point has no finite image.
cv::Point2f mapFramePoint(const cv::Matx33d& frameToSource, cv::Point2f framePoint);

// Source pixels to normalised frame coordinates, node by node.
cv::Mat normalizeSourceGrid(const cv::Mat& sourceGrid, const cv::Matx33d& frameToSource,
                            cv::Size frame);

// checkSurfaceGrid of the normalised grid carried into the source. Never throws: a singular
// transform or a stop becomes the reason (a stop's flag or deadline stays in force, so the
// caller's next check raises it again).
bool checkNormalizedPageGrid(const cv::Mat& normalizedGrid, const cv::Matx33d& frameToSource,
                             cv::Size frame, cv::Size visible, double* areaRatio,
                             std::string* reason);

// Bilinear reading at continuous parameters, u and v clamped to 0 .. 1.
cv::Point2f sampleGridBilinear(const cv::Mat& grid, float u, float v);

// Whether every border node of a lies within maxDistance of b's node at the same place.
bool mapBorderWithin(const cv::Mat& a, const cv::Mat& b, double maxDistance);

}  // namespace quendal::bookscan

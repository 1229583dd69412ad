#pragma once

// The page pass's grid sampler and the composition of a grid with a stage's correction. A grid
// node (row i, column j) of R x C stands for the output position (j / (C - 1), i / (R - 1)) and
// holds the normalised model-frame position it samples; resampling a grid to another size
// samples it at every index of the new raster.

#include <opencv2/core.hpp>
#include <string>

namespace quendal::bookscan {

// Bilinear sample of a CV_32FC2 grid at index (x, y) of a raster of targetSize; indices past
// the raster hold to the last node. Throws std::runtime_error for another grid type.
cv::Point2f sampleGridAt(const cv::Mat& grid, float x, float y, cv::Size targetSize);

// The grid sampled at every node of a raster of size (columns, rows).
cv::Mat resampleGrid(const cv::Mat& grid, cv::Size size);

// The grid read where the correction points, at size (columns, rows): the corrected page.
// strength s < 1 moves each node only s of the way from its own position to the correction's.
// stopChecks: throwIfStopped every 16 rows.
cv::Mat composeGridCorrection(const cv::Mat& grid, const cv::Mat& correction, cv::Size size,
                              float strength = 1.0f, bool stopChecks = false);

// Whether a composed grid keeps the baseline's border within 1e-5 and passes the source checks
// through the model-frame transform; minJacobian is set on success, detail names a failure of
// the source checks.
bool keepsPhysicalBoundary(const cv::Mat& composed, const cv::Mat& baseline,
                           const cv::Matx33d& frameToSource, cv::Size source, double& minJacobian,
                           std::string& detail);

}  // namespace quendal::bookscan

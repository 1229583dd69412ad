#pragma once

// The pose search of the page camera model: a coarse multi-start over seven starting poses, the
// alignment of every text block under the chosen pose, then up to three refinement solves that
// drop text lines which do not come out straight and stroke segments which do not come out
// horizontal or vertical. Every solve and every scoring evaluation reads its problem back from
// a fresh input document.

#include <cstddef>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bookscan/native/gcs/GcsFeatures.h"
#include "bookscan/native/gcs/GcsPoseSolver.h"
#include "bookscan/native/gcs/GcsRecords.h"

namespace quendal::bookscan::native_gcs {

// The pose and the inlier layout of the last refinement solve; writes "anchor_reference",
// "coarse_theta", "selected_pose", "coarse_scores", "alignment", "inlier_lines",
// "inlier_segments" and "processing_theta" into `report`. std::runtime_error "No GCS geometry
// evidence" or "No GCS scale anchor" (the report untouched); document and solver errors pass.
// Adds its solves and residual evaluations to `work` when given.
GcsPoseFit searchPose(const GcsFeatures& features, cv::FileStorage& report,
                      GcsSolveWork* work = nullptr);

// The coarse stage's layout: every line, the segments only for fewer than 10 lines.
GcsLayout coarseLayout(const GcsFeatures& features);
// The refinement's layout: the selected lines when the features have reliable ones, every
// segment.
GcsLayout refinementLayout(const GcsFeatures& features);

// "justified", "left", "right" or "none" for every block of the layout.
std::vector<std::string> classifyBlockAlignment(const GcsLayout& layout, const GcsPose& pose);

// Every line point; below 200 of them, followed by every segment's midpoint.
std::vector<cv::Point2d> collectAnchorPoints(const GcsLayout& layout);
std::vector<cv::Point2d> collectLinePoints(const GcsLayout& layout);

// The weighted median angle of the lines' chords, each weighted by its x-extent; 0 without one.
double startAngle(const std::vector<GcsLine>& lines);

// Keeps flag 1 for a segment whose unwarped direction is within `tolerance` (sine squared) of
// horizontal or vertical.
std::vector<unsigned char> straightSegments(const std::vector<cv::Vec4d>& segments,
                                            const GcsPose& pose,
                                            const std::vector<unsigned char>& flags,
                                            double tolerance);
// Flag 1 for a line whose spread is below max(0.3 em, 3 x the median finite spread); the
// current flags when fewer than two pass. A NaN spread never passes.
std::vector<unsigned char> flatLines(const std::vector<double>& spreads, double em,
                                     const std::vector<unsigned char>& current);

// The q-quantile of the finite values; NaN when there is none.
double finiteQuantile(const std::vector<double>& values, double q);

double meanValue(const std::vector<double>& values);
// Pairwise summation in blocks of eight, split at 128 values; the coarse costs' ties hang on
// its exact rounding.
double pairwiseSum(const double* values, size_t count);

}  // namespace quendal::bookscan::native_gcs

#pragma once

// The residual fit of the page camera model: the pose taken to full resolution, every piece of
// text evidence unwarped into the output plane, and a small polynomial warp fitted to the
// slopes the unwarped rows and strokes still show. The warp solver sits behind an in-memory
// JSON exchange: an input document in, a "residual.json" storage out.

#include <array>
#include <opencv2/core.hpp>
#include <optional>
#include <vector>

#include "bookscan/native/gcs/GcsRecords.h"

namespace quendal::bookscan::native_gcs {

// A midpoint with a slope: dy/dx for a row, dx/dy for a column.
struct GcsSlopeObservation {
  double x = 0;
  double y = 0;
  double slope = 0;
  double weight = 0;
};

// std::runtime_error "No inlier GCS features", "Invalid GCS surface extent", "Nonfinite GCS
// observation" or "GCS residual slope fit failed".
GcsSurfaceFit fitResidual(const GcsPoseFit& poseFit, double s);

// The pose at full resolution for the working scale s (a separate theta).
GcsPose fullResolutionPose(const GcsPose& pose, double s);

// The left and right edge of the text block in a residual-fit input document: each a column
// observation at the edge's middle with the slope (du/dv) of the straight line through the
// lines' ends, when at least 5 lines and 60 % of them, over half their height, end on it.
struct BlockEdges {
  std::optional<GcsSlopeObservation> left, right;
};
BlockEdges findBlockEdges(const cv::FileNode& input);

// Reads a residual-fit input document and writes "theta", "u_c", "v_c", "shear",
// "lean_out_of_reach", "cs" and "ct".
void solveResidualWarp(const cv::FileNode& input, cv::FileStorage& output);

// The row and column observations of a residual-fit input document, before outlier rejection.
void collectSlopeObservations(const cv::FileNode& input, std::vector<GcsSlopeObservation>& rows,
                              std::vector<GcsSlopeObservation>& columns);

// Keeps the observations within twice the 2 to 98 % extent (plus 1) beyond it, in order.
void rejectSlopeOutliers(std::vector<GcsSlopeObservation>& observations);

// The four bending coefficients of the rows (or, with `columns`, of the columns) by least
// squares; zeros for fewer than 10 usable observations. Capped so that the bend's slope stays
// within tan 3 degrees at the corners of low..high.
std::array<double, 4> fitWarpSlopes(const std::vector<GcsSlopeObservation>& observations,
                                    cv::Point2d centre, double theta, bool columns, cv::Point2d low,
                                    cv::Point2d high);

}  // namespace quendal::bookscan::native_gcs

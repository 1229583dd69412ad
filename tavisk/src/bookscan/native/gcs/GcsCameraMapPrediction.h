#pragma once

// The camera map of the page camera model: features, pose search, residual fit, an optional
// re-solve with the page boundary as evidence, the output frame, a 129 x 129 inverse grid and
// its bilinear upsampling to the output size.

#include <array>
#include <opencv2/core.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/native/gcs/GcsFeatures.h"
#include "bookscan/native/gcs/GcsPoseSolver.h"
#include "bookscan/native/gcs/GcsRecords.h"

namespace quendal::bookscan::native_gcs {

// The text block's edges lean 15 degrees or more under the pose found: no residual warp takes
// that out, and the model framed otherwise may find a better pose.
class GcsColumnLeanError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A CV_32FC2 map from output pixels to positions in `image` (BGR8, at least 2 x 2), of about
// the pixels of `outputSize` in the proportions of the model's frame (framedOutputSize).
// Appends "theta", "cx", "cy", "scale", "boundary_weight", "bounds", "clamp" and "warp" to
// `report` after the pose search's keys. Every failure throws; std::runtime_error "Invalid GCS
// output dimensions" (after the model work, before the report keys) for an output below 2 x 2
// or above 12,000,000 pixels; GcsColumnLeanError "Unwarped text columns lean 15 degrees or more"
// when the residual fit finds the text block's edges so.
// The image is let go of once its features are found: a photo-sized page handed in as a
// temporary is freed before the pose search.
cv::Mat predictCameraMap(cv::Mat image, cv::Size outputSize, cv::FileStorage& report,
                         const cv::Mat& pictureMask);

// Re-solves the pose with the page boundary at weights 1 down to 0.12 and replaces `fit` by the
// accepted candidate with the straightest boundary; returns its weight, 0 when none (always
// when the top side is empty). Adds its solves to `work` when given.
double searchBoundaryWeight(const GcsFeatures& features, const GcsPoseFit& poseFit,
                            GcsSurfaceFit& fit, GcsSolveWork* work = nullptr);

// A candidate's quality against the baseline's: no worse text, a boundary at least halved, no
// side worse, and below `best`; r is the glyph size at full resolution.
bool acceptsBoundaryCandidate(const std::array<double, 6>& baseline,
                              const std::array<double, 6>& candidate, double r, double best);

// The page region's outline at full resolution, every fifth contour point, unwarped through the
// fit's full-resolution pose; the points off the model dropped.
std::vector<cv::Point2d> unwarpedPageOutline(const GcsFeatures& features, const GcsSurfaceFit& fit);

// xmin, xmax, ymin, ymax: the text's 1 to 99 % extent plus 15 %, or the outline's 2 to 98 %
// extent plus 2 % when more than 20 outline points reach the text on all sides and span less
// than three times it. `text` must not be empty.
std::array<double, 4> outputFrame(const std::vector<cv::Point2d>& text,
                                  const std::vector<cv::Point2d>& outline);

// The size of at most as many pixels as `requested` whose height over width is the frame's
// (xmin, xmax, ymin, ymax), so that the map draws the corrected plane alike along both axes: the
// requested size comes from the page's edges in the photo, foreshortened by the camera's tilt.
// The requested size itself when it is refused (below 2 x 2 or above 12,000,000 pixels) or the
// frame is degenerate.
cv::Size framedOutputSize(const std::array<double, 4>& bounds, cv::Size requested);

// The grid (CV_32FC2) bilinearly upsampled to `outputSize`, corners onto corners. std::runtime_
// error "Invalid GCS output dimensions".
cv::Mat upsampleCameraGrid(const cv::Mat& grid, cv::Size outputSize);

}  // namespace quendal::bookscan::native_gcs

#pragma once

// The page camera model both ways: image points unwarped onto the page surface (with their
// derivatives by the pose), and output-plane positions projected back into the camera.

#include <opencv2/core.hpp>
#include <utility>
#include <vector>

#include "bookscan/native/gcs/GcsJets.h"
#include "bookscan/native/gcs/GcsRecords.h"

namespace quendal::bookscan::native_gcs {

// Surface coordinates (arc length u or X, and Y) of every point, as jets. `implicit` adds the
// dependence of the ray depth on the pose. The point set's ray depths are the starting values
// when there is one per point (otherwise all 1.0) and hold the converged ones on return.
std::vector<std::pair<GcsJet, GcsJet>> unwarpPointJets(const GcsCameraJets& camera,
                                                       GcsPointSet& points, bool implicit,
                                                       bool arc);

// A viewing ray's direction, values only.
struct GcsPlainRay {
  double t0, t1, t2;
};

// Storage of one mapping, kept by a caller that maps many point sets.
struct GcsMappingBuffers {
  std::vector<GcsPlainRay> rays;
  std::vector<std::pair<GcsJet, GcsJet>> mapped;
};

// The same mapping into `buffers.mapped`, reusing the buffers' storage.
void unwarpPointJets(const GcsCameraJets& camera, GcsPointSet& points, bool implicit, bool arc,
                     GcsMappingBuffers& buffers);

// The values alone, from fresh ray depths.
std::vector<cv::Point2d> unwarpPoints(const std::vector<cv::Point2d>& points, const GcsPose& pose,
                                      bool arc);
// The same mapping with arc length, in plain doubles.
std::vector<cv::Point2d> unwarpPointValues(const std::vector<cv::Point2d>& points,
                                           const GcsPose& pose);

// The image position of every "uv" entry of an inverse-grid input document.
// std::runtime_error "Invalid GCS inverse grid" or "Nonfinite GCS camera grid".
std::vector<cv::Point2d> projectInverseGrid(const cv::FileNode& root);

}  // namespace quendal::bookscan::native_gcs

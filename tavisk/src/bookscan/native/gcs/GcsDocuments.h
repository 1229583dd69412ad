#pragma once

// The page camera model's evidence passes between its stages as in-memory JSON documents: the
// model input, the residual-fit input and the inverse-grid input. Every solve reads its problem
// back from a fresh document, so it sees exactly what the document says.

#include <array>
#include <functional>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/native/gcs/GcsRecords.h"

namespace quendal::bookscan::native_gcs {

// Writes a document with `writer` into memory and returns it opened for reading.
cv::FileStorage memoryDocument(const std::function<void(cv::FileStorage&)>& writer);

// What a model input document is written from; nothing is copied.
struct GcsInputSources {
  const GcsLayout& layout;
  const GcsPose& pose;
  double anchorScale;
  double boundaryWeight;
  const std::vector<cv::Point2d>& anchor;
  const std::array<std::vector<cv::Point2d>, 4>& boundary;
};

void writeGcsInput(cv::FileStorage& storage, const GcsInputSources& sources);
// std::runtime_error "Invalid GCS dimensions or weights", "Invalid GCS text line", "Invalid GCS
// boundary side" or "Nonfinite GCS observation".
GcsProblem readGcsInput(const cv::FileNode& node);

void writeResidualInput(cv::FileStorage& storage, const GcsSurfaceFit& fit,
                        const std::vector<cv::Point2d>& starts,
                        const std::vector<cv::Point2d>& ends);
void writeInverseGridInput(cv::FileStorage& storage, const GcsPose& pose, const GcsSurfaceFit& fit,
                           const std::vector<cv::Point2d>& uv);

// A point list: [[x, y], ...]; the reader throws "Nonfinite GCS observation" for a coordinate
// that is not finite.
void writePointList(cv::FileStorage& storage, const std::vector<cv::Point2d>& points);
std::vector<cv::Point2d> readPointList(const cv::FileNode& node);

}  // namespace quendal::bookscan::native_gcs

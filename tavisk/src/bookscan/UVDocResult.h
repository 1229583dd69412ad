#pragma once

// The outcome of the grid-unwarping pass over one page. It is the element type of the pages of a
// processing result, which the desktop application reads field by field, so the order and types
// of the fields are part of the library's interface.

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <utility>
#include <vector>

namespace quendal::bookscan {

// The outcome of one text-geometry stage.
struct TextGeometryCorrection {
  bool applied = false;
  bool alignedRows = false;
  cv::Mat correction;  // CV_32FC2 correction grid
  int32_t textRows = 0;
  int32_t validationRows = 0;
  double curvatureMedianBefore = 0;
  double curvatureMedianAfter = 0;
  double curvatureP90Before = 0;
  double curvatureP90After = 0;
  double alignmentMedianBefore = 0;
  double alignmentMedianAfter = 0;
  double alignmentP90Before = 0;
  double alignmentP90After = 0;
  double maxDisplacement = 0;
  bool localApplied = false;
  int32_t localCorrectedRows = 0;
  int32_t localProtectedShortRows = 0;
  int32_t localWithheldPoints = 0;
  std::string localValidationMode = "not-attempted";
  std::string reason;
};

struct UVDocResult {
  bool success = false;
  bool usedModel = false;
  cv::Mat image;     // CV_8UC3 flattened page
  cv::Mat coverage;  // CV_32F source-sampling support, same size as image
  cv::Mat grid;      // CV_32FC2 flattening grid
  std::string status;
  double inferenceMs = 0;
  double samplingMs = 0;
  TextGeometryCorrection textCorrection;
  double textGeometryMs = 0;
  bool boundaryConstrained = false;
  bool contentRisk = false;
  std::string message;
  double invalidFraction = 0;
  double sourceContentLossFraction = 0;
  double geometryMs = 0;
  double minJacobian = 0;
  double priorWeight = 0;
  double preparationMs = 0;
  std::vector<std::pair<float, float>> retargetIntervals;
};

// Moves the result into a new one whose grid and correction grid are its own deep copies, for a
// stored copy that must not share them with a live result; image and coverage stay shared.
UVDocResult detachResultMatrices(UVDocResult&& result);

}  // namespace quendal::bookscan

#pragma once

// The records the book pipeline exchanges with its callers. The desktop application builds and
// reads them member by member through the exported pipeline classes, so member order and widths
// are an interface: do not reorder.

#include <array>
#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bookscan/UVDocResult.h"

namespace quendal::bookscan {

// Source-photo pixels, x to the right, y downward.
using Polyline = std::vector<cv::Point2f>;

struct PipelineConfig {
  std::string modelDirectory;  // UTF-8; empty: no model file is used
  int32_t threads = 2;
  int32_t analysisSize = 960;
  int64_t pixelLimit = 12000000;
  bool textRefinement = true;
  bool experimentalPartition = false;
  int32_t maxSide = 0;
  bool automaticProcessing = false;
};

enum class Layout : int32_t { Automatic = 0, SinglePage = 1, TwoPageSpread = 2, DominantPage = 3 };

// One page. Boundaries run clockwise: 0 top (left to right), 1 right (top to bottom), 2 bottom
// (right to left), 3 left (bottom to top); each ends where the next begins. In a spread the
// first page's inner edge is boundary 1 and the second page's boundary 3.
struct PageGeometry {
  Polyline outline;
  std::array<cv::Point2f, 4> quad{};  // top-left, top-right, bottom-right, bottom-left
  int32_t outputWidth = 0;
  int32_t outputHeight = 0;
  std::array<Polyline, 4> boundaries;
  cv::Mat creaseMask;
  Polyline analysisInnerEdge;
  int32_t analysisInnerEdgeIndex = -1;
};

struct DetectionResult {
  bool valid = false;
  bool needsReview = true;
  bool partial = false;
  int32_t sourceWidth = 0;
  int32_t sourceHeight = 0;
  std::vector<PageGeometry> pages;  // reading order: left page first
  Polyline spine;
  std::string method;
  std::string message;
  double elapsedMs = 0;
  bool experimentalPartition = false;
  bool partitionCandidate = false;
  bool boundaryRisk = false;
  std::string partitionReason;
  double partitionElapsedMs = 0;
  double partitionSideContrast = 0;
  double partitionSpineMean = 0;     // mean spine probability along the partition's spine path
  double partitionSpineSupport = 0;  // share of that path with spine probability >= 0.5
};

struct ProcessResult {
  DetectionResult detection;
  std::vector<UVDocResult> pages;
  bool success = false;
  bool usedFallback = false;
  std::string message;
  double elapsedMs = 0;
  double geometryMs = 0;
  double modelLoadMs = 0;

  ProcessResult() = default;
  ProcessResult(ProcessResult&&) = default;
  // Self-assignment must leave the result as it is; the member moves alone would empty it.
  ProcessResult& operator=(ProcessResult&& other) noexcept {
    if (this != &other) {
      detection = std::move(other.detection);
      pages = std::move(other.pages);
      success = other.success;
      usedFallback = other.usedFallback;
      message = std::move(other.message);
      elapsedMs = other.elapsedMs;
      geometryMs = other.geometryMs;
      modelLoadMs = other.modelLoadMs;
    }
    return *this;
  }
};

}  // namespace quendal::bookscan

#pragma once

// Rebuilding a spread's shared paper bottom, outer corner to gutter foot to outer corner, from
// the bright-paper-over-table step in the photograph, when both pages agree on one inner locus.

#include <array>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/evidence/SourceSupportedEdges.h"
#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

struct PairedBottomRepair : SourceBoundaryRepair {
  bool partialRetained = false;
  bool rejected = false;
  bool legacyCreaseVerified = false;
  bool proposalCreaseVerified = false;
  bool commonEndpointSupported = false;
  std::array<double, 2> newBottomSupport{};      // left half, right half
  std::array<double, 2> oldBottomUnsupported{};  // left half, right half
  std::array<double, 2> pageInkLoss{};
  cv::Point2f oldCommonPoint;
  cv::Point2f newCommonPoint;
  double commonPointShift = 0;
};

struct SourceSupportSample {
  bool supported = false;
  double strength = 0;
};

// source: BGR8. The detection changes only when the repair is applied, all at once. Never
// throws: failures, a stop included, end in `failed`; a stop stays in force for the caller.
PairedBottomRepair repairPairedPaperBottom(const cv::Mat& source, DetectionResult& detection);

// Paper-over-table evidence at a boundary point; normal points away from the paper, scale is
// the longer image side / 1200.
SourceSupportSample sourceSupportAt(const cv::Mat& grey, cv::Point2d point, cv::Point2d direction,
                                    cv::Point2d normal, double scale);

// Bilinear grey at 1/32-pixel precision; pixels outside the image count as 0.
double sampleGreyFixed32(const cv::Mat& grey, cv::Point2d point);

// The median (mean of the middle two for an even count); 0 for none.
double medianOf(std::vector<double> values);

// The point at fraction f (clamped) of the vertex index range, not of the arc length.
cv::Point2f pointAtVertexFraction(const Polyline& polyline, double fraction);

// Adds the point at the chosen end when it lies beyond it; false (no change) otherwise.
bool extendCurveEnd(Polyline& polyline, cv::Point2f point, bool atEnd);

}  // namespace quendal::bookscan

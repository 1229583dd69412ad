#pragma once

// Physical page edges from noisy boundary evidence: the robust chord-and-bow fit, the split of a
// raw outline at its observed corners, the pull onto local paper contrast, and the small edge
// utilities the surface, crease and composition stages share.

#include <array>
#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

// Finite and within 0 .. width - 1, 0 .. height - 1.
bool insideImage(cv::Point2f point, cv::Size size);

// Sum of the segment lengths; 0 for fewer than two points.
double polylineLength(const Polyline& polyline);

// The point at a fraction (clamped to 0 .. 1) of the arc length. Throws "Missing physical edge"
// or "Collapsed physical edge".
cv::Point2f pointAlongEdge(const Polyline& edge, double fraction);

// base + offset x normal; when that leaves the image, the offset is clamped to the part of the
// normal line inside it and the clamped flag is set. A size with a side <= 0 means no limits.
cv::Point2f clampAlongNormal(cv::Point2f base, cv::Point2d normal, double offset, cv::Size size,
                             uint8_t* clamped);

// The element at n / 2 after a partial sort; 0 for no values.
float upperMedian(std::vector<float> values);

// The 65-point edge from the first raw point to the last: the chord plus a Huber-weighted bow
// that vanishes at both corners. maxResidual is only ever raised, clamped only ever set.
Polyline fitPhysicalEdge(const Polyline& raw, double& maxResidual, cv::Size size, uint8_t* clamped);

// Four edges in page order, split from the geometry's raw outline (its corner controls when it
// has none) at the outline's stable turns nearest the corner controls.
std::array<Polyline, 4> observedPhysicalEdges(const PageGeometry& geometry, double& maxResidual,
                                              cv::Size size, uint8_t* clamped);

// The edge from start to end fitted to the guide points that lie between them.
Polyline outlineEdgeBetween(const Polyline& guide, cv::Point2f start, cv::Point2f end);

// The edge pulled onto the bright-paper to dark-background step of the grey source (CV_8U);
// same point count, end points unmoved.
Polyline refineEdgeFromSourceContrast(const cv::Mat& grey, const Polyline& edge, uint8_t* clamped);

}  // namespace quendal::bookscan

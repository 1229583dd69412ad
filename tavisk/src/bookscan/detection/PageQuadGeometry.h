#pragma once

// The quad and contour geometry both detection paths share: page quads that enclose a region,
// their output sizes, page records built from them, and the largest region of a mask.

#include <array>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

// Top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<cv::Point2f, 4>;
using Contour = std::vector<cv::Point>;

// Four corners that follow the region's perspective and enclose the whole contour.
Quad fitPageQuad(const Contour& contour);

// The longer of each pair of opposite edges, rounded (halves away from zero), at least 2.
cv::Size quadOutputSize(const Quad& quad);

// A page with the quad and outline multiplied by `scale`; boundaries stay empty.
PageGeometry makePageGeometry(const Quad& quad, const Polyline& outline, double scale);

cv::Point2f transformPoint(const cv::Matx33d& transform, double x, double y);
Polyline transformPoints(const Polyline& points, const cv::Matx33d& transform);
Quad transformQuad(const Quad& quad, const cv::Matx33d& transform);

// The perspective transform from the quad to (0, 0), (w - 1, 0), (w - 1, h - 1), (0, h - 1).
cv::Matx33d quadToRectangle(const Quad& quad, cv::Size size);
// The quad's corners starting at `first`, in the same cyclic order.
Quad rotateQuad(const Quad& quad, int first);

// The largest external contour of the non-zero pixels after a 5 x 5 elliptical closing whose
// area exceeds `minimumArea` (the first of equal areas); empty when none does.
Contour largestMaskContour(const cv::Mat& mask, double minimumArea);

// fitPageQuad, or the contour's bounding-box corners when a fitted corner leaves the image.
Quad fitQuadInsideImage(const Contour& contour, cv::Size imageSize, bool* replaced = nullptr);

// What a detection says when a page's corners are such a bounding box: a box that only keeps
// the quad inside the image, however far the outline has run into the desk.
inline constexpr const char* kInImageEnclosureSentence =
    " An in-image analysis enclosure replaces extrapolated crop corners; it is not an estimate of "
    "the true page corners. The observed page outline is retained for review and masking.";

Quad boundingBoxCorners(const Contour& contour);
Polyline toPolyline(const Contour& contour);

}  // namespace quendal::bookscan

#pragma once

// Reading the photograph across a page's bottom edge: where bright paper meets the darker
// exterior, the edge proposal that follows that line, and the mask of exterior pixels just below
// the page that belong to the page's own shadow or support rather than to printed matter.

#include <array>
#include <opencv2/core.hpp>
#include <optional>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/surface/BookPageSurface.h"

namespace quendal::bookscan {

struct SourceEdgeEvidence {
  bool proposed = false;
  double supportedFraction = 0;
  double movedFraction = 0;
  double largestOffset = 0;  // pixels
  double unsupportedNearEdgeFraction = 0;
  double validatedFraction = 0;
};

// grey: CV_8U. The output starts as the edge and holds the moved edge (same point count and
// ends) only when a proposal is made.
SourceEdgeEvidence proposeSourcePaperEdge(const cv::Mat& grey, const Polyline& edge,
                                          Polyline& output, bool useGradient);

// The exterior band below the bottom edge whose colour matches the strip's own darker range, or
// an empty matrix when the evidence does not allow one. source: BGR8.
cv::Mat pageSupportMask(const cv::Mat& source, const PageGeometry& geometry,
                        const BookPageSurface& surface);

// Fills with 255 the quadrilaterals of the given depth outside each segment of a clockwise edge,
// corners rounded to the nearest pixel.
void fillOutsideEdgeBand(const Polyline& edge, double depth, cv::Mat& band);

namespace detail {

struct PaperEdgeLevels {
  double nearInside = 0;
  double nearOutside = 0;
  double farInside = 0;
  double farOutside = 0;
};

// Bilinear grey sample, defined only for 1 <= x < width - 2 and 1 <= y < height - 2.
std::optional<double> sampleGreyInterior(const cv::Mat& grey, cv::Point2d position);

// Upper medians of the samples across the edge at 13 bases along it (near: 3 units from the
// edge, far: 7 to 13), when they show bright paper over a darker exterior (near inside at least
// 145 and 8 above near outside, far inside at least 155 and 12 above far outside); nothing
// otherwise, or when a sample leaves the image.
std::optional<PaperEdgeLevels> paperEdgeLevels(const cv::Mat& grey, cv::Point2d point,
                                               cv::Point2d tangent, cv::Point2d normal,
                                               double unit);

}  // namespace detail
}  // namespace quendal::bookscan

#pragma once

// The sampling lattice of a page: the Coons patch of its four physical edges, carrying as much
// of the grid model's interior shape as stays safe, never folding.

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/surface/BookPageSurface.h"

namespace quendal::bookscan {

struct BoundarySurfaceMap {
  cv::Mat map;             // CV_32FC2, 97 rows x 65 columns, normalised frame coordinates
  double areaRatio = 0;    // smallest over mean cell-corner area, in source pixels
  double priorWeight = 0;  // share of the model's interior residual kept: 1 .. 0
  std::string note;        // the surface's method text and the composition's notes
};

inline constexpr int kBoundarySurfaceRows = 97;
inline constexpr int kBoundarySurfaceColumns = 65;

// modelGrid: empty, or CV_32FC2 (at least 2 x 2) in normalised frame coordinates. A pure
// function: throws std::runtime_error when no safe lattice exists; ProcessingStopped passes.
BoundarySurfaceMap composeBoundarySurface(const cv::Mat& modelGrid,
                                          const cv::Matx33d& frameToSource, cv::Size frame,
                                          const BookPageSurface& surface, bool localizedCollar);

// The prior side's points moved onto the edge at their projected arc fractions, blended towards
// uniform spacing where that spacing would not be monotone; weightMin is lowered to the blend
// used. Ends land exactly on the edge's ends.
Polyline projectBoundaryCorrespondence(const Polyline& edge, const Polyline& priorSide,
                                       double& weightMin, double scale);

// Arc-length fraction (0 .. 1) of the polyline point nearest to the point.
double polylineProjectionFraction(const Polyline& polyline, cv::Point2f point);

// The point at node-index position t x (n - 1), t clamped to 0 .. 1.
cv::Point2f polylineNodeAt(const Polyline& polyline, float t);

// The Coons patch of four sides oriented as the physical edges, read by node index.
cv::Point2f coonsPatchPoint(const Polyline& top, const Polyline& right, const Polyline& bottom,
                            const Polyline& left, float u, float v);

}  // namespace quendal::bookscan

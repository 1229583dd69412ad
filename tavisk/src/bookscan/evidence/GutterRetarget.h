#pragma once

// Moving a page lattice's inner border from the analysis inner edge onto the paper's physical
// inner edge, only where the photograph shows blank paper in the strip the move reshapes. Where
// print would be squeezed it refuses and names the stretches of the edge that hold it.

#include <array>
#include <opencv2/core.hpp>
#include <utility>
#include <vector>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"

namespace quendal::bookscan {

// (start, end) fractions along the analysis inner edge by node index, start <= end.
using MaterialIntervals = std::vector<std::pair<float, float>>;

// analysisEdges, physicalEdges: the edges of the analysis and the physical page surface; edge k
// (the geometry's inner index) of each is the inner edge. mesh: CV_32FC2 in normalised frame
// coordinates. The result's map is the mesh itself, or the densified and retargeted lattice.
// intervals (may be null) is cleared, and after a failure holds the first failed attempt's
// material stretches. Throws std::runtime_error; ProcessingStopped passes.
BoundarySurfaceMap retargetGutter(const cv::Mat& source, const PageGeometry& geometry,
                                  const std::array<Polyline, 4>& analysisEdges,
                                  const std::array<Polyline, 4>& physicalEdges, const cv::Mat& mesh,
                                  const cv::Matx33d& frameToSource, cv::Size frame,
                                  MaterialIntervals* intervals);

// A lattice node seen from side k (0 top, 1 right, 2 bottom, 3 left): along counts clockwise on
// that side, depth inward from it.
cv::Point sideNodeIndex(cv::Size lattice, int side, int along, int depth);
cv::Point2f sideNodeAt(const cv::Mat& lattice, int side, int along, int depth);

}  // namespace quendal::bookscan

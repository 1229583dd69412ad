#pragma once

// The physical model of one photographed page: four paper edges meeting at the corners, the
// polygon they close and the source pixels it covers.

#include <array>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

// Edges in page order, corners clockwise on the image from the page's top-left: 0 top (corner 0
// to 1), 1 right, 2 bottom, 3 left; each ends where the next begins.
struct BookPageSurface {
  std::array<Polyline, 4> edges;
  Polyline outline;     // the four edges, each without its last point
  cv::Mat supportMask;  // CV_8U of the source's size: the filled outline grown by one pixel
  bool fittedFromOutline = false;
  double maxFitResidual = 0;
  double aspectRatio = 0;  // (top + bottom) / (right + left)
  std::string method;
};

// Rebuilds the outline and the support mask from the edges; call it after every edge change. The
// mask's set pixels stay within the outline's box grown by one pixel: write only zeros into it.
void refreshSurfaceOutline(cv::Size sourceSize, BookPageSurface& surface);

// Shoelace area: positive for points clockwise on the image (y downward).
double orientedPolygonArea(const Polyline& polygon);

}  // namespace quendal::bookscan

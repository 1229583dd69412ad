#pragma once

// A left spread page whose paper bends into the spine: the analysis inner edge is the straight
// right side of the page, the physical inner edge bows up to 10 pixels inward from it, and the
// strip between them is blank paper unless a test prints into it.

#include <cmath>
#include <opencv2/imgproc.hpp>

#include "SurfacePages.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan::testing {

inline const std::array<cv::Point2f, 4> kGutterPageCorners{
    cv::Point2f(50, 40), {350, 40}, {350, 260}, {50, 260}};

inline cv::Mat gutterPagePhoto() {
  cv::Mat photo(300, 400, CV_8UC3, cv::Scalar(70, 70, 70));
  photo(cv::Rect(40, 30, 330, 241)).setTo(cv::Scalar(215, 220, 225));
  return photo;
}

// Print inside the strip between the two inner edges, about halfway down the page.
inline void printIntoGutterStrip(cv::Mat& photo) {
  cv::rectangle(photo, cv::Rect(343, 140, 4, 10), cv::Scalar(30, 30, 30), cv::FILLED);
}

// depth: how far the physical edge bows inward at mid-height (negative: outward).
inline PageGeometry gutterPage(float depth = 10) {
  PageGeometry geometry = explicitPage(kGutterPageCorners);
  geometry.analysisInnerEdgeIndex = 1;
  geometry.analysisInnerEdge = geometry.boundaries[1];
  Polyline& physical = geometry.boundaries[1];
  for (size_t i = 0; i < physical.size(); ++i)
    physical[i].x -= depth * static_cast<float>(std::sin(M_PI * i / (physical.size() - 1)));
  return geometry;
}

// The analysis domain's boundary surface: the lattice the gutter is retargeted from.
inline cv::Mat gutterAnalysisMesh(const cv::Mat& photo, const PageGeometry& geometry) {
  return composeBoundarySurface(cv::Mat(), cv::Matx33d::eye(), photo.size(),
                                buildAnalysisPageSurface(photo, geometry), false)
      .map;
}

}  // namespace quendal::bookscan::testing

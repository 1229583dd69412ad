#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "imageops/LegacyAnalysis.h"

namespace tavisk {

struct LegacyQuadCandidate {
  std::vector<cv::Point> quad;     // four corners once accepted, analysed pixels
  std::vector<cv::Point> contour;  // the convex hull that produced the quad
  double area = 0;
  double score = 0;
  double whiteRatio = 0;  // fraction of Otsu-bright pixels inside
  double meanGray = 0;
  double ringGray = 0;  // mean grey around the bounding box, 0 when that ring is too small
};

using LegacyQuadList = std::vector<LegacyQuadCandidate>;

// (u . v) / |u||v| at corner `index`, u and v pointing to the previous and next corner.
double cornerCosine(const std::vector<cv::Point>& polygon, int index);
// The corner rule shared by acceptance and merging: corners 1 to 3 near right angles.
bool hasSquareCorners(const std::vector<cv::Point>& polygon, double maxCosine);

void scoreLegacyQuad(const LegacyAnalysis& analysis, LegacyQuadCandidate& candidate);

// Appends the polygon as a scored candidate when it is a large, convex, roughly rectangular
// four-cornered shape; true when it did.
bool acceptLegacyQuad(const LegacyAnalysis& analysis, const std::vector<cv::Point>& polygon,
                      const std::vector<cv::Point>& contour, double maxCosine,
                      LegacyQuadList& candidates);

// Candidates from the rotated bounding boxes of the large, well-filled blobs of a mask.
void collectMaskQuads(const LegacyAnalysis& analysis, const cv::Mat& mask, double maxCosine,
                      LegacyQuadList& candidates);

// The four corners of a rotated rectangle, rounded (halves away from zero) and clamped.
std::vector<cv::Point> roundedCorners(const cv::RotatedRect& box, cv::Size image);

// The number of image borders (within `margin`) a box touches.
int borderTouches(const cv::Rect& box, cv::Size image, int margin);

}  // namespace tavisk

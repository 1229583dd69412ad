/*
 * Builds a mask in source coordinates, either of the page's supported paper or, with band set, of
 * a strip just beyond its bottom edge. Both start from a page surface whose bottom edge is moved
 * to the proposed paper edge when there is one.
 */
#include "bookscan/finishing/SourcePaperMask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/evidence/PaperEdgeProfile.h"
#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"
#include "bookscan/surface/PageSurfaceModel.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {
namespace {

cv::Mat paperMaskEllipse(int halfSize) {
  return cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * halfSize + 1, 2 * halfSize + 1});
}

}  // namespace

// An empty result means unusable input or, without band, no proposed edge or too much ink lost by
// moving it. inner is filled only at the end of the band path.
cv::Mat sourcePaperMask(const cv::Mat& source, const PageGeometry& geometry, bool band,
                        cv::Mat* inner) {
  if (inner) inner->release();
  if (source.type() != CV_8UC3 || geometry.outline.size() < 8) return {};
  const BookPageSurface surface = buildPageSurface(source, geometry);
  PageGeometry working = geometry;
  working.boundaries = surface.edges;
  const cv::Mat grey = cachedSourceGrey(source);
  const SourceEdgeEvidence evidence =
      proposeSourcePaperEdge(grey, surface.edges[2], working.boundaries[2], true);
  if (!evidence.proposed && !band) return {};
  const BookPageSurface reseated = evidence.proposed ? buildPageSurface(source, working) : surface;
  if (!band && sourceInkLossFraction(source, geometry, reseated) > kSourceInkLossLimit) return {};
  composeBoundarySurface(cv::Mat(), cv::Matx33d::eye(), source.size(), reseated, false);
  const cv::Mat support = pageSupportMask(source, geometry, reseated);
  if (!band || support.empty()) return support;

  const int minSide = std::min(source.rows, source.cols);
  // Scales the small radii to the source's size: a shorter side of 3000 gives 2.5, so the dilation
  // radius is 2.
  const double u = minSide / 1200.0;
  const double depth = 0.08 * minSide;
  cv::Mat below = cv::Mat::zeros(source.size(), CV_8U);
  fillOutsideEdgeBand(reseated.edges[2], depth, below);
  cv::Mat grown;
  cv::dilate(reseated.supportMask, grown,
             paperMaskEllipse(std::max(1, static_cast<int>(std::ceil(0.5 * u)))));
  // Removes the page and a thin rim around it from the strip.
  below.setTo(0, grown);

  cv::Mat labels;
  const int count = cv::connectedComponents(below, labels, 8, CV_32S);
  std::vector<int> touching(count, 0);
  for (int y = 0; y < source.rows; ++y) {
    if (y % 32 == 0) throwIfStopped();
    for (int x = 0; x < source.cols; ++x)
      if (support.at<uint8_t>(y, x)) ++touching[labels.at<int>(y, x)];
  }
  for (int y = 0; y < source.rows; ++y) {
    if (y % 32 == 0) throwIfStopped();
    for (int x = 0; x < source.cols; ++x) {
      const int label = labels.at<int>(y, x);
      // Strip pieces sharing fewer than 100 pixels with the support mask are dropped.
      if (label > 0 && touching[label] < 100) below.at<uint8_t>(y, x) = 0;
    }
  }
  if (inner)
    cv::erode(reseated.supportMask, *inner,
              paperMaskEllipse(std::max(1, static_cast<int>(std::ceil(1.2 * u)))));
  return below;
}

}  // namespace quendal::bookscan

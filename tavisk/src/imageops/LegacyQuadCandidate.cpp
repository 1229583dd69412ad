/*
 * Tests four-cornered shapes for being page-like and scores how much they look like bright paper
 * on a darker surface. Shapes reach the candidate list through acceptLegacyQuad, which checks the
 * geometry and then has scoreLegacyQuad fill in the brightness figures and the score.
 * collectMaskQuads feeds it with boxes fitted around the blobs of a mask. The shared
 * LegacyAnalysis is only read, and all coordinates are in its reduced pixels.
 */
#include "imageops/LegacyQuadCandidate.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "core/RecycledMatAllocator.h"
#include "imageops/SquareMorphology.h"

namespace tavisk {

double cornerCosine(const std::vector<cv::Point>& polygon, int index) {
  const int n = static_cast<int>(polygon.size());
  const cv::Point2d corner = polygon[index];
  const cv::Point2d u = cv::Point2d(polygon[(index + n - 1) % n]) - corner;
  const cv::Point2d v = cv::Point2d(polygon[(index + 1) % n]) - corner;
  // 0 is a right angle and positive values are acute. The small term avoids dividing by zero when
  // neighbouring points coincide; the result is then 0.
  return u.dot(v) / std::sqrt(u.dot(u) * v.dot(v) + 1e-10);
}

bool hasSquareCorners(const std::vector<cv::Point>& polygon, double maxCosine) {
  // Corner 0 goes untested because the angles of a quad add up to 360 degrees: if the other three
  // are within 10 degrees of square, it is within 30. The polygon needs at least four points.
  for (int i = 1; i <= 3; ++i) {
    if (!(std::abs(cornerCosine(polygon, i)) < maxCosine)) return false;
  }
  return true;
}

int borderTouches(const cv::Rect& box, cv::Size image, int margin) {
  return (box.x <= margin) + (box.y <= margin) + (box.x + box.width >= image.width - margin) +
         (box.y + box.height >= image.height - margin);
}

void scoreLegacyQuad(const LegacyAnalysis& analysis, LegacyQuadCandidate& candidate) {
  const cv::Size size = analysis.plain.size();
  // Clipping to the image keeps the integral lookups in bounds.
  const cv::Rect box = cv::boundingRect(candidate.quad) & cv::Rect(cv::Point(), size);
  const double boxArea = std::max(box.area(), 1);
  const double fill = candidate.area / (boxArea + 1e-5);
  candidate.meanGray = LegacyAnalysis::boxSum(analysis.plainSum, box) / boxArea;
  candidate.whiteRatio = LegacyAnalysis::boxSum(analysis.otsuSum, box) / 255.0 / boxArea;

  // A tilted quad fills little of its box: measure it on a coarse grid inside the quad instead.
  if (fill < 0.75 && candidate.quad.size() == 4 && box.height > 0) {
    // About twelve samples along each side: a height of 120 gives steps of 10, while anything
    // under 24 is sampled row by row.
    const int stepY = box.height / 12 < 2 ? 1 : box.height / 12;
    const int stepX = box.width / 12 < 2 ? 1 : box.width / 12;
    double grey = 0;
    int white = 0;
    int count = 0;
    for (int y = box.y; y < box.y + box.height; y += stepY) {
      for (int x = box.x; x < box.x + box.width; x += stepX) {
        if (cv::pointPolygonTest(candidate.quad, cv::Point2f(x, y), false) < 0) continue;
        ++count;
        grey += analysis.plain.at<uint8_t>(y, x);
        white += analysis.otsu.at<uint8_t>(y, x) != 0;
      }
    }
    // With four samples or fewer the averages mean little, so the whole-box values stay.
    if (count > 4) {
      candidate.meanGray = grey / count;
      candidate.whiteRatio = static_cast<double>(white) / count;
    }
  }

  const int ring = std::max(std::min(box.width, box.height) / 8, 10);
  const cv::Rect grown =
      cv::Rect(box.x - ring, box.y - ring, box.width + 2 * ring, box.height + 2 * ring) &
      cv::Rect(cv::Point(), size);
  // Clipping can leave almost no ring when the box fills the image. The grey is then 0, which
  // costs nothing in the score below.
  const double ringArea = std::max(grown.area(), 1) - boxArea;
  candidate.ringGray = ringArea > 10 ? (LegacyAnalysis::boxSum(analysis.plainSum, grown) -
                                        LegacyAnalysis::boxSum(analysis.plainSum, box)) /
                                           ringArea
                                     : 0.0;

  const int touches = borderTouches(box, size, analysis.margin);
  const double share = candidate.area / (analysis.area + 1e-5);
  // Touching three or four borders suggests the whole frame rather than a page: a share of 0.9
  // then costs 3 * 0.9 + 2 = 4.7.
  const double penalty = touches >= 3 ? 3 * share + 2 : (touches == 2 ? 0.7 * share : 0.0);
  const double light = std::clamp((candidate.meanGray - 100) / 100, -1.0, 1.0);
  // Mean grey 180, white ratio 0.9, fill 0.95, share 0.3 and no penalty give 2 + 4.5 + 0.475 + 0.3
  // = 7.275. Surroundings of grey 140 then take off 4 * 40 / 80 = 2.
  double score = 2.5 * light + 5 * candidate.whiteRatio + 0.5 * fill + share - penalty;
  if (candidate.meanGray < 100) score -= 2 * (100 - candidate.meanGray) / 80;
  if (candidate.ringGray > 100) score -= 4 * (candidate.ringGray - 100) / 80;
  candidate.score = score;
}

bool acceptLegacyQuad(const LegacyAnalysis& analysis, const std::vector<cv::Point>& polygon,
                      const std::vector<cv::Point>& contour, double maxCosine,
                      LegacyQuadList& candidates) {
  // Must come first, as the checks below index corners 0 to 3.
  if (polygon.size() != 4) return false;
  const double area = std::abs(cv::contourArea(polygon));
  if (!(area > analysis.minArea) || !cv::isContourConvex(polygon)) return false;
  if (!hasSquareCorners(polygon, maxCosine)) return false;
  const auto length = [&](int a, int b) { return cv::norm(polygon[a] - polygon[b]); };
  const double across = length(0, 1) + length(2, 3);
  const double down = length(1, 2) + length(3, 0);
  // Opposite sides are summed, so perspective skew evens out. Sides of 500 and 90 give 1000 / 180,
  // about 5.6, and are refused.
  if (std::max(across, down) / (std::min(across, down) + 1e-5) > 5) return false;
  LegacyQuadCandidate candidate;
  candidate.quad = polygon;
  candidate.contour = contour;
  candidate.area = area;
  scoreLegacyQuad(analysis, candidate);
  candidates.push_back(std::move(candidate));
  return true;
}

std::vector<cv::Point> roundedCorners(const cv::RotatedRect& box, cv::Size image) {
  cv::Point2f corners[4];
  box.points(corners);
  std::vector<cv::Point> points;
  for (const cv::Point2f& corner : corners) {
    // A rotated box can reach past the image. Clamping may skew it, which is why its corners still
    // go through acceptLegacyQuad.
    points.emplace_back(std::clamp(static_cast<int>(std::lround(corner.x)), 0, image.width - 1),
                        std::clamp(static_cast<int>(std::lround(corner.y)), 0, image.height - 1));
  }
  return points;
}

void collectMaskQuads(const LegacyAnalysis& analysis, const cv::Mat& mask, double maxCosine,
                      LegacyQuadList& candidates) {
  // Setting the lowest bit makes the side odd, so the square has a centre pixel: a shorter side of
  // 480 gives 6, then 7, and one of 200 gives 3, raised to 5.
  const int side = std::max((std::min(mask.rows, mask.cols) / 80) | 1, 5);
  cv::Mat cleaned = recycledMat();
  closeThenOpenSquare(mask, side, cleaned);
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(cleaned, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  for (const auto& contour : contours) {
    const double area = std::abs(cv::contourArea(contour));
    if (!(area > analysis.minArea)) continue;
    std::vector<cv::Point> hull;
    cv::convexHull(contour, hull);
    const cv::RotatedRect box = cv::minAreaRect(hull);
    const double boxArea = static_cast<double>(box.size.width) * box.size.height;
    // The blob must cover 55% of its box, which drops L-shaped and ragged regions: a 600 x 400 box
    // needs at least 132000 pixels of blob.
    if (!(boxArea > analysis.minArea) || area / (boxArea + 1e-5) < 0.55) continue;
    acceptLegacyQuad(analysis, roundedCorners(box, mask.size()), hull, maxCosine, candidates);
  }
}

}  // namespace tavisk

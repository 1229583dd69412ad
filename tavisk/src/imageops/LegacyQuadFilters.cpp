/*
 * Thins and extends a list of scored four-cornered candidates, comparing them through their
 * upright bounding boxes. The suppression passes set flags while they compare, so indices stay
 * valid, and drop the flagged candidates in one go at the end. The merging pass appends shapes
 * formed from two candidates and then restores the sort order, which the suppression passes leave
 * intact.
 */
#include "imageops/LegacyQuadFilters.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace tavisk {
namespace {

cv::Rect boxOf(const LegacyQuadCandidate& candidate) { return cv::boundingRect(candidate.quad); }

// Keeps the input order, so a sorted list stays sorted; `suppressed` needs one flag per candidate.
LegacyQuadList keepUnsuppressed(const LegacyQuadList& candidates,
                                const std::vector<bool>& suppressed) {
  LegacyQuadList kept;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!suppressed[i]) kept.push_back(candidates[i]);
  }
  return kept;
}

}  // namespace

void sortLegacyQuads(LegacyQuadList& candidates) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const LegacyQuadCandidate& a, const LegacyQuadCandidate& b) {
                     if (a.score != b.score) return a.score > b.score;
                     return a.area > b.area;
                   });
}

void suppressOverlappingQuads(LegacyQuadList& candidates, double overlap) {
  const size_t n = candidates.size();
  std::vector<bool> suppressed(n, false);
  for (size_t i = 1; i < n; ++i) {
    const cv::Rect boxI = boxOf(candidates[i]);
    for (size_t a = 0; a < i; ++a) {
      if (suppressed[a]) continue;
      const cv::Rect boxA = boxOf(candidates[a]);
      const double areaI = boxI.area();
      const double areaA = boxA.area();
      const double smaller = std::min(areaI, areaA);
      const double evenness = smaller / (std::max(areaI, areaA) + 1e-5);
      // Box areas of 200 and 1000 give 0.2, and both stay. A smaller area of 0 also leaves here,
      // so the division by `smaller` below has a nonzero divisor.
      if (evenness < 0.3) continue;
      const cv::Rect common = boxI & boxA;
      if (common.empty() || !(common.area() / smaller > overlap)) continue;
      const LegacyQuadCandidate& ci = candidates[i];
      const LegacyQuadCandidate& ca = candidates[a];
      bool dropI;
      // Area decides first only for boxes of similar size that both have ringGray under 120;
      // otherwise score does, then area. On a full tie the earlier candidate, `a`, stays.
      if (ci.ringGray < 120 && ca.ringGray < 120 && evenness > 0.6) {
        dropI = ca.area > ci.area;
      } else {
        dropI = ci.score < ca.score || (ci.score == ca.score && ca.area > ci.area);
      }
      suppressed[dropI ? i : a] = true;
      break;
    }
  }
  candidates = keepUnsuppressed(candidates, suppressed);
}

void mergeSideBySideQuads(const LegacyAnalysis& analysis, double maxCosine,
                          LegacyQuadList& candidates) {
  // Collected apart so that the loops see the original candidates only: a merge is not merged
  // again.
  LegacyQuadList merges;
  for (size_t i = 0; i < candidates.size(); ++i) {
    for (size_t j = i + 1; j < candidates.size(); ++j) {
      const cv::Rect a = boxOf(candidates[i]);
      const cv::Rect b = boxOf(candidates[j]);
      const int lowerHeight = std::min(a.height, b.height);
      // Negative when the boxes are apart vertically. Rows 0 to 100 and 50 to 150 share 50, less
      // than 0.6 x 100, so that pair is skipped.
      const int sharedRows = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
      if (sharedRows < 0.6 * lowerHeight) continue;
      const int gap = std::max(0, std::max(a.x, b.x) - std::min(a.x + a.width, b.x + b.width));
      if (gap > std::max(a.width, b.width) / 3) continue;
      if (std::max(a.height, b.height) / (lowerHeight + 1e-5) > 1.5) continue;

      std::vector<cv::Point> points = candidates[i].quad;
      points.insert(points.end(), candidates[j].quad.begin(), candidates[j].quad.end());
      std::vector<cv::Point> hull;
      cv::convexHull(points, hull);
      std::vector<cv::Point> polygon;
      // The tolerance is 2% of the hull's perimeter, 20 pixels for a perimeter of 1000.
      cv::approxPolyDP(hull, polygon, 0.02 * cv::arcLength(hull, true), true);
      if (polygon.size() != 4 || !cv::isContourConvex(polygon)) continue;
      const double area = std::abs(cv::contourArea(polygon));
      if (!(area > candidates[i].area && area > candidates[j].area)) continue;
      if (!hasSquareCorners(polygon, maxCosine)) continue;
      LegacyQuadCandidate merged;
      merged.quad = std::move(polygon);
      merged.contour = std::move(hull);
      merged.area = area;
      scoreLegacyQuad(analysis, merged);
      merges.push_back(std::move(merged));
    }
  }
  candidates.insert(candidates.end(), merges.begin(), merges.end());
  sortLegacyQuads(candidates);
}

void suppressContainedQuads(LegacyQuadList& candidates) {
  const size_t n = candidates.size();
  std::vector<bool> suppressed(n, false);
  for (size_t i = 0; i < n; ++i) {
    if (suppressed[i] || !(candidates[i].ringGray < 120)) continue;
    const cv::Rect outer = boxOf(candidates[i]);
    for (size_t j = 0; j < n; ++j) {
      // The two ringGray ranges overlap between 90 and 120, so a candidate there can be outer or
      // inner. One already removed no longer removes others.
      if (j == i || suppressed[j] || !(candidates[j].ringGray > 90)) continue;
      const cv::Rect inner = boxOf(candidates[j]);
      // Measured against the inner box: of 10000 pixels, more than 7500 must be shared.
      if ((outer & inner).area() > 0.75 * inner.area()) suppressed[j] = true;
    }
  }
  candidates = keepUnsuppressed(candidates, suppressed);
}

}  // namespace tavisk

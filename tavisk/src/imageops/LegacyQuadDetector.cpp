/*
 * Finds document quads in a frame by gathering candidates from several sources, thinning them out
 * and converting the survivors to source pixels. detectLegacyQuads prepares the analysis and
 * detectLegacyQuadsIn runs the steps on it. Edge contours and the Otsu mask feed both modes;
 * proposal mode adds a second, brighter threshold, while standalone mode adds a whole-page box and
 * stricter filters. The steps share one candidate list that each changes in place, so their order
 * matters. Refinement works in analysed pixels and must precede the scaling.
 */
#include "imageops/LegacyQuadDetector.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <optional>

#include "core/ImageMat.h"
#include "core/RecycledMatAllocator.h"
#include "imageops/LegacyAnalysis.h"
#include "imageops/LegacyQuadCandidate.h"
#include "imageops/LegacyQuadFilters.h"
#include "imageops/OtsuThreshold.h"
#include "imageops/QuadRefinement.h"
#include "imageops/SquareMorphology.h"

namespace tavisk {
namespace {

// Splits the brightest paper from other bright surfaces with a second Otsu threshold taken
// over the bright pixels alone.
void collectBrightestPaperQuads(const LegacyAnalysis& analysis, double maxCosine,
                                LegacyQuadList& candidates) {
  const GreyHistogram bright = maskedHistogram(analysis.plain, analysis.otsu);
  // No bright pixels means there is nothing to split, so no threshold is taken.
  if (std::all_of(bright.begin(), bright.end(), [](int count) { return count == 0; })) return;
  cv::Mat brightest = recycledMat();
  cv::compare(analysis.plain, otsuThreshold(bright), brightest, cv::CMP_GT);
  collectMaskQuads(analysis, brightest, maxCosine, candidates);
}

// The page as a whole: the rotated box around every sizeable bright blob together.
std::optional<LegacyQuadCandidate> collectPageCandidate(const LegacyAnalysis& analysis,
                                                        double maxCosine,
                                                        LegacyQuadList& candidates) {
  cv::Mat eroded = recycledMat();
  erodeSquare(analysis.otsu, 5, eroded);  // a 3 x 3 square twice
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(eroded, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  std::vector<cv::Point> points;
  for (const auto& contour : contours) {
    // Pieces well below the page size still count, since together they may outline it: with a
    // least area of 50000, blobs from 7500 upwards join the hull.
    if (std::abs(cv::contourArea(contour)) >= 0.15 * analysis.minArea) {
      points.insert(points.end(), contour.begin(), contour.end());
    }
  }
  if (points.size() < 4) return std::nullopt;
  std::vector<cv::Point> hull;
  cv::convexHull(points, hull);
  const cv::RotatedRect box = cv::minAreaRect(hull);
  if (!(static_cast<double>(box.size.width) * box.size.height > analysis.minArea)) {
    return std::nullopt;
  }
  if (!acceptLegacyQuad(analysis, roundedCorners(box, analysis.plain.size()), hull, maxCosine,
                        candidates)) {
    return std::nullopt;
  }
  // Returned as a copy, because the caller goes on to filter, sort and shrink the list this entry
  // lives in.
  return candidates.back();
}

template <class Predicate>
void removeIf(LegacyQuadList& candidates, Predicate predicate) {
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(), predicate),
                   candidates.end());
}

// Drops candidates that are darker, much larger and less white than the best paper-like one.
void keepNearPaperAnchor(LegacyQuadList& candidates) {
  const LegacyQuadCandidate* anchor = nullptr;
  for (const LegacyQuadCandidate& c : candidates) {
    if (c.whiteRatio >= 0.3 && c.meanGray >= 130 &&
        (anchor == nullptr || c.score > anchor->score)) {
      anchor = &c;
    }
  }
  if (anchor == nullptr) return;
  // Copied out before removal: remove_if moves elements while the predicate runs, so the pointer
  // could come to refer to another candidate.
  const double anchorScore = anchor->score;
  const double anchorArea = anchor->area;
  removeIf(candidates, [&](const LegacyQuadCandidate& c) {
    // Whatever scores at least as well as the anchor stays, including the anchor itself.
    if (!(c.score < anchorScore)) return false;
    // Either condition is enough. With an anchor of area 100000, a candidate of 350000 and white
    // ratio 0.3 goes, however bright its mean grey is.
    return (c.whiteRatio < 0.2 && c.meanGray < 125) ||
           (c.area > 3 * anchorArea && c.whiteRatio < 0.35);
  });
}

tavisk_detected_quad toDetectedQuad(const std::vector<cv::Point>& quad, double scale) {
  tavisk_detected_quad detected{};
  detected.point_count = static_cast<int32_t>(std::min<size_t>(quad.size(), 4));
  for (int i = 0; i < detected.point_count; ++i) {
    double x = quad[i].x;
    double y = quad[i].y;
    // Undoes the reduction: a 1920 x 1080 frame is analysed at scale 2/3, so x = 100 becomes 150.
    // At scale 1 the coordinates pass through unchanged.
    if (scale != 1.0) {
      x = std::round(x / scale);
      y = std::round(y / scale);
    }
    detected.corners[i] = {static_cast<float>(x), static_cast<float>(y)};
  }
  detected.angle = quadAngle(detected.corners, detected.point_count);
  return detected;
}

}  // namespace

void collectContourQuads(const LegacyAnalysis& analysis, double maxCosine,
                         LegacyQuadList& candidates) {
  // findContours works on its own bordered copy and leaves the edge map as it is.
  std::vector<std::vector<cv::Point>> contours;
  // RETR_LIST returns inner outlines as well as outer ones, so a page inside another closed edge
  // is still found. One edge line can yield two similar quads, which the overlap suppression has
  // to deal with later.
  cv::findContours(analysis.edges, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
  std::vector<cv::Point> hull;
  std::vector<cv::Point> polygon;
  for (const auto& contour : contours) {
    // The polygon's corners are contour points, so its area is at most the span of the
    // contour's box: where that is not above the least area, acceptance would refuse it anyway
    // (most contours of a textured desk are small).
    const cv::Rect box = cv::boundingRect(contour);
    // boundingRect counts pixels, while contour areas are measured between points: points from x =
    // 10 to 109 give a width of 100 but a span of 99.
    if (!(static_cast<double>(box.width - 1) * (box.height - 1) > analysis.minArea)) continue;
    cv::convexHull(contour, hull);
    // The tolerance grows with the outline: a hull perimeter of 2000 allows 30 pixels of
    // deviation, enough to smooth over worn corners. Polygons that do not end up with four points
    // are refused by acceptLegacyQuad.
    cv::approxPolyDP(hull, polygon, 0.015 * cv::arcLength(hull, true), true);
    acceptLegacyQuad(analysis, polygon, hull, maxCosine, candidates);
  }
}

DetectionResultPtr detectLegacyQuads(const tavisk_image* work,
                                     const tavisk_rect_detect_config* config, bool proposal) {
  if (work == nullptr || work->data == nullptr || config == nullptr) return nullptr;
  return detectLegacyQuadsIn(prepareLegacyAnalysis(matOverImage(*work), *config), *config,
                             proposal);
}

DetectionResultPtr detectLegacyQuadsIn(const LegacyAnalysis& analysis,
                                       const tavisk_rect_detect_config& config, bool proposal) {
  const double maxCosine = config.max_corner_cosine;

  LegacyQuadList candidates;
  collectContourQuads(analysis, maxCosine, candidates);
  collectMaskQuads(analysis, analysis.otsu, maxCosine, candidates);
  // Stays empty in proposal mode, and in standalone mode when no page box was accepted.
  std::optional<LegacyQuadCandidate> page;
  if (proposal) {
    collectBrightestPaperQuads(analysis, maxCosine, candidates);
  } else {
    page = collectPageCandidate(analysis, maxCosine, candidates);
  }

  // Hopeless scores go first, before the anchor comparison and the overlap handling.
  removeIf(candidates, [](const LegacyQuadCandidate& c) { return c.score < -5; });
  keepNearPaperAnchor(candidates);
  sortLegacyQuads(candidates);
  suppressOverlappingQuads(candidates, 0.5);
  if (!proposal) mergeSideBySideQuads(analysis, maxCosine, candidates);
  // Standalone, this second pass follows the merge, so it also covers the list as merging left it.
  suppressOverlappingQuads(candidates, 0.5);
  if (!proposal) {
    suppressContainedQuads(candidates);
    // Several bright pieces on a dark desk are one page.
    const auto brightPieces = std::count_if(
        candidates.begin(), candidates.end(),
        [](const LegacyQuadCandidate& c) { return c.whiteRatio >= 0.25 && c.meanGray >= 110; });
    // Takes at least three bright pieces and a page box whose surroundings are dark. A ring too
    // small to measure has grey 0 and passes as dark. The saved copy is used, so the page can
    // return even if an earlier step dropped its entry.
    if (brightPieces > 2 && page && page->area > 0 && page->ringGray < 120) {
      candidates = {*page};
    }
  }
  removeIf(candidates,
           [](const LegacyQuadCandidate& c) { return c.whiteRatio < 0.15 && c.meanGray < 80; });
  if (!proposal) {
    const cv::Size size = analysis.plain.size();
    // A quad along three or more borders that covers over 85% of the image is taken for the frame
    // itself. Proposal mode keeps such quads.
    removeIf(candidates, [&](const LegacyQuadCandidate& c) {
      return borderTouches(cv::boundingRect(c.quad), size, analysis.margin) >= 3 &&
             c.area > 0.85 * analysis.area;
    });
  }
  // At most 64 results: 100 is cut to 64, and 0 or a negative number gives none. The cut keeps the
  // front of the list, so it relies on the sorting above.
  const size_t limit = config.max_results < 1 ? 0 : std::min(config.max_results, 64);
  if (candidates.size() > limit) candidates.resize(limit);

  std::vector<tavisk_detected_quad> quads;
  for (LegacyQuadCandidate& candidate : candidates) {
    // Done after the cut, so only quads that will be returned are refined. The hull fit comes
    // first and the snap to edges starts from its result.
    if (config.refine_edges != 0) {
      fitQuadToContour(candidate.quad, candidate.contour, analysis.plain.size());
      snapQuadToEdges(candidate.quad, analysis);
    }
    // Refinement may move corners, so they are ordered afterwards, and before the conversion,
    // which computes the angle from the corners as they stand.
    orderQuadCorners(candidate.quad);
    quads.push_back(toDetectedQuad(candidate.quad, analysis.scale));
  }
  return makeDetectionResult(quads);
}

}  // namespace tavisk

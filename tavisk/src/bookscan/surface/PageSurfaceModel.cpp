/*
 * Turns a page's geometry into a BookPageSurface: four edges joined end to end, with the outline
 * and support mask derived from them. buildPageSurface either takes four given edges or fits them
 * from the raw outline and source contrast; fitted edges are then pushed outward over ink they
 * would cut off, as long as the sampling lattice does not fold. Whenever edges change,
 * refreshSurfaceOutline must run before the outline or mask is used again. sampleMaskedBgr is the
 * separate masked bilinear read used when sampling.
 */
#include "bookscan/surface/PageSurfaceModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"
#include "bookscan/surface/CredibleInk.h"
#include "bookscan/surface/PhysicalEdgeFit.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {

namespace {

constexpr const char* kFittedMethod =
    "Four physical edges robustly fitted from raw outline and local source edge evidence; no "
    "convex hull";
constexpr const char* kExplicitMethod = "Four explicit physical edges accepted";

// Checks each edge and closes the ring. The comparisons are negated so that a NaN length or gap
// fails as well.
void validateSurfaceEdges(cv::Size size, BookPageSurface& surface) {
  auto& edges = surface.edges;
  for (int i = 0; i < 4; ++i) {
    Polyline& edge = edges[i];
    Polyline& next = edges[(i + 1) % 4];
    if (edge.size() < 2 || edge.size() > 2048 || !(polylineLength(edge) >= 4))
      throw std::runtime_error("Physical edge vertex count or length is invalid");
    if (next.empty() || !(cv::norm(edge.back() - next.front()) <= 0.5))
      throw std::runtime_error("Physical edges do not share endpoints");
    for (const cv::Point2f& p : edge)
      if (!insideImage(p, size))
        throw std::runtime_error("Physical boundary is outside the photographed visible page");
    // Gaps of up to half a pixel are tolerated, then removed, so both edges hold the identical
    // corner. The copied point has already passed the image test as part of this edge.
    next.front() = edge.back();
  }
}

// Works from the two stored states, not from the current edges, so trying several factors in turn
// does not compound. Both states need equal vertex counts, which holds because the push moves
// vertices in place.
void blendEdges(const std::array<Polyline, 4>& saved, const std::array<Polyline, 4>& pushed,
                float factor, BookPageSurface& surface) {
  for (int k = 0; k < 4; ++k)
    for (size_t j = 0; j < pushed[k].size(); ++j)
      surface.edges[k][j] = saved[k][j] + factor * (pushed[k][j] - saved[k][j]);
}

struct InkLoopFlags {
  bool protectedInk = false;
  bool backtracked = false;
};

// Pushes the edges up to twice, the second pass starting from what the first one left. A push that
// makes the lattice fold is scaled back or undone; the flags end up in the method text.
InkLoopFlags protectObservedInk(const cv::Mat& source, const PageGeometry& geometry,
                                BookPageSurface& surface) {
  const cv::Size size = source.size();
  InkLoopFlags flags;
  for (int pass = 0; pass < 2; ++pass) {
    // The outline and mask follow from the edges, so the edges are all a restore needs.
    const std::array<Polyline, 4> saved = surface.edges;
    if (!pushEdgesToObservedInk(source, geometry, surface)) break;
    refreshSurfaceOutline(size, surface);
    const bool pushedAdmits = admitsNonfoldingSurface(size, surface);
    if (pushedAdmits) {
      flags.protectedInk = true;
      continue;
    }
    BookPageSurface previous = surface;
    previous.edges = saved;
    // If the edges folded before the push too, the push is not the cause and backing off would
    // gain nothing, so it is kept.
    if (!admitsNonfoldingSurface(size, previous)) {
      flags.protectedInk = true;
      continue;
    }
    const std::array<Polyline, 4> pushed = surface.edges;
    bool blended = false;
    // Largest share first, so the edges keep as much of the ink as a nonfolding lattice allows.
    for (float factor : {0.875f, 0.75f, 0.5f, 0.25f}) {
      throwIfStopped();
      blendEdges(saved, pushed, factor, surface);
      refreshSurfaceOutline(size, surface);
      if (admitsNonfoldingSurface(size, surface)) {
        blended = true;
        break;
      }
    }
    flags.backtracked = true;
    if (blended) {
      flags.protectedInk = true;
      continue;
    }
    // Even a quarter of the push folds, so this pass is undone. A repeat would start from the same
    // edges, hence the break; protectedInk from an earlier pass stays set.
    surface.edges = saved;
    refreshSurfaceOutline(size, surface);
    break;
  }
  return flags;
}

// Under the default rounding mode halves go to the even neighbour: 101 at scale 0.5 is 50.5 and
// becomes 50.
cv::Point2i roundedWorkingPoint(cv::Point2f p, double scale) {
  return {static_cast<int>(std::nearbyint(p.x * scale)),
          static_cast<int>(std::nearbyint(p.y * scale))};
}

}  // namespace

// Throws std::runtime_error for a source that is not BGR8, for one to three given edges, and for
// edges that fail the checks on length, joins, bounds, area or aspect ratio.
BookPageSurface buildPageSurface(const cv::Mat& source, const PageGeometry& geometry) {
  if (source.empty() || source.type() != CV_8UC3)
    throw std::runtime_error("Surface expects BGR8 source");
  const cv::Size size = source.size();
  int curves = 0;
  for (const Polyline& boundary : geometry.boundaries) curves += boundary.empty() ? 0 : 1;
  if (curves != 0 && curves != 4)
    throw std::runtime_error("All four physical edges are required together");

  BookPageSurface surface;
  surface.fittedFromOutline = curves == 0;
  uint8_t clamped = 0;
  if (surface.fittedFromOutline) {
    surface.edges = observedPhysicalEdges(geometry, surface.maxFitResidual, size, &clamped);
    if (geometry.outline.size() >= 5) {
      const cv::Mat grey = cachedSourceGrey(source);
      // The gutter edge is a fold between two leaves, not a paper-to-background step: pulled
      // onto the contrast of the crease shading it would move into the page.
      for (int i = 0; i < 4; ++i)
        if (i != geometry.analysisInnerEdgeIndex)
          surface.edges[i] = refineEdgeFromSourceContrast(grey, surface.edges[i], &clamped);
    }
  } else {
    for (int i = 0; i < 4; ++i) surface.edges[i] = geometry.boundaries[i];
  }
  // Validation comes first because it also welds the corners from which the outline and mask are
  // built.
  validateSurfaceEdges(size, surface);
  refreshSurfaceOutline(size, surface);

  InkLoopFlags ink;
  // Explicit edges are taken as given and are not pushed towards ink.
  if (surface.fittedFromOutline) ink = protectObservedInk(source, geometry, surface);

  if (!(orientedPolygonArea(surface.outline) >= 16))
    throw std::runtime_error("Physical surface is reversed or collapsed");
  // Sum of one opposite pair of edges over the other: 1500 + 1500 over 2000 + 2000 gives 0.75.
  surface.aspectRatio = (polylineLength(surface.edges[0]) + polylineLength(surface.edges[2])) /
                        (polylineLength(surface.edges[1]) + polylineLength(surface.edges[3]));
  if (!std::isfinite(surface.aspectRatio) || surface.aspectRatio < 0.08 || surface.aspectRatio > 12)
    throw std::runtime_error("Physical page aspect ratio is implausible");

  surface.method = surface.fittedFromOutline ? kFittedMethod : kExplicitMethod;
  if (clamped) surface.method += "; automatic normal fit restricted to photographed source bounds";
  if (ink.protectedInk) surface.method += "; narrow-band observed ink protected before sampling";
  if (ink.backtracked)
    surface.method += "; observed-ink edge pressure backtracked to preserve a nonfolding corner";
  return surface;
}

// Replaces one boundary in a copy of the geometry, leaving the caller's untouched. The other three
// must be present, or buildPageSurface throws; with four the explicit path runs, without fitting
// or ink pressure.
BookPageSurface buildAnalysisPageSurface(const cv::Mat& source, const PageGeometry& geometry) {
  if (geometry.analysisInnerEdge.empty()) return buildPageSurface(source, geometry);
  if (geometry.analysisInnerEdgeIndex < 0 || geometry.analysisInnerEdgeIndex > 3)
    throw std::runtime_error("Invalid analysis inner edge index");
  PageGeometry analysis = geometry;
  analysis.boundaries[geometry.analysisInnerEdgeIndex] = geometry.analysisInnerEdge;
  return buildPageSurface(source, analysis);
}

// Trial run of the composition with no model grid and an identity transform; the lattice is
// discarded and only success counts. Any std::runtime_error means no, but a requested stop is
// passed on so that it is not mistaken for a fold.
bool admitsNonfoldingSurface(cv::Size sourceSize, const BookPageSurface& surface) {
  try {
    composeBoundarySurface(cv::Mat(), cv::Matx33d::eye(), sourceSize, surface, false);
    return true;
  } catch (const ProcessingStopped&) {
    throw;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// Moves edge vertices outward to take in ink that lies inside the raw outline but outside the
// current support mask, and returns whether any vertex moved. The outline and mask are left stale,
// so the caller must refresh them.
bool pushEdgesToObservedInk(const cv::Mat& source, const PageGeometry& geometry,
                            BookPageSurface& surface) {
  if (geometry.outline.size() < 4) return false;
  const CredibleInkImage ink = cachedCredibleInk(source);
  const double s = ink.scale;
  const cv::Size working = ink.grey.size();

  cv::Mat outlineMask = cv::Mat::zeros(working, CV_8U);
  std::vector<cv::Point> scaled;
  for (const cv::Point2f& p : geometry.outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    scaled.push_back(roundedWorkingPoint(p, s));
  }
  cv::fillPoly(outlineMask, std::vector<std::vector<cv::Point>>{scaled}, 255, cv::LINE_8);
  const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, {3, 3});
  // The outline shrinks and the surface mask grows by one working pixel, so ink on either border
  // does not count as cut off.
  cv::erode(outlineMask, outlineMask, square);
  cv::Mat surfaceMask;
  if (surface.supportMask.empty())
    surfaceMask = cv::Mat::zeros(working, CV_8U);
  else
    cv::resize(surface.supportMask, surfaceMask, working, 0, 0, cv::INTER_NEAREST);
  cv::dilate(surfaceMask, surfaceMask, square);

  // Reach of the push in source pixels: 5% of the shorter of two adjacent edges, at most 100. A
  // length of 1500 gives 75, 3000 gives 100.
  const double band = std::min(
      0.05 * std::min(polylineLength(surface.edges[0]), polylineLength(surface.edges[1])), 100.0);
  const double bandSquared = band * band;
  std::array<std::vector<float>, 4> pressure;
  for (int k = 0; k < 4; ++k) pressure[k].assign(surface.edges[k].size(), 0.0f);

  for (int r = 0; r < working.height; ++r) {
    const uint8_t* inkRow = ink.ink.ptr<uint8_t>(r);
    const uint8_t* outlineRow = outlineMask.ptr<uint8_t>(r);
    const uint8_t* surfaceRow = surfaceMask.ptr<uint8_t>(r);
    for (int c = 0; c < working.width; ++c) {
      if (!inkRow[c] || !outlineRow[c] || surfaceRow[c]) continue;
      const double x = c / s, y = r / s;
      int bestEdge = -1, bestIndex = -1;
      double bestSquared = bandSquared;
      for (int k = 0; k < 4; ++k) {
        const Polyline& edge = surface.edges[k];
        // End vertices are skipped here and below, so the corners stay fixed and the edges remain
        // joined.
        for (int j = 1; j + 1 < static_cast<int>(edge.size()); ++j) {
          const double dx = x - edge[j].x, dy = y - edge[j].y;
          const double squared = dx * dx + dy * dy;
          if (squared < bestSquared) bestSquared = squared, bestEdge = k, bestIndex = j;
        }
      }
      if (bestEdge < 0) continue;
      const Polyline& edge = surface.edges[bestEdge];
      const cv::Point2d t = cv::Point2d(edge[bestIndex + 1]) - cv::Point2d(edge[bestIndex - 1]);
      const double length = std::max(cv::norm(t), 1e-6);
      // Distance along the normal (t.y, -t.x), which points up for an edge running left to right,
      // plus a margin of three working pixels. Ink 6 pixels above such an edge at s = 0.5 gives 6
      // + 6 = 12.
      const double d =
          (x - edge[bestIndex].x) * t.y / length - (y - edge[bestIndex].y) * t.x / length + 3 / s;
      if (!(d > 0 && d <= band)) continue;
      const int n = static_cast<int>(edge.size());
      for (int j = std::max(1, bestIndex - 10); j <= std::min(bestIndex + 10, n - 2); ++j) {
        // Neighbours share the push with a Gaussian falloff, so the edge bulges smoothly: four
        // vertices away a push of 12 is about 7.3. Taking the maximum keeps many ink pixels from
        // adding up.
        const double falloff = std::exp(-0.5 * std::pow((j - bestIndex) / 4.0, 2));
        pressure[bestEdge][j] = std::max(pressure[bestEdge][j], static_cast<float>(d * falloff));
      }
    }
  }

  bool moved = false;
  for (int k = 0; k < 4; ++k) {
    // Tangents come from this unmoved copy; otherwise each shifted vertex would tilt the normal of
    // the next.
    const Polyline original = surface.edges[k];
    for (int j = 1; j + 1 < static_cast<int>(original.size()); ++j) {
      const float p = pressure[k][j];
      if (p < 0.1f) continue;
      const cv::Point2d t = cv::Point2d(original[j + 1]) - cv::Point2d(original[j - 1]);
      const double length = std::max(cv::norm(t), 1e-6);
      const cv::Point2f candidate(cv::Point2d(original[j]) + p * cv::Point2d(t.y, -t.x) / length);
      if (!insideImage(candidate, source.size())) continue;
      surface.edges[k][j] = candidate;
      moved = true;
    }
  }
  return moved;
}

// Bilinear read that leaves out neighbours outside the image or the mask. The fourth value is the
// weight actually found, 0 .. 1; unusable input or position gives white with weight 0.
std::array<float, 4> sampleMaskedBgr(const cv::Mat& source, const cv::Mat& mask, float x, float y) {
  const std::array<float, 4> white{255, 255, 255, 0};
  if (source.empty() || source.type() != CV_8UC3) return white;
  if (!std::isfinite(x) || !std::isfinite(y) || x <= -1 || y <= -1 || x >= source.cols ||
      y >= source.rows)
    return white;
  const bool masked = !mask.empty();
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  float sum[3] = {0, 0, 0}, total = 0;
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
      const int px = x0 + dx, py = y0 + dy;
      if (!(w > 0) || px < 0 || py < 0 || px >= source.cols || py >= source.rows) continue;
      // A mask of another size or type never lets a read leave it.
      if (masked && (mask.type() != CV_8UC1 || px >= mask.cols || py >= mask.rows ||
                     mask.at<uint8_t>(py, px) == 0))
        continue;
      const cv::Vec3b& pixel = source.at<cv::Vec3b>(py, px);
      for (int ch = 0; ch < 3; ++ch) sum[ch] += w * pixel[ch];
      total += w;
    }
  total = std::min(total, 1.0f);
  if (total <= 1e-7f) return {255, 255, 255, std::max(total, 0.0f)};
  // Dividing by the weight found keeps missing neighbours from darkening the colour: if just one
  // pixel with weight 0.25 is usable, its own colour is returned with weight 0.25.
  return {sum[0] / total, sum[1] / total, sum[2] / total, total};
}

}  // namespace quendal::bookscan

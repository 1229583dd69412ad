/*
 * Replaces the inner edges of a two-page detection by one curve drawn from the detected spine. The
 * work is done on a copy: a straight line fitted to the spine judges the inner corners of both
 * pages, the closer corner of each pair becomes a gutter end, and the top and bottom edges are
 * bent to meet it. Each page of the copy must then build, keep its ink and compose before its
 * pages are taken over. A measured mismatch or a failed page only flags the detection, while a
 * missing or unusable spine leaves it untouched.
 */
#include "bookscan/preparation/SharedGutter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/pipeline/DetectionReview.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/PhysicalEdgeFit.h"

namespace quendal::bookscan {
namespace {

constexpr std::size_t kSpineMinPoints = 4;
constexpr std::size_t kSpineMaxPoints = 8192;
constexpr double kSharedGutterMinInnerLength = 8.0;  // pixels
// For a mean inner length of 1000 pixels the spine must span at least 650, paired corners may lie
// at most 80 apart, and a chosen corner at most 40 from the spine line.
constexpr double kSpineMinCoverage = 0.65;           // of the inner edge length
constexpr double kCornerPairTolerance = 0.08;        // of the inner edge length
constexpr double kCornerSpineTolerance = 0.04;       // of the inner edge length

constexpr const char* kSharedGutterUnsupported =
    " Shared gutter initialization lacks consistent source support; review both inner edges.";

// (vx, vy) must have unit length, as cv::fitLine returns it; only then are distance and position
// in pixels.
struct SpineLine {
  double vx, vy, x0, y0;
  double distance(cv::Point2f p) const { return std::abs((p.x - x0) * vy - (p.y - y0) * vx); }
  double position(cv::Point2f p) const { return (p.x - x0) * vx + (p.y - y0) * vy; }
};

bool spineUsable(const Polyline& spine, cv::Size size) {
  if (spine.size() < kSpineMinPoints || spine.size() > kSpineMaxPoints) return false;
  return std::all_of(spine.begin(), spine.end(), [&](cv::Point2f p) { return insideImage(p, size); });
}

SpineLine fitSpineLine(const Polyline& spine) {
  cv::Vec4f line;
  // The Huber distance limits the pull of stray spine points on the line.
  cv::fitLine(spine, line, cv::DIST_HUBER, 0, 0.01, 0.01);
  return {line[0], line[1], line[2], line[3]};
}

double cornerGap(cv::Point2f a, cv::Point2f b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// The failure text of the first page that loses credible ink or does not compose, or empty.
std::string sharedGutterPageFailure(const BookStageServices& services, const cv::Mat& source,
                                    const DetectionResult& candidate) {
  for (std::size_t i = 0; i < candidate.pages.size(); ++i) {
    try {
      const PageGeometry& page = candidate.pages[i];
      const BookPageSurface surface = services.buildPageSurface(source, page);
      const double loss = services.sourceInkLossFraction(source, page, surface);
      if (loss > kSourceInkLossLimit) {
        char fraction[64];
        std::snprintf(fraction, sizeof fraction, "%.6f", loss);
        return "Shared gutter page " + std::to_string(i + 1) +
               " would exclude credible source ink fraction " + fraction;
      }
      services.composeBoundarySurface(source.size(), surface);
    } catch (const ProcessingStopped&) {
      // Caught ahead of std::exception so that a stop leaves this function instead of becoming a
      // page's failure text.
      throw;
    } catch (const std::exception& error) {
      return error.what();
    }
  }
  return {};
}

}  // namespace

void bendEdgeEnd(Polyline& edge, cv::Point2f target, bool atEnd) {
  if (edge.empty()) return;
  const std::size_t n = edge.size();
  const cv::Point2f moved = atEnd ? edge.back() : edge.front();
  const cv::Point2f shift = target - moved;
  for (std::size_t i = 0; n > 1 && i < n; ++i) {
    // t counts from the far end: 0 there, 1 at the moved end.
    const double t = static_cast<double>(atEnd ? i : n - 1 - i) / static_cast<double>(n - 1);
    // Smoothstep is flat at both ends, so the far end keeps its place and direction. With five
    // points and atEnd true the weights are 0, 0.156, 0.5, 0.844 and 1.
    const double weight = t * t * (3.0 - 2.0 * t);
    edge[i] += shift * static_cast<float>(weight);
  }
  (atEnd ? edge.back() : edge.front()) = target;
}

void initializeSharedGutter(const BookStageServices& services, const cv::Mat& source,
                            DetectionResult& detection) {
  if (detection.pages.size() != 2 || !spineUsable(detection.spine, source.size())) return;
  DetectionResult candidate = detection;
  PageGeometry& first = candidate.pages[0];
  PageGeometry& second = candidate.pages[1];
  const Polyline& firstInner = first.boundaries[1];   // top to bottom
  const Polyline& secondInner = second.boundaries[3];  // bottom to top
  if (firstInner.empty() || secondInner.empty()) return;
  // Copied by value, because the edges these corners come from are overwritten in the candidate
  // below.
  const cv::Point2f firstTop = firstInner.front(), firstBottom = firstInner.back();
  const cv::Point2f secondTop = secondInner.back(), secondBottom = secondInner.front();

  const SpineLine line = fitSpineLine(detection.spine);
  const double innerLength = (polylineLength(firstInner) + polylineLength(secondInner)) * 0.5;
  double lowest = line.position(detection.spine.front()), highest = lowest;
  for (cv::Point2f p : detection.spine) {
    lowest = std::min(lowest, line.position(p));
    highest = std::max(highest, line.position(p));
  }
  // The corner nearer the spine line wins; on a tie the first page's corner is kept.
  const cv::Point2f top =
      line.distance(secondTop) < line.distance(firstTop) ? secondTop : firstTop;
  const cv::Point2f bottom =
      line.distance(secondBottom) < line.distance(firstBottom) ? secondBottom : firstBottom;

  if (innerLength < kSharedGutterMinInnerLength ||
      kSpineMinCoverage * innerLength > highest - lowest ||
      cornerGap(firstTop, secondTop) > kCornerPairTolerance * innerLength ||
      cornerGap(firstBottom, secondBottom) > kCornerPairTolerance * innerLength ||
      line.distance(top) > kCornerSpineTolerance * innerLength ||
      line.distance(bottom) > kCornerSpineTolerance * innerLength) {
    flagDetectionForReview(detection, kSharedGutterUnsupported);
    return;
  }

  const Polyline gutter = outlineEdgeBetween(detection.spine, top, bottom);
  // Edges run clockwise, so the gutter is at the end of the first page's top edge and the start of
  // its bottom edge; on the second page it is the other way round.
  bendEdgeEnd(first.boundaries[0], top, true);
  bendEdgeEnd(first.boundaries[2], bottom, false);
  bendEdgeEnd(second.boundaries[0], top, false);
  bendEdgeEnd(second.boundaries[2], bottom, true);
  first.boundaries[1] = gutter;
  // The left edge runs bottom to top, so the same points are stored in reverse.
  second.boundaries[3] = Polyline(gutter.rbegin(), gutter.rend());

  const std::string failure = sharedGutterPageFailure(services, source, candidate);
  if (!failure.empty()) {
    flagDetectionForReview(detection, " Shared gutter kept for review: " + failure);
    return;
  }
  // Only the pages are taken from the candidate; the detected spine stays as it was.
  detection.pages = std::move(candidate.pages);
  detection.message += " Both physical pages initialized with one source-supported shared gutter.";
}

}  // namespace quendal::bookscan

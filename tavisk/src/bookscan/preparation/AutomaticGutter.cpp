/*
 * Tries the physical inner edge of a page against ink loss, surface composition and retargeting,
 * and pulls it towards the analysis edge where retargeting reports intervals to protect. The
 * attempts share one geometry, so the pulls of one attempt carry over into the next. A failure
 * that reports no intervals ends the search.
 */
#include "bookscan/preparation/AutomaticGutter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan {
namespace {

constexpr int kGutterRefinementAttempts = 16;

// 1 outside every widened interval, falling smoothly to 0 at its border.
float gutterProtectionWeight(float t, float step, const MaterialIntervals& intervals) {
  // The ramp is two nodes long. With 11 nodes (step 0.1) and the interval 0.4 .. 0.5, the widened
  // interval is 0.3 .. 0.6; the node at 0.7 is halfway up the ramp and weighs 0.5, the node at 0.8
  // weighs 1.
  const float width = 2 * step;
  float weight = 1;
  for (const auto& [a, b] : intervals) {
    if (!std::isfinite(a) || !std::isfinite(b) || a < 0 || b > 1 || a > b) continue;
    const float distance =
        std::max({std::max(a - step, 0.0f) - t, t - std::min(b + step, 1.0f), 0.0f});
    const float x = std::clamp(distance / width, 0.0f, 1.0f);
    weight = std::min(weight, x * x * (3 - 2 * x));
  }
  return weight;
}

}  // namespace

bool protectInnerEdgeIntervals(PageGeometry& geometry, const MaterialIntervals& intervals) {
  const int k = geometry.analysisInnerEdgeIndex;
  const Polyline& analysis = geometry.analysisInnerEdge;
  if (analysis.empty() || k < 0 || k > 3 || intervals.empty()) return false;
  Polyline& physical = geometry.boundaries[k];
  if (physical.size() != analysis.size() || analysis.size() < 3) return false;
  const int n = static_cast<int>(analysis.size());
  const float step = 1.0f / static_cast<float>(n - 1);
  bool moved = false;
  for (int i = 1; i + 1 < n; ++i) {
    const float w = gutterProtectionWeight(static_cast<float>(i) / (n - 1), step, intervals);
    const cv::Point2f a = analysis[i], q = physical[i];
    // Nodes already on the analysis edge don't count as moved, so a false result tells the caller
    // that another attempt would see the same geometry. The blend starts from the current
    // position: at weight 0.5 a gap of 8 pixels becomes 4, then 2 if the same interval comes back.
    if (w < 1 && cv::norm(q - a) > 1e-5) {
      physical[i] = w == 0 ? a : a + w * (q - a);
      moved = true;
    }
  }
  return moved;
}

bool refineAutomaticGutter(const cv::Mat& source, PageGeometry& geometry,
                           const cv::Mat& analysisMesh, const cv::Matx33d& frameToSource,
                           cv::Size frame, std::string& reason) {
  if (geometry.analysisInnerEdge.empty()) return true;
  try {
    // Built once, before any node is pulled, so that all attempts are measured against the same
    // edges.
    const BookPageSurface analysis = buildAnalysisPageSurface(source, geometry);
    for (int attempt = 0; attempt < kGutterRefinementAttempts; ++attempt) {
      // Declared outside the inner try so the handler can read it, and fresh for each attempt. It
      // is still empty when anything before retargetGutter throws, which makes excessive ink loss
      // final.
      MaterialIntervals intervals;
      try {
        const BookPageSurface physical = buildPageSurface(source, geometry);
        if (sourceInkLossFraction(source, geometry, physical) > kSourceInkLossLimit)
          throw std::runtime_error("Segmented gutter would exclude credible source ink");
        // The return value is not used; an exception from here rejects the edge.
        composeBoundarySurface(cv::Mat(), cv::Matx33d::eye(), source.size(), physical, false);
        retargetGutter(source, geometry, analysis.edges, physical.edges, analysisMesh,
                       frameToSource, frame, &intervals);
        reason = attempt == 0
                     ? "Automatic gutter complete blank collar validated"
                     : "Automatic gutter retains protected material intervals; remaining segments "
                       "validated";
        return true;
      } catch (const std::exception& error) {
        reason = error.what();
        if (intervals.empty() || !protectInnerEdgeIntervals(geometry, intervals)) return false;
      }
    }
  } catch (const std::exception& error) {
    // The analysis surface itself failed: nothing to validate against.
    reason = error.what();
    return false;
  }
  reason = "Automatic gutter segment refinement exhausted bounded attempts; original edge retained";
  return false;
}

}  // namespace quendal::bookscan

// The objective of every pose solve: the residuals of what a correctly unwarped page looks like.
// Text lines lie on horizontal rows, the rows of a block are evenly spaced, the ends of an
// aligned block's full lines are flush, straight strokes stay straight and axis-parallel, the
// focal scale stays near the image size, the anchors keep their vertical spread and the page
// sides are straight.

#include <algorithm>
#include <cmath>
#include <map>

#include "bookscan/native/gcs/GcsCameraGrid.h"
#include "bookscan/native/gcs/GcsRecords.h"

namespace quendal::bookscan::native_gcs {
namespace {

bool isAlignedLabel(const std::string& label) {
  return label == "left" || label == "right" || label == "justified";
}

// The first jet of the smallest (or largest) value.
const GcsJet& extremeByValue(const std::vector<std::pair<GcsJet, GcsJet>>& mapped, bool largest) {
  size_t best = 0;
  for (size_t k = 1; k < mapped.size(); ++k) {
    const double v = mapped[k].first.v;
    if (largest ? v > mapped[best].first.v : v < mapped[best].first.v) best = k;
  }
  return mapped[best].first;
}

GcsJet meanOf(const std::vector<std::pair<GcsJet, GcsJet>>& mapped, bool second) {
  return jetMean(mapped, [second](const auto& point) -> const GcsJet& {
    return second ? point.second : point.first;
  });
}

// Spacings of one block's row means, each pair of neighbours compared when both lie inside
// 0.6 to 1.6 of the median spacing.
void appendSpacingResiduals(std::vector<GcsJet> means, std::vector<GcsJet>& out) {
  // NaN last: `<` alone is no ordering once a mean is NaN.
  std::stable_sort(means.begin(), means.end(), [](const GcsJet& a, const GcsJet& b) {
    return a.v < b.v || (!std::isnan(a.v) && std::isnan(b.v));
  });
  std::vector<GcsJet> spacings;
  for (size_t i = 1; i < means.size(); ++i) spacings.push_back(means[i] - means[i - 1]);
  const double h = jetMedian(spacings).v;
  if (h <= 0) return;
  const auto plausible = [h](double d) { return 0.6 * h < d && d < 1.6 * h; };
  for (size_t j = 1; j + 1 < means.size(); ++j) {
    if (plausible(spacings[j - 1].v) && plausible(spacings[j].v))
      out.push_back(spacings[j] - spacings[j - 1]);
    else
      out.push_back(GcsJet());
  }
}

}  // namespace

cv::Mat& GcsProblem::residuals(cv::Mat& out, const cv::Mat& theta, bool jacobian) {
  const GcsCameraJets camera = makeCameraJets(theta, cx, cy, scale);
  GcsMappingBuffers buffers;
  const auto& mapped = buffers.mapped;
  std::vector<GcsJet> rows;
  // At most: the samples, a spacing row and two ends per line, two rows per segment, the focal
  // and anchor rows and the boundary points.
  size_t capacity = 2 * static_cast<size_t>(segmentCount) + 2;
  for (const GcsProblemLine& line : lines) capacity += line.samples.points.size() + 3;
  for (const auto& side : boundary) capacity += side.size();
  rows.reserve(capacity);

  // Lines: straightness; row means by block; aligned ends by block and side.
  std::map<int, std::vector<GcsJet>> spacingLists;
  std::map<int, std::vector<GcsJet>> edgeLists;  // key 2 block (left), 2 block + 1 (right)
  for (GcsProblemLine& line : lines) {
    const std::string& label = alignment[line.block];
    const bool aligned = line.full && isAlignedLabel(label);
    unwarpPointJets(camera, line.samples, jacobian, aligned, buffers);
    const GcsJet mean = meanOf(mapped, true);
    for (const auto& point : mapped) rows.push_back(point.second - mean);
    spacingLists[line.block].push_back(mean);
    if (aligned) {
      if (label != "right") edgeLists[2 * line.block].push_back(extremeByValue(mapped, false));
      if (label != "left") edgeLists[2 * line.block + 1].push_back(extremeByValue(mapped, true));
    }
  }

  for (const auto& [block, means] : spacingLists) {
    if (alignment[block] == "__coarse__" || means.size() < 3) continue;
    appendSpacingResiduals(means, rows);
  }

  const GcsJet edgeWeight(std::sqrt(0.3));
  for (const auto& [key, edges] : edgeLists) {
    if (edges.size() < 2) continue;
    const GcsJet median = jetMedian(edges);
    for (const GcsJet& edge : edges) {
      const GcsJet difference = edge - median;
      rows.push_back(std::abs(difference.v) < 2 * em ? edgeWeight * difference : GcsJet());
    }
  }

  if (useSegments && segmentCount > 0) {
    const int n = segmentCount;
    unwarpPointJets(camera, segmentPoints, jacobian, true, buffers);
    const double w = std::sqrt(static_cast<double>(std::max(pointCount, 1)) / n);
    const double limit = 10 * em;
    std::vector<GcsJet> dxs(n), dys(n), lengths(n);
    for (int i = 0; i < n; ++i) {
      const auto& [sx, sy] = mapped[i];
      const auto& [ex, ey] = mapped[n + i];
      const auto& [mx, my] = mapped[2 * n + i];
      dxs[i] = ex - sx;
      dys[i] = ey - sy;
      lengths[i] = jetSqrt(dxs[i] * dxs[i] + dys[i] * dys[i]);
      if (lengths[i].v < 1e-9) lengths[i] = GcsJet(1e-9);
      GcsJet curvature = (dxs[i] * (my - sy) - dys[i] * (mx - sx)) / lengths[i];
      if (!(std::abs(curvature.v) < limit)) {
        if (curvature.v > limit)
          curvature = GcsJet(limit);
        else if (curvature.v < -limit)
          curvature = GcsJet(-limit);
      }
      rows.push_back(GcsJet(w) * curvature);
    }
    for (int i = 0; i < n; ++i) {
      const GcsJet across =
          std::abs(dys[i].v) < std::abs(dxs[i].v) ? jetAbs(dys[i]) : jetAbs(dxs[i]);
      rows.push_back(GcsJet(w * em) * across / lengths[i]);
    }
  }

  const double size = std::max(width, height);
  const GcsJet& focal = camera.focal;
  GcsJet q = focal.v >= size ? focal / GcsJet(size) : GcsJet(size) / focal;
  if (std::abs(focal.v - size) < 1e-9 * size) q.d.fill(0);
  rows.push_back(GcsJet(10.0) * (q - GcsJet(1.0)));

  if (anchorScale > 0 && !anchor.points.empty()) {
    unwarpPointJets(camera, anchor, jacobian, false, buffers);
    const double n = static_cast<double>(mapped.size());
    const GcsJet mean = meanOf(mapped, true);
    GcsJet sum;
    for (const auto& point : mapped) sum = sum + (point.second - mean) * (point.second - mean);
    const GcsJet spread = jetSqrt(sum / GcsJet(n));
    rows.push_back(GcsJet(std::sqrt(n) * em) * (spread / GcsJet(anchorScale) - GcsJet(1.0)));
  }

  const GcsJet sideWeight(std::sqrt(boundaryWeight));
  for (int side = 0; side < 4; ++side) {
    if (boundary[side].empty()) continue;
    GcsPointSet points{boundary[side], {}};
    unwarpPointJets(camera, points, jacobian, side >= 2, buffers);
    const bool across = side >= 2;  // left and right sides are straight in X
    const GcsJet mean = meanOf(mapped, !across);
    for (const auto& point : mapped)
      rows.push_back(sideWeight * ((across ? point.first : point.second) - mean));
  }

  const int count = static_cast<int>(rows.size());
  out.create(count, jacobian ? 8 : 1, CV_64F);
  for (int i = 0; i < count; ++i) {
    double* row = out.ptr<double>(i);
    if (jacobian)
      std::copy(rows[i].d.begin(), rows[i].d.end(), row);
    else
      row[0] = rows[i].v;
  }
  return out;
}

}  // namespace quendal::bookscan::native_gcs

/*
 * Builds the lattice of source points from which a page is sampled, bounded by its four physical
 * edges and shaped inside by an optional model grid. The edges give a Coons patch, and the model's
 * own border decides how points are spread along them. If asked for, a narrow correction of the
 * model lattice is tried first; otherwise the boundary lattice is validated, and as much of the
 * model's interior shape is added as the grid checks allow. Each fallback gives the model less
 * influence, and when none passes the composition throws.
 */
#include "bookscan/surface/BoundarySurfaceComposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/PhysicalEdgeFit.h"
#include "bookscan/surface/SurfaceGridChecks.h"

namespace quendal::bookscan {

namespace {

constexpr int kLatticeRows = kBoundarySurfaceRows;
constexpr int kLatticeCols = kBoundarySurfaceColumns;
constexpr const char* kRejectedSurface = "Physical boundary surface rejected: ";

cv::Mat emptyLattice() { return cv::Mat(kLatticeRows, kLatticeCols, CV_32FC2, cv::Scalar::all(0)); }

// The first column gives exactly 0 and the last exactly 1, so border nodes fall on the ends of the
// edges.
float latticeU(int c) { return static_cast<float>(c) / (kLatticeCols - 1); }
float latticeV(int r) { return static_cast<float>(r) / (kLatticeRows - 1); }

// Row 0 left to right, column 64 top to bottom, row 96 right to left, column 0 bottom to top:
// the lattice's border in the physical edges' orientation.
std::array<Polyline, 4> latticeSides(const cv::Mat& lattice) {
  // Each corner node is stored twice, as the end of one side and the start of the next.
  std::array<Polyline, 4> sides;
  for (int c = 0; c < kLatticeCols; ++c) sides[0].push_back(lattice.at<cv::Point2f>(0, c));
  for (int r = 0; r < kLatticeRows; ++r)
    sides[1].push_back(lattice.at<cv::Point2f>(r, kLatticeCols - 1));
  for (int c = kLatticeCols - 1; c >= 0; --c)
    sides[2].push_back(lattice.at<cv::Point2f>(kLatticeRows - 1, c));
  for (int r = kLatticeRows - 1; r >= 0; --r) sides[3].push_back(lattice.at<cv::Point2f>(r, 0));
  return sides;
}

// Side k of the prior is matched to edge k, so both arrays need the same order and direction.
// weightMin is only ever lowered here; the caller sets it to 1 beforehand.
std::array<Polyline, 4> boundaryCorrespondences(const std::array<Polyline, 4>& edges,
                                                const std::array<Polyline, 4>& priorSides,
                                                double& weightMin, double scale) {
  std::array<Polyline, 4> result;
  for (int k = 0; k < 4; ++k)
    result[k] = projectBoundaryCorrespondence(edges[k], priorSides[k], weightMin, scale);
  return result;
}

// The sides are read by node index, not by arc length. Matched sides have one node per lattice
// column or row, so the spacing chosen for them is carried over to the border unchanged.
cv::Mat coonsLattice(const std::array<Polyline, 4>& sides) {
  cv::Mat lattice = emptyLattice();
  for (int r = 0; r < kLatticeRows; ++r)
    for (int c = 0; c < kLatticeCols; ++c)
      lattice.at<cv::Point2f>(r, c) =
          coonsPatchPoint(sides[0], sides[1], sides[2], sides[3], latticeU(c), latticeV(r));
  return lattice;
}

// No lattice edge of `candidate` may be stretched or shrunk beyond 0.3 .. 3 of the same edge
// of `reference`.
bool latticeUnstretched(const cv::Mat& candidate, const cv::Mat& reference) {
  const auto ratioOk = [&](int r, int c, int rn, int cn) {
    const cv::Point2f a = candidate.at<cv::Point2f>(rn, cn) - candidate.at<cv::Point2f>(r, c);
    const cv::Point2f b = reference.at<cv::Point2f>(rn, cn) - reference.at<cv::Point2f>(r, c);
    double d = cv::norm(cv::Point2d(b));
    // Keeps the division defined when two reference nodes coincide.
    if (d < 1e-6) d = 1e-6;
    const double ratio = cv::norm(cv::Point2d(a)) / d;
    // A reference edge of 10 pixels allows 3 to 30. A NaN ratio fails both comparisons and so
    // rejects the lattice.
    return ratio >= 0.3 && ratio <= 3;
  };
  for (int r = 0; r < kLatticeRows - 1; ++r)
    for (int c = 0; c < kLatticeCols - 1; ++c)
      if (!ratioOk(r, c, r, c + 1) || !ratioOk(r, c, r + 1, c)) return false;
  return true;
}

// Gauss-Seidel sweeps of the four-neighbour mean over the interior, at most 500, until the
// largest move of a sweep is below 0.005 pixels.
void smoothLatticeInterior(cv::Mat& lattice) {
  for (int sweep = 0; sweep < 500; ++sweep) {
    double largest = 0;
    for (int r = 1; r < kLatticeRows - 1; ++r)
      for (int c = 1; c < kLatticeCols - 1; ++c) {
        // Nodes are updated in place, so later nodes of a sweep already use the new values. Border
        // nodes are read but not written, which keeps the page on its physical edges.
        cv::Point2f& node = lattice.at<cv::Point2f>(r, c);
        const cv::Point2f mean =
            (lattice.at<cv::Point2f>(r - 1, c) + lattice.at<cv::Point2f>(r + 1, c) +
             lattice.at<cv::Point2f>(r, c - 1) + lattice.at<cv::Point2f>(r, c + 1)) *
            0.25f;
        largest = std::max(largest, cv::norm(cv::Point2d(mean - node)));
        node = mean;
      }
    if (largest < 0.005) return;
  }
}

BoundarySurfaceMap finishedSurface(const cv::Mat& lattice, const cv::Matx33d& frameToSource,
                                   cv::Size frame, double areaRatio, double priorWeight,
                                   std::string note) {
  BoundarySurfaceMap result;
  result.map = normalizeSourceGrid(lattice, frameToSource, frame);
  result.areaRatio = areaRatio;
  result.priorWeight = priorWeight;
  result.note = std::move(note);
  return result;
}

}  // namespace

// Finds the closest point of the polyline and returns its arc length as a share of the whole. For
// (0,0), (10,0), (10,30) and the point (12,10) the closest point is (10,10), 20 of 40 pixels
// along, so the result is 0.5.
double polylineProjectionFraction(const Polyline& polyline, cv::Point2f point) {
  if (polyline.size() < 2) return 0.0;
  const cv::Point2d q(point);
  double running = 0, bestDistance = std::numeric_limits<double>::infinity(), bestPosition = 0;
  for (size_t i = 1; i < polyline.size(); ++i) {
    const cv::Point2d a(polyline[i - 1]), b(polyline[i]);
    const cv::Point2d ab = b - a;
    const double length = cv::norm(ab);
    // A segment of almost no length would make the division below meaningless.
    if (length < 1e-8) continue;
    const double t = std::clamp((q - a).dot(ab) / (length * length), 0.0, 1.0);
    const double distance = cv::norm(q - (a + t * ab));
    // The strict comparison keeps the earliest position when several are equally close.
    if (distance < bestDistance) bestDistance = distance, bestPosition = running + t * length;
    running += length;
  }
  return running > 1e-8 ? bestPosition / running : 0.0;
}

cv::Point2f polylineNodeAt(const Polyline& polyline, float t) {
  if (polyline.empty()) throw std::runtime_error("Missing physical edge");
  // The fraction counts nodes, not length: with five nodes, t = 0.6 gives position 2.4, which is
  // 0.6 of node 2 plus 0.4 of node 3. At t = 1 both indices stop at the last node.
  const float position = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(polyline.size() - 1);
  const size_t i = std::min(polyline.size() - 1, static_cast<size_t>(position));
  const size_t j = std::min(polyline.size() - 1, i + 1);
  const float f = position - static_cast<float>(i);
  return polyline[i] * (1 - f) + polyline[j] * f;
}

cv::Point2f coonsPatchPoint(const Polyline& top, const Polyline& right, const Polyline& bottom,
                            const Polyline& left, float u, float v) {
  const cv::Point2f t = polylineNodeAt(top, u), r = polylineNodeAt(right, v);
  // Bottom runs right to left and left runs bottom to top, hence the reversed parameters.
  const cv::Point2f b = polylineNodeAt(bottom, 1 - u), l = polylineNodeAt(left, 1 - v);
  const cv::Point2f tl = top.front(), tr = top.back(), br = bottom.front(), bl = bottom.back();
  // Blending top with bottom and left with right counts the corners twice, so their bilinear blend
  // is subtracted once. At u = v = 0 this is tl + tl - tl. The corners are read from top and
  // bottom alone, so left and right must end on the same points.
  return (1 - v) * t + v * b + (1 - u) * l + u * r -
         ((1 - u) * (1 - v) * tl + u * (1 - v) * tr + (1 - u) * v * bl + u * v * br);
}

Polyline projectBoundaryCorrespondence(const Polyline& edge, const Polyline& priorSide,
                                       double& weightMin, double scale) {
  const size_t n = priorSide.size();
  if (n < 2) throw std::runtime_error("Invalid UVDoc interior prior");
  std::vector<double> s(n);
  // Each node of the prior's side is replaced by the place on the physical edge closest to it.
  for (size_t i = 0; i < n; ++i) s[i] = polylineProjectionFraction(edge, priorSide[i]);
  const double range = s.back() - s.front();
  const double first = s.front();
  // When the projections cover no more than a fifth of the edge, or run backwards, they say too
  // little about spacing and even spacing replaces them.
  for (size_t i = 0; i < n; ++i)
    s[i] = range > 0.2 ? (s[i] - first) / range : static_cast<double>(i) / (n - 1);
  double blend = 0;
  // Picks the largest share of the projected spacing whose steps all stay between 0.15 and 4 times
  // an even step. For s = 0, 0.1, 0.1, 0.6, 1 the repeated value gives a ratio of 0 at share 1 and
  // 0.125 at 0.875, but 0.25 at 0.75, so blend is 0.75. If no share passes, blend stays 0.
  for (double e : {1.0, 0.875, 0.75, 0.5, 0.25}) {
    bool monotone = true;
    for (size_t i = 1; i < n && monotone; ++i) {
      const double ratio = (1 - e) + e * (s[i] - s[i - 1]) * (n - 1);
      monotone = ratio >= 0.15 && ratio <= 4;
    }
    if (monotone) {
      blend = e;
      break;
    }
  }
  // A scale between 0 and 1 only moves the step ratios nearer to 1, so they need no second check.
  // The range is tested again because evenly spaced s passes with blend 1, although nothing of the
  // prior was used.
  const double f = (range > 0.2 ? blend : 0.0) * scale;
  weightMin = std::min(weightMin, f);
  Polyline result(n);
  for (size_t i = 0; i < n; ++i) {
    const double m = static_cast<double>(i) / (n - 1);
    // With blend 0.75 and scale 0.5, f is 0.375: the middle of five nodes, projected at 0.1, goes
    // to 0.5 + 0.375 * (0.1 - 0.5) = 0.35 of the edge.
    result[i] = pointAlongEdge(edge, m + f * (s[i] - m));
  }
  // The ends are set to the exact corners so that neighbouring sides still meet.
  result.front() = edge.front();
  result.back() = edge.back();
  return result;
}

namespace {

// The model's place in the composition: its grid carried into the source, and the frame.
struct BoundaryPrior {
  // The references are borrowed from the running composition, so this must not outlive that call.
  const cv::Mat& modelGrid;
  const cv::Matx33d& frameToSource;
  cv::Size frame;
  bool withPrior;
};

// The base lattice B (Coons patch of the edges by arc length) and the prior lattice Q.
void composeBaseAndPriorLattices(const std::array<Polyline, 4>& edges, const BoundaryPrior& model,
                                 cv::Mat& base, cv::Mat& prior) {
  const bool withPrior = model.withPrior;
  base = emptyLattice();
  // Zero points stand in for the corners of an empty edge, because front() and back() may not be
  // called on it.
  const cv::Point2f tl = edges[0].empty() ? cv::Point2f() : edges[0].front();
  const cv::Point2f tr = edges[0].empty() ? cv::Point2f() : edges[0].back();
  const cv::Point2f br = edges[2].empty() ? cv::Point2f() : edges[2].front();
  const cv::Point2f bl = edges[2].empty() ? cv::Point2f() : edges[2].back();
  if (withPrior) prior = emptyLattice();
  // Each side's points depend on the column or the row alone: found once each, not per node,
  // the edges first read in the same order (a bad edge is reported as before).
  std::array<cv::Point2f, kLatticeCols> tops, bottoms;
  std::array<cv::Point2f, kLatticeRows> rights, lefts;
  for (int i = 0; i < std::max(kLatticeCols, kLatticeRows); ++i) {
    if (i < kLatticeCols) tops[i] = pointAlongEdge(edges[0], latticeU(i));
    if (i < kLatticeRows) rights[i] = pointAlongEdge(edges[1], latticeV(i));
    if (i < kLatticeCols) bottoms[i] = pointAlongEdge(edges[2], 1 - latticeU(i));
    if (i < kLatticeRows) lefts[i] = pointAlongEdge(edges[3], 1 - latticeV(i));
  }
  for (int r = 0; r < kLatticeRows; ++r)
    for (int c = 0; c < kLatticeCols; ++c) {
      const float u = latticeU(c), v = latticeV(r);
      const cv::Point2f top = tops[c], right = rights[r], bottom = bottoms[c], left = lefts[r];
      base.at<cv::Point2f>(r, c) =
          (1 - v) * top + v * bottom + (1 - u) * left + u * right -
          ((1 - u) * (1 - v) * tl + u * (1 - v) * tr + (1 - u) * v * bl + u * v * br);
      if (withPrior) {
        const cv::Point2f q = sampleGridBilinear(model.modelGrid, u, v);
        // Grid values from -1 to 1 are spread over the frame's pixel centres before they are
        // carried into the source: for a width of 101, -1 gives 0, 0 gives 50 and 1 gives 100.
        prior.at<cv::Point2f>(r, c) = mapFramePoint(
            model.frameToSource, {(q.x + 1) * 0.5f * static_cast<float>(model.frame.width - 1),
                                  (q.y + 1) * 0.5f * static_cast<float>(model.frame.height - 1)});
      }
    }
}

// The localized collar, the first power whose lattice passes.
std::optional<BoundarySurfaceMap> localizedBoundaryCollar(const cv::Mat& prior,
                                                          const std::array<Polyline, 4>& priorSides,
                                                          const std::array<Polyline, 4>& matched,
                                                          cv::Size visible,
                                                          const BoundaryPrior& model,
                                                          const BookPageSurface& surface) {
  // How far each border node of the prior must move to reach its matched place on the physical
  // edge.
  std::array<Polyline, 4> offsets;
  for (int k = 0; k < 4; ++k)
    for (size_t i = 0; i < matched[k].size(); ++i)
      offsets[k].push_back(matched[k][i] - priorSides[k][i]);
  // A high power keeps the correction close to the border, a low one spreads it inward. At a tenth
  // of the width from the left edge the left offset counts about 0.08 with power 24 and 0.81 with
  // power 2. The narrowest collar that passes leaves the model's interior most intact.
  for (int p : {24, 16, 12, 8, 6, 4, 3, 2}) {
    const float power = static_cast<float>(p);
    cv::Mat collar = emptyLattice();
    for (int r = 0; r < kLatticeRows; ++r)
      for (int c = 0; c < kLatticeCols; ++c) {
        const float u = latticeU(c), v = latticeV(r);
        const float pu0 = std::pow(1 - u, power), pu1 = std::pow(u, power);
        const float pv0 = std::pow(1 - v, power), pv1 = std::pow(v, power);
        // On a border the weight of that side is 1 and that of the opposite side 0. The corner
        // term removes the offset the adjoining sides add a second time, so the border lands on
        // the matched points.
        collar.at<cv::Point2f>(r, c) =
            prior.at<cv::Point2f>(r, c) + pv0 * polylineNodeAt(offsets[0], u) +
            pv1 * polylineNodeAt(offsets[2], 1 - u) + pu0 * polylineNodeAt(offsets[3], 1 - v) +
            pu1 * polylineNodeAt(offsets[1], v) -
            (pu0 * pv0 * offsets[0].front() + pu1 * pv0 * offsets[0].back() +
             pu0 * pv1 * offsets[2].back() + pu1 * pv1 * offsets[2].front());
      }
    double areaRatio = 0;
    if (checkSurfaceGrid(collar, visible, &areaRatio, nullptr) && latticeUnstretched(collar, prior))
      return finishedSurface(
          collar, model.frameToSource, model.frame, areaRatio, 1.0,
          surface.method + "; localized UVDoc boundary collar power=" + std::to_string(p));
  }
  return std::nullopt;
}

// The boundary lattice validated, smoothed, or backtracked along the fixed edges; returns
// whether it was backtracked.
bool validateBoundaryLattice(const std::array<Polyline, 4>& priorSides, cv::Size visible,
                             const BoundaryPrior& model, const BookPageSurface& surface,
                             cv::Mat& boundary, double& weightMin, std::string& reason) {
  bool backtracked = false;
  if (!checkSurfaceGrid(boundary, visible, nullptr, &reason)) {
    // Smoothing can undo folds inside the lattice but leaves its border alone; a border that
    // itself causes the failure needs the backtracking below.
    smoothLatticeInterior(boundary);
    if (!checkSurfaceGrid(boundary, visible, nullptr, &reason)) {
      if (!model.withPrior) throw std::runtime_error(kRejectedSurface + reason);
      try {
        // Tests whether the edges compose without the model; the result is dropped. If they fail
        // as well, respacing the border is not tried and the model run's reason is reported. The
        // empty grid ends the recursion after one level, since a call without a prior throws
        // before reaching this point.
        composeBoundarySurface(cv::Mat(), model.frameToSource, model.frame, surface, false);
      } catch (const ProcessingStopped&) {
        throw;
      } catch (const std::runtime_error&) {
        throw std::runtime_error(kRejectedSurface + reason);
      }
      bool accepted = false;
      // Moves the border points step by step from the prior's spacing to even arc length, which
      // scale 0 gives exactly. The points slide along the physical edges and do not leave them.
      for (double scale : {0.875, 0.75, 0.5, 0.25, 0.0}) {
        throwIfStopped();
        // Reset for each attempt, otherwise the minimum of a rejected one would remain.
        weightMin = 1;
        cv::Mat candidate =
            coonsLattice(boundaryCorrespondences(surface.edges, priorSides, weightMin, scale));
        if (checkSurfaceGrid(candidate, visible, nullptr, &reason)) {
          boundary = candidate;
          accepted = backtracked = true;
          break;
        }
      }
      if (!accepted) throw std::runtime_error(kRejectedSurface + reason);
    }
  }
  return backtracked;
}

// The interior residual S of the prior against the Coons patch of its own border.
cv::Mat priorInteriorResidual(const cv::Mat& prior, bool withPrior) {
  // Border nodes stay zero, so adding any finite share of the residual cannot move the lattice off
  // the edges. Without a prior the whole residual is zero.
  cv::Mat residual = emptyLattice();
  if (withPrior) {
    const cv::Point2f q00 = prior.at<cv::Point2f>(0, 0),
                      q01 = prior.at<cv::Point2f>(0, kLatticeCols - 1);
    const cv::Point2f q10 = prior.at<cv::Point2f>(kLatticeRows - 1, 0);
    const cv::Point2f q11 = prior.at<cv::Point2f>(kLatticeRows - 1, kLatticeCols - 1);
    for (int r = 1; r < kLatticeRows - 1; ++r)
      for (int c = 1; c < kLatticeCols - 1; ++c) {
        const float u = latticeU(c), v = latticeV(r);
        const cv::Point2f coons =
            (1 - v) * prior.at<cv::Point2f>(0, c) + v * prior.at<cv::Point2f>(kLatticeRows - 1, c) +
            (1 - u) * prior.at<cv::Point2f>(r, 0) + u * prior.at<cv::Point2f>(r, kLatticeCols - 1) -
            ((1 - u) * (1 - v) * q00 + u * (1 - v) * q01 + (1 - u) * v * q10 + u * v * q11);
        // What remains is the shape the model sees inside the page beyond what its border implies;
        // a prior that equals its own Coons patch leaves nothing.
        residual.at<cv::Point2f>(r, c) = prior.at<cv::Point2f>(r, c) - coons;
      }
  }
  return residual;
}

}  // namespace

BoundarySurfaceMap composeBoundarySurface(const cv::Mat& modelGrid,
                                          const cv::Matx33d& frameToSource, cv::Size frame,
                                          const BookPageSurface& surface, bool localizedCollar) {
  const bool withPrior = !modelGrid.empty();
  if (withPrior && (modelGrid.type() != CV_32FC2 || modelGrid.rows < 2 || modelGrid.cols < 2))
    throw std::runtime_error("Invalid UVDoc interior prior");
  const std::array<Polyline, 4>& edges = surface.edges;
  const cv::Size visible = surface.supportMask.size();
  const BoundaryPrior model{modelGrid, frameToSource, frame, withPrior};

  cv::Mat base, prior;
  composeBaseAndPriorLattices(edges, model, base, prior);

  double weightMin = 1;
  std::array<Polyline, 4> priorSides, matched;
  if (withPrior) {
    priorSides = latticeSides(prior);
    matched = boundaryCorrespondences(edges, priorSides, weightMin, 1.0);
  }

  // A collar that passes is returned at once with full prior weight; if none does, the general
  // path below starts from the same matched sides.
  if (localizedCollar && withPrior)
    if (auto collar = localizedBoundaryCollar(prior, priorSides, matched, visible, model, surface))
      return std::move(*collar);

  // Without a prior, boundary shares its buffer with base, so smoothing changes both; base is not
  // read again.
  cv::Mat boundary = withPrior ? coonsLattice(matched) : base;
  std::string reason;
  const bool backtracked =
      validateBoundaryLattice(priorSides, visible, model, surface, boundary, weightMin, reason);
  const cv::Mat residual = priorInteriorResidual(prior, withPrior);

  // Takes the largest share of the interior residual that passes both checks. The last try, 0, is
  // the boundary lattice alone.
  for (double g : {1.0, 0.75, 0.5, 0.25, 0.0}) {
    // Element by element, so that a non-finite residual poisons every weight, 0 included.
    cv::Mat candidate = emptyLattice();
    const float weight = static_cast<float>(g);
    for (int r = 0; r < kLatticeRows; ++r)
      for (int c = 0; c < kLatticeCols; ++c)
        candidate.at<cv::Point2f>(r, c) =
            boundary.at<cv::Point2f>(r, c) + weight * residual.at<cv::Point2f>(r, c);
    double areaRatio = 0;
    if (!checkSurfaceGrid(candidate, visible, &areaRatio, &reason)) continue;
    // Compared with the boundary lattice, so this limits the distortion added by the residual, not
    // that of the page itself.
    if (!latticeUnstretched(candidate, boundary)) {
      reason = "Surface grid local area scale is unsafe";
      continue;
    }
    std::string note = surface.method +
                       "; physical edges with projected UVDoc boundary correspondence + bounded "
                       "interior residual";
    // Backtracked lattices get this note too, since their scale is below 1.
    if (withPrior && weightMin < 1)
      note += "; nonmonotone or unsafe boundary correspondence regularized";
    if (backtracked)
      note += "; coupled boundary correspondence backtracked along fixed physical curves";
    if (withPrior && g < 1) note += "; unsafe prior reduced before sampling";
    return finishedSurface(candidate, frameToSource, frame, areaRatio, withPrior ? g : 0.0,
                           std::move(note));
  }
  // reason holds the failure of the last share tried.
  throw std::runtime_error("No nonfolding physical page surface: " + reason);
}

}  // namespace quendal::bookscan

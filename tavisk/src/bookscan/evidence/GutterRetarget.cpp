/*
 * Moves one border of a page's sampling mesh inward from the analysis edge to the physical paper
 * edge by stretching a thin strip next to it. The accepted mesh is checked and densified, its
 * border nodes are located on the analysis edge, and each line running inward is intersected with
 * the physical edge. Strip depths are then tried in a fixed order until one gives a valid grid
 * whose moved cells sweep over no ink. A mesh with nothing to move comes back as a copy, and a
 * border that cannot be moved on these terms ends in an exception.
 */
#include "bookscan/evidence/GutterRetarget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>

#include "bookscan/evidence/SegmentGridIndex.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/SourceEvidenceCache.h"
#include "bookscan/surface/SurfaceGridChecks.h"

namespace quendal::bookscan {
namespace {

// The corner, mesh edge and still-offset limits are in source pixels. The moved-node limit serves
// both for depths in dense steps and for distances in source pixels.
constexpr double kRetargetCornerTolerance = 0.01;
constexpr double kRetargetMeshEdgeTolerance = 0.5;
constexpr double kRetargetStillOffset = 1e-4;
constexpr double kRetargetMovedNode = 1e-5;
constexpr int kRetargetAttemptsAtOnce = 4;
constexpr const char* kRetargetContract = "Invalid two-domain gutter retarget contract";

std::string retargetFixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

int sideAlongCount(cv::Size lattice, int side) {
  return side % 2 == 0 ? lattice.width : lattice.height;
}

int sideAcrossCount(cv::Size lattice, int side) {
  return side % 2 == 0 ? lattice.height : lattice.width;
}

// The homography's image of a normalised frame node, in source pixels.
cv::Point2f carryToSource(const cv::Matx33d& frameToSource, cv::Size frame, cv::Point2f node) {
  // Maps -1..1 onto 0..width - 1, so the outermost nodes land on pixel centres: with a width of
  // 101, x = 0 becomes 50.
  return mapFramePoint(frameToSource, {0.5f * static_cast<float>(frame.width - 1) * (node.x + 1),
                                       0.5f * static_cast<float>(frame.height - 1) * (node.y + 1)});
}

double retargetCross(cv::Point2d a, cv::Point2d b) { return a.x * b.y - a.y * b.x; }

// The mesh densified by `factor`, normalised and carried into the source.
struct RetargetLattices {
  cv::Mat normalized;
  cv::Mat source;
};

RetargetLattices densifyRetargetMesh(const cv::Mat& mesh, int factor,
                                     const cv::Matx33d& frameToSource, cv::Size frame) {
  // Intervals are multiplied, not nodes, so every factor-th dense node coincides with a mesh node.
  const int rows = (mesh.rows - 1) * factor + 1, columns = (mesh.cols - 1) * factor + 1;
  RetargetLattices dense{cv::Mat(rows, columns, CV_32FC2), cv::Mat(rows, columns, CV_32FC2)};
  for (int r = 0; r < rows; ++r) {
    if (r % 32 == 0) throwIfStopped();
    auto* normalized = dense.normalized.ptr<cv::Point2f>(r);
    auto* source = dense.source.ptr<cv::Point2f>(r);
    for (int c = 0; c < columns; ++c) {
      normalized[c] = sampleGridBilinear(mesh, static_cast<float>(c) / (columns - 1),
                                         static_cast<float>(r) / (rows - 1));
      source[c] = carryToSource(frameToSource, frame, normalized[c]);
    }
  }
  return dense;
}

int retargetDensification(const cv::Mat& mesh) {
  // Limits the dense lattice to about 640 by 960 intervals. 320 mesh columns of cells allow a
  // factor of 2; 400 allow 1; a mesh already finer than the limit divides to 0 and is raised to 1.
  // Needs at least two rows and two columns, or the division is by zero.
  const int factor = std::min({4, 640 / (mesh.cols - 1), 960 / (mesh.rows - 1)});
  return factor < 2 ? 1 : factor;
}

// Where each border node of the mesh lies on the analysis edge (node-index position) and how far
// the physical edge lies from the analysis edge there.
struct EdgeCorrespondence {
  std::vector<double> position;
  std::vector<cv::Point2d> offset;
  double largestOffset = 0;
};

// Blends the physical-minus-analysis offsets of the two nodes of segment e. This relies on node i
// of one edge matching node i of the other, which retargetGutter checks by count.
cv::Point2d innerEdgeOffset(const Polyline& analysis, const Polyline& physical, int e, double t) {
  const cv::Point2d next = cv::Point2d(physical[e + 1]) - cv::Point2d(analysis[e + 1]);
  const cv::Point2d here = cv::Point2d(physical[e]) - cv::Point2d(analysis[e]);
  return next * t + here * (1 - t);
}

EdgeCorrespondence correspondMeshBorder(const cv::Mat& mesh, int side, const Polyline& analysis,
                                        const Polyline& physical, const cv::Matx33d& frameToSource,
                                        cv::Size frame) {
  const int m = sideAlongCount(mesh.size(), side);
  EdgeCorrespondence found;
  for (int i = 0; i < m; ++i) {
    const cv::Point2d p = carryToSource(frameToSource, frame, sideNodeAt(mesh, side, i, 0));
    double best = std::numeric_limits<double>::infinity(), bestT = 0;
    int bestSegment = -1;
    for (size_t e = 0; e + 1 < analysis.size(); ++e) {
      const cv::Point2d a(analysis[e]), d = cv::Point2d(analysis[e + 1]) - a;
      const double length2 = d.dot(d);
      // A segment with almost no length has no direction to project on and would divide by zero.
      if (std::sqrt(length2) < 1e-8) continue;
      const double t = std::clamp((p - a).dot(d) / length2, 0.0, 1.0);
      const double distance = cv::norm(p - (a + d * t));
      if (distance < best) {
        best = distance;
        bestT = t;
        bestSegment = static_cast<int>(e);
      }
    }
    // Written as a negated comparison so that a NaN distance is refused as well. An edge with
    // fewer than two nodes has no segment and ends here too.
    if (bestSegment < 0 || !(best <= kRetargetMeshEdgeTolerance))
      throw std::runtime_error("Accepted analysis mesh leaves its declared inner edge");
    // Segment index plus the fraction along it: halfway along segment 3 is 3.5.
    found.position.push_back(bestSegment + bestT);
    found.offset.push_back(innerEdgeOffset(analysis, physical, bestSegment, bestT));
    found.largestOffset = std::max(found.largestOffset, cv::norm(found.offset.back()));
  }
  // The page corners must stay put, so the small offset the corner tolerance allows is dropped at
  // both ends.
  found.offset.front() = found.offset.back() = cv::Point2d(0, 0);
  return found;
}

// The correspondence carried to every dense node along the side: fractions along the analysis
// edge and offsets to the physical edge, both ends pinned.
void interpolateDenseCorrespondence(const EdgeCorrespondence& coarse, int factor,
                                    const Polyline& analysis, const Polyline& physical,
                                    std::vector<double>& fraction,
                                    std::vector<cv::Point2d>& offset) {
  const int m = static_cast<int>(coarse.position.size());
  const int n = (m - 1) * factor + 1;
  const int lastSegment = static_cast<int>(analysis.size()) - 2;
  fraction.assign(n, 0);
  offset.assign(n, cv::Point2d(0, 0));
  for (int i = 0; i < n; ++i) {
    const int q = i / factor;
    const double f = static_cast<double>(i % factor) / factor;
    // With a factor of 4, dense node 10 lies halfway between border nodes 2 and 3. The last node
    // has f = 0, and the clamp only keeps its unused right neighbour inside the array.
    const double pos = (1 - f) * coarse.position[q] + f * coarse.position[std::min(m - 1, q + 1)];
    // A fraction of the node count along the edge, not of its length. The reported ink intervals
    // use this scale.
    fraction[i] = pos / (static_cast<double>(analysis.size()) - 1);
    const int e = std::clamp(static_cast<int>(pos), 0, lastSegment);
    // Offsets are taken from the edges at the interpolated position and not blended from the mesh
    // nodes, so a bend of an edge between two mesh nodes is kept. At the far end pos equals the
    // last node, and the clamps give the last segment at its end.
    offset[i] = innerEdgeOffset(analysis, physical, e, std::clamp(pos - e, 0.0, 1.0));
  }
  offset.front() = offset.back() = cv::Point2d(0, 0);
}

// Depth (in dense steps) at which each dense line inward from the border crosses the target,
// and the crossing's arc fraction along the target.
struct MaterialCrossings {
  std::vector<double> depth;
  std::vector<double> fraction;
};

MaterialCrossings findMaterialCrossings(const cv::Mat& denseSource, int side,
                                        const std::vector<cv::Point2d>& offset, int band,
                                        int across) {
  const int n = static_cast<int>(offset.size());
  // The target is the physical edge as seen from the dense border: each border node moved by its
  // offset.
  Polyline target(n);
  for (int i = 0; i < n; ++i)
    target[i] = sideNodeAt(denseSource, side, i, 0) + cv::Point2f(offset[i]);
  std::vector<double> arc(n, 0);
  for (int i = 1; i < n; ++i) arc[i] = arc[i - 1] + cv::norm(target[i] - target[i - 1]);
  const double total = std::max(arc.back(), 1e-9);
  const SegmentGridIndex index(target);
  const int reach = std::min(band, across);

  MaterialCrossings crossings{std::vector<double>(n, 0), std::vector<double>(n, 0)};
  for (int i = 0; i < n; ++i) {
    if (i % 16 == 0) throwIfStopped();
    // A node that hardly moves, such as the two pinned ends, keeps depth 0 and its own place on
    // the target.
    if (cv::norm(offset[i]) < kRetargetStillOffset) {
      crossings.fraction[i] = arc[i] / total;
    } else {
      cv::Point2f low = sideNodeAt(denseSource, side, i, 0), high = low;
      for (int j = 1; j <= reach; ++j) {
        const cv::Point2f p = sideNodeAt(denseSource, side, i, j);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
      }
      // The box round the line's nodes within reach narrows the search. A candidate c stands for
      // the target segment from node c - 1 to node c.
      const std::vector<int> candidates = index.query(low, high);
      double best = std::numeric_limits<double>::infinity(), bestFraction = 0;
      for (int j = 0; j < reach; ++j) {
        const cv::Point2d p0 = sideNodeAt(denseSource, side, i, j);
        const cv::Point2d r = cv::Point2d(sideNodeAt(denseSource, side, i, j + 1)) - p0;
        for (int c : candidates) {
          const cv::Point2d q0 = target[c - 1], s = cv::Point2d(target[c]) - q0;
          // Solves p0 + t * r = q0 + u * s for the lattice step and the target segment; a
          // determinant near zero means they are parallel. The slightly widened range for t and u
          // keeps a crossing that falls on a shared node from slipping between neighbours.
          const double det = retargetCross(r, s);
          if (std::abs(det) < 1e-9) continue;
          const double t = retargetCross(q0 - p0, s) / det;
          const double u = retargetCross(q0 - p0, r) / det;
          if (t < -1e-6 || t > 1.000001 || u < -1e-6 || u > 1.000001) continue;
          // The crossing nearest the border wins. A hit at t = 0.4 in step 2 has depth 2.4.
          if (j + t < best) {
            best = j + t;
            bestFraction = (arc[c - 1] + (arc[c] - arc[c - 1]) * std::clamp(u, 0.0, 1.0)) / total;
          }
        }
      }
      // The search runs inward only and no deeper than the band, so a physical edge outside the
      // mesh or too far inside it is refused here.
      if (!(best <= band)) {
        const cv::Point2f at = sideNodeAt(denseSource, side, i, 0);
        throw std::runtime_error(
            "Physical paper edge has no monotone material intersection in the blank margin at " +
            std::to_string(i) + "/" + std::to_string(n - 1) + " source " + retargetFixed(at.x) +
            "," + retargetFixed(at.y) + " delta " + retargetFixed(offset[i].x) + "," +
            retargetFixed(offset[i].y));
      }
      crossings.depth[i] = std::max(best, 0.0);
      crossings.fraction[i] = bestFraction;
    }
    // Crossings must advance strictly along the target. Two lines meeting the edge in reverse
    // order would fold the strip.
    if (i > 0 && crossings.fraction[i] <= crossings.fraction[i - 1] + 1e-8)
      throw std::runtime_error("Physical inner edge material correspondence reverses");
  }
  return crossings;
}

// The depths one attempt moves the border to; false when the attempt cannot be made.
bool attemptDepths(const std::vector<double>& crossing, int attempt, int band, int across,
                   std::vector<double>& depth) {
  static constexpr double kFactors[] = {1.05, 1.2, 1.5, 2, 3, 4};
  depth.assign(crossing.size(), 0);
  for (size_t i = 0; i < crossing.size(); ++i) {
    const double d = crossing[i];
    // Nodes already on the physical edge keep depth 0, so nothing on their line is stretched.
    if (d < kRetargetMovedNode) continue;
    // The first six attempts scale each node's own crossing, with at least one step; later ones
    // use one depth for all moving nodes, 1 at attempt 6, 2 at attempt 7 and so on. A crossing of
    // 2.4 tries 2.52 first and 9.6 at attempt 5.
    const double o = attempt < 6 ? std::max(1.0, d * kFactors[attempt]) : attempt - 5.0;
    // The strip must reach beyond the crossing, or its lines would have no room left and collapse.
    // A single node that breaks a limit rules out the whole attempt.
    if (o > band || o >= across || o <= d + kRetargetMovedNode) return false;
    depth[i] = o;
  }
  return true;
}

// Copies of the dense lattices whose strip next to the side is stretched so that the border
// lands on the crossing while depth o_i stays in place.
RetargetLattices stretchInnerStrip(const RetargetLattices& dense, const cv::Mat& mesh, int side,
                                   const std::vector<double>& crossing,
                                   const std::vector<double>& depth, int across,
                                   const cv::Matx33d& frameToSource, cv::Size frame) {
  RetargetLattices moved{dense.normalized.clone(), dense.source.clone()};
  const cv::Size size = dense.normalized.size();
  for (size_t i = 0; i < depth.size(); ++i) {
    if (i % 32 == 0) throwIfStopped();
    const double o = depth[i];
    for (int j = 0; j < static_cast<int>(std::ceil(o)); ++j) {
      // Runs evenly from the crossing at the border to the unchanged depth o. With a crossing of 2
      // and o = 4, nodes 0 to 3 take depths 2, 2.5, 3 and 3.5. Because o is greater than the
      // crossing, the order of the nodes is kept.
      const float w = static_cast<float>(((1 - j / o) * crossing[i] + j) / across);
      const cv::Point node = sideNodeIndex(size, side, static_cast<int>(i), j);
      // Taken from the node's own column or row and not from i, because i runs backwards along
      // sides 2 and 3.
      const float a = side % 2 == 0 ? static_cast<float>(node.x) / (size.width - 1)
                                    : static_cast<float>(node.y) / (size.height - 1);
      const cv::Point2f uv = side == 0   ? cv::Point2f(a, w)
                             : side == 1 ? cv::Point2f(1 - w, a)
                             : side == 2 ? cv::Point2f(a, 1 - w)
                                         : cv::Point2f(w, a);
      // Sampled from the original mesh, so nodes already moved in this loop do not affect later
      // ones.
      const cv::Point2f sample = sampleGridBilinear(mesh, uv.x, uv.y);
      moved.normalized.at<cv::Point2f>(node) = sample;
      moved.source.at<cv::Point2f>(node) = carryToSource(frameToSource, frame, sample);
    }
  }
  return moved;
}

// Every moved cell of the strip whose swept area touches ink adds its stretch of the edge;
// reason names the last such cell.
MaterialIntervals inkedStripCells(const cv::Mat& before, const cv::Mat& after, int side,
                                  int cellDepth, const std::vector<double>& fraction,
                                  const GutterInkEvidence& evidence, std::string& reason) {
  MaterialIntervals touched;
  const cv::Size size = before.size();
  const int n = static_cast<int>(fraction.size());
  const int across = sideAcrossCount(size, side) - 1;
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j < std::min(cellDepth, across); ++j) {
      // The hull of a cell's old and new corners covers the area it passes over, so ink between
      // the two positions counts as well.
      std::vector<cv::Point2f> corners;
      bool moved = false;
      for (const cv::Point& step : {cv::Point(0, 0), {1, 0}, {0, 1}, {1, 1}}) {
        const cv::Point node = sideNodeIndex(size, side, i + step.x, j + step.y);
        const cv::Point2f old = before.at<cv::Point2f>(node), now = after.at<cv::Point2f>(node);
        moved = moved || cv::norm(now - old) > kRetargetMovedNode;
        corners.push_back(old);
        corners.push_back(now);
      }
      // A cell whose corners all stay where they were cannot disturb ink, whatever lies under it.
      if (!moved) continue;
      std::vector<cv::Point2f> hull;
      cv::convexHull(corners, hull);
      if (!evidence.touchesPolygon(hull, 1)) continue;
      touched.emplace_back(static_cast<float>(std::min(fraction[i], fraction[i + 1])),
                           static_cast<float>(std::max(fraction[i], fraction[i + 1])));
      const cv::Rect box = cv::boundingRect(hull);
      reason = "Credible source ink reaches gutter margin near " + std::to_string(box.x) + "," +
               std::to_string(box.y) + " (" + std::to_string(box.width) + "x" +
               std::to_string(box.height) + " source pixels)";
    }
  return touched;
}

// What one attempt at moving the border came to.
struct RetargetAttempt {
  std::exception_ptr failure;  // what the attempt threw, other than a stop
  bool made = false;           // its depths could be set
  bool gridValid = false;      // the moved lattice passed the grid check
  std::string reason;          // the failed check's reason, or the last inked cell's
  MaterialIntervals touched;
  RetargetLattices moved;
  double areaRatio = 0;
  double smallest = std::numeric_limits<double>::infinity();
  double largest = 0;
};

RetargetAttempt tryRetargetDepths(const RetargetLattices& dense, const cv::Mat& mesh, int side,
                                  const std::vector<double>& crossing, int attempt, int band,
                                  int across, const cv::Matx33d& frameToSource, cv::Size frame,
                                  cv::Size source, const std::vector<double>& fraction,
                                  const GutterInkEvidence& evidence) {
  RetargetAttempt out;
  try {
    std::vector<double> depth;
    // Impossible depths are not a failure: the attempt returns with made unset and the caller goes
    // on to the next.
    out.made = attemptDepths(crossing, attempt, band, across, depth);
    if (!out.made) return out;
    out.moved = stretchInnerStrip(dense, mesh, side, crossing, depth, across, frameToSource, frame);
    out.gridValid = checkSurfaceGrid(out.moved.source, source, &out.areaRatio, &out.reason);
    if (!out.gridValid) return out;
    for (double o : depth) {
      out.smallest = std::min(out.smallest, o);
      out.largest = std::max(out.largest, o);
    }
    // Nodes move only above their own depth, so the deepest one rounded up covers every cell that
    // can have changed.
    out.touched =
        inkedStripCells(dense.source, out.moved.source, side,
                        static_cast<int>(std::ceil(out.largest)), fraction, evidence, out.reason);
  } catch (const ProcessingStopped&) {
    // A stop ends the whole run at once and must not be kept as one attempt's failure.
    throw;
  } catch (...) {
    // Held back and not thrown, because an earlier attempt made at the same time may hold, and
    // then this failure must not count.
    out.failure = std::current_exception();
  }
  return out;
}

BoundarySurfaceMap unchangedMesh(const cv::Mat& mesh, double areaRatio, const char* note) {
  // The clone gives the caller pixels of its own. The 0 marks an unmoved border; a retargeted
  // result carries 1 there.
  return {mesh.clone(), areaRatio, 0, note};
}

}  // namespace

// Sides 0 to 3 are top, right, bottom and left. Along runs clockwise round the lattice and depth
// runs inward, so on side 2 of a lattice 10 wide and 8 high, along 1 and depth 2 is column 8, row
// 5.
cv::Point sideNodeIndex(cv::Size lattice, int side, int along, int depth) {
  switch (side) {
    case 0:
      return {along, depth};
    case 1:
      return {lattice.width - 1 - depth, along};
    case 2:
      return {lattice.width - 1 - along, lattice.height - 1 - depth};
    default:
      return {depth, lattice.height - 1 - along};
  }
}

cv::Point2f sideNodeAt(const cv::Mat& lattice, int side, int along, int depth) {
  return lattice.at<cv::Point2f>(sideNodeIndex(lattice.size(), side, along, depth));
}

// The result can have more nodes than the mesh passed in: a retargeted border returns the dense
// lattice, while an unchanged one returns the mesh at its own size.
BoundarySurfaceMap retargetGutter(const cv::Mat& source, const PageGeometry& geometry,
                                  const std::array<Polyline, 4>& analysisEdges,
                                  const std::array<Polyline, 4>& physicalEdges, const cv::Mat& mesh,
                                  const cv::Matx33d& frameToSource, cv::Size frame,
                                  MaterialIntervals* intervals) {
  if (intervals) intervals->clear();
  double meshAreaRatio = 0;
  std::string meshReason;
  if (!checkNormalizedPageGrid(mesh, frameToSource, frame, source.size(), &meshAreaRatio,
                               &meshReason)) {
    throwIfStopped();  // a stop caught by the check is raised as a stop, not as a bad mesh
    throw std::runtime_error("Unvalidated analysis mesh before gutter retarget: " + meshReason);
  }
  if (geometry.analysisInnerEdge.empty())
    return unchangedMesh(mesh, meshAreaRatio, "Single analysis/sampling domain unchanged");

  const int side = geometry.analysisInnerEdgeIndex;
  if (side < 0 || side > 3 || mesh.type() != CV_32FC2 || mesh.rows < 2 || mesh.cols < 2)
    throw std::runtime_error(kRetargetContract);
  const Polyline& analysis = analysisEdges[side];
  const Polyline& physical = physicalEdges[side];
  // Offsets are formed node by node, so edges of different lengths cannot be compared.
  if (analysis.size() != physical.size())
    throw std::runtime_error("Analysis/physical inner edges lack node material correspondence");
  if (!analysis.empty() &&
      (cv::norm(analysis.front() - physical.front()) > kRetargetCornerTolerance ||
       cv::norm(analysis.back() - physical.back()) > kRetargetCornerTolerance))
    throw std::runtime_error("Gutter retarget may not move visible page corners");

  reportStage("gutter-retarget");
  const int factor = retargetDensification(mesh);
  const RetargetLattices dense = densifyRetargetMesh(mesh, factor, frameToSource, frame);
  const EdgeCorrespondence coarse =
      correspondMeshBorder(mesh, side, analysis, physical, frameToSource, frame);
  std::vector<double> fraction;
  std::vector<cv::Point2d> offset;
  interpolateDenseCorrespondence(coarse, factor, analysis, physical, fraction, offset);
  // Comes after the border check, so a mesh that strays from its analysis edge is refused even
  // when the two edges coincide.
  if (coarse.largestOffset < kRetargetStillOffset)
    return unchangedMesh(mesh, meshAreaRatio, "Analysis and physical inner edge coincide");

  const GutterInkEvidence evidence = cachedGutterInkEvidence(source, geometry.creaseMask);
  const int across = sideAcrossCount(dense.normalized.size(), side) - 1;
  // The strip may use at most a sixteenth of the dense steps across the page, and at least one.
  // 240 steps give a band of 15.
  const int band = std::max(1, across / 16);
  const MaterialCrossings crossings =
      findMaterialCrossings(dense.source, side, offset, band, across);

  std::string reason = "No source-supported blank gutter margin";
  bool reported = false;
  // The attempts do not depend on each other: a few are made at once, then taken in order as one
  // loop would take them, up to the first that holds.
  const int attempts = band + 6;
  const int wave = std::min(kRetargetAttemptsAtOnce, usableCores());
  for (int first = 0; first < attempts; first += wave) {
    throwIfStopped();
    std::vector<RetargetAttempt> tried(static_cast<size_t>(std::min(wave, attempts - first)));
    parallelFor(
        static_cast<int>(tried.size()),
        [&](int k) {
          // Each task writes only its own element of a vector already at full size, so the tasks
          // need no lock.
          tried[static_cast<size_t>(k)] =
              tryRetargetDepths(dense, mesh, side, crossings.depth, first + k, band, across,
                                frameToSource, frame, source.size(), fraction, evidence);
        },
        wave);
    for (RetargetAttempt& attempt : tried) {
      // Reached only when no earlier attempt held, as in a plain loop that would have run into
      // this failure.
      if (attempt.failure) std::rethrow_exception(attempt.failure);
      if (!attempt.made) continue;
      if (!attempt.gridValid) {
        reason = attempt.reason;
        continue;
      }
      if (attempt.touched.empty()) {
        // Intervals left by an earlier inked attempt must not go out with a success.
        if (intervals) intervals->clear();
        return {attempt.moved.normalized, attempt.areaRatio, 1,
                "Physical inner edge retargeted only inside verified blank source margin (" +
                    retargetFixed(attempt.smallest) + ".." + retargetFixed(attempt.largest) + "/" +
                    std::to_string(across) +
                    " of output width/height); accepted text field retained"};
      }
      reason = attempt.reason;
      // The intervals come from the first attempt that met ink, while the reason in the exception
      // comes from the last one that failed on its grid or on ink.
      if (!reported && intervals) *intervals = attempt.touched;
      reported = true;
    }
  }
  throw std::runtime_error("Independent paper inner edge rejected: " + reason);
}

}  // namespace quendal::bookscan

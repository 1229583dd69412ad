/*
 * Holds the curve and quad arithmetic for page outlines: validity tests, reshaping of curves,
 * perspective mapping and clamping to the image. Nothing is kept between calls apart from a
 * constant unit square, and several functions answer unusable input with an empty list, an empty
 * optional or the input itself. Curve edits rest on normalised arc length, a parameter from 0 to 1
 * for each point. Quad work goes through quadHomography into the unit square and comes back
 * through the inverse. isConvexQuad accepts corners that run clockwise on screen, with y growing
 * downwards.
 */
#include "bookscan/editor/EditorCurveGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/core.hpp>

namespace quendal::bookscan {
namespace {

// 33 samples make 32 equal steps; quadraticThroughHandle divides by 32, so the two change
// together.
constexpr int kQuadraticSamples = 33;
// Nine points make eight steps: resampleByArcLength divides by 8 and bendCurve takes index 4 as
// the middle, so all three change together.
constexpr int kResampledPoints = 9;
constexpr double kEdgeTolerance = 0.01;  // pixels folded back onto the image border
constexpr double kParameterTolerance = 1e-9;

double lengthOf(EditorPoint p) { return std::hypot(p.x, p.y); }
double dot(EditorPoint a, EditorPoint b) { return a.x * b.x + a.y * b.y; }

// Cumulative length from the first point, one entry per point.
CurveParameters cumulativeLengths(const EditorPolyline& polyline) {
  CurveParameters lengths(polyline.size(), 0.0);
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    lengths[i] = lengths[i - 1] + pointDistance(polyline[i - 1], polyline[i]);
  }
  return lengths;
}

EditorPoint interpolate(EditorPoint a, EditorPoint b, double f) { return a + f * (b - a); }

std::optional<Homography> invertHomography(const Homography& m) {
  cv::Matx33d matrix(m.data());
  cv::Matx33d inverse;
  if (cv::invert(matrix, inverse, cv::DECOMP_LU) == 0.0) return std::nullopt;
  Homography result;
  // A homography is unchanged by a common factor, so the inverse is scaled to end in 1, the form
  // quadHomography gives.
  for (int i = 0; i < 9; ++i) result[i] = inverse.val[i] / inverse.val[8];
  return result;
}

const EditorPolyline& unitSquare() {
  static const EditorPolyline square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  return square;
}

// Gives p1 at s = 0 and p2 at s = 1; p0 and p3 shape the slopes there, (p2 - p0) / 2 at the start.
double catmullRom(double p0, double p1, double p2, double p3, double s) {
  return 0.5 * (2 * p1 + (p2 - p0) * s + (2 * p0 - 5 * p1 + 4 * p2 - p3) * s * s +
                (3 * p1 - p0 - 3 * p2 + p3) * s * s * s);
}

}  // namespace

double pointDistance(EditorPoint a, EditorPoint b) { return lengthOf(a - b); }
// Positive when b lies clockwise of a on screen: (1, 0) and (0, 1) give 1.
double cross(EditorPoint a, EditorPoint b) { return a.x * b.y - a.y * b.x; }

bool isConvexQuad(const EditorPolyline& points) {
  if (points.size() != 4) return false;
  double previous = 0;
  for (int j = 0; j < 4; ++j) {
    const EditorPoint a = points[j], b = points[(j + 1) % 4], c = points[(j + 2) % 4];
    // Twice the signed area of the triangle of three corners, so nearly straight corners fail. A
    // square of side 20 taken clockwise on screen gives 400 at each corner; taken the other way it
    // gives -400 and is refused at the end.
    const double turn = cross(b - a, c - a);
    if (std::abs(turn) < 4) return false;
    if (j > 0 && previous != 0 && turn * previous <= 0) return false;
    if (pointDistance(a, b) < 12) return false;
    previous = turn;
  }
  return previous > 0;
}

bool pointsInsideImage(const EditorPolyline& points, ImageSize size) {
  const double maxX = (size.width - 1) + kEdgeTolerance;
  const double maxY = (size.height - 1) + kEdgeTolerance;
  for (const EditorPoint& p : points) {
    // NaN would pass the range comparisons below.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (p.x < -kEdgeTolerance || p.y < -kEdgeTolerance || p.x > maxX || p.y > maxY) return false;
  }
  return true;
}

bool isSimplePolygon(const EditorPolyline& points) {
  const std::size_t n = points.size();
  if (n < 3) return false;
  // Two edges can cross only where their bounding boxes overlap, so the pairs are found by a
  // sweep over the edges' left ends instead of testing all n^2 of them: the editor judges page
  // outlines of a thousand points many times per drag step.
  struct Edge {
    std::size_t index;
    double minX, maxX, minY, maxY;
  };
  std::vector<Edge> edges(n);
  for (std::size_t i = 0; i < n; ++i) {
    const EditorPoint a = points[i], b = points[(i + 1) % n];
    edges[i] = {i, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
  }
  std::sort(edges.begin(), edges.end(),
            [](const Edge& l, const Edge& r) { return l.minX < r.minX; });
  for (std::size_t s = 0; s < n; ++s) {
    const Edge& first = edges[s];
    // Edges are in order of minX, so the first one starting right of this edge ends the search.
    for (std::size_t r = s + 1; r < n && edges[r].minX <= first.maxX; ++r) {
      const Edge& second = edges[r];
      if (second.maxY < first.minY || second.minY > first.maxY) continue;
      const std::size_t i = std::min(first.index, second.index);
      const std::size_t j = std::max(first.index, second.index);
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      const EditorPoint a = points[i], b = points[(i + 1) % n];
      const EditorPoint c = points[j], d = points[(j + 1) % n];
      // The ends of each edge must lie on opposite sides of the other; the small margin lets edges
      // that merely touch or lie in line pass.
      if (cross(b - a, d - a) * cross(b - a, c - a) < -1e-8 &&
          cross(d - c, b - c) * cross(d - c, a - c) < -1e-8) {
        return false;
      }
    }
  }
  // The sum is twice the signed area, so the outline must enclose more than 64 square pixels,
  // whichever way it runs.
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += cross(points[i], points[(i + 1) % n]);
  return std::abs(sum) > 128;
}

bool isClosedBoundary(const std::vector<EditorPolyline>& boundaries, ImageSize size) {
  if (boundaries.size() != 4) return false;
  for (int i = 0; i < 4; ++i) {
    const EditorPolyline& boundary = boundaries[i];
    if (boundary.size() < 2 || !pointsInsideImage(boundary, size)) return false;
  }
  for (int i = 0; i < 4; ++i) {
    if (pointDistance(boundaries[(i + 1) % 4].front(), boundaries[i].back()) > 0.5) return false;
  }
  return isSimplePolygon(joinCurves(boundaries));
}

bool matchesInnerEdge(const EditorPolyline& reference, int32_t edgeIndex,
                      const std::vector<EditorPolyline>& boundaries, ImageSize size) {
  // An empty reference with index -1 stands for no inner edge and matches whatever the boundaries
  // are.
  if (reference.empty() && edgeIndex == -1) return true;
  if (edgeIndex < 0 || edgeIndex > 3 || reference.size() < 2 ||
      !pointsInsideImage(reference, size) || boundaries.size() != 4 ||
      boundaries[edgeIndex].size() != reference.size()) {
    return false;
  }
  const EditorPolyline& boundary = boundaries[edgeIndex];
  // Besides the point count, just the ends are compared; points between them may differ.
  return pointDistance(reference.front(), boundary.front()) < 0.5 &&
         pointDistance(reference.back(), boundary.back()) < 0.5;
}

EditorPolyline quadraticThroughHandle(EditorPoint start, EditorPoint handle, EditorPoint end) {
  // Solves the curve's value at t = 0.5, (start + end) / 4 + control / 2, for the handle. From (0,
  // 0) to (10, 0) with handle (5, 4) the control is (5, 8), and sample 16 is the handle itself.
  const EditorPoint control = 2.0 * handle - 0.5 * (start + end);
  EditorPolyline curve;
  curve.reserve(kQuadraticSamples);
  for (int i = 0; i < kQuadraticSamples; ++i) {
    const double t = i / 32.0;
    curve.push_back((1 - t) * (1 - t) * start + 2 * t * (1 - t) * control + t * t * end);
  }
  return curve;
}

EditorPolyline spineCurve(const EditorPolyline& outerQuad, const EditorPolyline& spineHandles) {
  const std::size_t n = spineHandles.size();
  if (n < 2) return {};
  const auto toUnit = quadHomography(outerQuad, unitSquare());
  if (!toUnit) return spineHandles;
  const auto fromUnit = invertHomography(*toUnit);
  if (!fromUnit) return spineHandles;
  const EditorPolyline unit = applyHomography(*toUnit, spineHandles);
  EditorPolyline curve;
  curve.reserve((n - 1) * 8 + 1);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    // At either end of the spine the end handle stands in for the neighbour it lacks.
    const EditorPoint p0 = unit[k == 0 ? 0 : k - 1], p1 = unit[k], p2 = unit[k + 1];
    const EditorPoint p3 = unit[std::min(k + 2, n - 1)];
    // s = 1 is left to the next span, which starts there, and the last handle is added after the
    // loop: three handles give 17 points. In the unit frame x is smoothed but y runs straight
    // between handles, so the curve cannot overshoot along y.
    for (int j = 0; j < 8; ++j) {
      const double s = j / 8.0;
      curve.push_back({catmullRom(p0.x, p1.x, p2.x, p3.x, s), (1 - s) * p1.y + s * p2.y});
    }
  }
  curve.push_back(unit.back());
  return applyHomography(*fromUnit, curve);
}

double curveLength(const EditorPolyline& polyline) {
  return polyline.empty() ? 0.0 : cumulativeLengths(polyline).back();
}

CurveParameters normalizedArcLength(const EditorPolyline& polyline) {
  CurveParameters parameters = cumulativeLengths(polyline);
  const double total = parameters.empty() ? 0.0 : parameters.back();
  // Points that all coincide have no length, and their parameters are 0, the last one too.
  for (double& value : parameters) value = total > 0 ? value / total : 0.0;
  return parameters;
}

EditorPolyline resampleByArcLength(const EditorPolyline& polyline) {
  if (polyline.size() < 2) return {};
  const CurveParameters lengths = cumulativeLengths(polyline);
  const double total = lengths.back();
  // Too short to divide usefully; bendCurve recognises the empty result by its size.
  if (total < 1) return {};
  EditorPolyline points;
  points.reserve(kResampledPoints);
  for (int i = 0; i < kResampledPoints; ++i) {
    const double target = i * total / 8;
    const auto found = std::lower_bound(lengths.begin(), lengths.end(), target);
    if (found == lengths.end()) {
      points.push_back(polyline.back());
      continue;
    }
    const std::size_t k = found - lengths.begin();
    if (k == 0) {
      points.push_back(polyline.front());
      continue;
    }
    const double span = lengths[k] - lengths[k - 1];
    const double f = span > 0 ? (target - lengths[k - 1]) / span : 0.0;
    points.push_back(interpolate(polyline[k - 1], polyline[k], f));
  }
  return points;
}

EditorPoint pointAtParameter(const EditorPolyline& polyline, const CurveParameters& parameters,
                             double t) {
  // Expects ascending parameters; t before the first or after the last gives that end point.
  if (polyline.empty()) return {0, 0};
  const std::size_t count = std::min(polyline.size(), parameters.size());
  std::size_t n = 0;
  while (n < count && parameters[n] < t) ++n;
  if (n >= count) return polyline.back();
  if (n == 0) return polyline.front();
  const double span = parameters[n] - parameters[n - 1];
  const double f = span > 0 ? (t - parameters[n - 1]) / span : 0.0;
  return interpolate(polyline[n - 1], polyline[n], f);
}

void insertParameter(EditorPolyline& polyline, CurveParameters& parameters, double t) {
  const std::size_t n =
      std::lower_bound(parameters.begin(), parameters.end(), t) - parameters.begin();
  if (n >= parameters.size() || n > polyline.size()) return;
  if (std::abs(parameters[n] - t) < kParameterTolerance) return;
  if (n > 0 && std::abs(parameters[n - 1] - t) < kParameterTolerance) return;
  // Taken while both lists still match; the two insertions then keep one parameter per point.
  const EditorPoint point = pointAtParameter(polyline, parameters, t);
  parameters.insert(parameters.begin() + n, t);
  polyline.insert(polyline.begin() + n, point);
}

EditorPolyline displaceEnds(const EditorPolyline& polyline, EditorPoint newStart,
                            EditorPoint newEnd, const CurveParameters* parameters) {
  if (polyline.size() < 2) return {newStart, newEnd};
  const CurveParameters t = parameters != nullptr && parameters->size() == polyline.size()
                                ? *parameters
                                : normalizedArcLength(polyline);
  const EditorPoint startShift = newStart - polyline.front();
  const EditorPoint endShift = newEnd - polyline.back();
  EditorPolyline moved(polyline.size());
  for (std::size_t i = 0; i < polyline.size(); ++i) {
    // At t = 0.25 a point takes three quarters of the start's shift and a quarter of the end's.
    moved[i] = polyline[i] + (1 - t[i]) * startShift + t[i] * endShift;
  }
  // Set outright, as rounding, or given parameters that do not run from 0 to 1, could leave the
  // ends slightly off.
  moved.front() = newStart;
  moved.back() = newEnd;
  return moved;
}

EditorPolyline bendCurve(const EditorPolyline& polyline, EditorPoint target) {
  if (polyline.size() < 2) return polyline;
  EditorPolyline bent = polyline;
  CurveParameters t = normalizedArcLength(bent);
  const EditorPolyline resampled = resampleByArcLength(bent);
  const EditorPoint middle = resampled.size() == kResampledPoints
                                 ? resampled[4]
                                 : 0.5 * (polyline.front() + polyline.back());
  // Without a vertex at half length a two-point line would have nothing to lift, since the weight
  // below is 0 at both ends.
  insertParameter(bent, t, 0.5);
  const EditorPoint lift = target - middle;
  // The weight is 0 at the ends, 0.75 at t = 0.25 and 1 at the middle, which thus lands on the
  // target.
  for (std::size_t i = 0; i < bent.size(); ++i) bent[i] = bent[i] + 4 * t[i] * (1 - t[i]) * lift;
  return bent;
}

std::optional<Homography> quadHomography(const EditorPolyline& from, const EditorPolyline& to) {
  if (from.size() != 4 || to.size() != 4) return std::nullopt;
  cv::Matx<double, 8, 8> a;
  cv::Vec<double, 8> b;
  for (int i = 0; i < 4; ++i) {
    const double x = from[i].x, y = from[i].y, tx = to[i].x, ty = to[i].y;
    // Comes from tx = (h0 x + h1 y + h2) / (h6 x + h7 y + 1), multiplied out so that it is linear
    // in h. Point (2, 3) going to tx = 5 gives the row 2, 3, 1, 0, 0, 0, -10, -15 with right side
    // 5.
    const double rowX[8] = {x, y, 1, 0, 0, 0, -tx * x, -tx * y};
    const double rowY[8] = {0, 0, 0, x, y, 1, -ty * x, -ty * y};
    for (int c = 0; c < 8; ++c) {
      a(2 * i, c) = rowX[c];
      a(2 * i + 1, c) = rowY[c];
    }
    b[2 * i] = tx;
    b[2 * i + 1] = ty;
  }
  cv::Vec<double, 8> solution;
  if (!cv::solve(a, b, solution, cv::DECOMP_LU)) return std::nullopt;
  Homography h;
  for (int i = 0; i < 8; ++i) h[i] = solution[i];
  h[8] = 1;
  return h;
}

EditorPolyline applyHomography(const Homography& m, const EditorPolyline& points) {
  EditorPolyline mapped;
  mapped.reserve(points.size());
  for (const EditorPoint& p : points) {
    const double x = m[0] * p.x + m[1] * p.y + m[2];
    const double y = m[3] * p.x + m[4] * p.y + m[5];
    const double w = m[6] * p.x + m[7] * p.y + m[8];
    mapped.push_back({x / w, y / w});
  }
  return mapped;
}

EditorPolyline fitQuadAroundOutline(const EditorPolyline& outline,
                                    const EditorPolyline& referenceQuad, ImageSize size) {
  if (outline.size() < 3 || !pointsInsideImage(outline, size) || !isConvexQuad(referenceQuad)) {
    return {};
  }
  const auto toUnit = quadHomography(referenceQuad, unitSquare());
  if (!toUnit) return {};
  // In this frame the reference quad is the unit square, so a plain box around the outline maps
  // back to a quad in the reference's perspective.
  const BoundingBox box = boundingBox(applyHomography(*toUnit, outline));
  // The unit square stays inside the box, so the box does not shrink below the reference: an
  // outline from 0.05 to 1.1 in x gives 0 to 1.1.
  const double x0 = std::min(box.minX, 0.0), y0 = std::min(box.minY, 0.0);
  const double x1 = std::max(box.maxX, 1.0), y1 = std::max(box.maxY, 1.0);
  if (const auto fromUnit = invertHomography(*toUnit)) {
    // A corner outside the image makes clampToImage return nothing, which fails the convexity test
    // and leads to the fallback.
    const EditorPolyline grown =
        clampToImage(applyHomography(*fromUnit, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}), size);
    if (isConvexQuad(grown)) return grown;
  }
  // The perspective frame failed: the outline's upright box, turned to match the reference.
  const BoundingBox upright = boundingBox(outline);
  const EditorPolyline corners{{upright.minX, upright.minY},
                               {upright.maxX, upright.minY},
                               {upright.maxX, upright.maxY},
                               {upright.minX, upright.maxY}};
  const auto cosine = [](EditorPoint a, EditorPoint b) {
    return dot(a, b) / std::max(lengthOf(a) * lengthOf(b), 1e-12);
  };
  const EditorPolyline& q = referenceQuad;
  EditorPolyline best;
  double bestScore = -std::numeric_limits<double>::infinity();
  // Turning the list changes which corner comes first but not the winding; the best turn has the
  // two sides at its first corner pointing most nearly as the reference's do.
  for (int k = 0; k < 4; ++k) {
    EditorPolyline rotation(4);
    for (int i = 0; i < 4; ++i) rotation[i] = corners[(k + i) % 4];
    const double score = cosine(q[1] - q[0], rotation[1] - rotation[0]) +
                         cosine(q[3] - q[0], rotation[3] - rotation[0]);
    if (score > bestScore) {
      bestScore = score;
      best = rotation;
    }
  }
  best = clampToImage(best, size);
  return isConvexQuad(best) ? best : EditorPolyline{};
}

EditorPoint edgeHandle(const EditorPolyline& outline, const EditorPolyline& quad, int edge) {
  if (quad.size() != 4 || edge < 0 || edge > 3) return {0, 0};
  const EditorPoint a = quad[edge], b = quad[(edge + 1) % 4];
  const EditorPoint direction = b - a;
  const double length = lengthOf(direction);
  const EditorPoint middle = 0.5 * (a + b);
  if (outline.size() < 3 || length < 1) return middle;
  const EditorPoint normal{-direction.y, direction.x};
  std::vector<double> offsets;
  for (const EditorPoint& p : outline) {
    const double s = dot(p - a, direction) / (length * length);
    const double u = dot(p - a, normal) / length;
    // Keeps the middle half of the edge and leaves out points far from it, such as those of the
    // opposite side: on an edge of 100 pixels an offset of 6 counts, one of 20 does not.
    if (s >= 0.25 && s <= 0.75 && std::abs(u) < 0.15 * length) offsets.push_back(u);
  }
  if (offsets.empty()) return middle;
  std::sort(offsets.begin(), offsets.end());
  // normal is as long as the edge, so the offset is divided by that length; taking the median
  // keeps a few stray points from pulling the handle away.
  return middle + (offsets[offsets.size() / 2] / length) * normal;
}

BoundingBox boundingBox(const EditorPolyline& points) {
  if (points.empty()) return {};
  BoundingBox box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const EditorPoint& p : points) {
    box.minX = std::min(box.minX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxX = std::max(box.maxX, p.x);
    box.maxY = std::max(box.maxY, p.y);
  }
  return box;
}

EditorPolyline joinCurves(const std::vector<EditorPolyline>& curves) {
  EditorPolyline joined;
  for (const EditorPolyline& curve : curves) {
    // The last point repeats the next curve's first, so it is dropped; a one-point curve adds
    // nothing.
    if (!curve.empty()) joined.insert(joined.end(), curve.begin(), curve.end() - 1);
  }
  return joined;
}

EditorPolyline reversePolyline(const EditorPolyline& polyline) {
  return EditorPolyline(polyline.rbegin(), polyline.rend());
}

EditorPolyline cornersFromBoundaries(const std::vector<EditorPolyline>& boundaries,
                                     const EditorPolyline& quad) {
  if (boundaries.size() == 4 && std::none_of(boundaries.begin(), boundaries.end(),
                                             [](const EditorPolyline& b) { return b.empty(); })) {
    EditorPolyline corners;
    // Each boundary starts at a corner; the four starts replace the quad when they form a convex
    // one.
    for (const EditorPolyline& boundary : boundaries) corners.push_back(boundary.front());
    if (isConvexQuad(corners)) return corners;
  }
  return quad;
}

std::array<int32_t, 2> outputSizeFromQuad(const EditorPolyline& quad) {
  if (quad.size() != 4) return {0, 0};
  // The longer of two opposite sides sets the size: widths of 812.2 and 790 give 813.
  const double width = std::max(pointDistance(quad[1], quad[0]), pointDistance(quad[2], quad[3]));
  const double height = std::max(pointDistance(quad[2], quad[1]), pointDistance(quad[3], quad[0]));
  return {static_cast<int32_t>(std::ceil(width)), static_cast<int32_t>(std::ceil(height))};
}

EditorPolyline clampToImage(const EditorPolyline& points, ImageSize size) {
  // All or nothing: x = -0.005 is moved to 0, but a single point at -0.02 empties the whole
  // result.
  if (!pointsInsideImage(points, size)) return {};
  EditorPolyline clamped(points.size());
  const double maxX = size.width - 1, maxY = size.height - 1;
  for (std::size_t i = 0; i < points.size(); ++i) {
    clamped[i] = {std::clamp(points[i].x, 0.0, maxX), std::clamp(points[i].y, 0.0, maxY)};
  }
  return clamped;
}

void clampGeometryToImage(qd_bookscan_edited_geometry& geometry) {
  const ImageSize size{geometry.source_width, geometry.source_height};
  const auto clampList = [&](EditorPolyline& points) {
    // A list that reaches outside is left as it is, because clampToImage would empty it.
    if (!points.empty() && pointsInsideImage(points, size)) points = clampToImage(points, size);
  };
  for (int page = 0; page < 2; ++page) {
    clampList(geometry.quad[page]);
    clampList(geometry.outline[page]);
    clampList(geometry.analysis_inner_boundary[page]);
    for (EditorPolyline& boundary : geometry.boundaries[page]) clampList(boundary);
  }
  clampList(geometry.spine);
}

}  // namespace quendal::bookscan

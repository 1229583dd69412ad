/*
 * Turns noisy page boundary points into smooth 65-point edges and can pull a finished edge onto
 * the visible paper border. observedPhysicalEdges cuts a closed outline at four corners, while
 * outlineEdgeBetween gathers guide points between two given ends; both pass open runs of points to
 * fitPhysicalEdge. That fit measures heights over the chord and solves for a bow that is zero at
 * both ends, so neighbouring edges still meet in one corner point. refineEdgeFromSourceContrast
 * leaves the end points alone for the same reason. No state is kept between calls.
 */
#include "bookscan/surface/PhysicalEdgeFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/surface/BookPageSurface.h"

namespace quendal::bookscan {

namespace {

constexpr int kEdgeFitSamples = 129;
constexpr int kFittedEdgePoints = 65;

// The factor t * (1 - t) makes the bow zero at both corners whatever the coefficients are. At t =
// 0.5, s is 0 and the bow is a quarter of coefficients[0].
double edgeFitBow(const cv::Vec3d& coefficients, double t) {
  const double s = 2 * t - 1;
  return t * (1 - t) * (coefficients[0] + coefficients[1] * s + coefficients[2] * s * s);
}

// Equally spaced arc-length samples of the raw edge, ends exactly on its corners.
std::vector<cv::Point2d> resampleRawEdge(const Polyline& raw) {
  std::vector<double> cumulative(raw.size(), 0.0);
  for (size_t i = 1; i < raw.size(); ++i)
    cumulative[i] = cumulative[i - 1] + cv::norm(cv::Point2d(raw[i]) - cv::Point2d(raw[i - 1]));
  const double total = cumulative.back();
  std::vector<cv::Point2d> samples(kEdgeFitSamples);
  // Targets only grow, so j never moves back and one pass over raw is enough. The caller must pass
  // at least two points, because j - 1 and j are both read.
  size_t j = 1;
  for (int i = 0; i < kEdgeFitSamples; ++i) {
    const double target = i * total / (kEdgeFitSamples - 1);
    while (j < raw.size() - 1 && cumulative[j] < target) ++j;
    const double span = cumulative[j] - cumulative[j - 1];
    // Repeated raw points give a span of zero; the sample then takes the segment's start instead
    // of dividing by it.
    const double u = span > 1e-8 ? (target - cumulative[j - 1]) / span : 0.0;
    samples[i] = cv::Point2d(raw[j - 1]) + u * (cv::Point2d(raw[j]) - cv::Point2d(raw[j - 1]));
  }
  samples.front() = raw.front();
  samples.back() = raw.back();
  return samples;
}

// The nearest point of the list (first of equals).
size_t nearestPointIndex(const Polyline& points, cv::Point2f target) {
  // An empty list also yields 0, so callers must have points before they index with the result.
  size_t best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < points.size(); ++i) {
    const double d = cv::norm(cv::Point2d(points[i]) - cv::Point2d(target));
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

// Reads the pixel at the floor of p and its right and lower neighbours without a bounds check;
// tapInside in refineEdgeFromSourceContrast keeps p far enough from the border.
float greyBilinearForEdges(const cv::Mat& grey, cv::Point2d p) {
  const int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
  const double fx = p.x - x0, fy = p.y - y0;
  const uint8_t* top = grey.ptr<uint8_t>(y0) + x0;
  const uint8_t* bottom = grey.ptr<uint8_t>(y0 + 1) + x0;
  return static_cast<float>((1 - fy) * ((1 - fx) * top[0] + fx * top[1]) +
                            fy * ((1 - fx) * bottom[0] + fx * bottom[1]));
}

}  // namespace

bool insideImage(cv::Point2f point, cv::Size size) {
  return std::isfinite(point.x) && std::isfinite(point.y) && point.x >= 0 && point.y >= 0 &&
         point.x <= static_cast<float>(size.width - 1) &&
         point.y <= static_cast<float>(size.height - 1);
}

double polylineLength(const Polyline& polyline) {
  double length = 0;
  for (size_t i = 1; i < polyline.size(); ++i)
    length += cv::norm(cv::Point2d(polyline[i]) - cv::Point2d(polyline[i - 1]));
  return length;
}

cv::Point2f pointAlongEdge(const Polyline& edge, double fraction) {
  if (edge.size() < 2) throw std::runtime_error("Missing physical edge");
  const double length = polylineLength(edge);
  // Written as a negated comparison so that a NaN length is rejected too.
  if (!(length >= 1e-6)) throw std::runtime_error("Collapsed physical edge");
  double target = length * std::clamp(fraction, 0.0, 1.0);
  for (size_t i = 1; i < edge.size(); ++i) {
    const cv::Point2d a(edge[i - 1]), b(edge[i]);
    const double segment = cv::norm(b - a);
    // The last segment takes whatever is left, so rounding cannot run past the list. For (0,0),
    // (10,0), (10,30) and fraction 0.5 the target is 20: the first segment uses up 10, and u = 10
    // / 30 on the second gives (10,10).
    if (target > segment && i + 1 < edge.size()) {
      target -= segment;
      continue;
    }
    const double u = segment > 0 ? target / segment : 0.0;
    return cv::Point2f(a + u * (b - a));
  }
  return edge.back();
}

cv::Point2f clampAlongNormal(cv::Point2f base, cv::Point2d normal, double offset, cv::Size size,
                             uint8_t* clamped) {
  const cv::Point2d origin(base);
  const cv::Point2f moved(origin + offset * normal);
  // A point that needs no clamping, or is not finite, is returned as it is and leaves the flag
  // untouched.
  if (size.width <= 0 || size.height <= 0 || insideImage(moved, size) || !std::isfinite(moved.x) ||
      !std::isfinite(moved.y))
    return moved;
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  const double limits[2] = {size.width - 1.0, size.height - 1.0};
  const double bases[2] = {origin.x, origin.y};
  const double components[2] = {normal.x, normal.y};
  for (int axis = 0; axis < 2; ++axis) {
    // A normal almost parallel to this axis's borders sets no limit on the offset, and dividing by
    // its component would blow up.
    if (std::abs(components[axis]) < 1e-12) continue;
    const double a = (0 - bases[axis]) / components[axis];
    const double b = (limits[axis] - bases[axis]) / components[axis];
    // Intersects the offset ranges of both axes. In a 100 x 100 image, base (95,50) with normal
    // (1,0) and offset 10 allows -95 .. 4, so the offset becomes 4 and the point (99,50).
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
  }
  // An empty interval (the base itself outside) keeps the nearest end; the final clamp below
  // still holds the point inside the image.
  const double o = lo <= hi ? std::clamp(offset, lo, hi) : (offset < lo ? lo : hi);
  if (clamped) *clamped = 1;
  const cv::Point2d p = origin + o * normal;
  return cv::Point2f(static_cast<float>(std::clamp(p.x, 0.0, limits[0])),
                     static_cast<float>(std::clamp(p.y, 0.0, limits[1])));
}

// Takes its values by copy because nth_element reorders them; the fit still needs its residuals in
// sample order. Of four values this gives the third smallest.
float upperMedian(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

Polyline fitPhysicalEdge(const Polyline& raw, double& maxResidual, cv::Size size,
                         uint8_t* clamped) {
  if (raw.size() < 2) throw std::runtime_error("Physical edge is too short");
  const cv::Point2d a(raw.front()), b(raw.back());
  const cv::Point2d d = b - a;
  const double chord = cv::norm(d);
  if (!(chord >= 4)) throw std::runtime_error("Physical edge is too short");
  // The chord direction turned a quarter: for an edge running right in image coordinates it points
  // down. Heights and bow share this sign.
  const cv::Point2d normal(-d.y / chord, d.x / chord);

  const std::vector<cv::Point2d> samples = resampleRawEdge(raw);
  std::vector<double> t(kEdgeFitSamples), h(kEdgeFitSamples);
  std::array<int, 33> binCounts{};
  std::vector<int> bins(kEdgeFitSamples);
  for (int i = 0; i < kEdgeFitSamples; ++i) {
    const cv::Point2d rel = samples[i] - a;
    // Samples that overshoot a corner along the chord are clamped onto it, where the bow terms
    // vanish, so they do not influence the coefficients.
    t[i] = std::clamp(rel.dot(d) / (chord * chord), 0.0, 1.0);
    h[i] = rel.dot(normal);
    // t = 1 falls into a bin of its own, index 32, hence the 33 counters.
    bins[i] = std::min(static_cast<int>(std::floor(32 * t[i])), 32);
    ++binCounts[bins[i]];
  }
  std::vector<double> base(kEdgeFitSamples), weight(kEdgeFitSamples);
  // Samples sharing a bin split a weight of 1, so a stretch where the raw edge doubles back or
  // runs steeply to the chord does not outweigh the others.
  for (int i = 0; i < kEdgeFitSamples; ++i) base[i] = weight[i] = 1.0 / binCounts[bins[i]];

  cv::Vec3d coefficients;
  std::vector<float> residuals(kEdgeFitSamples);
  for (int pass = 0; pass < 7; ++pass) {
    // The tiny diagonal keeps the system solvable when the samples do not determine all three
    // coefficients.
    cv::Matx33d normalMatrix = cv::Matx33d::eye() * 1e-7;
    cv::Vec3d rhs;
    for (int i = 0; i < kEdgeFitSamples; ++i) {
      const double s = 2 * t[i] - 1, w = t[i] * (1 - t[i]);
      const cv::Vec3d phi(w, w * s, w * s * s);
      normalMatrix += weight[i] * (phi * phi.t());
      rhs += weight[i] * h[i] * phi;
    }
    cv::Mat solution;
    if (!cv::solve(cv::Mat(normalMatrix), cv::Mat(rhs), solution, cv::DECOMP_SVD) ||
        !cv::checkRange(solution))
      throw std::runtime_error("Physical edge fit failed");
    coefficients = cv::Vec3d(solution.ptr<double>());
    for (int i = 0; i < kEdgeFitSamples; ++i)
      residuals[i] = static_cast<float>(std::abs(h[i] - edgeFitBow(coefficients, t[i])));
    // The first pass is plain least squares; later ones weaken outliers. The scale has a floor of
    // one pixel, so residuals up to 1.5 pixels keep their full base weight; at scale 1 a residual
    // of 6 keeps a quarter.
    const double scale = std::max(1.4826 * upperMedian(residuals), 1.0);
    for (int i = 0; i < kEdgeFitSamples; ++i)
      weight[i] = base[i] * std::min(1.0, 1.5 * scale / std::max<double>(residuals[i], 1e-6));
  }

  Polyline edge(kFittedEdgePoints);
  for (int j = 0; j < kFittedEdgePoints; ++j) {
    const double tj = static_cast<double>(j) / (kFittedEdgePoints - 1);
    const double bow = edgeFitBow(coefficients, tj);
    // On a chord of 1000 pixels a bow beyond 300 is refused; the negated test also catches NaN.
    if (!(std::abs(bow) <= 0.3 * chord))
      throw std::runtime_error("Physical edge curvature is ambiguous");
    edge[j] = clampAlongNormal(cv::Point2f(a + tj * d), normal, bow, size, clamped);
  }
  // Restores the exact corner values after the float arithmetic, so two edges that share a raw
  // corner share the same point.
  edge.front() = raw.front();
  edge.back() = raw.back();
  // Measured against the bow before clamping and without weights, so outliers that the fit played
  // down still show here.
  for (int i = 0; i < kEdgeFitSamples; ++i)
    maxResidual = std::max(maxResidual, std::abs(h[i] - edgeFitBow(coefficients, t[i])));
  return edge;
}

std::array<Polyline, 4> observedPhysicalEdges(const PageGeometry& geometry, double& maxResidual,
                                              cv::Size size, uint8_t* clamped) {
  Polyline points = geometry.outline;
  if (points.empty()) points.assign(geometry.quad.begin(), geometry.quad.end());
  for (const cv::Point2f& corner : geometry.quad)
    if (!insideImage(corner, size))
      throw std::runtime_error("Physical boundary is outside the photographed visible page");
  for (const cv::Point2f& p : points)
    if (!insideImage(p, size))
      throw std::runtime_error("Physical boundary is outside the photographed visible page");
  // The index arithmetic below treats the points as a ring, in which a repeated closing point
  // would count twice.
  if (points.size() >= 2 && cv::norm(points.back() - points.front()) <= 0.001) points.pop_back();
  if (points.size() < 4) throw std::runtime_error("Not enough observed physical boundary points");
  // Only the outline is turned round; the quad keeps its order and must already run in the
  // positive direction, or the total check at the end throws.
  if (orientedPolygonArea(points) < 0) std::reverse(points.begin(), points.end());

  double shortest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 4; ++i)
    shortest = std::min(shortest, cv::norm(geometry.quad[(i + 1) % 4] - geometry.quad[i]));
  const double perimeter = cv::arcLength(points, true);
  Polyline turns;
  // For a 1000 x 1500 page the tolerance is min(50, 40) = 40 pixels: smaller wobbles vanish, while
  // real corners remain as turns.
  cv::approxPolyDP(points, turns, std::min(0.05 * shortest, 0.008 * perimeter), true);
  if (turns.size() < 4)
    throw std::runtime_error("Observed physical boundary has no four stable turns");

  std::array<size_t, 4> corner{};
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f vertex = turns[nearestPointIndex(turns, geometry.quad[i])];
    if (cv::norm(vertex - geometry.quad[i]) > 0.4 * shortest)
      throw std::runtime_error("Observed physical corner is too far from page controls");
    // Turns are themselves outline points, so this finds the vertex's own index in the ring.
    corner[i] = nearestPointIndex(points, vertex);
  }
  const size_t n = points.size();
  std::array<Polyline, 4> edges;
  size_t total = 0;
  for (int i = 0; i < 4; ++i) {
    // Steps forward round the ring; adding n first keeps the unsigned value from wrapping. With n
    // = 100, going from corner 90 to corner 10 gives 20. Zero means two controls chose the same
    // point.
    const size_t count = (n + corner[(i + 1) % 4] - corner[i]) % n;
    if (count == 0) throw std::runtime_error("Observed boundary corners are ambiguous");
    Polyline raw;
    for (size_t j = 0; j <= count; ++j) raw.push_back(points[(corner[i] + j) % n]);
    if (raw.size() == 2) {
      const cv::Point2f from = raw[0], to = raw[1];
      raw = {from};
      for (int k = 1; k <= 15; ++k) raw.push_back(from + (to - from) * (k / 16.0f));
      raw.push_back(to);
    }
    edges[i] = fitPhysicalEdge(raw, maxResidual, size, clamped);
    total += count;
  }
  // Corners met in ring order use up the ring exactly once. In the opposite order the four counts
  // add up to 3n.
  if (total != n) throw std::runtime_error("Observed boundary order crosses page corners");
  return edges;
}

Polyline outlineEdgeBetween(const Polyline& guide, cv::Point2f start, cv::Point2f end) {
  const cv::Point2d s(start), axis = cv::Point2d(end) - s;
  const double squared = axis.dot(axis);
  // Four pixels squared, the same minimum chord that fitPhysicalEdge demands.
  if (!(squared >= 16)) throw std::runtime_error("Physical edge endpoints collapse");
  std::vector<std::pair<double, cv::Point2f>> between;
  for (const cv::Point2f& p : guide) {
    const double along = (cv::Point2d(p) - s).dot(axis);
    const double t = along / squared;
    // Only the projection decides, not the distance from the axis, so the guide should hold points
    // of this one edge. The strict limits keep the given ends from being doubled.
    if (t > 0 && t < 1) between.emplace_back(along, p);
  }
  std::stable_sort(between.begin(), between.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Polyline raw{start};
  for (const auto& entry : between) raw.push_back(entry.second);
  raw.push_back(end);
  double discarded = 0;
  // The empty size switches clamping off, so the fitted points may lie outside the photograph.
  return fitPhysicalEdge(raw, discarded, {0, 0}, nullptr);
}

Polyline refineEdgeFromSourceContrast(const cv::Mat& grey, const Polyline& edge, uint8_t* clamped) {
  const int n = static_cast<int>(edge.size());
  Polyline refined = edge;
  if (n < 3 || grey.empty() || grey.type() != CV_8UC1) return refined;
  // The search reaches 0.8 % of the shorter side: 16 pixels for a side of 2000, held between 2 and
  // 24.
  const double radius = std::clamp(0.008 * std::min(grey.cols, grey.rows), 2.0, 24.0);
  const auto tapInside = [&](cv::Point2d p) {
    return p.x >= 1 && p.x < grey.cols - 2 && p.y >= 1 && p.y < grey.rows - 2;
  };
  std::vector<double> offsets(n, 0.0);
  for (int i = 2; i <= n - 3; ++i) {
    const cv::Point2d tangent = cv::Point2d(edge[i + 1]) - cv::Point2d(edge[i - 1]);
    const double length = cv::norm(tangent);
    if (length < 1e-4) continue;
    const cv::Point2d u = tangent / length, v(-u.y, u.x);
    // A shift must score above 10 to count at all; otherwise the point's offset stays 0.
    double bestScore = 10.0, bestOffset = 0.0;
    for (double w = -radius; w <= radius + 0.01; w += 1.0) {
      double sum = 0;
      bool usable = true;
      for (int k : {-8, -4, 0, 4, 8}) {
        const cv::Point2d q = cv::Point2d(edge[i]) + w * v + k * u;
        // The page is taken to lie on the +v side, so the edge's direction matters: reversed, the
        // contrast changes sign and the paper border is not found.
        const cv::Point2d inner = q + 3 * v, outer = q - 3 * v;
        if (!tapInside(inner) || !tapInside(outer)) {
          usable = false;
          break;
        }
        const double contrast =
            greyBilinearForEdges(grey, inner) - greyBilinearForEdges(grey, outer);
        // One weak tap rejects the shift, so the step must hold along 16 pixels of edge and a lone
        // mark cannot attract it.
        if (contrast < 2) {
          usable = false;
          break;
        }
        sum += contrast;
      }
      if (!usable) continue;
      // Distance costs 0.2 grey levels per pixel: a mean contrast of 30 at 5 pixels scores 29 and
      // beats 28 at no shift.
      const double score = sum / 5 - 0.2 * std::abs(w);
      if (score > bestScore) bestScore = score, bestOffset = w;
    }
    offsets[i] = bestOffset;
  }
  for (int i = 1; i <= n - 2; ++i) {
    double weighted = 0, weights = 0;
    // Smooths the offsets over up to four neighbours on either side. Points without a find count
    // as 0 and so draw the others back to the given edge; dividing by the weights corrects the
    // shortened window near the ends.
    for (int j = std::max(0, i - 4); j <= std::min(n - 1, i + 4); ++j) {
      const double g = std::exp(-0.5 * std::pow((j - i) / 1.5, 2));
      weighted += g * offsets[j];
      weights += g;
    }
    // Fades the shift in over the first and last eighth so that the edge still joins its corners.
    // With 65 points, index 4 gets a = 0.5 and half the shift, and index 8 the full one.
    const double e = std::min(i, n - 1 - i);
    const double a = std::min(1.0, e / ((n - 1) * 0.125));
    const double taper = (3 - 2 * a) * a * a;
    const cv::Point2d tangent = cv::Point2d(edge[i + 1]) - cv::Point2d(edge[i - 1]);
    const double length = std::max(cv::norm(tangent), 1e-6);
    const cv::Point2d normal(-tangent.y / length, tangent.x / length);
    refined[i] =
        clampAlongNormal(edge[i], normal, taper * weighted / weights, grey.size(), clamped);
  }
  return refined;
}

}  // namespace quendal::bookscan

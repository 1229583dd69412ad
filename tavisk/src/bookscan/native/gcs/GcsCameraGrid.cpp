/*
 * Maps between photo pixels and a curved page surface whose height is a quartic in x alone. One
 * direction turns each pixel into a ray, finds by Newton the depth where the ray meets the
 * surface, and can replace x by arc length; it runs on jets, which carry eight partial
 * derivatives, or on plain doubles. The other, projectInverseGrid, tabulates arc length over x,
 * inverts the table by interpolation and projects the surface point into the photo. A point set
 * keeps its ray depths between calls as the next starting values.
 */
#include "bookscan/native/gcs/GcsCameraGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/calib3d.hpp>
#include <stdexcept>

#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/gcs/GcsDocuments.h"

namespace quendal::bookscan::native_gcs {

// Horner form of scale (p0 t + p1 t^2 + p2 t^3 + p3 t^4) with t = x / scale. There is no constant
// term, so the height is 0 at x = 0.
GcsJet GcsCameraJets::surfaceHeight(const GcsJet& x) const {
  const GcsJet t = x / GcsJet(scale);
  GcsJet h = profile[3];
  h = h * t + profile[2];
  h = h * t + profile[1];
  h = h * t + profile[0];
  return h * t * GcsJet(scale);
}

// The derivative of surfaceHeight by x; its factor `scale` cancels against the 1 / scale of t and
// so does not appear. PlainProfile repeats both formulas and has to change with them.
GcsJet GcsCameraJets::surfaceSlope(const GcsJet& x) const {
  const GcsJet t = x / GcsJet(scale);
  GcsJet s = GcsJet(4.0) * profile[3];
  s = s * t + GcsJet(3.0) * profile[2];
  s = s * t + GcsJet(2.0) * profile[1];
  return s * t + profile[0];
}

GcsJet GcsCameraJets::arcIntegrand(const GcsJet& x) const {
  const GcsJet s = surfaceSlope(x);
  return jetSqrt(s * s + GcsJet(1.0));
}

// Simpson's rule in a single step over 0 .. x, the ends weighing 1 and the middle 4. A flat
// profile has integrand 1 and gives x / 6 * 6 = x; a negative x gives a negative length.
GcsJet GcsCameraJets::arcLength(const GcsJet& x) const {
  return x / GcsJet(6.0) *
         (arcIntegrand(GcsJet(0.0)) + GcsJet(4.0) * arcIntegrand(x / GcsJet(2.0)) +
          arcIntegrand(x));
}

namespace {

// The profile and its slope in plain doubles, in the jets' order of operations.
struct PlainProfile {
  std::array<double, 4> c;
  double scale;

  double height(double x) const {
    const double t = x / scale;
    return (((c[3] * t + c[2]) * t + c[1]) * t + c[0]) * t * scale;
  }
  double slope(double x) const {
    const double t = x / scale;
    return ((4.0 * c[3] * t + 3.0 * c[2]) * t + 2.0 * c[1]) * t + c[0];
  }
  double integrand(double x) const {
    const double s = slope(x);
    return std::sqrt(s * s + 1.0);
  }
};

// A derivative of the surface condition too small to divide by keeps its sign; `positive`
// forces it up.
double flooredDerivative(double derivative, bool positive) {
  // Only sizes below 1e-12 are altered, so -0.5 passes even with `positive`; -1e-15 becomes 1e-12
  // with it and -1e-12 without.
  if (std::abs(derivative) >= 1e-12) return derivative;
  return positive || derivative >= 0 ? 1e-12 : -1e-12;
}

// Newton on the ray depths of all points together: P(s T0 - a0) - (s T2 - a2) = 0.
void solveRayDepths(const PlainProfile& profile, const std::vector<GcsPlainRay>& rays, double a0,
                    double a2, bool positiveFloor, std::vector<double>& depths) {
  if (rays.empty()) return;
  // The loop ends when the largest step of a pass is below 1e-10, or after 30 passes, which is not
  // reported. A NaN step leaves `largest` unchanged, so one bad ray does not keep the others
  // iterating.
  for (int pass = 0; pass < 30; ++pass) {
    double largest = 0;
    for (size_t j = 0; j < rays.size(); ++j) {
      const GcsPlainRay& ray = rays[j];
      const double x = depths[j] * ray.t0 - a0;
      const double z = depths[j] * ray.t2 - a2;
      const double f = profile.height(x) - z;
      // Per unit of depth x grows by t0 and z by t2, so the chain rule gives P'(x) t0 - t2.
      const double derivative =
          flooredDerivative(profile.slope(x) * ray.t0 - ray.t2, positiveFloor);
      const double step = f / derivative;
      depths[j] -= step;
      largest = std::max(largest, std::abs(step));
    }
    if (largest < 1e-10) break;
  }
}

// A jet of the camera alone (rotation, focal length and what the rays build from them): its
// partials by the four profile coefficients are one and the same number, carried once. The
// arithmetic below is the jets' own, lane by lane.
struct CameraJet {
  double v = 0;
  double profilePartial = 0;  // d0..d3
  std::array<double, 4> d{};  // d4..d7
};

// Takes d[0] to stand for d[0..3]. A jet that depends on the profile coefficients one by one would
// lose three of its partials here.
CameraJet cameraJet(const GcsJet& a) { return {a.v, a.d[0], {a.d[4], a.d[5], a.d[6], a.d[7]}}; }

GcsJet fullJet(const CameraJet& a) {
  GcsJet r(a.v);
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    r.d[i] = a.profilePartial;
    r.d[4 + i] = a.d[i];
  }
  return r;
}

// dx a + dy b + axis, a and b two entries of a column of R.
CameraJet rayComponent(double dx, double dy, const CameraJet& a, const CameraJet& b,
                       const CameraJet& axis) {
  CameraJet t;
  t.v = dx * a.v + dy * b.v + axis.v;
  t.profilePartial = dx * a.profilePartial + dy * b.profilePartial + axis.profilePartial;
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) t.d[i] = dx * a.d[i] + dy * b.d[i] + axis.d[i];
  return t;
}

// The ray's point at depth s: s ray - axis.
CameraJet depthPoint(double s, const CameraJet& ray, const CameraJet& axis) {
  CameraJet p;
  // The depth is a plain number, so these partials hold it fixed; unwarpPointJets adds its
  // dependence on the pose when `implicit` is set.
  p.v = s * ray.v - axis.v;
  p.profilePartial = s * ray.profilePartial - axis.profilePartial;
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) p.d[i] = s * ray.d[i] - axis.d[i];
  return p;
}

PlainProfile plainProfile(const GcsCameraJets& camera) {
  return {{camera.profile[0].v, camera.profile[1].v, camera.profile[2].v, camera.profile[3].v},
          camera.scale};
}

}  // namespace

void unwarpPointJets(const GcsCameraJets& camera, GcsPointSet& points, bool implicit, bool arc,
                     GcsMappingBuffers& buffers) {
  const size_t n = points.points.size();
  // Only the count is compared: new points in equal number start from the old depths. At depth 1.0
  // the axis cancels out of s ray - axis, which leaves just the rotated pixel offset as a neutral
  // start.
  if (points.rayDepths.size() != n) points.rayDepths.assign(n, 1.0);
  std::array<CameraJet, 9> r;  // r[3 row + column]
  for (int e = 0; e < 9; ++e) r[e] = cameraJet(camera.rotation[e]);
  const GcsJet& f = camera.focal;
  // f times R's last row
  const std::array<CameraJet, 3> axis = {cameraJet(f * camera.rotation[6]),
                                         cameraJet(f * camera.rotation[7]),
                                         cameraJet(f * camera.rotation[8])};
  std::vector<GcsPlainRay>& plain = buffers.rays;
  plain.resize(n);
  for (size_t j = 0; j < n; ++j) {
    const double dx = points.points[j].x - camera.cx;
    const double dy = points.points[j].y - camera.cy;
    // The ray is R transposed times (dx, dy, f), the pixel's camera direction turned into surface
    // coordinates. The f term is the same for every point and comes from `axis`.
    plain[j] = {dx * r[0].v + dy * r[3].v + axis[0].v, dx * r[1].v + dy * r[4].v + axis[1].v,
                dx * r[2].v + dy * r[5].v + axis[2].v};
  }
  const PlainProfile profile = plainProfile(camera);
  // `implicit` also selects the positive floor, so that Newton divides by a derivative floored in
  // the same way as the correction below.
  solveRayDepths(profile, plain, axis[0].v, axis[2].v, implicit, points.rayDepths);

  // The ray jets are formed per point after the Newton; only their values are kept for it.
  std::vector<std::pair<GcsJet, GcsJet>>& result = buffers.mapped;
  result.clear();
  result.reserve(n);
  for (size_t j = 0; j < n; ++j) {
    const double dx = points.points[j].x - camera.cx;
    const double dy = points.points[j].y - camera.cy;
    const double s = points.rayDepths[j];
    GcsJet x = fullJet(depthPoint(s, rayComponent(dx, dy, r[0], r[3], axis[0]), axis[0]));
    GcsJet y = fullJet(depthPoint(s, rayComponent(dx, dy, r[1], r[4], axis[1]), axis[1]));
    if (implicit) {
      const GcsJet z = fullJet(depthPoint(s, rayComponent(dx, dy, r[2], r[5], axis[2]), axis[2]));
      // The condition must stay zero as the pose changes. Its partial at fixed depth is therefore
      // balanced by a depth change ds = -condition.d[i] / derivative, which moves x and y along
      // the ray. With a partial of 0.2, a derivative of 0.5 and t0 = 3, ds is -0.4 and x.d[i]
      // changes by -1.2.
      const GcsJet condition = camera.surfaceHeight(x) - z;
      const double derivative =
          flooredDerivative(profile.slope(x.v) * plain[j].t0 - plain[j].t2, true);
#pragma GCC unroll 8
      for (int i = 0; i < 8; ++i) {
        const double ds = -condition.d[i] / derivative;
        x.d[i] += ds * plain[j].t0;
        y.d[i] += ds * plain[j].t1;
      }
    }
    // Arc length is taken after the correction, so its partials include the depth's share.
    result.emplace_back(arc ? camera.arcLength(x) : x, y);
  }
}

std::vector<std::pair<GcsJet, GcsJet>> unwarpPointJets(const GcsCameraJets& camera,
                                                       GcsPointSet& points, bool implicit,
                                                       bool arc) {
  GcsMappingBuffers buffers;
  unwarpPointJets(camera, points, implicit, arc, buffers);
  // A member of a local is not moved implicitly on return, so the move is spelled out to avoid
  // copying the vector.
  return std::move(buffers.mapped);
}

std::vector<cv::Point2d> unwarpPoints(const std::vector<cv::Point2d>& points, const GcsPose& pose,
                                      bool arc) {
  if (points.empty()) return {};
  const GcsCameraJets camera = makeCameraJets(pose.theta, pose.cx, pose.cy, pose.scale);
  GcsPointSet set{points, {}};
  std::vector<cv::Point2d> result;
  result.reserve(points.size());
  // The partials are dropped here, so `implicit` is off; the set was built without depths, so
  // every ray starts at 1.0.
  for (const auto& [u, v] : unwarpPointJets(camera, set, false, arc)) result.emplace_back(u.v, v.v);
  return result;
}

std::vector<cv::Point2d> unwarpPointValues(const std::vector<cv::Point2d>& points,
                                           const GcsPose& pose) {
  std::array<double, 8> t{};
  // theta must hold at least eight doubles: four profile coefficients, a rotation vector in
  // entries 4 to 6, and the logarithm of the focal length in entry 7, which exp turns into a
  // positive f.
  std::copy_n(pose.theta.begin<double>(), 8, t.begin());
  cv::Matx33d rotation;
  cv::Rodrigues(cv::Matx31d(t[4], t[5], t[6]), rotation);
  const double f = std::exp(t[7]);
  const double a0 = f * rotation(2, 0), a1 = f * rotation(2, 1), a2 = f * rotation(2, 2);
  std::vector<GcsPlainRay> rays(points.size());
  for (size_t j = 0; j < points.size(); ++j) {
    const double dx = points[j].x - pose.cx;
    const double dy = points[j].y - pose.cy;
    rays[j] = {dx * rotation(0, 0) + dy * rotation(1, 0) + f * rotation(2, 0),
               dx * rotation(0, 1) + dy * rotation(1, 1) + f * rotation(2, 1),
               dx * rotation(0, 2) + dy * rotation(1, 2) + f * rotation(2, 2)};
  }
  const PlainProfile profile{{t[0], t[1], t[2], t[3]}, pose.scale};
  std::vector<double> depths(points.size(), 1.0);
  solveRayDepths(profile, rays, a0, a2, false, depths);
  std::vector<cv::Point2d> result;
  result.reserve(points.size());
  for (size_t j = 0; j < points.size(); ++j) {
    const double x = depths[j] * rays[j].t0 - a0;
    // The same single Simpson step as arcLength; a finer rule here would make the two mappings
    // disagree.
    const double u =
        x / 6.0 *
        (profile.integrand(0.0) + 4.0 * profile.integrand(x / 2.0) + profile.integrand(x));
    result.emplace_back(u, depths[j] * rays[j].t1 - a1);
  }
  return result;
}

std::vector<cv::Point2d> projectInverseGrid(const cv::FileNode& root) {
  const std::vector<double> theta = native_spread::readNumericArray(root["theta"]);
  const std::vector<double> clamp = native_spread::readNumericArray(root["clamp"]);
  const std::vector<cv::Point2d> uv = readPointList(root["uv"]);
  const double cx = static_cast<double>(root["cx"]);
  const double cy = static_cast<double>(root["cy"]);
  const double scale = static_cast<double>(root["scale"]);
  const bool clamped = clamp.size() == 2;
  // clamp is either empty or an ascending pair. Writing !(scale > 0) also refuses a NaN scale.
  if (theta.size() != 8 || uv.empty() || !(scale > 0) ||
      !(clamp.empty() || (clamped && clamp[0] < clamp[1])))
    throw std::runtime_error("Invalid GCS inverse grid");
  // This matrix borrows the vector's memory, so theta must stay alive and keep its size while
  // thetaMat is in use.
  const cv::Mat thetaMat(8, 1, CV_64F, const_cast<double*>(theta.data()));
  const GcsCameraJets camera = makeCameraJets(thetaMat, cx, cy, scale);
  const PlainProfile profile = plainProfile(camera);
  const double lo = clamped ? clamp[0] : 0, hi = clamped ? clamp[1] : 0;

  double reach = 0;
  for (const cv::Point2d& p : uv) reach = std::max(reach, std::abs(p.x));
  // The integrand is at least 1, so arc length is never shorter than |x| and a table wider than
  // the largest |u| covers every request. A reach of 2 with scale 1 gives e = 4.
  const double e = std::max(1.5 * reach + scale, 1.0);
  constexpr int kSteps = 4000;
  std::vector<double> xs(kSteps + 1), arcs(kSteps + 1);
  for (int i = 0; i < kSteps; ++i) xs[i] = (2 * e / kSteps) * i - e;
  // Assigned directly, so rounding in the step formula cannot move the table's end away from e.
  xs[kSteps] = e;
  if (!clamped) {
    // The table is filled by arcLength itself, so it inverts the approximation used in unwarping
    // rather than the exact length.
    for (int i = 0; i <= kSteps; ++i) arcs[i] = camera.arcLength(GcsJet(xs[i])).v;
  } else {
    // Outside the clamp the slope is held at its end value, which fits the straight continuation
    // used for z below. Lengths are then summed from -e by the trapezoid rule.
    const auto g = [&](double x) { return profile.integrand(std::clamp(x, lo, hi)); };
    arcs[0] = 0;
    for (int i = 1; i <= kSteps; ++i)
      arcs[i] = arcs[i - 1] + (g(xs[i]) + g(xs[i - 1])) / 2 * (xs[i] - xs[i - 1]);
    double atZero;
    if (xs[0] >= 0) {
      atZero = arcs[0];
    } else if (xs[kSteps] <= 0) {
      atZero = arcs[kSteps];
    } else {
      // The sum began at -e, so the length interpolated at x = 0 is subtracted from all entries to
      // make u zero where x is zero.
      const int k = static_cast<int>(std::upper_bound(xs.begin(), xs.end(), 0.0) - xs.begin());
      atZero = arcs[k - 1] + (0 - xs[k - 1]) / (xs[k] - xs[k - 1]) * (arcs[k] - arcs[k - 1]);
    }
    for (double& a : arcs) a -= atZero;
  }

  const auto& r = camera.rotation;
  const double f = camera.focal.v;
  std::vector<cv::Point2d> positions;
  positions.reserve(uv.size());
  for (const cv::Point2d& p : uv) {
    double x;
    if (p.x <= arcs[0]) {
      x = xs[0];
    } else if (p.x >= arcs[kSteps]) {
      x = xs[kSteps];
    } else {
      // With ascending arcs, arcs[k - 1] <= u < arcs[k], so the divisor is positive. For arcs 1.0
      // and 1.5 at x 0.8 and 1.2, u = 1.25 gives x = 1.0.
      const int k =
          static_cast<int>(std::upper_bound(arcs.begin(), arcs.end(), p.x) - arcs.begin());
      x = xs[k - 1] + (p.x - arcs[k - 1]) / (arcs[k] - arcs[k - 1]) * (xs[k] - xs[k - 1]);
    }
    const double d = clamped ? std::clamp(x, lo, hi) : x;
    // Beyond the clamp the surface goes on along its tangent at d; inside, x - d is 0. With hi =
    // 2, height 1 and slope 0.5 there, x = 3 gives z = 1.5.
    const double z = profile.height(d) + profile.slope(d) * (x - d);
    double pc[3];
    for (int row = 0; row < 3; ++row)
      pc[row] = r[3 * row].v * x + r[3 * row + 1].v * p.y + r[3 * row + 2].v * z;
    // Undoes s ray - axis: rotating by R and adding f to the third coordinate gives s (dx, dy, f),
    // and the division below cancels s.
    pc[2] += f;
    const cv::Point2d image(cx + f * pc[0] / pc[2], cy + f * pc[1] / pc[2]);
    // A third coordinate of 0 ends up here as infinity or NaN, and one such position fails the
    // whole grid.
    if (!std::isfinite(image.x) || !std::isfinite(image.y))
      throw std::runtime_error("Nonfinite GCS camera grid");
    positions.push_back(image);
  }
  return positions;
}

}  // namespace quendal::bookscan::native_gcs

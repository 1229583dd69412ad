#pragma once

// Forward-mode derivatives of the page camera model: a value with its partials by the eight pose
// parameters, and the camera model's jets built from a pose.

#include <array>
#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan::native_gcs {

struct GcsJet {
  double v = 0;
  std::array<double, 8> d{};  // d[i]: derivative by theta[i]

  GcsJet() = default;
  GcsJet(double value) : v(value) {}  // a constant: every partial 0
};

inline GcsJet operator+(const GcsJet& a, const GcsJet& b) {
  GcsJet r(a.v + b.v);
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) r.d[i] = a.d[i] + b.d[i];
  return r;
}

inline GcsJet operator-(const GcsJet& a, const GcsJet& b) {
  GcsJet r(a.v - b.v);
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) r.d[i] = a.d[i] - b.d[i];
  return r;
}

inline GcsJet operator*(const GcsJet& a, const GcsJet& b) {
  GcsJet r(a.v * b.v);
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) r.d[i] = a.v * b.d[i] + b.v * a.d[i];
  return r;
}

inline GcsJet operator/(const GcsJet& a, const GcsJet& b) {
  const double q = a.v / b.v;
  GcsJet r(q);
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) r.d[i] = (a.d[i] - q * b.d[i]) / b.v;
  return r;
}

// A plain number in the arithmetic: the same values as its constant jet, without the products
// of its zero partials.
inline GcsJet operator*(double a, const GcsJet& b) {
  GcsJet r(a * b.v);
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) r.d[i] = a * b.d[i];
  return r;
}

inline GcsJet operator*(const GcsJet& a, double b) { return b * a; }

inline GcsJet operator/(const GcsJet& a, double b) {
  GcsJet r(a.v / b);
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) r.d[i] = a.d[i] / b;
  return r;
}

inline GcsJet operator+(const GcsJet& a, double b) {
  GcsJet r = a;
  r.v += b;
  return r;
}

inline GcsJet operator-(const GcsJet& a, double b) { return a + -b; }

// The jet itself above 0, negated below, the zero jet at 0 or NaN.
GcsJet jetAbs(const GcsJet& a);
GcsJet jetMean(const std::vector<GcsJet>& jets);
// The mean of `get`(item) over the items, summed in order like `jetMean`.
template <class Items, class Get>
GcsJet jetMean(const Items& items, Get get) {
  GcsJet sum;
  for (const auto& item : items) sum = sum + get(item);
  return sum / GcsJet(static_cast<double>(items.size()));
}
// The middle jet by value (stable, NaN last); the mean of the two middle ones for an even count.
GcsJet jetMedian(std::vector<GcsJet> jets);
// Zero partials where the root is not positive.
GcsJet jetSqrt(const GcsJet& a);

// The camera model's jets of one pose. The rotation and the focal length have no partials by the
// profile coefficients: the point mapping carries those lanes as one number.
struct GcsCameraJets {
  std::array<GcsJet, 4> profile;   // profile coefficients c0..c3 = theta[0..3]
  std::array<GcsJet, 9> rotation;  // R of the rotation vector theta[4..6], row-major
  GcsJet focal;                    // exp(theta[7])
  double cx = 0;
  double cy = 0;
  double scale = 0;

  // The page profile P(X) = L (c0 t + c1 t^2 + c2 t^3 + c3 t^4), t = X / L, L = `scale`.
  GcsJet surfaceHeight(const GcsJet& x) const;
  GcsJet surfaceSlope(const GcsJet& x) const;  // P'(X)
  GcsJet arcIntegrand(const GcsJet& x) const;  // sqrt(1 + P'(X)^2)
  GcsJet arcLength(const GcsJet& x) const;     // one Simpson panel from 0 to X
};

// `theta` is 8 x 1 CV_64F, read element by element whatever its layout.
GcsCameraJets makeCameraJets(const cv::Mat& theta, double cx, double cy, double scale);

// Appends c (q - mean) for every jet q of `jets`.
void centerJets(const std::vector<GcsJet>& jets, double c, std::vector<GcsJet>& out);

}  // namespace quendal::bookscan::native_gcs

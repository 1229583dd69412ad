/*
 * Carries derivatives along with values, so that a solver gets exact partials from the same
 * arithmetic that yields the residuals. A pose vector seeds the camera jets, each parameter in its
 * own lane, and the helpers keep value and partials consistent.
 */
#include "bookscan/native/gcs/GcsJets.h"

#include <algorithm>
#include <cmath>
#include <opencv2/calib3d.hpp>

namespace quendal::bookscan::native_gcs {

GcsJet jetAbs(const GcsJet& a) {
  if (a.v > 0) return a;
  if (a.v < 0) return GcsJet(0.0) - a;
  return GcsJet();
}

GcsJet jetMean(const std::vector<GcsJet>& jets) {
  return jetMean(jets, [](const GcsJet& jet) -> const GcsJet& { return jet; });
}

GcsJet jetMedian(std::vector<GcsJet> jets) {
  // NaN last: `<` alone is no ordering for the standard sorts once a value is NaN.
  std::stable_sort(jets.begin(), jets.end(), [](const GcsJet& a, const GcsJet& b) {
    return a.v < b.v || (!std::isnan(a.v) && std::isnan(b.v));
  });
  const size_t n = jets.size();
  // Both indices meet for an odd count: 5 jets give 2 and 2, 4 jets give 2 and 1. The list must
  // not be empty.
  return (jets[n / 2] + jets[(n - 1) / 2]) / GcsJet(2.0);
}

GcsJet jetSqrt(const GcsJet& a) {
  const double r = std::sqrt(a.v);
  GcsJet result(r);
  if (r > 0)
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) result.d[i] = a.d[i] / (2 * r);
  return result;
}

GcsCameraJets makeCameraJets(const cv::Mat& theta, double cx, double cy, double scale) {
  std::array<double, 8> t{};
  std::copy_n(theta.begin<double>(), 8, t.begin());
  GcsCameraJets jets;
  for (int k = 0; k < 4; ++k) {
    jets.profile[k].v = t[k];
    jets.profile[k].d[k] = 1;
  }
  const double f = std::exp(t[7]);
  jets.focal.v = f;
  // The exponential is its own derivative, and it keeps the focal length positive for any finite
  // parameter.
  jets.focal.d[7] = f;
  const cv::Matx31d rotationVector(t[4], t[5], t[6]);
  cv::Matx33d rotation;
  cv::Matx<double, 3, 9> jacobian;  // a row per rotation-vector component
  cv::Rodrigues(rotationVector, rotation, jacobian);
  for (int e = 0; e < 9; ++e) {
    GcsJet& jet = jets.rotation[e];
    jet.v = rotation.val[e];
    // Lanes 4 to 6 belong to the rotation vector, matching theta[4..6].
    for (int c = 0; c < 3; ++c) jet.d[4 + c] = jacobian(c, e);
  }
  jets.cx = cx;
  jets.cy = cy;
  jets.scale = scale;
  return jets;
}

void centerJets(const std::vector<GcsJet>& jets, double c, std::vector<GcsJet>& out) {
  const GcsJet mean = jetMean(jets);
  for (const GcsJet& q : jets) out.push_back(GcsJet(c) * (q - mean));
}

}  // namespace quendal::bookscan::native_gcs

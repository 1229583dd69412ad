#include "bookscan/pixels/RecursiveGaussianColumns.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bookscan/pixels/VectorisedRows.h"

namespace quendal::bookscan {
namespace {

// Columns of one strip: the recursion's last rows stay in the core's first-level cache.
constexpr int kStrip = 256;

// Deriche's fourth-order filter: causal y[n] = sum n_k x[n-k] (k 0..3) - sum d_k y[n-k] (k 1..4),
// anticausal y[n] = sum m_k x[n+k] (k 1..4) - sum d_k y[n+k]; the blur is their sum, scaled so a
// flat page stays flat. The recursions run in double: with poles this close to 1 the float form
// drifts by tenths of a grey level.
struct Coefficients {
  double n[4];
  double m[5];            // m[0] unused
  double d[5];            // d[0] unused
  double causalFlat;      // causal output of a flat input of 1
  double anticausalFlat;  // anticausal output of a flat input of 1
};

Coefficients dericheCoefficients(double sigma) {
  // Deriche's fit of the Gaussian by two damped cosines and sines.
  const double a0 = 1.680, a1 = 3.735, b0 = 1.783, b1 = 1.723;
  const double w0 = 0.6318, w1 = 1.997, c0 = -0.6803, c1 = -0.2598;
  const double cw0 = std::cos(w0 / sigma), sw0 = std::sin(w0 / sigma);
  const double cw1 = std::cos(w1 / sigma), sw1 = std::sin(w1 / sigma);
  const double e0 = std::exp(-b0 / sigma), e1 = std::exp(-b1 / sigma);
  double n[4], m[5], d[5];
  n[0] = a0 + c0;
  n[1] = e1 * (c1 * sw1 - (c0 + 2 * a0) * cw1) + e0 * (a1 * sw0 - (2 * c0 + a0) * cw0);
  n[2] = 2 * e0 * e1 * ((a0 + c0) * cw1 * cw0 - a1 * cw1 * sw0 - c1 * cw0 * sw1) + c0 * e0 * e0 +
         a0 * e1 * e1;
  n[3] = e1 * e0 * e0 * (c1 * sw1 - c0 * cw1) + e0 * e1 * e1 * (a1 * sw0 - a0 * cw0);
  d[1] = -2 * e1 * cw1 - 2 * e0 * cw0;
  d[2] = 4 * cw1 * cw0 * e0 * e1 + e1 * e1 + e0 * e0;
  d[3] = -2 * cw0 * e0 * e1 * e1 - 2 * cw1 * e1 * e0 * e0;
  d[4] = e0 * e0 * e1 * e1;
  for (int k = 1; k <= 3; ++k) m[k] = n[k] - d[k] * n[0];
  m[4] = -d[4] * n[0];
  const double feedback = 1 + d[1] + d[2] + d[3] + d[4];
  const double causal = (n[0] + n[1] + n[2] + n[3]) / feedback;
  const double anticausal = (m[1] + m[2] + m[3] + m[4]) / feedback;
  const double gain = causal + anticausal;
  Coefficients c{};
  for (int k = 0; k < 4; ++k) c.n[k] = n[k] / gain;
  for (int k = 1; k <= 4; ++k) {
    c.m[k] = m[k] / gain;
    c.d[k] = d[k];
  }
  c.causalFlat = causal / gain;
  c.anticausalFlat = anticausal / gain;
  return c;
}

// One row of a strip in either pass: out = sum feed_k * x_k - sum back_k * y_k, with x0..x3 the
// four source rows it reads and y1..y4 the pass's four previous outputs. The output also goes
// to `band` as floats (written, or added for the second pass) when it is a row of the band.
TAVISK_VECTORISED_ROW void recursionRow(const double* feed, const double* back, const uint8_t* x0,
                                        const uint8_t* x1, const uint8_t* x2, const uint8_t* x3,
                                        const double* y1, const double* y2, const double* y3,
                                        const double* y4, int width, double* __restrict out,
                                        float* __restrict band, bool add) {
  for (int x = 0; x < width; ++x)
    out[x] = (feed[0] * x0[x] + feed[1] * x1[x] + feed[2] * x2[x] + feed[3] * x3[x]) -
             (back[0] * y1[x] + back[1] * y2[x] + back[2] * y3[x] + back[3] * y4[x]);
  if (band && add)
    for (int x = 0; x < width; ++x) band[x] += static_cast<float>(out[x]);
  else if (band)
    for (int x = 0; x < width; ++x) band[x] = static_cast<float>(out[x]);
}

void flatRow(const uint8_t* x, double gain, int width, double* out) {
  for (int i = 0; i < width; ++i) out[i] = gain * x[i];
}

// The last four outputs of a recursion and a row for the next, rotated as it moves on.
struct History {
  double* last[4];  // last[k]: the output k + 1 rows back
  double* next;
  void advance() {
    double* oldest = last[3];
    last[3] = last[2];
    last[2] = last[1];
    last[1] = last[0];
    last[0] = next;
    next = oldest;
  }
};

}  // namespace

void recursiveGaussianColumns(const cv::Mat& src, double sigma, int begin, int end, cv::Mat& dst) {
  const Coefficients c = dericheCoefficients(sigma);
  // Eight sigma of run-in from the steady state of a flat page: the start-up error has decayed
  // by about e^-14 when the band begins.
  const int margin = static_cast<int>(std::ceil(8 * sigma));
  const auto source = [&](int i, int x) {
    return src.ptr<uint8_t>(cv::borderInterpolate(i, src.rows, cv::BORDER_REFLECT_101)) + x;
  };
  thread_local std::vector<double> ringOfThread;
  std::vector<double>& ring = ringOfThread;
  ring.resize(static_cast<size_t>(5) * kStrip);
  const auto start = [&](int i, int x, int width, double flat) {
    History h{};
    for (int k = 0; k < 4; ++k) {
      h.last[k] = ring.data() + static_cast<size_t>(k) * kStrip;
      flatRow(source(i, x), flat, width, h.last[k]);
    }
    h.next = ring.data() + static_cast<size_t>(4) * kStrip;
    return h;
  };
  const int first = begin - margin;
  const int last = end - 1 + margin;
  for (int x = 0; x < src.cols; x += kStrip) {
    const int width = std::min(kStrip, src.cols - x);
    // Causal, top down; the band's rows also go to dst.
    const auto above = [&](int i) { return source(std::max(i, first), x); };
    History h = start(first, x, width, c.causalFlat);
    for (int i = first; i < end; ++i, h.advance())
      recursionRow(c.n, c.d + 1, above(i), above(i - 1), above(i - 2), above(i - 3), h.last[0],
                   h.last[1], h.last[2], h.last[3], width, h.next,
                   i >= begin ? dst.ptr<float>(i) + x : nullptr, false);
    // Anticausal, bottom up, added to the band's rows.
    const auto below = [&](int i) { return source(std::min(i, last), x); };
    h = start(last, x, width, c.anticausalFlat);
    for (int i = last; i >= begin; --i, h.advance())
      recursionRow(c.m + 1, c.d + 1, below(i + 1), below(i + 2), below(i + 3), below(i + 4),
                   h.last[0], h.last[1], h.last[2], h.last[3], width, h.next,
                   i < end ? dst.ptr<float>(i) + x : nullptr, true);
  }
}

}  // namespace quendal::bookscan

/*
 * Computes the coefficients of a recursive Gaussian filter from sigma, which must be above 0
 * because it divides throughout.
 */
#include "imaging/GaussDeriche.h"

#include <cmath>

namespace imageproc {

void calcGaussDericheCoefficients(float n[5], float m[5], float d[5], float dAnti[5], float bn[5],
                                  float bm[5], float sigma) {
  const float a0 = 1.6803f, a1 = 3.735f, b0 = 1.783f, b1 = 1.723f;
  const float c0 = -0.6803f, c1 = -0.2598f, w0 = 0.6318f, w1 = 1.997f;
  const float s = sigma * std::sqrt(2.0f * float(M_PI));
  const float A0 = a0 / s, A1 = a1 / s, C0 = c0 / s, C1 = c1 / s;
  const float cos0 = std::cos(w0 / sigma), sin0 = std::sin(w0 / sigma);
  const float cos1 = std::cos(w1 / sigma), sin1 = std::sin(w1 / sigma);
  auto e = [sigma](float x) { return std::exp(-x / sigma); };

  n[0] = A0 + C0;
  n[1] = e(b1) * (C1 * sin1 - (2 * A0 + C0) * cos1) + e(b0) * (A1 * sin0 - (2 * C0 + A0) * cos0);
  n[2] = 2 * e(b0 + b1) * ((A0 + C0) * cos1 * cos0 - A1 * cos1 * sin0 - C1 * cos0 * sin1) +
         C0 * e(2 * b0) + A0 * e(2 * b1);
  n[3] = e(b0 + 2 * b1) * (A1 * sin0 - A0 * cos0) + e(2 * b0 + b1) * (C1 * sin1 - C0 * cos1);
  n[4] = 0.0f;

  // The current output has an implied coefficient of 1; d[0] is 0 because only earlier outputs are
  // fed back.
  d[0] = 0.0f;
  d[1] = -2 * e(b1) * cos1 - 2 * e(b0) * cos0;
  d[2] = 4 * cos1 * cos0 * e(b0 + b1) + e(2 * b1) + e(2 * b0);
  d[3] = -2 * cos0 * e(b0 + 2 * b1) - 2 * cos1 * e(2 * b0 + b1);
  d[4] = e(2 * (b0 + b1));
  for (int i = 0; i < 5; ++i) {
    dAnti[i] = d[i];
  }

  // The causal pass already weighs the current pixel with n[0], so the anti-causal pass must leave
  // it out.
  m[0] = 0.0f;
  for (int i = 1; i < 5; ++i) {
    m[i] = n[i] - n[0] * d[i];
  }

  // The + 1 is the implied coefficient. For a constant input of 1 the causal pass settles at nSum
  // / denominator, and bn[i] is the feedback that d[i] contributes in that state.
  const float denominator = d[0] + d[1] + d[2] + d[3] + d[4] + 1;
  const float nSum = n[0] + n[1] + n[2] + n[3] + n[4];
  const float mSum = m[0] + m[1] + m[2] + m[3] + m[4];
  for (int i = 0; i < 5; ++i) {
    bn[i] = d[i] * nSum / denominator;
    bm[i] = dAnti[i] * mSum / denominator;
  }
}

}  // namespace imageproc

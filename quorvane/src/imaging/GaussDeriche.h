#pragma once

namespace imageproc {

// Coefficients of Deriche's fourth-order recursive approximation of a Gaussian of the given
// sigma: causal numerator n, anti-causal numerator m, denominators d and dAnti, and the
// boundary vectors bn and bm for a constant edge value.
void calcGaussDericheCoefficients(float n[5], float m[5], float d[5], float dAnti[5], float bn[5],
                                  float bm[5], float sigma);

}  // namespace imageproc

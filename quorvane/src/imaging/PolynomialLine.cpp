/*
 * Fits by summing the normal equations over powers of each sample's position and solving them;
 * evaluation uses the same 0 to 1 positions, so a fitted line can be output with another number of
 * samples.
 */
#include "imaging/PolynomialLine.h"

#include <stdexcept>

#include "imaging/NormalEquations.h"

namespace imageproc {

namespace {

// Five samples lie at 0, 0.25, 0.5, 0.75 and 1; a single one lies at 0, which avoids 0 / 0.
double positionOf(int i, int numSamples) {
  return numSamples == 1 ? 0.0 : double(i) / double(numSamples - 1);
}

}  // namespace

void PolynomialLine::checkArguments(int degree, int numSamples) {
  if (degree < 0) {
    throw std::invalid_argument("PolynomialLine: degree is invalid");
  }
  if (numSamples <= 0) {
    throw std::invalid_argument("PolynomialLine: no data points");
  }
}

void PolynomialLine::fit(int degree, const std::vector<double>& values) {
  const int n = int(values.size());
  // No more terms than samples: degree 5 with 3 values fits a quadratic.
  const int terms = std::min(degree + 1, n);
  const size_t t = size_t(terms);
  m_coefficients.assign(t, 0.0);
  std::vector<double> a(t * t, 0.0);
  std::vector<double> b(t, 0.0);
  std::vector<double> powers(t);
  for (int i = 0; i < n; ++i) {
    const double x = positionOf(i, n);
    double p = 1.0;
    for (size_t k = 0; k < t; ++k, p *= x) {
      powers[k] = p;
    }
    // Adds this sample's outer product of powers to a, and its value times each power to b.
    for (size_t j = 0; j < t; ++j) {
      for (size_t k = 0; k < t; ++k) {
        a[j * t + k] += powers[j] * powers[k];
      }
      b[j] += powers[j] * values[size_t(i)];
    }
  }
  // A system that cannot be solved leaves the coefficients 0.
  solveNormalEquations(a.data(), b.data(), t, m_coefficients.data());
}

double PolynomialLine::valueAt(int i, int numSamples) const {
  const double x = positionOf(i, numSamples);
  double sum = 0.0;
  double p = 1.0;
  for (double c : m_coefficients) {
    sum += c * p;
    p *= x;
  }
  return sum;
}

}  // namespace imageproc

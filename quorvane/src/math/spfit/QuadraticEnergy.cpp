#include "math/spfit/QuadraticEnergy.h"

#include <utility>

namespace spfit {

QuadraticEnergy::QuadraticEnergy(size_t numVars) : A(numVars, numVars), b(numVars) {}

QuadraticEnergy::QuadraticEnergy(imageproc::MatT a, imageproc::VecT bVec, double cValue)
    : A(std::move(a)), b(std::move(bVec)), c(cValue) {}

QuadraticEnergy& QuadraticEnergy::operator*=(double factor) {
  A = A.scaled(factor);
  for (size_t i = 0; i < b.size(); ++i) {
    b[i] *= factor;
  }
  c *= factor;
  return *this;
}

QuadraticEnergy& QuadraticEnergy::operator+=(const QuadraticEnergy& other) {
  A += other.A;
  for (size_t i = 0; i < b.size(); ++i) {
    b[i] += other.b[i];
  }
  c += other.c;
  return *this;
}

double QuadraticEnergy::evaluate(const double* x) const {
  const size_t n = numVars();
  double sum = c;
  for (size_t i = 0; i < n; ++i) {
    sum += b[i] * x[i];
  }
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      sum += x[i] * A(i, j) * x[j];
    }
  }
  return sum;
}

QuadraticEnergy::Gradient QuadraticEnergy::gradient() const {
  const size_t n = numVars();
  Gradient grad{imageproc::MatT(n, n), b};
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      grad.A(i, j) = A(i, j) + A(j, i);
    }
  }
  return grad;
}

void QuadraticEnergy::translateArguments(const double* v) {
  const size_t n = numVars();
  for (size_t i = 0; i < n; ++i) {
    c += b[i] * v[i];
  }
  for (size_t j = 0; j < n; ++j) {
    for (size_t k = 0; k < n; ++k) {
      const double a = A(j, k);
      b[j] += a * v[k];
      b[k] += a * v[j];
      c += a * v[j] * v[k];
    }
  }
}

void QuadraticEnergy::reset() {
  const size_t n = numVars();
  A = imageproc::MatT(n, n);
  b = imageproc::VecT(n);
  c = 0.0;
}

}  // namespace spfit

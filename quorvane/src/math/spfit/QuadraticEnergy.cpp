#include "math/spfit/QuadraticEnergy.h"

#include <algorithm>
#include <utility>

namespace spfit {

QuadraticEnergy::QuadraticEnergy(size_t numVars) : A(numVars, numVars), b(numVars) {}

QuadraticEnergy::QuadraticEnergy(imageproc::MatT a, imageproc::VecT bVec, double cValue)
    : A(std::move(a)), b(std::move(bVec)), c(cValue) {}

QuadraticEnergy& QuadraticEnergy::operator*=(double factor) {
  double* a = A.data();
  for (size_t i = 0, count = A.rows() * A.cols(); i < count; ++i) {
    a[i] *= factor;
  }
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
  double* bv = b.data();
  const double* a = A.data();
  // c and each b accumulate in a fixed order: for every (j, k) in turn, b[j] gains a(j, k) v[k],
  // then b[k] gains a(j, k) v[j]. The sum and b[j] are kept in locals, which nothing aliases,
  // so neither waits on a store; b[k] is b[j] only on the diagonal, which takes both terms.
  double sum = c;
  for (size_t i = 0; i < n; ++i) {
    sum += bv[i] * v[i];
  }
  for (size_t j = 0; j < n; ++j) {
    const double vj = v[j];
    double bj = bv[j];
    for (size_t k = 0; k < j; ++k) {
      const double ajk = a[j + k * n];
      bj += ajk * v[k];
      bv[k] += ajk * vj;
      sum += ajk * vj * v[k];
    }
    const double ajj = a[j + j * n];
    bj += ajj * vj;
    bj += ajj * vj;
    sum += ajj * vj * vj;
    for (size_t k = j + 1; k < n; ++k) {
      const double ajk = a[j + k * n];
      bj += ajk * v[k];
      bv[k] += ajk * vj;
      sum += ajk * vj * v[k];
    }
    bv[j] = bj;
  }
  c = sum;
}

void QuadraticEnergy::reset() {
  std::fill_n(A.data(), A.rows() * A.cols(), 0.0);
  std::fill_n(b.data(), b.size(), 0.0);
  c = 0.0;
}

}  // namespace spfit

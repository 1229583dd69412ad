#pragma once

#include <cstddef>

#include "imaging/MatT.h"
#include "imaging/VecT.h"
#include "math/spfit/QuadraticEnergy.h"
#include "math/spfit/VariablePairMap.h"

namespace spfit {

// A polynomial of degree at most 2, kept per slot of a pair map as its restriction to the
// line x_i = x_j = s (x_i = s for a diagonal slot): c + lin s + quad / 2 s^2. Operands of one
// expression share one map; products drop terms above degree 2.
class SparsePolynomial {
 public:
  explicit SparsePolynomial(const VariablePairMap& map);

  // value + x_k.
  static SparsePolynomial variable(const VariablePairMap& map, size_t k, double value);

  SparsePolynomial& operator+=(const SparsePolynomial& other);
  SparsePolynomial& operator*=(double factor);
  void swap(SparsePolynomial& other);

  // The first derivatives along each variable at 0.
  imageproc::VecT linearTerm(const VariablePairMap& map) const;
  // Twice the symmetric matrix of the quadratic part.
  imageproc::MatT quadraticTerm(const VariablePairMap& map) const;
  QuadraticEnergy toEnergy(const VariablePairMap& map) const;

  double c = 0.0;
  imageproc::VecT lin;
  imageproc::VecT quad;
};

SparsePolynomial operator+(const SparsePolynomial& p, const SparsePolynomial& q);
SparsePolynomial operator-(const SparsePolynomial& p, const SparsePolynomial& q);
SparsePolynomial operator*(const SparsePolynomial& p, const SparsePolynomial& q);

}  // namespace spfit

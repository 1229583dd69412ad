/*
 * Does arithmetic on polynomials slot by slot and turns the outcome into a quadratic energy. An
 * expression starts from variable(), is combined with the operators, and ends in toEnergy(), which
 * recovers the matrix from the restrictions to single variables and to pairs. The map must have
 * its slots before the first polynomial is made, since the coefficient vectors take their size
 * from it.
 */
#include "math/spfit/SparsePolynomial.h"

#include <utility>

namespace spfit {

SparsePolynomial::SparsePolynomial(const VariablePairMap& map)
    : lin(map.numSlots()), quad(map.numSlots()) {}

SparsePolynomial SparsePolynomial::variable(const VariablePairMap& map, size_t k, double value) {
  SparsePolynomial p(map);
  p.c = value;
  for (size_t j = 0; j < map.numVars(); ++j) {
    // On each line that moves x_k the variable equals s, hence slope 1 in both orders of the pair.
    // For j = k both are one slot, which is why this assigns and does not add.
    for (const int64_t slot : {map.slotOf(k, j), map.slotOf(j, k)}) {
      if (slot >= 0) {
        p.lin[size_t(slot)] = 1.0;
      }
    }
  }
  return p;
}

SparsePolynomial& SparsePolynomial::operator+=(const SparsePolynomial& other) {
  c += other.c;
  for (size_t s = 0; s < lin.size(); ++s) {
    lin[s] += other.lin[s];
    quad[s] += other.quad[s];
  }
  return *this;
}

SparsePolynomial& SparsePolynomial::operator*=(double factor) {
  c *= factor;
  for (size_t s = 0; s < lin.size(); ++s) {
    lin[s] *= factor;
    quad[s] *= factor;
  }
  return *this;
}

void SparsePolynomial::swap(SparsePolynomial& other) {
  std::swap(c, other.c);
  std::swap(lin, other.lin);
  std::swap(quad, other.quad);
}

imageproc::VecT SparsePolynomial::linearTerm(const VariablePairMap& map) const {
  imageproc::VecT result(map.numVars());
  for (size_t i = 0; i < map.numVars(); ++i) {
    const int64_t slot = map.slotOf(i, i);
    if (slot >= 0) {
      result[i] = lin[size_t(slot)];
    }
  }
  return result;
}

imageproc::MatT SparsePolynomial::quadraticTerm(const VariablePairMap& map) const {
  const size_t n = map.numVars();
  imageproc::MatT result(n, n);
  auto quadAt = [&](size_t i, size_t j) {
    const int64_t slot = map.slotOf(i, j);
    return slot < 0 ? 0.0 : quad[size_t(slot)];
  };
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      if (map.slotOf(i, j) < 0) {
        continue;
      }
      // On x_i = x_j = s the squares of both variables mix with their product, so the diagonal
      // slots are subtracted. For x_0 x_1 the pair's quad is 2 and the diagonals are 0, giving (2
      // - 0) / 2 = 1 at (0, 1) and at (1, 0).
      result(i, j) = i == j ? quadAt(i, i) : (quadAt(i, j) - (quadAt(j, j) + quadAt(i, i))) / 2;
    }
  }
  return result;
}

QuadraticEnergy SparsePolynomial::toEnergy(const VariablePairMap& map) const {
  // Halved because quadraticTerm() is twice the matrix: x_0 x_1 gets 0.5 in each of two mirrored
  // elements, which add up to 1.
  return QuadraticEnergy(quadraticTerm(map).scaled(0.5), linearTerm(map), c);
}

SparsePolynomial operator+(const SparsePolynomial& p, const SparsePolynomial& q) {
  SparsePolynomial result(p);
  result += q;
  return result;
}

SparsePolynomial operator-(const SparsePolynomial& p, const SparsePolynomial& q) {
  SparsePolynomial result(p);
  result.c -= q.c;
  for (size_t s = 0; s < result.lin.size(); ++s) {
    result.lin[s] -= q.lin[s];
    result.quad[s] -= q.quad[s];
  }
  return result;
}

SparsePolynomial operator*(const SparsePolynomial& p, const SparsePolynomial& q) {
  SparsePolynomial result(p);
  result.c = p.c * q.c;
  for (size_t s = 0; s < result.lin.size(); ++s) {
    result.lin[s] = p.lin[s] * q.c + q.lin[s] * p.c;
    // quad is twice the coefficient of s^2, hence the factor 2 on the product of slopes. (3 + x)(3
    // + x) gives c = 9, lin = 6 and quad = 2, that is 9 + 6s + s^2.
    result.quad[s] = p.quad[s] * q.c + q.quad[s] * p.c + 2 * p.lin[s] * q.lin[s];
  }
  return result;
}

}  // namespace spfit

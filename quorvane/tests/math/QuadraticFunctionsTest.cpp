/*
 * Builds polynomials of second degree from single variables, turns them into dense energies x'Ax +
 * b'x + c and checks entries, values, gradients and shifts of the argument. A VariablePairMap
 * gives pairs of variables their slots and must have them assigned before polynomials are
 * multiplied. The same map then goes to linearTerm and toEnergy, which need it to tell which
 * variables a coefficient belongs to.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "math/spfit/QuadraticEnergy.h"
#include "math/spfit/SparsePolynomial.h"
#include "math/spfit/VariablePairMap.h"

namespace {

using spfit::QuadraticEnergy;
using spfit::SparsePolynomial;
using spfit::VariablePairMap;

// Assigns slots to all n * n pairs up front, so the product of any two variables has a place to
// go.
VariablePairMap denseMap(size_t n) {
  VariablePairMap map(n);
  map.assignAllPairs();
  return map;
}

TEST(VariablePairMap, AssignsEveryPairOnce) {
  VariablePairMap map(3);
  // An unassigned pair reports -1. Afterwards the slot is i * n + j, so with n = 3 the pair (2, 0)
  // has slot 6 while (0, 2) has slot 2: order matters.
  EXPECT_EQ(map.slotOf(1, 2), -1);
  map.assignAllPairs();
  EXPECT_EQ(map.numSlots(), 9u);
  EXPECT_EQ(map.slotOf(0, 0), 0);
  EXPECT_EQ(map.slotOf(0, 2), 2);
  EXPECT_EQ(map.slotOf(2, 0), 6);
}

TEST(SparsePolynomial, SquareOfOneVariable) {
  const VariablePairMap map = denseMap(4);
  // This stands for x3 + 5, whose square is x3^2 + 10 x3 + 25.
  const SparsePolynomial x = SparsePolynomial::variable(map, 3, 5.0);
  const SparsePolynomial square = x * x;
  EXPECT_DOUBLE_EQ(square.c, 25.0);
  const imageproc::VecT lin = square.linearTerm(map);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(lin[i], i == 3 ? 10.0 : 0.0) << i;
  }
  const QuadraticEnergy energy = square.toEnergy(map);
  for (size_t i = 0; i < 4; ++i) {
    for (size_t j = 0; j < 4; ++j) {
      EXPECT_DOUBLE_EQ(energy.A(i, j), i == 3 && j == 3 ? 1.0 : 0.0) << i << "," << j;
    }
  }
}

TEST(SparsePolynomial, SumOfSquaredDifferencesIsExact) {
  const VariablePairMap map = denseMap(3);
  const SparsePolynomial diff =
      SparsePolynomial::variable(map, 0, 0.0) - SparsePolynomial::variable(map, 2, 0.0);
  // The square is x0^2 - 2 x0 x2 + x2^2, and the -2 is split evenly between A(0, 2) and A(2, 0).
  const QuadraticEnergy energy = (diff * diff).toEnergy(map);
  EXPECT_DOUBLE_EQ(energy.A(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(energy.A(2, 2), 1.0);
  EXPECT_DOUBLE_EQ(energy.A(0, 2), -1.0);
  EXPECT_DOUBLE_EQ(energy.A(2, 0), -1.0);
  EXPECT_DOUBLE_EQ(energy.A(0, 1), 0.0);

  // (1 + x0 - 2 x1)^2 + (x2 - 3)^2, scaled terms and in-place sums, evaluated anywhere.
  SparsePolynomial scaled = SparsePolynomial::variable(map, 1, 0.0);
  scaled *= -2.0;
  const SparsePolynomial e1 = SparsePolynomial::variable(map, 0, 1.0) + scaled;
  const SparsePolynomial e2 = SparsePolynomial::variable(map, 2, -3.0);
  SparsePolynomial sum(map);
  sum += e1 * e1;
  sum += e2 * e2;
  const QuadraticEnergy f = sum.toEnergy(map);
  const double x[] = {0.5, -1.5, 2.0};
  // The brackets are 1 + 0.5 - 2 * (-1.5) = 4.5 and 2 - 3 = -1, so the sum is 20.25 + 1 = 21.25.
  const double expected = (1 + 0.5 + 3.0) * (1 + 0.5 + 3.0) + 1.0;
  EXPECT_NEAR(f.evaluate(x), expected, 1e-12);

  SparsePolynomial other(map);
  other.swap(sum);
  // A new polynomial is zero, so that is what the swap leaves in sum, while other receives the
  // constants 1 + 9.
  EXPECT_DOUBLE_EQ(sum.c, 0.0);
  EXPECT_DOUBLE_EQ(other.c, 10.0);
}

TEST(QuadraticEnergy, TranslationGradientAndArithmetic) {
  QuadraticEnergy f(2);
  f.A(0, 0) = 2.0;
  f.A(0, 1) = 3.0;
  f.A(1, 1) = -1.0;
  f.b[0] = 1.5;
  f.b[1] = -0.5;
  f.c = 4.0;

  // The gradient's matrix is A plus its transpose: 3 + 0 in both mixed entries and 2 + 2 = 4 on
  // the diagonal. The linear part is b itself.
  const QuadraticEnergy::Gradient grad = f.gradient();
  EXPECT_DOUBLE_EQ(grad.A(0, 1), 3.0);
  EXPECT_DOUBLE_EQ(grad.A(1, 0), 3.0);
  EXPECT_DOUBLE_EQ(grad.A(0, 0), 4.0);
  EXPECT_DOUBLE_EQ(grad.b[1], -0.5);

  const double v[] = {0.7, -2.0};
  const double zero[] = {0.0, 0.0};
  QuadraticEnergy g = f;
  g.translateArguments(v);
  // At zero only the constant of g is left, so it must have taken up the whole of f(v), here
  // -1.17.
  EXPECT_NEAR(g.evaluate(zero), f.evaluate(v), 1e-12);

  // Translated, a function of the displacement: g(x) = f(x + v), the linear term included, for
  // a matrix that is not symmetric.
  QuadraticEnergy f3(3);
  const double entries[3][3] = {{2.0, -1.0, 0.5}, {3.0, 1.5, -2.0}, {0.25, 4.0, -1.0}};
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = 0; j < 3; ++j) {
      f3.A(i, j) = entries[i][j];
    }
    f3.b[i] = 1.0 - double(i);
  }
  f3.c = -3.0;
  const double v3[] = {0.5, -1.25, 2.0};
  QuadraticEnergy g3 = f3;
  g3.translateArguments(v3);
  // The zero vector tests the constant alone; steps along single axes bring in the linear and
  // square terms, and the last vector the mixed ones.
  for (const std::array<double, 3>& x :
       {std::array<double, 3>{0, 0, 0}, {1, 0, 0}, {0, -2, 0}, {0, 0, 3}, {1.5, -0.5, 2}}) {
    const double shifted[] = {x[0] + v3[0], x[1] + v3[1], x[2] + v3[2]};
    EXPECT_NEAR(g3.evaluate(x.data()), f3.evaluate(shifted), 1e-12);
  }

  QuadraticEnergy h = f;
  h *= 2.0;
  h += f;
  // h is 2f + f. The reset below clears the coefficients but keeps the number of variables.
  EXPECT_NEAR(h.evaluate(v), 3.0 * f.evaluate(v), 1e-12);
  h.reset();
  EXPECT_EQ(h.evaluate(v), 0.0);
  EXPECT_EQ(h.numVars(), 2u);
}

}  // namespace

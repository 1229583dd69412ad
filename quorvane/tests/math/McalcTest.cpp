/*
 * Checks the pool allocators and the matrix operations that draw on them. A matrix refers to
 * storage given by the caller and to a pool, from which solving takes room for both the solution
 * and its scratch values, so the pool must outlive the results. A static pool has fixed room and
 * throws once a request does not fit.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "math/mcalc/DynamicPoolAllocator.h"
#include "math/mcalc/Matrix.h"
#include "math/mcalc/StaticPoolAllocator.h"

namespace {

TEST(StaticPoolAllocator, OverflowThrowsAndKeepsThePool) {
  mcalc::StaticPoolAllocator<double, 3, 1> pool;
  double* values = pool.allocateValues(3);
  values[2] = 1.0;
  try {
    pool.allocateValues(1);
    ADD_FAILURE() << "expected an overflow";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "StaticPool overflow");
  }
  // Values and indices are counted apart: the values are used up, yet one index is still free.
  EXPECT_THROW(pool.allocateIndices(2), std::runtime_error);
  // The failed index request took nothing.
  EXPECT_NO_THROW(pool.allocateIndices(1));
  EXPECT_THROW(pool.allocateIndices(1), std::runtime_error);
}

TEST(McalcMatrix, ProductNegationAndSolve) {
  mcalc::DynamicPoolAllocator<double> pool;
  // [[1, 2], [3, 4]] column after column.
  double a[] = {1, 3, 2, 4};
  double b[] = {5, 6};
  const mcalc::Matrix ma(&pool, a, 2, 2);
  const mcalc::Matrix mb(&pool, b, 2, 1);

  const mcalc::Matrix product = ma * mb;
  ASSERT_EQ(product.rows(), 2);
  ASSERT_EQ(product.cols(), 1);
  // Row by column: 1 * 5 + 2 * 6 = 17 and 3 * 5 + 4 * 6 = 39.
  EXPECT_DOUBLE_EQ(product(0, 0), 17.0);
  EXPECT_DOUBLE_EQ(product(1, 0), 39.0);
  EXPECT_EQ(product.allocator(), &pool);

  const mcalc::Matrix negated = -ma;
  EXPECT_DOUBLE_EQ(negated(1, 0), -3.0);
  // Negation must not write through to the operand's storage.
  EXPECT_DOUBLE_EQ(a[1], 3.0);

  // As the product is ma * mb, solving for it must give back mb.
  const mcalc::Matrix x = ma.solve(product);
  ASSERT_EQ(x.rows(), 2);
  ASSERT_EQ(x.cols(), 1);
  double out[2] = {};
  const mcalc::Matrix written = x.write(out);
  // Writing copies the values out, but the returned matrix still refers to the storage of x.
  EXPECT_EQ(written.data(), x.data());
  EXPECT_NEAR(out[0], 5.0, 1e-12);
  EXPECT_NEAR(out[1], 6.0, 1e-12);

  double singular[] = {1, 2, 2, 4};
  EXPECT_THROW(mcalc::Matrix(&pool, singular, 2, 2).solve(mb), std::runtime_error);
}

TEST(McalcMatrix, SolveFitsTheStaticPoolItIsSizedFor) {
  // A 3 x 3 solve with one right-hand side needs 3 + 12 values and 3 indices.
  mcalc::StaticPoolAllocator<double, 15, 3> pool;
  double a[] = {2, 0, 0, 0, 3, 0, 0, 0, 4};
  double b[] = {2, 6, 12};
  const mcalc::Matrix x = mcalc::Matrix(&pool, a, 3, 3).solve(mcalc::Matrix(&pool, b, 3, 1));
  EXPECT_DOUBLE_EQ(x(2, 0), 3.0);
  // The solve keeps its scratch values in the pool as well, so not one of the 15 is left.
  EXPECT_THROW(pool.allocateValues(1), std::runtime_error);
}

}  // namespace

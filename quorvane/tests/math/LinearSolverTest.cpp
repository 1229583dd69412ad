#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "math/LinearSolver.h"
#include "math/mcalc/DynamicPoolAllocator.h"

namespace {

// Solves column-major A (m x n) X = B (m x k); X keeps `initial` when the solve throws.
std::vector<double> solve(int m, int n, int k, const std::vector<double>& a,
                          const std::vector<double>& b, double initial = -7.0) {
  std::vector<double> x(size_t(n) * k, initial);
  std::vector<double> tmp(size_t(n) * (m + k));
  std::vector<uint64_t> perm(static_cast<size_t>(m));
  LinearSolver(m, n, k).solve(a.data(), x.data(), b.data(), tmp.data(), perm.data());
  return x;
}

void expectError(const char* text, const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << "expected " << text;
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), text);
  }
}

TEST(LinearSolver, SquareSystems) {
  // [[2, 1], [1, 3]] x = [3, 5] -> x = [0.8, 1.4]; stored column after column.
  const std::vector<double> x = solve(2, 2, 1, {2, 1, 1, 3}, {3, 5});
  EXPECT_NEAR(x[0], 0.8, 1e-12);
  EXPECT_NEAR(x[1], 1.4, 1e-12);
  // Equal pivot candidates (1 and -1): the earlier row stays the pivot; still exact.
  const std::vector<double> tie = solve(2, 2, 1, {1, -1, 2, 5}, {5, 9});
  EXPECT_NEAR(tie[0], 1.0, 1e-12);
  EXPECT_NEAR(tie[1], 2.0, 1e-12);
  // A zero first pivot needs the row exchange.
  const std::vector<double> swapped = solve(2, 2, 1, {0, 1, 1, 0}, {4, 6});
  EXPECT_NEAR(swapped[0], 6.0, 1e-12);
  EXPECT_NEAR(swapped[1], 4.0, 1e-12);
  EXPECT_NEAR(solve(1, 1, 1, {1e-7}, {1e-7})[0], 1.0, 1e-9);
}

TEST(LinearSolver, SeveralRightHandSidesEqualSingleSolves) {
  const std::vector<double> a = {4, 1, 2, 1, 5, 3, 2, 3, 6};
  const std::vector<double> b = {1, 2, 3, -1, 0, 4, 7, 7, 7};
  const std::vector<double> together = solve(3, 3, 3, a, b);
  for (int j = 0; j < 3; ++j) {
    const std::vector<double> single =
        solve(3, 3, 1, a, std::vector<double>(b.begin() + 3 * j, b.begin() + 3 * j + 3));
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(together[size_t(3 * j + i)], single[size_t(i)]);
    }
  }
}

TEST(LinearSolver, OverdeterminedSystems) {
  // x + y = 3, x - y = 1, and their sum 2x = 4.
  const std::vector<double> a = {1, 1, 2, 1, -1, 0};
  const std::vector<double> x = solve(3, 2, 1, a, {3, 1, 4});
  EXPECT_NEAR(x[0], 2.0, 1e-12);
  EXPECT_NEAR(x[1], 1.0, 1e-12);
  EXPECT_NO_THROW(solve(3, 2, 1, a, {3, 1, 4 + 1e-9}));
  expectError("LinearSolver: inconsistent overdetermined system", [&] {
    solve(3, 2, 1, a, {3, 1, 4 + 1e-6});
  });
}

TEST(LinearSolver, Failures) {
  expectError("LinearSolver: can's solve underdetermined systems", [] { LinearSolver(2, 3, 1); });
  expectError("LinearSolver: not a full rank matrix", [] { solve(1, 1, 1, {1e-9}, {1}); });
  expectError("LinearSolver: not a full rank matrix", [] { solve(2, 2, 1, {1, 2, 2, 4}, {1, 2}); });
  // X is written only on success.
  std::vector<double> x = {5.0, 6.0};
  std::vector<double> tmp(6);
  std::vector<uint64_t> perm(2);
  const std::vector<double> singular = {1, 2, 2, 4};
  const std::vector<double> b = {1, 2};
  EXPECT_THROW(
      LinearSolver(2, 2, 1).solve(singular.data(), x.data(), b.data(), tmp.data(), perm.data()),
      std::runtime_error);
  EXPECT_EQ(x, (std::vector<double>{5.0, 6.0}));
}

TEST(LinearSolver, TinyEntriesBelowAPivotCountAsZero) {
  // The 1e-9 below the pivot is dropped, so the second row keeps its own 1.
  const std::vector<double> x = solve(2, 2, 1, {1, 1e-9, 1, 1}, {2, 1});
  EXPECT_DOUBLE_EQ(x[1], 1.0);
  EXPECT_DOUBLE_EQ(x[0], 1.0);
}

TEST(DynamicPoolAllocator, BlocksGrowWithTheRequests) {
  mcalc::DynamicPoolAllocator<double> pool;
  double* first = pool.allocateValues(10);
  double* second = pool.allocateValues(10);
  double* third = pool.allocateValues(10);
  EXPECT_EQ(second, first + 10);
  EXPECT_EQ(third, first + 20);
  EXPECT_EQ(pool.allocateValues(10), first + 30);
  EXPECT_NE(pool.allocateValues(10), first + 40);  // a block of 40 holds four requests

  mcalc::DynamicPoolAllocator<double> large;
  double* big = large.allocateValues(300);
  big[299] = 1.0;
  EXPECT_NE(large.allocateValues(1), big + 300);  // exactly 300: no room left

  uint64_t* indices = pool.allocateIndices(3);
  EXPECT_EQ(pool.allocateIndices(3), indices + 3);
}

}  // namespace

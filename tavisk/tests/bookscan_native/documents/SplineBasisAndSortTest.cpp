/*
 * Checks the weights of a clamped cubic B-spline and a sort that orders indices by value with NaN
 * last. clampedCubicBasis returns the first coefficient a position touches and the weights of four
 * in a row. The sort is tested in two ways: expectSortedNaNLast accepts any order among ties,
 * while other tests pin the exact permutation because callers may depend on it.
 * sortedIndicesByValue handles a whole list; sortIndicesByValue reorders part of an existing index
 * array in place, and the heap tests pass -1 as its last argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "bookscan/native/documents/ClampedCubicBasis.h"
#include "bookscan/native/documents/IndexSort.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ClampedCubicBasis, SpanValuesAndLinearContinuation) {
  const std::vector<double> single = {0, 0, 0, 0, 1, 1, 1, 1};
  const std::vector<double> twoSpans = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
  // At u = 0.5 on one span the weights are the Bernstein values, 0.5^3 = 0.125 and 3 * 0.5^3 =
  // 0.375. Beyond the ends they continue linearly: the first span of twoSpans is 0.5 wide, so the
  // slope at 0 is 3 / 0.5 = 6, and u = -0.1 gives 1 + 0.6 and -0.6. At u = 1 the last nonempty
  // span counts, hence first = 1.
  struct Case {
    const std::vector<double>& knots;
    double u;
    int first;
    std::array<double, 4> values;
  } cases[] = {
      {single, 0.5, 0, {0.125, 0.375, 0.375, 0.125}},
      {single, 0.0, 0, {1, 0, 0, 0}},
      {single, 1.0, 0, {0, 0, 0, 1}},
      {twoSpans, 1.0, 1, {0, 0, 0, 1}},
      {twoSpans, -0.1, 0, {1.6, -0.6, 0, 0}},
      {twoSpans, 1.1, 1, {0, 0, -0.6, 1.6}},
  };
  for (const Case& c : cases) {
    // A cubic has four fewer coefficients than knots: 8 knots give 4, 9 give 5.
    const int count = static_cast<int>(c.knots.size()) - 4;
    const CubicBasis basis = clampedCubicBasis(c.knots, count, c.u);
    EXPECT_EQ(basis.first, c.first) << "u " << c.u;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(basis.values[k], c.values[k], 1e-12) << "u " << c.u;
  }
}

TEST(ClampedCubicBasis, PartitionOfUnityInsideAndOutside) {
  const std::vector<double> knots = {0, 0, 0, 0, 0.2, 0.45, 0.7, 1, 1, 1, 1};
  // Every step is a multiple of 1/16 and thus exact in binary, so the loop hits the end knots 0
  // and 1 exactly and includes 1.5.
  for (double u = -0.5; u <= 1.5; u += 0.0625) {
    const CubicBasis basis = clampedCubicBasis(knots, 7, u);
    EXPECT_NEAR(basis.values[0] + basis.values[1] + basis.values[2] + basis.values[3], 1.0, 1e-12)
        << u;
    EXPECT_GE(basis.first, 0);
    // With 7 coefficients, first = 3 makes the four weights end at the last one, index 6; anything
    // larger would read past them.
    EXPECT_LE(basis.first, 3);
  }
}

// Holds for every tie order: the values come out ascending, NaN last, and the indices are a
// permutation.
void expectSortedNaNLast(const std::vector<double>& values, const std::vector<int32_t>& index) {
  ASSERT_EQ(index.size(), values.size());
  // Once sorted, the indices must read 0, 1, 2 and so on, which rules out lost, doubled and
  // out-of-range entries before they are used to index values.
  std::vector<int32_t> seen = index;
  std::sort(seen.begin(), seen.end());
  for (size_t k = 0; k < seen.size(); ++k) ASSERT_EQ(seen[k], static_cast<int32_t>(k));
  for (size_t k = 1; k < index.size(); ++k) {
    const double a = values[index[k - 1]];
    const double b = values[index[k]];
    // After a NaN only another NaN may follow. A number followed by NaN needs no check, and two
    // numbers must not descend.
    if (std::isnan(a)) {
      EXPECT_TRUE(std::isnan(b)) << "a number after NaN at " << k;
    } else if (!std::isnan(b)) {
      EXPECT_LE(a, b) << "at " << k;
    }
  }
}

TEST(IndexSort, SmallListOrderWithNaN) {
  EXPECT_EQ(sortedIndicesByValue({3, kNaN, 1, 2}), (std::vector<int32_t>{2, 3, 0, 1}));
  EXPECT_TRUE(sortedIndicesByValue({}).empty());
  EXPECT_EQ(sortedIndicesByValue({7}), (std::vector<int32_t>{0}));
  // Insertion moves an element only past those it is before: equal values keep their order.
  EXPECT_EQ(sortedIndicesByValue({2, 1, 2, 1, kNaN, kNaN}),
            (std::vector<int32_t>{1, 3, 0, 2, 4, 5}));
}

// Callers that break ties by position sort lists far longer than 16, so the tie order of the
// partitioning and heap paths is pinned too. Seventeen equal values, traced by hand: the
// pivot (index 8) is parked at 15, the scans stop at every element and swap 1..7 with 14..8,
// the pivot returns to 8, and both halves are short enough to stay as they are. The longer
// orders were worked through the same steps apart from this code.
TEST(IndexSort, TieOrderOfPartitionedAndHeapSortedLists) {
  std::vector<double> mixed(40);
  // k * 7 % 5 cycles through 0, 2, 4, 1, 3, so 40 entries give eight ties per level before three
  // of them become NaN.
  for (size_t k = 0; k < mixed.size(); ++k) mixed[k] = static_cast<double>(k * 7 % 5);
  mixed[3] = mixed[21] = mixed[30] = kNaN;
  EXPECT_EQ(sortedIndicesByValue(std::vector<double>(17, 1.0)),
            (std::vector<int32_t>{0, 14, 13, 12, 11, 10, 9, 15, 8, 6, 5, 4, 3, 2, 1, 7, 16}));
  EXPECT_EQ(sortedIndicesByValue(mixed),
            (std::vector<int32_t>{0,  25, 20, 35, 5,  15, 10, 38, 18, 28, 13, 23, 8, 33,
                                  31, 16, 26, 6,  36, 1,  11, 29, 34, 24, 19, 14, 9, 4,
                                  39, 17, 27, 12, 32, 7,  2,  37, 22, 21, 30, 3}));

  std::vector<double> levels(20);
  for (size_t k = 0; k < levels.size(); ++k) levels[k] = static_cast<double>(k * 3 % 4);
  std::vector<int32_t> index(levels.size());
  std::iota(index.begin(), index.end(), 0);
  // Both bounds are inclusive, hence size - 1. The 20 values hold five ties each of 0 to 3.
  sortIndicesByValue({levels, index}, 0, static_cast<int>(index.size()) - 1, -1);
  EXPECT_EQ(index, (std::vector<int32_t>{12, 8,  0, 16, 4,  15, 19, 3, 11, 7,
                                         18, 10, 6, 2,  14, 17, 1,  9, 5,  13}));
}

TEST(IndexSort, ListsOfEveryShapeSort) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> uniform(-10, 10);
  const auto list = [&](size_t n, double nanShare, bool ties) {
    std::vector<double> values(n);
    for (double& v : values) {
      // Dividing by 4 and rounding leaves only a few whole numbers, so 500 values tie heavily.
      v = ties ? std::round(uniform(random) / 4) : uniform(random);
      // A second draw decides on NaN: a share of 0.3 puts the threshold at -4, which 30 percent of
      // the range from -10 to 10 lies below. A share of 0 gives -10, which no draw is below.
      if (uniform(random) < -10 + 20 * nanShare) v = kNaN;
    }
    return values;
  };
  struct Case {
    const char* name;
    std::vector<double> values;
  } cases[] = {
      {"16 values, insertion only", list(16, 0.2, false)},
      {"17 values, one partition", list(17, 0.2, false)},
      {"ties", list(500, 0.0, true)},
      {"ties and NaN", list(500, 0.3, true)},
      {"all NaN", std::vector<double>(40, kNaN)},
      {"ascending",
       [] {
         std::vector<double> v(300);
         std::iota(v.begin(), v.end(), 0.0);
         return v;
       }()},
      {"descending with NaN first",
       [] {
         std::vector<double> v(300);
         for (size_t i = 0; i < v.size(); ++i) v[i] = i < 10 ? kNaN : 1000.0 - i;
         return v;
       }()},
      {"large", list(20000, 0.01, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSortedNaNLast(c.values, sortedIndicesByValue(c.values));
  }
}

TEST(IndexSort, HeapPathSortsWithNaNLast) {
  std::mt19937 random(9);
  std::uniform_int_distribution<int> level(0, 20);
  for (size_t n : {2u, 3u, 16u, 17u, 64u, 101u}) {
    std::vector<double> values(n);
    // About one value in 21 becomes NaN; the others take a fresh draw from 0 to 20, so ties are
    // common in the longer lists.
    for (double& v : values) v = level(random) == 0 ? kNaN : level(random);
    std::vector<int32_t> index(n);
    std::iota(index.begin(), index.end(), 0);
    sortIndicesByValue({values, index}, 0, static_cast<int>(n) - 1, -1);
    SCOPED_TRACE(n);
    expectSortedNaNLast(values, index);
  }
}

TEST(IndexSort, SortsOnlyTheGivenRange) {
  const std::vector<double> values = {9, 8, 7, 6, 5, 4};
  std::vector<int32_t> index = {0, 1, 2, 3, 4, 5};
  // Positions 1 to 4 hold 8, 7, 6, 5 and are reversed. The largest value at the front and the
  // smallest at the back would both move if the sort left its range.
  sortIndicesByValue({values, index}, 1, 4, 4);
  EXPECT_EQ(index, (std::vector<int32_t>{0, 4, 3, 2, 1, 5}));
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

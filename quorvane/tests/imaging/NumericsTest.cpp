/*
 * Tests numeric helpers for imaging: polynomial fitting along a line, Savitzky-Golay kernels,
 * recursive Gaussian coefficients and colour blending. Kernel weights are read through weightsOf
 * and compared with referenceWeights, an independent least-squares solution in higher precision.
 * The other tests use values that can be worked out by hand or identities that the coefficients
 * have to satisfy. Most comparisons of fitted values allow a tolerance, while clamping, counts and
 * retargeted kernels are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestImages.h"
#include "imaging/BlendColors.h"
#include "imaging/GaussDeriche.h"
#include "imaging/PolynomialLine.h"
#include "imaging/SavGolKernel.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;

// The constructor takes degree, samples, count and stride; output takes a count and stride of its
// own. The number of terms is degree + 1 but no more than the number of samples, since further
// terms would not be determined.
TEST(PolynomialLine, FitsAndWritesBack) {
  // A parabola through 11 samples is reproduced (up to the small diagonal pull).
  std::vector<double> parabola;
  for (int i = 0; i < 11; ++i) {
    parabola.push_back(3.0 + 2.0 * i - 0.25 * i * i);
  }
  std::vector<double> fitted(11);
  PolynomialLine(2, parabola.data(), 11, 1).output(fitted.data(), 11, 1);
  for (int i = 0; i < 11; ++i) {
    EXPECT_NEAR(fitted[size_t(i)], parabola[size_t(i)], 1e-3);
  }
  // Degree 2 over two samples: two terms, a line through both.
  const uint8_t two[] = {10, 0, 0, 30};
  // A stride of 3 picks elements 0 and 3, the values 10 and 30. Writing back with the same stride
  // must leave the 99s between them alone.
  const PolynomialLine line(2, two, 2, 3);
  ASSERT_EQ(line.coefficients().size(), 2u);
  uint8_t out[] = {0, 99, 99, 0};
  line.output(out, 2, 3);
  EXPECT_EQ(out[0], 10);
  EXPECT_EQ(out[3], 30);
  EXPECT_EQ(out[1], 99);
  // One sample: a constant.
  const uint8_t one[] = {77};
  EXPECT_EQ(PolynomialLine(4, one, 1, 1).coefficients().size(), 1u);
  EXPECT_NEAR(PolynomialLine(4, one, 1, 1).coefficients()[0], 77.0, 0.01);
  // 8-bit output rounds and clamps.
  const double wild[] = {-40, 300};
  uint8_t clamped[2];
  PolynomialLine(1, wild, 2, 1).output(clamped, 2, 1);
  EXPECT_EQ(clamped[0], 0);
  EXPECT_EQ(clamped[1], 255);

  // Both the degree and the count are invalid here, and the degree is reported first.
  expectThrowWithText<std::invalid_argument>([&] { PolynomialLine(-1, one, 0, 1); },
                                             "PolynomialLine: degree is invalid");
  expectThrowWithText<std::invalid_argument>([&] { PolynomialLine(1, one, 0, 1); },
                                             "PolynomialLine: no data points");
}

// Returns a row-by-row copy, which stays valid when the kernel is a temporary or is later
// retargeted.
std::vector<float> weightsOf(const SavGolKernel& kernel) {
  return std::vector<float>(kernel.data(), kernel.data() + kernel.width() * kernel.height());
}

// Degree 0 both ways fits a constant, so each of the nine weights is 1/9 wherever the key lies.
// Degree 2 both ways has 3 * 3 = 9 terms for nine points and passes through each of them; only the
// key's own sample counts. For key (2, 0) that is index 0 * 3 + 2 = 2.
TEST(SavGolKernel, KnownKernels) {
  for (const QPoint key : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 0)}) {
    SavGolKernel mean(QSize(3, 3), key, 0, 0);
    for (float w : weightsOf(mean)) {
      EXPECT_NEAR(w, 1.0f / 9, 1e-6);
    }
    const SavGolKernel exact(QSize(3, 3), key, 2, 2);
    const std::vector<float> weights = weightsOf(exact);
    for (int i = 0; i < 9; ++i) {
      EXPECT_NEAR(weights[size_t(i)], i == key.y() * 3 + key.x() ? 1.0f : 0.0f, 1e-5);
    }
  }
  // The data has to start on a 16-byte boundary. Only the address is used, and the temporary lives
  // until the end of the statement.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(SavGolKernel(QSize(5, 3), QPoint(), 1, 1).data()) % 16, 0u);
}

// Least squares by the normal equations in long double: the weights at the key point.
std::vector<double> referenceWeights(QSize size, QPoint key, int hor, int vert) {
  // Needs hor below the width and vert below the height; otherwise the matrix is singular and a
  // pivot becomes zero.
  const int terms = (hor + 1) * (vert + 1);
  const int points = size.width() * size.height();
  // Term t is y to the power t / (hor + 1) times x to the power t % (hor + 1). With hor = 2, t = 5
  // gives y * x * x. Window coordinates count from 1, and the key below is shifted the same way.
  auto term = [&](int x, int y, int t) {
    return std::pow(double(y), t / (hor + 1)) * std::pow(double(x), t % (hor + 1));
  };
  // The normal matrix: for each pair of terms, the sum of their products over the window.
  std::vector<long double> a(size_t(terms * terms), 0);
  for (int p = 0; p < points; ++p) {
    const int x = p % size.width() + 1;
    const int y = p / size.width() + 1;
    for (int i = 0; i < terms; ++i) {
      for (int j = 0; j < terms; ++j) {
        a[size_t(i * terms + j)] += term(x, y, i) * term(x, y, j);
      }
    }
  }
  // Invert by Gauss-Jordan.
  std::vector<long double> inv(size_t(terms * terms), 0);
  for (int i = 0; i < terms; ++i) {
    inv[size_t(i * terms + i)] = 1;
  }
  for (int c = 0; c < terms; ++c) {
    // Choosing the largest remaining entry in the column avoids dividing by a tiny or zero pivot.
    // Each row operation is repeated on inv, which starts as the identity and ends as the inverse.
    int pivot = c;
    for (int r = c + 1; r < terms; ++r) {
      if (std::fabs(a[size_t(r * terms + c)]) > std::fabs(a[size_t(pivot * terms + c)])) {
        pivot = r;
      }
    }
    for (int k = 0; k < terms; ++k) {
      std::swap(a[size_t(c * terms + k)], a[size_t(pivot * terms + k)]);
      std::swap(inv[size_t(c * terms + k)], inv[size_t(pivot * terms + k)]);
    }
    // The pivot is saved first because the loop overwrites that very element with 1. The factor f
    // below is saved for the same reason.
    const long double d = a[size_t(c * terms + c)];
    for (int k = 0; k < terms; ++k) {
      a[size_t(c * terms + k)] /= d;
      inv[size_t(c * terms + k)] /= d;
    }
    for (int r = 0; r < terms; ++r) {
      if (r != c) {
        const long double f = a[size_t(r * terms + c)];
        for (int k = 0; k < terms; ++k) {
          a[size_t(r * terms + k)] -= f * a[size_t(c * terms + k)];
          inv[size_t(r * terms + k)] -= f * inv[size_t(c * terms + k)];
        }
      }
    }
  }
  std::vector<double> weights;
  for (int p = 0; p < points; ++p) {
    const int x = p % size.width() + 1;
    const int y = p / size.width() + 1;
    long double w = 0;
    for (int i = 0; i < terms; ++i) {
      for (int j = 0; j < terms; ++j) {
        // The fitted value at the key is linear in the samples. The weight of sample p is the
        // key's term vector times the inverse times the term vector of p.
        w += term(key.x() + 1, key.y() + 1, i) * inv[size_t(i * terms + j)] * term(x, y, j);
      }
    }
    weights.push_back(double(w));
  }
  return weights;
}

// One kernel object is moved from key to key, which checks that kernelForKeyPoint leaves nothing
// of the previous key behind. Its weights must equal those of a freshly built kernel exactly,
// while the reference comparison allows 1e-4.
TEST(SavGolKernel, MatchesLeastSquaresAndRetargets) {
  const struct {
    QSize size;
    int hor;
    int vert;
  } cases[] = {{QSize(5, 5), 2, 2},
               {QSize(7, 3), 3, 1},
               {QSize(3, 2), 0, 1},
               {QSize(1, 5), 0, 2},
               {QSize(6, 4), 1, 3}};
  for (const auto& c : cases) {
    SavGolKernel kernel(c.size, QPoint(0, 0), c.hor, c.vert);
    for (const QPoint key : {QPoint(0, 0), QPoint(c.size.width() / 2, c.size.height() / 2),
                             QPoint(c.size.width() - 1, c.size.height() - 1)}) {
      kernel.kernelForKeyPoint(key);
      const std::vector<double> expected = referenceWeights(c.size, key, c.hor, c.vert);
      const std::vector<float> weights = weightsOf(kernel);
      for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(weights[i], expected[i], 1e-4)
            << c.size.width() << "x" << c.size.height() << " key " << key.x() << "," << key.y();
      }
      // Built for the key directly: the same weights.
      EXPECT_EQ(weightsOf(SavGolKernel(c.size, key, c.hor, c.vert)), weights);
    }
  }
}

// The first three cases keep later arguments invalid too, fixing the check order: size, horizontal
// degree, vertical degree. Degrees 1 and 1 need four terms, but a 1x3 window has three points. At
// the largest int, degree + 1 no longer fits an int, and the call must still be refused cleanly.
TEST(SavGolKernel, Errors) {
  const struct {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"SavGolKernel: invalid size", [] { SavGolKernel(QSize(0, 3), QPoint(), -1, -1); }},
      {"SavGolKernel: invalid horDegree", [] { SavGolKernel(QSize(3, 3), QPoint(), -1, -1); }},
      {"SavGolKernel: invalid vertDegree", [] { SavGolKernel(QSize(3, 3), QPoint(), 0, -1); }},
      {"SavGolKernel: too high degree for this amount of data",
       [] { SavGolKernel(QSize(1, 3), QPoint(), 1, 1); }},
      {"SavGolKernel: too high degree for this amount of data",
       [] { SavGolKernel(QSize(3, 3), QPoint(), std::numeric_limits<int>::max(), 0); }},
      {"SavGolKernel: key point outside the window",
       [] { SavGolKernel(QSize(3, 3), QPoint(3, 0), 1, 1); }},
      {"SavGolKernel: key point outside the window",
       [] { SavGolKernel(QSize(3, 3), QPoint(1, 1), 1, 1).kernelForKeyPoint(QPoint(0, -1)); }},
  };
  for (const auto& c : cases) {
    expectThrowWithText<std::invalid_argument>(c.call, c.text);
  }
}

// In a recursion that subtracts past outputs weighted by d, a constant input of 1 settles where y
// * (1 + dSum) = nSum. Hence the divisor; adding the backward pass with mSum must give 1 in total.
TEST(GaussDeriche, CoefficientsFormAUnitGainSmoother) {
  for (float sigma : {1.0f, 2.5f, 8.0f}) {
    float n[5], m[5], d[5], dAnti[5], bn[5], bm[5];
    calcGaussDericheCoefficients(n, m, d, dAnti, bn, bm, sigma);
    EXPECT_EQ(n[4], 0.0f);
    EXPECT_EQ(d[0], 0.0f);
    EXPECT_EQ(m[0], 0.0f);
    float nSum = 0, mSum = 0, dSum = 0;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(dAnti[i], d[i]);
      nSum += n[i];
      mSum += m[i];
      dSum += d[i];
    }
    // A constant signal passes both directions with gain 1 in total.
    EXPECT_NEAR((nSum + mSum) / (1 + dSum), 1.0, 2e-3) << sigma;
    for (int i = 0; i < 5; ++i) {
      // The border coefficients are d times the settled output of each pass, so filtering can
      // begin as if the edge value had gone on forever.
      EXPECT_FLOAT_EQ(bn[i], d[i] * nSum / (1 + dSum));
      EXPECT_FLOAT_EQ(bm[i], d[i] * mSum / (1 + dSum));
    }
  }
}

// Halfway between 0 and 255 is 127.5, so either rounding is accepted. Fractions above 1 give the
// second colour; those below 0, and NaN, give the first. Alpha is blended as well: 0 and 200 give
// 100.
TEST(BlendColors, ClampsTheFraction) {
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  const QColor mid = blendColors(black, white, 0.5);
  EXPECT_NEAR(mid.red(), 128, 1);
  EXPECT_EQ(mid.red(), mid.green());
  EXPECT_EQ(mid.alpha(), 255);
  EXPECT_EQ(blendColors(black, white, 2.0), white);
  EXPECT_EQ(blendColors(black, white, -1.0), black);
  EXPECT_EQ(blendColors(black, white, std::nan("")), black);
  EXPECT_EQ(blendColors(QColor(0, 0, 0, 0), QColor(0, 0, 0, 200), 0.5).alpha(), 100);
}

}  // namespace
}  // namespace imageproc

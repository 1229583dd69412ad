/*
 * Checks polynomial surface fitting and Savitzky-Golay smoothing against results known in advance.
 * Images built from a formula, such as constants and ramps, have answers that can be worked out by
 * hand, while random images are compared with referenceSmoothing, which applies a two-dimensional
 * kernel pixel by pixel. Comparisons allow one level of difference where float sums or truncation
 * can shift a result. The error tables pair a call with the message it must throw, and some calls
 * break two rules at once, which pins the order of the checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestImages.h"
#include "imaging/Grayscale.h"
#include "imaging/PolynomialSurface.h"
#include "imaging/SavGolFilter.h"
#include "imaging/SavGolKernel.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::levels;
using test::randomGrayImage;
using test::sparseRandomImage;

// Rows are addressed through stride(), which may be larger than the width. The cast to uint8_t
// wraps modulo 256, so level has to stay within 0 to 255: the ramp 5 * x over 51 columns ends at
// 250.
GrayImage grayImageFrom(int width, int height, const std::function<int(int, int)>& level) {
  GrayImage image(QSize(width, height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.data()[y * image.stride() + x] = uint8_t(level(x, y));
    }
  }
  return image;
}

TEST(PolynomialSurface, RendersWhatItFitted) {
  const GrayImage flat = grayImageFrom(40, 30, [](int, int) { return 128; });
  for (int level : levels(PolynomialSurface(2, 2, flat).render(QSize(17, 9)).toQImage())) {
    EXPECT_NEAR(level, 128, 1);
  }
  // A ramp keeps its slope at any render size.
  const GrayImage ramp = grayImageFrom(51, 20, [](int x, int) { return 5 * x; });
  const PolynomialSurface fitted(3, 1, ramp);
  for (const QSize size : {QSize(51, 20), QSize(11, 3), QSize(101, 7)}) {
    const GrayImage rendered = fitted.render(size);
    for (int x = 0; x < size.width(); ++x) {
      // The outermost columns of the render match the outermost columns of the source at any
      // width. At width 11, x = 1 is source column 5 and level 25; at width 101 it is column 0.5
      // and level 2.5, which no byte can hold exactly.
      const double expected = 250.0 * x / (size.width() - 1);
      // Row 1 is read, so the sizes listed above must be at least two rows high.
      EXPECT_NEAR(rendered.data()[rendered.stride() + x], expected, 1.0) << size.width();
    }
  }
  // A masked fit sees only the masked pixels.
  BinaryImage left(40, 30, WHITE);
  left.fill(QRect(0, 0, 20, 30), BLACK);
  const GrayImage halves = grayImageFrom(40, 30, [](int x, int) { return x < 20 ? 60 : 240; });
  // Degrees (0, 0) leave a single constant, the mean of the samples: 60 over the black half of the
  // mask, but 150 if the white half were counted too.
  for (int level : levels(PolynomialSurface(0, 0, halves, left).render(QSize(5, 5)).toQImage())) {
    EXPECT_NEAR(level, 60, 1);
  }
  EXPECT_TRUE(fitted.render(QSize(0, 4)).isNull());
}

// A surface of degrees (h, v) has (h + 1) * (v + 1) terms, and the degrees are lowered until there
// are no more terms than samples. Degrees (3, 3) would need 16 terms, so a single pixel leaves
// only the constant (0, 0).
TEST(PolynomialSurface, DegreesFallToTheSampleCount) {
  const GrayImage one = grayImageFrom(1, 1, [](int, int) { return 201; });
  const PolynomialSurface single(3, 3, one);
  EXPECT_EQ(single.horDegree(), 0);
  EXPECT_EQ(single.vertDegree(), 0);
  EXPECT_NEAR(single.render(QSize(3, 2)).data()[0], 201, 1);

  // An absurd degree falls to what the samples carry without walking down one by one.
  const PolynomialSurface huge(std::numeric_limits<int>::max(), 1,
                               grayImageFrom(5, 1, [](int x, int) { return 40 * x; }));
  // Five samples: (2, 1) has 6 terms, so h falls once more, to (1, 1).
  EXPECT_EQ(huge.horDegree(), 1);
  EXPECT_EQ(huge.vertDegree(), 1);

  BinaryImage six(10, 10, WHITE);
  six.fill(QRect(2, 3, 3, 2), BLACK);
  const PolynomialSurface masked(4, 2, GrayImage(randomGrayImage(10, 10, 1)), six);
  // The mask selects 3 * 2 = 6 pixels, too few for the 15 terms of (4, 2). Both (2, 1) and (1, 2)
  // have six terms, so these two checks also pin which of them is chosen.
  EXPECT_EQ(masked.horDegree(), 2);
  EXPECT_EQ(masked.vertDegree(), 1);

  const PolynomialSurface none(3, 3, GrayImage(randomGrayImage(10, 10, 2)),
                               BinaryImage(10, 10, WHITE));
  // With no sample at all the surface still keeps one coefficient and renders as level 0, rather
  // than failing.
  EXPECT_EQ(none.horDegree(), 0);
  EXPECT_EQ(none.coefficients().size(), 1u);
  EXPECT_EQ(levels(none.render(QSize(4, 4)).toQImage()), std::vector<int>(16, 0));
}

TEST(PolynomialSurface, Errors) {
  const GrayImage image(QSize(4, 4));
  // The first call has a mask of the wrong size as well as a negative degree, so it also requires
  // the degrees to be checked before the sizes.
  const struct {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"PolynomialSurface: horizontal degree is invalid",
       [&] { PolynomialSurface(-1, 2, image, BinaryImage(1, 1, BLACK)); }},
      {"PolynomialSurface: vertical degree is invalid", [&] { PolynomialSurface(1, -2, image); }},
      {"PolynomialSurface: image and mask have different sizes",
       [&] { PolynomialSurface(1, 1, image, BinaryImage(4, 5, BLACK)); }},
  };
  for (const auto& c : cases) {
    expectThrowWithText<std::invalid_argument>(c.call, c.text);
  }
}

// Every pixel with the full two-dimensional kernel in double precision, rounded.
std::vector<double> referenceSmoothing(const GrayImage& gray, QSize window, int hor, int vert) {
  const int w = gray.width();
  const int h = gray.height();
  const int left = window.width() / 2;
  const int top = window.height() / 2;
  // Near a border the window slides inwards instead of reaching outside the image. With 23 columns
  // and a window of 5, pixel 0 uses columns 0 to 4 and pixel 22 uses 18 to 22. The window must fit
  // in the image, because std::clamp needs its lower bound not to exceed the upper one.
  auto start = [](int p, int n, int length, int before) {
    return std::clamp(p - before, 0, n - length);
  };
  std::vector<double> result;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int x0 = start(x, w, window.width(), left);
      const int y0 = start(y, h, window.height(), top);
      // The kernel is made for the pixel's own place in the window, which is off centre once the
      // window has slid: pixel 22 of 23 sits at position 4 of 5, not 2.
      const SavGolKernel kernel(window, QPoint(x - x0, y - y0), hor, vert);
      double sum = 0;
      for (int ky = 0; ky < window.height(); ++ky) {
        for (int kx = 0; kx < window.width(); ++kx) {
          sum += double(kernel[size_t(ky * window.width() + kx)]) *
                 gray.data()[(y0 + ky) * gray.stride() + x0 + kx];
        }
      }
      // The sum is stored as a double and may fall outside 0 to 255, so the caller clamps it
      // before comparing.
      result.push_back(sum);
    }
  }
  return result;
}

TEST(SavGolFilter, MatchesTheFullKernelEverywhere) {
  const GrayImage gray(randomGrayImage(23, 17, 4));
  // The windows include even sizes, where the centre is taken as size / 2 and more pixels lie
  // before it than after, and a window one row high.
  const struct {
    QSize window;
    int hor;
    int vert;
  } cases[] = {{QSize(5, 5), 2, 2}, {QSize(7, 3), 4, 1}, {QSize(4, 6), 1, 2}, {QSize(3, 1), 1, 0}};
  for (const auto& c : cases) {
    const std::vector<int> actual =
        levels(savGolFilter(gray.toQImage(), c.window, c.hor, c.vert).toQImage());
    const std::vector<double> expected = referenceSmoothing(gray, c.window, c.hor, c.vert);
    for (size_t i = 0; i < actual.size(); ++i) {
      // Interior values are truncated, border values rounded: within one level either way.
      const double clamped = std::clamp(expected[i], 0.0, 255.0);
      EXPECT_LE(std::fabs(actual[i] - clamped), 1.0)
          << c.window.width() << "x" << c.window.height() << " pixel " << i;
    }
  }
}

TEST(SavGolFilter, ExactCases) {
  const GrayImage constant = grayImageFrom(20, 12, [](int, int) { return 93; });
  EXPECT_EQ(levels(savGolFilter(constant.toQImage(), QSize(5, 3), 2, 1).toQImage()),
            std::vector<int>(240, 93));
  const QImage noise = randomGrayImage(9, 8, 3);
  // A window of one pixel has nothing to average with, and a window of 10 columns does not fit in
  // an image 9 wide; both return the input unchanged.
  EXPECT_EQ(levels(savGolFilter(noise, QSize(1, 1), 0, 0).toQImage()), levels(noise));
  EXPECT_EQ(levels(savGolFilter(noise, QSize(10, 3), 1, 1).toQImage()), levels(noise));
  // A ramp in x is reproduced by degree 1 in x, borders included (the interior truncates, so
  // it may fall one level below where float sums land just under the integer).
  const GrayImage ramp = grayImageFrom(30, 10, [](int x, int) { return 7 * x + 3; });
  const std::vector<int> smoothed =
      levels(savGolFilter(ramp.toQImage(), QSize(5, 5), 1, 1).toQImage());
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 30; ++x) {
      EXPECT_NEAR(smoothed[size_t(y * 30 + x)], 7 * x + 3, 1) << x << "," << y;
    }
  }
}

TEST(SavGolFilter, InteriorTruncatesBordersRound) {
  // Rows of 101, 101, 100 whose three-row means are 100.667: the two border rows round to
  // 101, the interior truncates to 100.
  const GrayImage rows = grayImageFrom(3, 6, [](int, int y) { return y % 3 == 2 ? 100 : 101; });
  // Any three rows in succession hold exactly one 100, so all the means are equal and only the
  // rounding can tell the rows apart.
  const GrayImage smoothed = savGolFilter(rows.toQImage(), QSize(1, 3), 0, 0);
  EXPECT_EQ(smoothed.data()[0], 101);                      // top band: rounded
  EXPECT_EQ(smoothed.data()[2 * smoothed.stride()], 100);  // interior: truncated
  EXPECT_EQ(smoothed.data()[5 * smoothed.stride()], 101);  // bottom band: rounded
}

TEST(SavGolFilter, Errors) {
  const QImage image = randomGrayImage(5, 5, 1);
  // The limit compares terms with window pixels: degrees (2, 1) need 6 terms and a 2 x 2 window
  // has 4. The largest int as a degree guards that count against overflow when one is added to it.
  const struct {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"savGolFilter: invalid polynomial degree", [&] { savGolFilter(image, QSize(), -1, 3); }},
      {"savGolFilter: invalid window size", [&] { savGolFilter(image, QSize(0, 3), 1, 1); }},
      {"savGolFilter: order is too big for that window",
       [&] { savGolFilter(image, QSize(2, 2), 2, 1); }},
      {"savGolFilter: order is too big for that window",
       [&] { savGolFilter(image, QSize(5, 5), std::numeric_limits<int>::max(), 1); }},
  };
  for (const auto& c : cases) {
    expectThrowWithText<std::invalid_argument>(c.call, c.text);
  }
  // Degree 5 over five columns is the interpolating degree 4.
  const QImage larger = randomGrayImage(12, 9, 2);
  // Six terms pass the check against 25 pixels, yet five columns cannot determine a sixth
  // coefficient across, so both degrees must give identical output.
  EXPECT_EQ(levels(savGolFilter(larger, QSize(5, 5), 5, 0).toQImage()),
            levels(savGolFilter(larger, QSize(5, 5), 4, 0).toQImage()));
  // Four terms over four pixels is the largest order this window accepts.
  EXPECT_NO_THROW(savGolFilter(image, QSize(2, 2), 1, 1));
}

}  // namespace
}  // namespace imageproc

/*
 * Checks how a horizontal and a vertical spline field are combined with a camera map into one map
 * of source coordinates. Each output pixel takes the camera map at the point which the fields
 * would move onto that pixel, so composing means inverting the fields. The tests write fields,
 * knots and gains to an in-memory document, compose it with a map, and then compare with the map
 * itself, apply the fields forward again, or check the reason for a refusal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Refusal.h"
#include "bookscan/native/v5/InkGainProfile.h"
#include "bookscan/native/v5/V5Composition.h"
#include "bookscan/native/v5/V5FieldBasis.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::failure;

// An empty x or y means that this field is absent; the lists are still written, just empty. The
// knots follow from the width and height, so a test that needs bad horizontal knots passes its own
// to document().
struct Composition {
  Composition(int w, int h) : width(w), height(h) {}
  int width, height;
  std::vector<double> x, y, gainKnots, gainValues;
  std::vector<double> xKnots() const { return scaledKnots(clampedUniformKnots(9), width - 1.0); }
  std::vector<double> yKnots() const { return scaledKnots(clampedUniformKnots(17), height - 1.0); }
  std::string document(const std::vector<double>* xKnotsOverride = nullptr) const {
    cv::FileStorage out("compose.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
    auto list = [&](const char* key, const std::vector<double>& v) {
      out << key << "[";
      for (double d : v) out << d;
      out << "]";
    };
    out << "width" << width << "height" << height;
    list("x_knots", xKnotsOverride ? *xKnotsOverride : xKnots());
    list("y_knots", yKnots());
    list("x", x);
    list("y", y);
    list("gain_knots", gainKnots);
    list("gain_values", gainValues);
    return out.releaseAndGetString();
  }
};

cv::Mat composed(const std::string& document, const cv::Mat& map) {
  cv::FileStorage in(document, cv::FileStorage::READ | cv::FileStorage::MEMORY);
  return composeV5Fields(in.root(), map);
}

// A camera map that is not the identity: a smooth warp of a larger photograph.
cv::Mat cameraMap(int width, int height) {
  // The first component is linear in c along a row, so bilinear sampling continues it correctly
  // past the border. The second has a c * c term and would drift away there.
  cv::Mat map(height, width, CV_32FC2);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      map.at<cv::Vec2f>(r, c) = {static_cast<float>(1.5 * c + 0.001 * r * c + 40),
                                 static_cast<float>(1.5 * r - 0.0004 * c * c + 25)};
    }
  }
  return map;
}

// At any x only four cubic basis functions can be nonzero, starting at b.first, so four
// coefficients give the value.
double field(const std::vector<double>& knots, const std::vector<double>& c, double x) {
  const CubicBasisDerivative b = cubicBasisWithDerivative(knots, x);
  double v = 0.0;
  for (int a = 0; a < 4; ++a) v += b.values[a] * c[b.first + a];
  return v;
}

TEST(V5Composition, WithoutFieldsTheMapItself) {
  Composition c{120, 70};
  const cv::Mat map = cameraMap(120, 70);
  const cv::Mat result = composed(c.document(), map);
  ASSERT_EQ(result.type(), CV_32FC2);
  // The difference must be exactly 0: without fields, not even rounding from resampling is
  // allowed.
  EXPECT_EQ(cv::norm(result, map, cv::NORM_INF), 0.0);
  EXPECT_EQ(sampleMapBilinear(map, 119, 69), map.at<cv::Vec2f>(69, 119));
  // Outside the map the border cell goes on linearly.
  EXPECT_NEAR(sampleMapBilinear(map, 121, 30)[0], 1.5 * 121 + 0.001 * 30 * 121 + 40, 1e-3);
}

TEST(V5Composition, TheComposedMapInvertsBothFields) {
  Composition c{300, 410};
  const std::vector<double> xk = c.xKnots();
  const std::vector<double> yk = c.yKnots();
  c.x = {0, 6, -4, 5, 9, -3, 2, -6, 0};
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 17; ++j) c.y.push_back(4.0 * std::sin(0.7 * i + 0.3 * j) + (i - 4) * 0.5);
  }
  c.gainKnots = {0, 60, 300, 409};
  c.gainValues = {0, 1, 0.6, 0};
  const cv::Mat identity = cameraMap(300, 410);
  cv::Mat plain(410, 300, CV_32FC2);
  for (int r = 0; r < 410; ++r) {
    // Each pixel of this map holds its own coordinates, so the composed map directly gives the
    // inverted point p.
    for (int j = 0; j < 300; ++j) plain.at<cv::Vec2f>(r, j) = {float(j), float(r)};
  }
  const cv::Mat result = composed(c.document(), plain);
  double worst = 0.0;
  for (int r = 0; r < 410; r += 3) {
    for (int j = 0; j < 300; j += 3) {
      const cv::Vec2f p = result.at<cv::Vec2f>(r, j);
      // Forward through the fields: x + f(x), y + g(y) V(x, y), from the tensor coefficients.
      const double fx = p[0] + field(xk, c.x, p[0]);
      std::vector<double> column(17, 0.0);
      const CubicBasisDerivative bx = cubicBasisWithDerivative(xk, p[0]);
      for (int a = 0; a < 4; ++a) {
        // Sums over x first, which leaves 17 coefficients of an ordinary spline in y at this p[0].
        for (int m = 0; m < 17; ++m) column[m] += bx.values[a] * c.y[(bx.first + a) * 17 + m];
      }
      const double fy =
          p[1] + evaluateInkGain(c.gainKnots, c.gainValues, p[1]).first * field(yk, column, p[1]);
      worst = std::max({worst, std::abs(fx - j), std::abs(fy - r)});
    }
  }
  EXPECT_LT(worst, 2e-3);  // float storage of the map
  // Gains of 0 leave the horizontal field alone.
  c.gainValues = {0, 0, 0, 0};
  const cv::Mat horizontal = composed(c.document(), identity);
  Composition onlyX = c;
  onlyX.y.clear();
  // Here the vertical coefficients are present but multiplied by 0, and they must give the same
  // map as having none.
  EXPECT_LT(cv::norm(horizontal, composed(onlyX.document(), identity), cv::NORM_INF), 1e-3);
}

TEST(V5Composition, RefusalsAndFailures) {
  const cv::Mat map = cameraMap(60, 50);
  Composition good{60, 50};
  auto reason = [&](const Composition& c, const cv::Mat& m) {
    return failure([&] { composed(c.document(), m); });
  };
  Composition folding = good;
  const std::vector<double> xk = good.xKnots();
  // Using the mean of three successive knots as coefficients makes a cubic spline reproduce x, so
  // this field is -2x. Then x + f(x) = -x, which runs backwards across the whole width.
  for (int k = 0; k < 9; ++k) folding.x.push_back(-2.0 * (xk[k + 1] + xk[k + 2] + xk[k + 3]) / 3);
  EXPECT_EQ(reason(folding, map), "V5 horizontal field reverses direction");
  Composition big{4000, 6001};
  // The map is still 60 x 50 here, so the dimensions are checked before the size of the map.
  EXPECT_EQ(reason(big, map), "Invalid V5 chart dimensions");
  EXPECT_EQ(reason(Composition{1, 50}, map), "Invalid V5 chart dimensions");
  EXPECT_EQ(reason(Composition{60, 32767}, map), "Invalid V5 chart dimensions");
  Composition shortX = good;
  shortX.x = {1, 2, 3};
  EXPECT_EQ(reason(shortX, map), "Invalid V5 field coefficients");
  Composition repeatedGain = good;
  repeatedGain.y.assign(153, 0.5);
  repeatedGain.gainKnots = {0, 20, 20, 49};
  repeatedGain.gainValues = {0, 1, 1, 0};
  EXPECT_EQ(reason(repeatedGain, map), "Invalid V5 ink gains");
  // A single knot forms no segment to interpolate on.
  repeatedGain.gainKnots = {0};
  repeatedGain.gainValues = {0};
  EXPECT_EQ(reason(repeatedGain, map), "Invalid V5 ink gains");
  Composition gainsUnused = good;
  gainsUnused.gainKnots = {0, 20, 20};
  // There is no vertical field, so the gains are not examined, although a knot repeats and the
  // values are missing.
  EXPECT_EQ(reason(gainsUnused, map), "");
  cv::Mat nanMap = map.clone();
  nanMap.at<cv::Vec2f>(17, 33)[1] = std::numeric_limits<float>::quiet_NaN();
  // One NaN in a single component is enough for refusal, even when no field is applied.
  EXPECT_EQ(reason(good, nanMap), "Invalid V5 source coordinates");
  EXPECT_EQ(reason(good, cv::Mat(50, 60, CV_32FC1, cv::Scalar(1))),
            "Invalid V5 source coordinates");
  EXPECT_EQ(reason(good, cameraMap(61, 50)), "Invalid V5 source coordinates");
  std::vector<double> badKnots = xk;
  // This is the last of 13 knots. It must equal width - 1 so closely that a shift of 1e-9 is
  // refused.
  badKnots[12] -= 1e-9;
  EXPECT_EQ(failure([&] { composed(good.document(&badKnots), map); }), "Invalid V5 spline knots");
  // A vertical field that folds the rows cannot be inverted.
  Composition foldingY = good;
  for (int i = 0; i < 9; ++i) {
    // Neighbouring coefficients jump by 50 px while their functions lie only a few pixels apart,
    // so rows change order. With a gain of 1 over the full height nothing softens the fold.
    for (int j = 0; j < 17; ++j) foldingY.y.push_back(j % 2 ? 25.0 : -25.0);
  }
  foldingY.gainKnots = {0, 49};
  foldingY.gainValues = {1, 1};
  EXPECT_EQ(reason(foldingY, map), "V5 vertical inverse failed");
}

}  // namespace
}  // namespace quendal::bookscan

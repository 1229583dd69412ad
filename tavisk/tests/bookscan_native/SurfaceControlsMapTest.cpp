/*
 * Checks the camera map computed from a JSON document of spline controls, and the columns extended
 * beyond the text's left and right boundaries. ControlSurface turns a simple formula into controls
 * through coefficients() and into the directly computed map through expected(), so the two can be
 * compared. controlsMap() passes the document on as text, and controlsFailure() turns a refusal
 * into its message, empty when the document is accepted. The margin tests call extendMarginColumns
 * on maps made by hand, where the steps between columns are known.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CameraMapScenes.h"
#include "MatDigest.h"
#include "Refusal.h"
#include "bookscan/native/SurfaceControlsMap.h"

namespace quendal::bookscan::native_spread {
namespace {

using nlohmann::json;
using scenes::cameraMap;
using scenes::jsonDocument;
using tavisk::testing::failure;

// The surface x = column + shear * row, y = row + bow * row^3, written as the solver writes
// its controls: the row spline carries x = left + span * u exactly when its control points sit
// at the knots' Greville abscissae, and each interval holds the cubic in y around its start.
struct ControlSurface {
  // The defaults give 9 knots and so 5 control points, and one row interval, which makes 4 * 2 * 1
  // * 5 = 40 coefficients. The last row must be height - 1, here 29.
  int width = 40, height = 30;
  double left = 5, span = 30;
  std::vector<double> knots = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
  std::vector<double> rows = {0, 29};
  double shear = 0, bow = 0;

  // A cubic spline has four fewer control points than knots.
  int count() const { return static_cast<int>(knots.size()) - 4; }
  std::vector<double> coefficients() const {
    const int n = count(), intervals = static_cast<int>(rows.size()) - 1;
    // The coefficients form four planes, from the cube (0) down to the constant (3). Within a
    // plane the order is interval, then control point, then x before y.
    const size_t plane = 2 * static_cast<size_t>(intervals) * n;
    std::vector<double> a(4 * plane);
    for (int s = 0; s < intervals; ++s) {
      const double r0 = rows[s];
      for (int j = 0; j < n; ++j) {
        // With the default knots the abscissae are 0, 1/6, 1/2, 5/6 and 1, which puts the control
        // points at x = 5, 10, 20, 30 and 35.
        const double greville = (knots[j + 1] + knots[j + 2] + knots[j + 3]) / 3;
        const size_t x = 2 * (static_cast<size_t>(s) * n + j), y = x + 1;
        // With t = row - r0, x is shear * t plus its value at r0, so the square and cube planes of
        // x keep their zeros.
        a[2 * plane + x] = shear;
        a[3 * plane + x] = left + span * greville + shear * r0;
        // Expanding (r0 + t) + bow * (r0 + t)^3 by powers of t gives these four terms. For r0 = 7
        // and bow = 0.0004 the square's factor is 3 * 0.0004 * 7 = 0.0084.
        a[0 * plane + y] = bow;
        a[1 * plane + y] = 3 * bow * r0;
        a[2 * plane + y] = 1 + 3 * bow * r0 * r0;
        a[3 * plane + y] = r0 + bow * r0 * r0 * r0;
      }
    }
    return a;
  }
  json document() const {
    return {{"width", width},
            {"height", height},
            {"left", left},
            {"span", span},
            {"knots", knots},
            {"rows", rows},
            {"coefficients", coefficients()}};
  }
  cv::Mat expected() const {
    // Computed straight from the formula at each pixel, without knots or intervals, so an error in
    // the controls' layout cannot appear on both sides.
    return cameraMap({width, height},
                     [&](int x, int y) { return cv::Point2f(x + shear * y, y + bow * y * y * y); });
  }
};

cv::Mat controlsMap(const json& document) {
  return surfaceControlsMap(jsonDocument(document.dump()));
}

std::string controlsFailure(const json& document) {
  return failure([&] { controlsMap(document); });
}

TEST(SurfaceControlsMap, EvaluatesTheRowSplineAndTheColumnCubics) {
  ControlSurface oneInterval;
  ControlSurface threeIntervals;
  threeIntervals.rows = {0, 7, 18, 29};
  // Two interior knots give 6 control points, and with three intervals 144 coefficients. Uneven
  // knots and intervals expose a mix-up of indices that the single interval would hide.
  threeIntervals.knots = {0, 0, 0, 0, 0.25, 0.6, 1, 1, 1, 1};
  threeIntervals.shear = 0.3;
  threeIntervals.bow = 0.0004;
  for (const ControlSurface* surface : {&oneInterval, &threeIntervals}) {
    SCOPED_TRACE(surface->rows.size());
    const cv::Mat map = controlsMap(surface->document());
    ASSERT_EQ(map.type(), CV_32FC2);
    ASSERT_EQ(map.size(), cv::Size(surface->width, surface->height));
    // Inside [left, left + span] and along the spline's linear extension beyond it.
    EXPECT_LE(cv::norm(map, surface->expected(), cv::NORM_INF), 2e-4);
  }
}

TEST(SurfaceControlsMap, RefusesInvalidControls) {
  const ControlSurface surface;
  const json valid = surface.document();
  const auto with = [&](const json& changes) {
    json document = valid;
    // update() replaces whole top-level keys and leaves the others, so each case departs from a
    // valid document by the keys it names.
    document.update(changes);
    return document;
  };
  const auto without = [&](const char* key) {
    json document = valid;
    document.erase(key);
    return document;
  };
  std::vector<double> extra = surface.coefficients();
  extra.push_back(0);
  std::vector<double> huge = surface.coefficients();
  // The first quarter is the plane of the cubes, for x and y alike. 1e300 is far beyond the
  // largest float, about 3.4e38, which is what the map's channels hold; the coefficient count
  // stays right, so the refusal comes from the finished map.
  for (size_t k = 0; k < huge.size() / 4; ++k) huge[k] = 1e300;  // the cubes overflow
  // The message tells which check refused the document. In the case past the right edge, left 5
  // plus span 35 ends at column 40 while the last column is 39. An empty message means the
  // document is accepted.
  struct Case {
    const char* name;
    json document;
    const char* message;
  } cases[] = {
      {"one interval, 8 n coefficients", valid, ""},
      {"one coefficient more", with({{"coefficients", extra}}), "Invalid surface controls"},
      {"last row at H - 2", with({{"rows", {0, 28}}}), "Invalid surface controls"},
      {"first row at 1", with({{"rows", {1, 29}}}), "Invalid surface controls"},
      {"one row", with({{"rows", {0}}}), "Invalid surface controls"},
      {"rows not increasing", with({{"rows", {0, 10, 10, 29}}}), "Invalid surface controls"},
      {"width 1", with({{"width", 1}}), "Invalid surface controls"},
      {"width 32767", with({{"width", 32767}}), "Invalid surface controls"},
      {"more than 12 million pixels", with({{"width", 4000}, {"height", 3001}}),
       "Invalid surface controls"},
      {"no width", without("width"), "Invalid surface controls"},
      {"no span", without("span"), "Invalid surface controls"},
      {"negative span", with({{"span", -30}}), "Invalid surface controls"},
      {"seven knots", with({{"knots", {0, 0, 0, 0, 1, 1, 1}}}), "Invalid surface controls"},
      {"no left reads as 0", without("left"), ""},
      {"no knots", without("knots"), "Expected a numeric array"},
      {"a text row", with({{"rows", {0, "29"}}}), "Expected a numeric value"},
      {"a 1 at knot 3", with({{"knots", {0, 0, 0, 1, 0.5, 1, 1, 1, 1}}}),
       "Expected open cubic knots"},
      {"a 0.9 at the last knot", with({{"knots", {0, 0, 0, 0, 0.5, 1, 1, 1, 0.9}}}),
       "Expected open cubic knots"},
      {"interior knots repeated", with({{"knots", {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}}}),
       "Invalid surface controls"},  // the coefficient count of n = 6 does not match
      {"margin_em 1", with({{"margin_em", 1}, {"margin_pitch", 10}}), "Invalid margin controls"},
      {"margin_em without a pitch", with({{"margin_em", 4}}), "Invalid margin controls"},
      {"pitch below the em", with({{"margin_em", 4}, {"margin_pitch", 3}}),
       "Invalid margin controls"},
      {"pitch 601", with({{"margin_em", 4}, {"margin_pitch", 601}}), "Invalid margin controls"},
      {"span past the right edge", with({{"margin_em", 4}, {"margin_pitch", 8}, {"span", 35}}),
       "Invalid margin controls"},
      {"margin controls in range", with({{"margin_em", 4}, {"margin_pitch", 8}}), ""},
      {"an overflowing surface", with({{"coefficients", huge}}), "Invalid camera map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(controlsFailure(c.document), c.message);
  }
  // Six control points need 48 coefficients. With the count put right, the repeated knot itself is
  // reached and refused; the values come from the distinct knots 0.4 and 0.6 and serve only to
  // fill the array.
  json repeated = with({{"knots", {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}}});
  ControlSurface six = surface;
  six.knots = {0, 0, 0, 0, 0.4, 0.6, 1, 1, 1, 1};
  repeated["coefficients"] = six.coefficients();
  EXPECT_EQ(controlsFailure(repeated), "Expected open cubic knots");
}

// The same bytes on every processor: the four-column copy keeps the plain loop's arithmetic.
TEST(SurfaceControlsMap, TheSameBytesOnEveryProcessor) {
  ControlSurface surface;
  // 203 is 4 * 50 + 3, so three columns are left over after the last full group of four.
  surface.width = 203;  // runs that do not end on a multiple of four
  surface.rows = {0, 7, 18, 29};
  surface.knots = {0, 0, 0, 0, 0.21, 0.6, 0.77, 1, 1, 1, 1};
  surface.span = 160.3;
  surface.shear = 0.3;
  surface.bow = 0.0004;
  // The digest stands for exact values: a change in the order of the arithmetic can alter it even
  // when the map stays within the tolerance used above.
  EXPECT_EQ(matDigest(controlsMap(surface.document())), "d08d80cdab91349b");
}

// A map whose step between neighbouring columns alternates from row to row: next to the
// boundary each row continues its own step, far out the step smoothed over the rows.
TEST(MarginColumns, ContinueTheBoundaryStepFadingToTheSmoothedOne) {
  const int w = 60, h = 200, a = 40;
  // The mean of the two steps is 2, which is the slope expected far from the boundary.
  const auto step = [](int y) { return y % 2 == 0 ? 1.0f : 3.0f; };
  cv::Mat map = cameraMap({w, h}, [&](int x, int y) { return cv::Point2f(x * step(y), y); });
  // The extension writes into the map itself, so the comparison needs a deep copy.
  const cv::Mat before = map.clone();
  extendMarginColumns(map, a, +1, 2.0, 8.0);
  // colRange leaves out its end, so this covers columns 0 to 40, the boundary included.
  EXPECT_EQ(cv::norm(map.colRange(0, a + 1), before.colRange(0, a + 1), cv::NORM_INF), 0);
  // Rows near the top and bottom are left out, since the smoothing over rows has neighbours on one
  // side only there.
  for (int y = 50; y < 150; ++y) {
    SCOPED_TRACE(y);
    const cv::Point2f boundary = before.at<cv::Point2f>(y, a);
    EXPECT_FLOAT_EQ(map.at<cv::Point2f>(y, a + 1).x, boundary.x + step(y));
    EXPECT_FLOAT_EQ(map.at<cv::Point2f>(y, a + 1).y, boundary.y);
    const int k = w - 1 - a;  // far beyond the fade of 2 columns
    // Here k = 19. An even row starts from 40 and must arrive near 40 + 38 = 78, within 0.95;
    // continuing its own step of 1 would give 59 instead.
    EXPECT_NEAR(map.at<cv::Point2f>(y, w - 1).x, boundary.x + k * 2.0, 0.05 * k);
  }
}

TEST(MarginColumns, NothingBeyondAnEdgeColumn) {
  // The squared x makes the step differ from column to column, so a column that was rewritten
  // would show.
  const cv::Mat original = cameraMap({30, 20}, [](int x, int y) { return cv::Point2f(x * x, y); });
  struct Case {
    int a, b;
  } cases[] = {{0, -1}, {0, +1}, {29, +1}, {29, -1}, {-3, +1}, {35, -1}};
  // Leftwards from 0 and rightwards from 29 there is no column to fill. In the opposite directions
  // no column lies behind the edge to give a step, and -3 and 35 are outside the 30 columns.
  for (const Case& c : cases) {
    // Assigning a cv::Mat without clone() would share the pixels, and the original would change
    // along with the map.
    cv::Mat map = original.clone();
    extendMarginColumns(map, c.a, c.b, 4, 8);
    EXPECT_EQ(cv::norm(map, original, cv::NORM_INF), 0) << c.a << " " << c.b;
  }
  // left = 0: the left extension does nothing, the right one continues the right boundary.
  ControlSurface surface;
  surface.left = 0;
  json document = surface.document();
  document["margin_em"] = 4;
  document["margin_pitch"] = 8;
  const cv::Mat withMargins = controlsMap(document);
  const cv::Mat plain = controlsMap(surface.document());
  // The right boundary is column 0 + 30, so columns 0 to 30 must be identical with and without
  // margins. The columns beyond it are not compared.
  EXPECT_EQ(cv::norm(withMargins.colRange(0, 31), plain.colRange(0, 31), cv::NORM_INF), 0);
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

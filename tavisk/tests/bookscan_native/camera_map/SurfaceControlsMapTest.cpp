#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CameraMapScenes.h"
#include "ControlSurface.h"
#include "MatDigest.h"
#include "Refusal.h"
#include "bookscan/native/camera_map/SurfaceControlsMap.h"

namespace quendal::bookscan::native_spread {
namespace {

using nlohmann::json;
using scenes::cameraMap;
using scenes::ControlSurface;
using scenes::jsonDocument;
using tavisk::testing::failure;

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
  for (size_t k = 0; k < huge.size() / 4; ++k) huge[k] = 1e300;  // the cubes overflow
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
  json repeated = with({{"knots", {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}}});
  ControlSurface six = surface;
  six.knots = {0, 0, 0, 0, 0.4, 0.6, 1, 1, 1, 1};
  repeated["coefficients"] = six.coefficients();
  EXPECT_EQ(controlsFailure(repeated), "Expected open cubic knots");
}

// The same bytes on every processor: the four-column copy keeps the plain loop's arithmetic.
// The digest is a regression guard, taken from this code's own output on a machine with the
// four-column copy; it says nothing of whether the map is right, so the values it pins are
// checked against the surface first.
TEST(SurfaceControlsMap, TheSameBytesOnEveryProcessor) {
  ControlSurface surface;
  surface.width = 203;  // runs that do not end on a multiple of four
  surface.rows = {0, 7, 18, 29};
  surface.knots = {0, 0, 0, 0, 0.21, 0.6, 0.77, 1, 1, 1, 1};
  surface.span = 160.3;
  surface.shear = 0.3;
  surface.bow = 0.0004;
  const cv::Mat map = controlsMap(surface.document());
  ASSERT_EQ(map.size(), cv::Size(surface.width, surface.height));
  EXPECT_LE(cv::norm(map, surface.expected(), cv::NORM_INF), 2e-4);
  EXPECT_EQ(matDigest(map), "d08d80cdab91349b");
}

// A map whose step between neighbouring columns alternates from row to row: next to the
// boundary each row continues its own step, far out the step smoothed over the rows.
TEST(MarginColumns, ContinueTheBoundaryStepFadingToTheSmoothedOne) {
  const int w = 60, h = 200, a = 40;
  const auto step = [](int y) { return y % 2 == 0 ? 1.0f : 3.0f; };
  cv::Mat map = cameraMap({w, h}, [&](int x, int y) { return cv::Point2f(x * step(y), y); });
  const cv::Mat before = map.clone();
  extendMarginColumns(map, a, +1, 2.0, 8.0);
  EXPECT_EQ(cv::norm(map.colRange(0, a + 1), before.colRange(0, a + 1), cv::NORM_INF), 0);
  for (int y = 50; y < 150; ++y) {
    SCOPED_TRACE(y);
    const cv::Point2f boundary = before.at<cv::Point2f>(y, a);
    EXPECT_FLOAT_EQ(map.at<cv::Point2f>(y, a + 1).x, boundary.x + step(y));
    EXPECT_FLOAT_EQ(map.at<cv::Point2f>(y, a + 1).y, boundary.y);
    const int k = w - 1 - a;  // far beyond the fade of 2 columns
    EXPECT_NEAR(map.at<cv::Point2f>(y, w - 1).x, boundary.x + k * 2.0, 0.05 * k);
  }
}

TEST(MarginColumns, NothingBeyondAnEdgeColumn) {
  const cv::Mat original = cameraMap({30, 20}, [](int x, int y) { return cv::Point2f(x * x, y); });
  struct Case {
    int a, b;
  } cases[] = {{0, -1}, {0, +1}, {29, +1}, {29, -1}, {-3, +1}, {35, -1}};
  for (const Case& c : cases) {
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
  EXPECT_EQ(cv::norm(withMargins.colRange(0, 31), plain.colRange(0, 31), cv::NORM_INF), 0);
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

/*
 * Checks the guard that lowers the gain of text bands which the vertical field would tilt, and the
 * builder that derives the guard's input from page observations. The guard tests run it through an
 * in-memory document and read back gains, flags and pass count, so they depend on its output keys
 * as well. The builder tests paint glyphs on a small page half the size of the frame and check the
 * bands, ink points and contrast threshold that come out in frame pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Refusal.h"
#include "bookscan/native/v5/InkGuard.h"
#include "bookscan/native/v5/V5FieldBasis.h"

namespace quendal::bookscan::native_observation {
namespace {

using tavisk::testing::failure;

constexpr int kW = 1000;
constexpr int kH = 1200;

// A valid input for the tests to alter: no horizontal field, no rows, and a vertical field of
// zeros. The 153 coefficients are 9 functions in x times 17 in y, stored so that x function i and
// y function j sit at i * 17 + j.
InkGuardInput guardInput() {
  InkGuardInput in;
  in.width = kW;
  in.height = kH;
  in.x_knots = scaledKnots(clampedUniformKnots(9), kW - 1.0);
  in.y_knots = scaledKnots(clampedUniformKnots(17), kH - 1.0);
  in.y.assign(153, 0.0);
  return in;
}

// A glyph's ink: a 20 x 20 block of points whose bottom is at `bottom`.
std::vector<std::pair<double, double>> block(double x, double bottom) {
  std::vector<std::pair<double, double>> points;
  for (int r = 0; r < 20; ++r) {
    // Steps of 4 give five points a row, 100 in all, from x to x + 16.
    for (int c = 0; c < 20; c += 4) points.emplace_back(x + c, bottom - r);
  }
  return points;
}

// The band limits are stored as given and are not derived from the ink, so a caller can place
// glyphs outside their own band. Twenty glyphs reach x = 931, still inside the page.
InkGuardRow textRow(double lo, double hi, double bottom, int glyphs) {
  InkGuardRow row{lo, hi, {}};
  for (int k = 0; k < glyphs; ++k) row.glyphs.push_back(block(60.0 + 45.0 * k, bottom));
  return row;
}

struct Guarded {
  std::vector<double> knots, values;
  int passed, fallback, passes;
};

// The writer is released before reading because that is what completes the text. Both flags are
// read as integers.
Guarded guarded(const InkGuardInput& in) {
  cv::FileStorage out("guard.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  solveV5InkGuard(in, out);
  cv::FileStorage doc(out.releaseAndGetString(), cv::FileStorage::READ | cv::FileStorage::MEMORY);
  Guarded g;
  for (const cv::FileNode& n : doc["gain_knots"]) g.knots.push_back(static_cast<double>(n));
  for (const cv::FileNode& n : doc["gain_values"]) g.values.push_back(static_cast<double>(n));
  g.passed = static_cast<int>(doc["image_confidence_gate_passed"]);
  g.fallback = static_cast<int>(doc["page_y_fallback"]);
  g.passes = static_cast<int>(doc["backtrack_passes"]);
  return g;
}

TEST(InkGuard, RefusesMalformedInputs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::pair<InkGuardInput, const char*>> cases;
  // Each case makes one change to a fresh valid input, so the message can only come from that
  // change.
  auto add = [&](auto change, const char* error) {
    InkGuardInput in = guardInput();
    change(in);
    cases.emplace_back(in, error);
  };
  add([](InkGuardInput& in) { in.y.pop_back(); }, "Invalid V5 ink guard inputs");
  add([&](InkGuardInput& in) { in.y[40] = nan; }, "Invalid V5 ink guard inputs");
  // The vertical field is required, whereas an empty horizontal one is accepted, as the unchanged
  // input shows.
  add([](InkGuardInput& in) { in.y.clear(); }, "Invalid V5 ink guard inputs");
  add([](InkGuardInput& in) { in.x.assign(8, 0.0); }, "Invalid V5 ink guard inputs");
  add([](InkGuardInput& in) { in.x_knots[5] = in.x_knots[4]; }, "Invalid V5 ink guard inputs");
  add([](InkGuardInput& in) { in.width = 1; }, "Invalid V5 ink guard inputs");
  add([](InkGuardInput& in) { in.rows.push_back({10.5, 10.4, {}}); }, "Invalid ink band");
  add([](InkGuardInput& in) { in.rows.push_back({-0.1, 10.4, {}}); }, "Invalid ink band");
  add([](InkGuardInput& in) { in.rows.push_back({10, kH - 0.5, {}}); }, "Invalid ink band");
  add(
      [](InkGuardInput& in) {
        in.rows.push_back({10, 20, {{{kW - 0.49, 15.0}}}});
      },
      "Invalid ink tap");
  add([](InkGuardInput& in) { in.rows.push_back({10, 20, {{{5.0, -0.51}}}}); }, "Invalid ink tap");
  // Ink points may lie up to the outer edge of a pixel, half a pixel past the last centre, so this
  // corner is accepted while kW - 0.49 is not. Band limits are stricter: kH - 0.5 is refused
  // above.
  add([](InkGuardInput& in) { in.rows.push_back({10, 20, {{{kW - 0.5, kH - 0.5}}}}); }, "");
  for (const auto& [in, error] : cases) {
    EXPECT_EQ(failure([&] { guarded(in); }), error);
  }
}

TEST(InkGuard, GatePassesAtOnceWhenNothingBends) {
  InkGuardInput in = guardInput();
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 17; ++j) in.y[i * 17 + j] = 3.0;  // a uniform shift bends nothing
  }
  in.rows = {textRow(280, 310, 305, 12), textRow(600, 630, 625, 2)};
  const Guarded g = guarded(in);
  EXPECT_EQ(g.passed, 1);
  EXPECT_EQ(g.fallback, 0);
  EXPECT_EQ(g.passes, 0);
  // Each band adds a knot at both of its limits, even the second one with just two glyphs. The
  // page ends add knots with gain 0.
  EXPECT_EQ(g.knots, (std::vector<double>{0, 280, 310, 600, 630, kH - 1}));
  EXPECT_EQ(g.values, (std::vector<double>{0, 1, 1, 1, 1, 0}));

  const Guarded empty = guarded(guardInput());
  EXPECT_EQ(empty.knots, (std::vector<double>{0, kH - 1}));
  EXPECT_EQ(empty.values, (std::vector<double>{0, 0}));
  EXPECT_EQ(empty.passed, 1);
}

TEST(InkGuard, TiltingBandsLoseTheirGain) {
  // V rises by 12 px per x function: about 5.5 degrees of tilt across the page.
  InkGuardInput in = guardInput();
  for (int i = 0; i < 9; ++i) {
    // The coefficients run from 0 to 96 and a clamped spline meets its end coefficients, so V
    // rises 96 px over 999.
    for (int j = 0; j < 17; ++j) in.y[i * 17 + j] = 12.0 * i;
  }
  in.rows = {textRow(280, 310, 305, 20)};
  const Guarded tilted = guarded(in);
  EXPECT_EQ(tilted.passed, 1);
  EXPECT_EQ(tilted.passes, 4);  // 1 -> 0.5 -> 0.25 -> 0.125 -> 0, then measured uncorrected
  EXPECT_EQ(tilted.values, (std::vector<double>{0, 0, 0, 0}));

  // A band whose ink lies under another, never measured band keeps failing: the fallback.
  in.rows = {InkGuardRow{100, 110, textRow(0, 0, 505, 20).glyphs}, textRow(480, 540, 530, 2)};
  // The first band's ink lies at y 486 to 505, where the gain belongs to the second band. Lowering
  // the first band's own gain does not reach that ink, so the tilt remains until the passes run
  // out at 12.
  const Guarded fallback = guarded(in);
  EXPECT_EQ(fallback.passes, 12);
  EXPECT_EQ(fallback.fallback, 1);
  EXPECT_EQ(fallback.passed, 0);
  // The fallback zeroes the second band too, although it was not the one that failed.
  for (double v : fallback.values) EXPECT_EQ(v, 0.0);
}

// The page is 300 x 200 and the frame 600 x 400, so the centre of page pixel p lies at 2 * (p +
// 0.5) - 0.5 in the frame.
TextObservations pageWithGlyphs() {
  TextObservations o;
  o.page = cv::Mat(200, 300, CV_8UC1, cv::Scalar(230));
  o.ink = cv::Mat::zeros(200, 300, CV_8UC1);
  o.frameWidth = 600;
  o.frameHeight = 400;
  return o;
}

// Both coefficient lists are written whatever xApplied says, so the builder has to go by the flag
// and not by the presence of the list.
cv::FileStorage fieldsDocument(int xApplied) {
  cv::FileStorage out("fields.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  const std::vector<double> xk = scaledKnots(clampedUniformKnots(9), 599);
  const std::vector<double> yk = scaledKnots(clampedUniformKnots(17), 399);
  auto list = [&](const char* key, const std::vector<double>& v) {
    out << key << "[";
    for (double d : v) out << d;
    out << "]";
  };
  list("x_knots", xk);
  list("y_knots", yk);
  out << "x"
      << "{"
      << "applied" << xApplied;
  list("coefficients", std::vector<double>(9, 1.5));
  out << "}"
      << "y"
      << "{"
      << "applied" << 1;
  list("coefficients", std::vector<double>(153, 0.25));
  out << "}";
  return cv::FileStorage(out.releaseAndGetString(),
                         cv::FileStorage::READ | cv::FileStorage::MEMORY);
}

TEST(InkGuardInputBuilder, ContrastThresholdAndBands) {
  TextObservations o = pageWithGlyphs();
  ObservedTextRow row;
  row.top = 20;
  row.bottom = 40;
  // Measured glyphs: half 200, half 120 grey (contrast 80) and a poorly fitted one.
  for (int k = 0; k < 3; ++k) {
    GlyphMeasurement m;
    m.box = cv::Rect(20 + 30 * k, 20, 20, 20);
    o.page(cv::Rect(20 + 30 * k, 20, 20, 10)).setTo(200);
    o.page(cv::Rect(20 + 30 * k, 30, 20, 10)).setTo(120);
    m.ncc = k == 2 ? 0.9 : 0.99;
    m.mse = 0.01;
    row.measurements.push_back(m);
  }
  // Centred glyphs of dark ink: two with enough ink, one with 7 ink pixels.
  for (int k = 0; k < 3; ++k) {
    const cv::Rect box(150 + 30 * k, 22, 16, 16);
    o.page(box).setTo(230);
    o.page(cv::Rect(box.x + 2, box.y + 2, 12, 12)).setTo(20);
    o.ink(cv::Rect(box.x + 2, box.y + 2, k == 2 ? 7 : 12, k == 2 ? 1 : 12)).setTo(255);
    row.centredGlyphs.push_back({0x4E00, k, box, 0.9});
  }
  o.rows.push_back(row);
  const cv::FileStorage fields = fieldsDocument(0);
  const InkGuardInput in = buildInkGuardInput(o, fields.root());
  // Half of the contrast of 80 between the grey levels 200 and 120.
  EXPECT_DOUBLE_EQ(in.raw_contrast_threshold, 40.0);
  // The document holds nine horizontal coefficients, but applied is 0, so they are left out.
  EXPECT_TRUE(in.x.empty());
  EXPECT_EQ(in.y.size(), 153u);
  EXPECT_EQ(in.x_knots.size(), 13u);
  ASSERT_EQ(in.rows.size(), 1u);
  // Two qualifying glyphs: no lists, the row's own bounds widened by 3 frame pixels.
  EXPECT_TRUE(in.rows[0].glyphs.empty());
  // The row covers page pixels 20 to 39, whose centres map to 40.5 and 78.5; with the margin the
  // band is 37.5 to 81.5.
  EXPECT_DOUBLE_EQ(in.rows[0].lo, 2 * 20.5 - 0.5 - 3);
  EXPECT_DOUBLE_EQ(in.rows[0].hi, 2 * 39.5 - 0.5 + 3);

  // A third full glyph gives the band of the ink itself.
  ObservedTextRow& r = o.rows[0];
  const cv::Rect box(240, 22, 16, 16);
  o.page(cv::Rect(box.x + 2, box.y + 2, 12, 12)).setTo(20);
  o.ink(cv::Rect(box.x + 2, box.y + 2, 12, 12)).setTo(255);
  r.centredGlyphs.push_back({0x4E03, 3, box, 0.9});
  const InkGuardInput three = buildInkGuardInput(o, fieldsDocument(1).root());
  EXPECT_EQ(three.x.size(), 9u);
  ASSERT_EQ(three.rows[0].glyphs.size(), 3u);
  EXPECT_EQ(three.rows[0].glyphs[0].size(), 144u);
  EXPECT_DOUBLE_EQ(three.rows[0].glyphs[0][0].first, 2 * (152 + 0.5) - 0.5);
  // The ink covers page rows 24 to 35, which map to 48.5 and 70.5. The band becomes 45.5 to 73.5,
  // narrower than the one taken from the row's own bounds.
  EXPECT_DOUBLE_EQ(three.rows[0].lo, 2 * 24.5 - 0.5 - 3);
  EXPECT_DOUBLE_EQ(three.rows[0].hi, 2 * 35.5 - 0.5 + 3);

  // The document form reads back.
  cv::FileStorage out("guard-input.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  writeInkGuardInput(three, out);
  cv::FileStorage doc(out.releaseAndGetString(), cv::FileStorage::READ | cv::FileStorage::MEMORY);
  EXPECT_EQ(static_cast<int>(doc["width"]), 600);
  EXPECT_EQ(doc["rows"][0]["glyphs"][2].size(), 144u);
  EXPECT_DOUBLE_EQ(static_cast<double>(doc["rows"][0]["glyphs"][0][0][1]), 2 * 24.5 - 0.5);

  TextObservations bare = pageWithGlyphs();
  // Without measured glyphs there is no contrast to halve, and the threshold is 25.
  EXPECT_DOUBLE_EQ(buildInkGuardInput(bare, fields.root()).raw_contrast_threshold, 25.0);
}

TEST(InkGuardInputBuilder, GrayQuantile) {
  cv::Mat region = (cv::Mat_<uchar>(1, 5) << 10, 50, 20, 40, 30);
  EXPECT_DOUBLE_EQ(grayQuantile(region, 0.0), 10);
  EXPECT_DOUBLE_EQ(grayQuantile(region, 0.5), 30);
  // Values are sorted and interpolated at p * (n - 1): 0.9 * 4 = 3.6 lies between 40 and 50 and
  // gives 46.
  EXPECT_DOUBLE_EQ(grayQuantile(region, 0.9), 46);
  EXPECT_DOUBLE_EQ(grayQuantile(region, 1.0), 50);
}

}  // namespace
}  // namespace quendal::bookscan::native_observation

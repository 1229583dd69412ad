/*
 * Runs the whole surface solver on synthetic pages and checks the JSON document it writes, or the
 * message it refuses with. Each test starts from evenly spaced level rows, alters one aspect of
 * the rows or the scene, and sends the input through an in-memory JSON document into
 * solveV3Surface. Because the rows are level and the default chart map is the identity, targets,
 * line positions and heights follow from the em of 20 px and the pitch of 40 px by plain
 * arithmetic. A failed solve must also leave the output writer empty, which the shared helper
 * checks for every refusal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>

#include "Refusal.h"
#include "V3SurfaceInput.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/gcs/SurfaceEvidenceError.h"
#include "bookscan/native/v3/V3SurfaceSolver.h"

namespace quendal::bookscan::native_spread {
namespace {

using tavisk::testing::failure;
using v3test::InputRow;
using v3test::SurfaceInput;

constexpr double kSolverEm = 20;

cv::Mat identityMap(cv::Size size) {
  cv::Mat map(size, CV_32FC2);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) map.at<cv::Vec2f>(y, x) = {float(x), float(y)};
  return map;
}

// A level row of glyph points every 25 px from x 100 to 700 at chart y `centre`.
InputRow levelRow(double centre, int glyphs = 25) {
  InputRow row;
  row.left = 100;
  row.right = 700;
  row.top = static_cast<int>(centre) - 8;
  row.bottom = static_cast<int>(centre) + 8;
  row.centre = centre;
  for (int g = 0; g < glyphs; ++g) {
    // Integer division spaces the glyphs: 25 of them start 24 px apart, from 100 to 676, and 3
    // start at 100, 300 and 500. The point sits at the middle of its 12 px wide box, hence x + 6.
    const int x = 100 + g * 600 / glyphs;
    row.fontPoints.push_back({x + 6.0, centre, {x, row.top, 12, 16}});
  }
  return row;
}

// The default pitch of 40 px is 2 em, between the 1.05 em and 2.7 em spacings that the solver
// refuses. A first row at 200 leaves room above for the 4.4 em crop margin and for a heading.
SurfaceInput regularInput(int rows, double pitch = 40, double first = 200) {
  SurfaceInput input;
  input.em = kSolverEm;
  for (int k = 0; k < rows; ++k) input.rows.push_back(levelRow(first + k * pitch));
  return input;
}

// Blank, fully covered paper whose chart map is the identity, so source and chart coordinates
// agree until a test replaces the map.
struct Scene {
  cv::Mat gray = cv::Mat(1000, 800, CV_8UC1, cv::Scalar(220));
  cv::Mat coverage = cv::Mat(1000, 800, CV_8UC1, cv::Scalar(255));
  cv::Mat map = identityMap({800, 1000});
};

// The document's text, strict JSON; "" when the writer received nothing.
std::string solveText(const SurfaceInput& input, const Scene& scene) {
  cv::FileStorage reader(v3test::surfaceInputText(input),
                         cv::FileStorage::READ | cv::FileStorage::MEMORY);
  cv::FileStorage output(".json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  try {
    solveV3Surface(reader, scene.map, scene.gray, scene.coverage, output);
  } catch (...) {
    // Nothing may have been written: the writer holds an empty root.
    cv::FileStorage empty(".json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
    // Comparing with an untouched writer avoids assuming how an empty root is spelled. The
    // expectation is not fatal, so the original exception still reaches the caller.
    EXPECT_EQ(finishJsonText(output), finishJsonText(empty));
    throw;
  }
  return finishJsonText(output);
}

nlohmann::json solve(const SurfaceInput& input, const Scene& scene = {}) {
  return nlohmann::json::parse(solveText(input, scene));
}

std::string solveFailure(const SurfaceInput& input, const Scene& scene = {}) {
  // The result of solveText is dropped here; only the refusal matters, and the check for an empty
  // writer has run by then.
  return failure([&] { solveText(input, scene); });
}

TEST(V3SurfaceSolver, RefusesBadInputsBeforeWritingAnything) {
  // Each case changes its own copy of this input and a fresh scene, so no change leaks into the
  // next case.
  const SurfaceInput good = regularInput(6);
  struct Case {
    const char* name;
    std::function<void(SurfaceInput&, Scene&)> change;
    const char* message;
  } cases[] = {
      {"em 1.9", [](SurfaceInput& in, Scene&) { in.em = 1.9; }, "Invalid V3 analysis inputs"},
      {"em 201", [](SurfaceInput& in, Scene&) { in.em = 201; }, "Invalid V3 analysis inputs"},
      {"side 3", [](SurfaceInput& in, Scene&) { in.side = 3; }, "Invalid V3 analysis inputs"},
      {"threshold 256", [](SurfaceInput& in, Scene&) { in.threshold = 256; },
       "Invalid V3 analysis inputs"},
      {"24 000 003 pixels",
       [](SurfaceInput&, Scene& s) {
         // 8,000,001 x 3 gives 24,000,003 pixels. Coverage grows with gray so that their sizes
         // still agree, and the chart map keeps its old size, so the expected message also shows
         // that the image checks come before the map check.
         s.gray = cv::Mat(8'000'001, 3, CV_8UC1, cv::Scalar(220));
         s.coverage = cv::Mat(8'000'001, 3, CV_8UC1, cv::Scalar(255));
       },
       "Invalid V3 analysis inputs"},
      {"2 columns", [](SurfaceInput&, Scene& s) { s.gray = s.gray.colRange(0, 2).clone(); },
       "Invalid V3 analysis inputs"},
      {"coverage of another size",
       [](SurfaceInput&, Scene& s) { s.coverage = s.coverage.rowRange(0, 999).clone(); },
       "Invalid V3 analysis inputs"},
      {"NaN in the chart map",
       [](SurfaceInput&, Scene& s) {
         // One bad component in one pixel away from the border is enough for a refusal, so the map
         // has to be examined throughout.
         s.map.at<cv::Vec2f>(500, 400)[1] = std::numeric_limits<float>::quiet_NaN();
       },
       "Invalid V3 chart map"},
      {"chart map of another size",
       [](SurfaceInput&, Scene& s) {
         // cv::Size takes the width first, so this map is one row short of the 1000-row chart.
         s.map = identityMap({800, 999});
       },
       "Invalid V3 chart map"},
      {"4 text rows",
       [](SurfaceInput& in, Scene&) {
         // Five rows remain in the input but the last is numeric, and numeric rows do not count
         // towards the text rows needed.
         in.rows.resize(4);
         in.rows.push_back(levelRow(400));
         in.rows.back().numeric = true;
       },
       "Insufficient complete text rows"},
      {"rows 2.7 em apart", [](SurfaceInput& in, Scene&) { in = regularInput(5, 2.7 * kSolverEm); },
       "Unreliable row spacing"},
      {"rows 1.05 em apart",
       [](SurfaceInput& in, Scene&) { in = regularInput(5, 1.05 * kSolverEm); },
       "Unreliable row spacing"},
      {"a row past the chart", [](SurfaceInput& in, Scene&) { in.rows[2].right = 801; },
       "Invalid text row bounds"},
  };
  for (const Case& c : cases) {
    SurfaceInput input = good;
    Scene scene;
    c.change(input, scene);
    EXPECT_EQ(solveFailure(input, scene), c.message) << c.name;
  }
}

TEST(V3SurfaceSolver, TooFewLongRowsAreWeakEvidenceUnlessInkBoxesVouch) {
  // Three long rows; three short ones of three glyph points each, with eight regular ink boxes.
  SurfaceInput input = regularInput(3);
  for (int k = 3; k < 6; ++k) {
    // Three glyph points, at x 106, 306 and 506, are too few to make the row reliable by
    // themselves.
    InputRow row = levelRow(200 + 40 * k, 3);
    for (int b = 0; b < 8; ++b) row.inkBoxes.push_back({100 + 75 * b, row.top, 14, 16});
    input.rows.push_back(row);
  }
  std::string message;
  // Only the evidence error is caught: another exception type fails the test, and a solve that
  // succeeds leaves the message empty and fails the comparison.
  try {
    solveText(input, {});
  } catch (const SurfaceEvidenceError& error) {
    message = error.what();
  }
  EXPECT_EQ(message, "Insufficient reliable long rows for material direction");

  // The rows are the same as before; this switch alone lets the ink boxes vouch for the short
  // ones.
  input.frozenAxes = 0;
  const nlohmann::json document = solve(input);
  EXPECT_EQ(document["used_ink_box_evidence"], 1);
  // The ink-box rows keep the boxes' level, 8 px below the glyph points' top.
  EXPECT_NEAR(document["row_axes"][4][96].get<double>(), 200 + 40 * 4 - 8 + 7.5, 1e-6);
}

// Takes ordered_json because a plain nlohmann::json sorts its keys, which would hide the order
// they were written in.
std::vector<std::string> surfaceKeys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(V3SurfaceSolver, DocumentOfARegularPage) {
  const int n = 8;
  const std::string text = solveText(regularInput(n), {});
  const nlohmann::json document = nlohmann::json::parse(text);
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(surfaceKeys(ordered),
            (std::vector<std::string>{"width", "height", "left", "span", "knots", "rows",
                                      "coefficients", "layout", "extended_top_pixels",
                                      "used_ink_box_evidence", "source_outline", "row_axes"}));
  EXPECT_EQ(surfaceKeys(ordered["layout"]),
            (std::vector<std::string>{"text_rows", "numeric_footer", "em", "pitch", "row_targets",
                                      "footer_target", "chart_text_bounds", "chart_crop",
                                      "output_size", "manual_parameters_used"}));
  // Two lines for each text row, one on either side of its target, plus the first and last output
  // rows: 18 for 8 rows.
  const int k = 2 * n + 2;
  ASSERT_EQ(document["rows"].size(), static_cast<size_t>(k));
  EXPECT_EQ(document["rows"].front(), 0.0);
  EXPECT_EQ(document["rows"].back(), document["height"].get<double>() - 1);
  // Each of the k - 1 intervals between lines holds 4 powers of 13 points with 2 coordinates, 104
  // numbers; 18 lines give 17 intervals and 1768 numbers.
  EXPECT_EQ(document["coefficients"].size(), static_cast<size_t>(104 * (k - 1)));
  EXPECT_EQ(document["knots"].size(), 17u);
  const nlohmann::json& layout = document["layout"];
  EXPECT_EQ(layout["text_rows"], n);
  EXPECT_EQ(layout["numeric_footer"], "");
  // With no numeric row the footer text is empty and its target is -1, a value no real target
  // takes since targets start at 4.8 em.
  EXPECT_EQ(layout["footer_target"], -1.0);
  EXPECT_EQ(layout["pitch"], 40.0);
  EXPECT_EQ(layout["output_size"], (nlohmann::json{document["width"], document["height"]}));
  EXPECT_TRUE(layout["output_size"][0].is_number_integer());
  EXPECT_EQ(layout["manual_parameters_used"], 0);
  EXPECT_EQ(layout["chart_text_bounds"], (nlohmann::json{100.0, 700.0}));
  EXPECT_EQ(document["extended_top_pixels"], 0);
  EXPECT_EQ(document["used_ink_box_evidence"], 0);
  ASSERT_EQ(document["source_outline"].size(), 964u);
  EXPECT_EQ(document["source_outline"].front(), document["source_outline"].back());
  ASSERT_EQ(document["row_axes"].size(), static_cast<size_t>(n));
  ASSERT_EQ(document["row_axes"][0].size(), 193u);
  for (int i = 0; i < n; ++i) {
    // The first target is 4.8 em = 96 whatever the chart position of the first row, and the rest
    // follow at the pitch.
    EXPECT_NEAR(layout["row_targets"][i].get<double>(), 4.8 * kSolverEm + 40 * i, 1e-9);
    EXPECT_NEAR(document["row_axes"][i][100].get<double>(), 200 + 40 * i, 1e-9);
  }
  // The lines at each target +- al: al = 0.56 em here, as the pitch is wide.
  EXPECT_NEAR(document["rows"][1].get<double>(), 4.8 * kSolverEm - 0.56 * kSolverEm, 1e-9);
  // The last target is 96 + 280 = 376, and 4 em below it gives 456.
  EXPECT_EQ(document["height"], static_cast<int>(std::ceil(4.8 * kSolverEm + 280 + 80)));
}

TEST(V3SurfaceSolver, ARowWithoutGlyphPointsLiesLevelAtItsCentre) {
  SurfaceInput input = regularInput(7);
  // Without points there is nothing to fit, so the row's own centre is the only level left and
  // must come back exactly.
  input.rows[3].fontPoints.clear();
  input.rows[3].centre = 323;  // 3 px above the glyphs' line
  const nlohmann::json document = solve(input);
  for (const double y : document["row_axes"][3]) EXPECT_EQ(y, 323);
  // Its gaps of 37 and 43 px still count one pitch each.
  EXPECT_NEAR(document["layout"]["row_targets"][3].get<double>(), 4.8 * kSolverEm + 120, 1e-9);
}

TEST(V3SurfaceSolver, TargetsMoveByWholePitches) {
  SurfaceInput input = regularInput(3);
  // Each gap is added to the row before it, giving centres 384, 396, 436 and 476. In pitches of 40
  // the gap of 104 rounds to 3, hence the step of 120, while 12 would round to 0 and still counts
  // as one, so targets keep increasing.
  for (const double gap : {2.6 * 40, 0.3 * 40, 40.0, 40.0})
    input.rows.push_back(levelRow(input.rows.back().centre + gap));
  const nlohmann::json targets = solve(input)["layout"]["row_targets"];
  const double steps[] = {40, 40, 120, 40, 40, 40};
  for (int k = 1; k < 7; ++k)
    EXPECT_NEAR(targets[k].get<double>() - targets[k - 1].get<double>(), steps[k - 1], 1e-9) << k;
}

TEST(V3SurfaceSolver, FooterIsTheLastNumericRowClearlyBelowTheText) {
  SurfaceInput input = regularInput(6);  // last row at 400
  // Numeric, but only 1 em below the last text row, so it becomes neither a footer nor a text row:
  // the line count stays 2 * 6 + 2 = 14.
  InputRow atOneEm = levelRow(400 + kSolverEm, 2);
  atOneEm.numeric = true;
  atOneEm.text = "12";
  input.rows.push_back(atOneEm);
  nlohmann::json document = solve(input);
  EXPECT_EQ(document["layout"]["footer_target"], -1.0);
  EXPECT_EQ(document["rows"].size(), 14u);

  // These join the row at 420, which stays in the input. Both lie far enough down, and the later
  // one wins.
  InputRow first = levelRow(460, 2), second = levelRow(500, 2);
  first.numeric = second.numeric = true;
  first.text = "[13]";
  second.text = "[14]";
  input.rows.push_back(first);
  input.rows.push_back(second);
  document = solve(input);
  const nlohmann::json& layout = document["layout"];
  EXPECT_EQ(layout["numeric_footer"], "[14]");
  // The footer keeps its true distance, 500 - 400 = 100 px or 2.5 pitches; unlike text rows it is
  // not moved to a whole pitch.
  EXPECT_NEAR(layout["footer_target"].get<double>(), layout["row_targets"][5].get<double>() + 100,
              1e-9);
  // The footer adds its own pair of lines to the 14.
  EXPECT_EQ(document["rows"].size(), 16u);
  // 2.2 em below the footer.
  EXPECT_EQ(document["height"], static_cast<int>(std::ceil(4.8 * kSolverEm + 200 + 100 + 44)));
}

TEST(V3SurfaceSolver, PreservedHeadingExtendsTheFrameUpwards) {
  Scene scene;
  // The bar covers y 80 to 97, wholly above the normal crop top of 112, so it is lost unless the
  // heading is preserved.
  cv::rectangle(scene.gray, cv::Rect(200, 80, 300, 18), cv::Scalar(40), cv::FILLED);
  SurfaceInput input = regularInput(6);
  EXPECT_EQ(solve(input, scene)["extended_top_pixels"], 0);
  input.preserveHeading = 1;
  const nlohmann::json document = solve(input, scene);
  const int extension = document["extended_top_pixels"];
  // Crop top 200 - 4.4 em = 112 moves to 1.25 em above the heading's top.
  EXPECT_EQ(extension, static_cast<int>(std::ceil(112 - (80 - 25))));
  // One line more than the usual 14: it lies where the extension ends, at output row 57, which was
  // row 0 before.
  EXPECT_EQ(document["rows"].size(), 15u);
  EXPECT_EQ(document["rows"][1], static_cast<double>(extension));
  EXPECT_NEAR(document["layout"]["chart_crop"][1].get<double>(), 55, 1);
  // Everything below shifts by the extension, so the first target goes from 96 to 153.
  EXPECT_NEAR(document["layout"]["row_targets"][0].get<double>(), 4.8 * kSolverEm + extension,
              1e-9);
}

TEST(V3SurfaceSolver, AnAffineChartMapMovesOutlineAndCurvesByThatMap) {
  const SurfaceInput input = regularInput(7);
  const nlohmann::json plain = solve(input);
  Scene scene;
  const auto affine = [](double x, double y) {
    // Scale, shear and offset differ between the axes, so mixed-up coordinates cannot pass. For
    // example, (100, 200) goes to (210, 242.5).
    return cv::Point2d(1.5 * x + 0.25 * y + 10, -0.125 * x + 1.25 * y + 5);
  };
  for (int y = 0; y < scene.map.rows; ++y)
    for (int x = 0; x < scene.map.cols; ++x) {
      const cv::Point2d p = affine(x, y);
      scene.map.at<cv::Vec2f>(y, x) = {float(p.x), float(p.y)};
    }
  const nlohmann::json moved = solve(input, scene);
  // Row axes are chart positions, so they must not depend on where the chart map leads.
  EXPECT_EQ(moved["row_axes"], plain["row_axes"]);
  for (size_t i = 0; i < 964; ++i) {
    const cv::Point2d p = affine(plain["source_outline"][i][0], plain["source_outline"][i][1]);
    // The map stores floats, so the images match the double arithmetic only to a small tolerance.
    EXPECT_NEAR(moved["source_outline"][i][0].get<double>(), p.x, 1e-3) << i;
    EXPECT_NEAR(moved["source_outline"][i][1].get<double>(), p.y, 1e-3) << i;
  }
  // Power 0 holds the lines' curves (affine images); the other powers are differences of curves
  // (images under the linear part).
  const size_t terms = plain["coefficients"].size() / 26;
  const size_t perPower = terms / 4;
  for (size_t t = 0; t < terms; ++t)
    for (int b = 0; b < 13; ++b) {
      const double x = plain["coefficients"][26 * t + 2 * b];
      const double y = plain["coefficients"][26 * t + 2 * b + 1];
      cv::Point2d expected = affine(x, y);
      // Powers are stored from the highest down, so the last quarter is power 0. A difference of
      // two points loses the map's offset, here (10, 5), which is therefore taken off for the
      // other three quarters.
      if (t < 3 * perPower) expected -= affine(0, 0);
      // The tolerance grows with the expected value, as float rounding in the map does; the added
      // 1 keeps it above zero for coefficients near zero.
      const double tolerance = 1e-3 * (1 + std::abs(expected.x) + std::abs(expected.y));
      EXPECT_NEAR(moved["coefficients"][26 * t + 2 * b].get<double>(), expected.x, tolerance);
      EXPECT_NEAR(moved["coefficients"][26 * t + 2 * b + 1].get<double>(), expected.y, tolerance);
    }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread

/*
 * Runs the whole field solve on synthetic pages and checks the fitted corrections, the refusals
 * and the rules for pairs and acceptance. Glyph lists from `bentPage` or `pairCountPage` go
 * through `inputDocument` into an in-memory JSON document, `solved` passes that to
 * `solveV5Fields`, and `Solved` reads the result back. A field is a correction in pixels that is
 * added to an observed coordinate, so it should come out roughly opposite to the bend. Empty
 * coefficients mean that no fit was made, whereas `applied` tells whether a fit that was made is
 * also used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Refusal.h"
#include "bookscan/native/v5/V5FieldSolve.h"
#include "bookscan/native/v5/V5VerticalField.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::failure;

constexpr int kWidth = 1600;
constexpr int kHeight = 2000;

// The field input document of the glyphs.
std::string inputDocument(const std::vector<V5Glyph>& glyphs, int width = kWidth,
                          int height = kHeight, int multicolumn = 0) {
  // With the MEMORY flag the name creates no file; its .json extension selects the format.
  cv::FileStorage out("fields.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  out << "width" << width << "height" << height << "multicolumn" << multicolumn << "glyphs"
      << "[";
  for (const V5Glyph& g : glyphs) {
    out << "{"
        << "row" << g.row << "slot" << g.slot << "x" << g.x << "y" << g.y << "holdout"
        << (g.holdout ? 1 : 0) << "}";
  }
  out << "]";
  return out.releaseAndGetString();
}

// Keeps the parsed storage open for as long as results are read, because a `cv::FileNode` only
// refers into it.
struct Solved {
  cv::FileStorage document;
  std::vector<double> numbers(const cv::FileNode& node) const {
    std::vector<double> v;
    for (const cv::FileNode& n : node) v.push_back(static_cast<double>(n));
    return v;
  }
  std::vector<double> coefficients(const char* field) const {
    return numbers(document[field]["coefficients"]);
  }
  int applied(const char* field) const { return static_cast<int>(document[field]["applied"]); }
};

// A refusal by `solveV5Fields` is not caught here, so the tests can wrap this call in `failure`
// and compare the message.
Solved solved(const std::string& input) {
  cv::FileStorage in(input, cv::FileStorage::READ | cv::FileStorage::MEMORY);
  cv::FileStorage out("v5-fields.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  solveV5Fields(in.root(), out);
  return {
      cv::FileStorage(out.releaseAndGetString(), cv::FileStorage::READ | cv::FileStorage::MEMORY)};
}

// A page of `rows` text rows of `perRow` glyphs 36 px apart, set through the bend: a point
// (X, Y) of the straight page is observed at (X + across(X), Y + down(X, Y)). Holdout glyphs
// follow the field input's pattern.
std::vector<V5Glyph> bentPage(int rows, int perRow, const std::function<double(double)>& across,
                              const std::function<double(double, double)>& down) {
  std::vector<V5Glyph> glyphs;
  for (int i = 0; i < rows; ++i) {
    // Spreads the rows evenly from 120 px below the top to 120 px above the bottom; `rows` must be
    // at least 2, or the division is by zero.
    const double Y = 120.0 + i * (kHeight - 240.0) / (rows - 1);
    for (int j = 0; j < perRow; ++j) {
      const double X = 90.0 + 36.0 * j;
      // The pattern holds out every fifth glyph and shifts from row to row: slots 0, 5, 10 in row
      // 0, then 3, 8, 13 in row 1.
      glyphs.push_back({i, j, X + across(X), Y + down(X, Y), (2 * i + j) % 5 == 0});
    }
  }
  return glyphs;
}

// Evaluates a field across the page; `knots` must be in the same pixel units as `x`.
double fieldAt(const std::vector<double>& knots, const std::vector<double>& c, double x) {
  const CubicBasisDerivative b = cubicBasisWithDerivative(knots, x);
  double v = 0.0;
  for (int a = 0; a < 4; ++a) v += b.values[a] * c[b.first + a];
  return v;
}

TEST(V5FieldSolve, BentPageGetsBothFieldsWithinTheirBounds) {
  // The bend stays well inside the limits checked below: its steepest slope is 18 * 2 pi / 1599 =
  // 0.07 against 0.25, and its largest shift is 18 px against 80.
  const auto across = [](double x) { return 18.0 * std::sin(2.0 * CV_PI * x / (kWidth - 1)); };
  const auto down = [](double x, double y) {
    const double u = x / (kWidth - 1);
    return 10.0 * 4.0 * u * (1.0 - u) * std::sin(CV_PI * y / (kHeight - 1));
  };
  const Solved s = solved(inputDocument(bentPage(14, 40, across, down)));
  const std::vector<double> xKnots = s.numbers(s.document["x_knots"]);
  const std::vector<double> yKnots = s.numbers(s.document["y_knots"]);
  EXPECT_TRUE(isValidFieldKnots(xKnots, 9, kWidth - 1));
  EXPECT_TRUE(isValidFieldKnots(yKnots, 17, kHeight - 1));
  ASSERT_EQ(s.applied("x"), 1);
  ASSERT_EQ(s.applied("y"), 1);
  const std::vector<double> cx = s.coefficients("x");
  const std::vector<double> cy = s.coefficients("y");
  ASSERT_EQ(cx.size(), 9u);
  ASSERT_EQ(cy.size(), 153u);
  EXPECT_LT(static_cast<double>(s.document["x"]["after"]),
            0.5 * static_cast<double>(s.document["x"]["before"]));
  EXPECT_LT(static_cast<double>(s.document["y"]["after"]),
            0.5 * static_cast<double>(s.document["y"]["before"]));
  // The horizontal field is held at zero on both page edges; the 1e-5 here and below leaves room
  // for solver tolerance.
  EXPECT_NEAR(fieldAt(xKnots, cx, 0.0), 0.0, 1e-5);
  EXPECT_NEAR(fieldAt(xKnots, cx, kWidth - 1), 0.0, 1e-5);
  // Basis values are nonnegative and sum to 1 inside the frame, so a bound on the coefficients
  // also bounds the field between them.
  for (double c : cx) EXPECT_LE(std::abs(c), 0.05 * kWidth + 1e-5);
  for (double c : cy) EXPECT_LE(std::abs(c), 25.0 + 1e-5);
  // The horizontal slope bound at every knot interval, and the straightened advance.
  for (double x = 0; x < kWidth; x += 7.0) {
    const CubicBasisDerivative b = cubicBasisWithDerivative(xKnots, x);
    double slope = 0.0;
    for (int a = 0; a < 4; ++a) slope += b.derivatives[a] * cx[b.first + a];
    EXPECT_LE(std::abs(slope), 0.25 + 1e-5) << x;
  }
  // Along a row the corrected advance of the bent glyphs is closer to even.
  double worstBefore = 0.0;
  // Both figures are the largest departure from the true 36 px advance. Before correction it is
  // about 2.5 px, near the middle of the page, where the bend squeezes the glyphs most.
  double worstAfter = 0.0;
  for (int j = 1; j < 40; ++j) {
    const double x0 = 90.0 + 36.0 * (j - 1) + across(90.0 + 36.0 * (j - 1));
    const double x1 = 90.0 + 36.0 * j + across(90.0 + 36.0 * j);
    worstBefore = std::max(worstBefore, std::abs(x1 - x0 - 36.0));
    worstAfter = std::max(
        worstAfter, std::abs(x1 + fieldAt(xKnots, cx, x1) - x0 - fieldAt(xKnots, cx, x0) - 36.0));
  }
  EXPECT_LT(worstAfter, 0.5 * worstBefore);
}

TEST(V5FieldSolve, TooLittleTextAttemptsNoFit) {
  const auto none = [](double) { return 0.0; };
  const auto sag = [](double x, double) { return 6.0 * std::sin(CV_PI * x / (kWidth - 1)); };
  const std::vector<V5Glyph> page = bentPage(10, 40, none, sag);
  std::vector<V5Glyph> seventyNine(page.begin(), page.begin() + 79);
  // Deals the 79 glyphs, taken from the first two rows, over ten rows from y = 120 to 1650, so
  // that the glyph count alone is short and not the number of rows or their extent.
  for (size_t k = 0; k < seventyNine.size(); ++k) {
    seventyNine[k].row = static_cast<int>(k % 10);
    seventyNine[k].y = 120.0 + 170.0 * (k % 10);
  }
  std::vector<V5Glyph> sevenRows;
  for (const V5Glyph& g : page) {
    if (g.row < 7) sevenRows.push_back(g);
  }
  // Spreads the seven rows over 1740 px; with 280 glyphs, only the number of rows is then too
  // small.
  for (V5Glyph& g : sevenRows) g.y = 120.0 + g.row * 290.0;
  std::vector<V5Glyph> shallow = page;
  for (V5Glyph& g : shallow) g.y = 500.0 + g.row * 99.0;  // 891 px of 2000
  const std::string inputs[] = {inputDocument(seventyNine), inputDocument(sevenRows),
                                inputDocument(shallow), inputDocument(page, kWidth, kHeight, 1)};
  // Guards the cases below: if the unmodified page were not fitted either, their empty results
  // would prove nothing.
  EXPECT_EQ(solved(inputDocument(page)).applied("y"), 1);  // the page itself is fitted
  for (const std::string& input : inputs) {
    const Solved s = solved(input);
    for (const char* field : {"x", "y"}) {
      EXPECT_EQ(s.applied(field), 0);
      EXPECT_TRUE(s.coefficients(field).empty());
      EXPECT_EQ(static_cast<double>(s.document[field]["before"]), 0.0);
      EXPECT_EQ(static_cast<double>(s.document[field]["after"]), 0.0);
    }
    // The knots are written even when neither field is fitted.
    EXPECT_EQ(s.numbers(s.document["x_knots"]).size(), 13u);
    EXPECT_EQ(s.numbers(s.document["y_knots"]).size(), 21u);
  }
}

TEST(V5FieldSolve, RefusesFramesAndCoordinatesOutside) {
  // A valid first glyph in the cases shows that a single bad one further on is enough to refuse
  // the document.
  const V5Glyph inside{0, 0, 10.0, 10.0, false};
  struct Case {
    std::string input;
    const char* error;
  } cases[] = {
      {inputDocument({inside}, 1, kHeight), "Invalid V5 frame"},
      {inputDocument({inside}, kWidth, 32767), "Invalid V5 frame"},
      {inputDocument({inside, {0, 1, -0.01, 10.0, false}}), "Invalid V5 glyph coordinates"},
      {inputDocument({inside, {0, 1, kWidth - 0.99, 10.0, false}}), "Invalid V5 glyph coordinates"},
      {inputDocument({inside, {0, 1, 10.0, kHeight - 0.99, false}}),
       "Invalid V5 glyph coordinates"},
      {inputDocument({inside, {0, 1, 10.0, std::nan(""), false}}), "Invalid V5 glyph coordinates"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failure([&] { solved(c.input); }), c.error) << c.input;
  }
  // Coordinates may reach the outermost pixel centres: x = 1599 passes, while 1599.01 is refused
  // above. Two glyphs are too few for a fit, but that is no error, so the message is empty.
  EXPECT_EQ(failure([&] { solved(inputDocument({inside, {0, 1, kWidth - 1.0, 0.0, true}})); }), "");
}

TEST(V5FieldSolve, SpacingPairsAndRowPitch) {
  const RowSpacingPairs pairs = adjacentSpacingPairs(
      {{0, 4, 100, 0, false}, {0, 5, 130, 0, false}, {0, 7, 190, 0, false}}, 30);
  // Only slots 4 and 5 are adjacent. Slots 5 and 7 give no pair, although their 60 px are exactly
  // two pitches.
  ASSERT_EQ(pairs.training.size(), 1u);
  EXPECT_EQ(pairs.training[0].x0, 100);
  EXPECT_EQ(pairs.training[0].x1, 130);
  EXPECT_TRUE(pairs.holdout.empty());
  // Spacings of exactly 0.6 and 1.4 pitches are left out; a holdout glyph validates.
  const RowSpacingPairs edges = adjacentSpacingPairs(
      {{0, 0, 100, 0, false}, {0, 1, 118, 0, false}, {0, 2, 160, 0, false}, {0, 3, 190, 0, true}},
      30);
  // At a pitch of 30 the first two spacings are 18 = 0.6 * 30 and 42 = 1.4 * 30, so both limits
  // are exclusive. The third, 30 px, ends at a holdout glyph and therefore counts as holdout.
  EXPECT_TRUE(edges.training.empty());
  ASSERT_EQ(edges.holdout.size(), 1u);
  EXPECT_EQ(edges.holdout[0].x0, 160);

  std::vector<V5Glyph> row;
  // Slots start at 3, so the estimate must follow differences in slot and x and not assume that a
  // row begins at slot 0.
  for (int s = 0; s < 12; ++s) row.push_back({0, s + 3, 50.0 + 31.5 * s, 0, false});
  EXPECT_NEAR(estimateRowPitch(row), 31.5, 1e-9);
  row[6].x += 20.0;  // one glyph misread far off its slot
  EXPECT_NEAR(estimateRowPitch(row), 31.5, 0.1);
  // One glyph has no spacing to measure; 0 stands for "no pitch", as it does for an empty row.
  EXPECT_EQ(estimateRowPitch({{0, 2, 40.0, 0, false}}), 0.0);
  EXPECT_EQ(estimateRowPitch({}), 0.0);
}

TEST(V5FieldSolve, AcceptanceOfAFit) {
  struct Case {
    double before, after;
    bool horizontal, vertical;
  } cases[] = {
      {0.3, 0.28, false, false}, {0.3, 0.26, true, false},  {0.05, 0.03, true, false},
      {3.0, 2.5, true, true},    {0.8, 0.75, false, false}, {0.8, 0.8, false, false},
      {0.8, 0.71, true, false},
  };
  // A drop of 0.02 is refused from 0.3 (7 percent) but accepted horizontally from 0.05 (40
  // percent), so the horizontal rule weighs relative gain. The vertical rule refuses even that 40
  // percent and accepts 3.0 to 2.5, so a small absolute gain is not enough for it.
  for (const Case& c : cases) {
    EXPECT_EQ(acceptsHorizontalFit(c.before, c.after), c.horizontal) << c.before << " " << c.after;
    EXPECT_EQ(acceptsVerticalFit(c.before, c.after), c.vertical) << c.before << " " << c.after;
  }
}

// Seven rows of slots 0 ... 7 (7 training pairs each) with holdout glyphs at slots 9 ... 12
// (3 holdout pairs each), and an eighth row without slots: 49 training pairs.
std::vector<V5Glyph> pairCountPage(bool oneMore) {
  std::vector<V5Glyph> glyphs;
  for (int i = 0; i < 7; ++i) {
    const double y = 150.0 + 250.0 * i + 3.0 * i * i;
    // Slot 8 in row 0 adds the training pair 7-8 and brings the total from 7 * 7 = 49 to 50. Its
    // pair with slot 9 counts as holdout, because slot 9 is held out.
    const int last = oneMore && i == 0 ? 8 : 7;
    for (int s = 0; s <= 12; ++s) {
      if (s > last && s < 9) continue;
      // The sine term varies the spacing slightly, so the 60 px pitch is not met exactly
      // everywhere.
      const double x = 100.0 + 60.0 * s + 0.5 * std::sin(s);
      glyphs.push_back({i, s, x, y + 4.0 * std::sin(x / 300.0), s >= 9});
    }
  }
  // Slot -1 yields no spacing pairs, but the glyphs still count as an eighth row; seven rows alone
  // would stop both fits before the pairs matter.
  for (int k = 0; k < 12; ++k) glyphs.push_back({7, -1, 100.0 + 80.0 * k, 1900.0, k % 4 == 0});
  return glyphs;
}

TEST(V5FieldSolve, HorizontalFitNeedsFiftyTrainingPairs) {
  const Solved fortyNine = solved(inputDocument(pairCountPage(false)));
  EXPECT_TRUE(fortyNine.coefficients("x").empty());
  EXPECT_EQ(fortyNine.applied("x"), 0);
  // The two fits are independent: the vertical one runs although the horizontal one lacks pairs.
  EXPECT_EQ(fortyNine.coefficients("y").size(), 153u);
  const Solved fifty = solved(inputDocument(pairCountPage(true)));
  // Checks only that a fit was made; whether it is accepted depends on its gain and is left open.
  EXPECT_EQ(fifty.coefficients("x").size(), 9u);
}

TEST(V5VerticalField, StraightRowsNeedNoFieldAndShortRowsGiveNoData) {
  const std::vector<double> xk = clampedUniformKnots(9);
  const std::vector<double> yk = clampedUniformKnots(17);
  V5GlyphGroups straight;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 30; ++j) {
      straight[i].push_back({i, j, 60.0 + 50.0 * j, 100.0 + 180.0 * i, (2 * i + j) % 5 == 0});
    }
  }
  const FieldFit flat = fitV5VerticalField(straight, kWidth, kHeight, xk, yk);
  ASSERT_EQ(flat.coefficients.size(), 153u);
  for (double c : flat.coefficients) EXPECT_NEAR(c, 0.0, 1e-4);
  // Zero coefficients bring no improvement, so the fit is reported but not applied.
  EXPECT_FALSE(flat.applied);
  EXPECT_NEAR(flat.before, flat.after, 1e-4);

  V5GlyphGroups shortRows;
  for (int i = 0; i < 10; ++i) {
    // Each row has four glyphs, two of them held out, which leaves two for training: too few for
    // the row to contribute.
    for (int j = 0; j < 4; ++j)
      shortRows[i].push_back({i, j, 60.0 + 400.0 * j, 100.0 + 180.0 * i, j >= 2});
  }
  const FieldFit none = fitV5VerticalField(shortRows, kWidth, kHeight, xk, yk);
  EXPECT_FALSE(none.applied);
  EXPECT_TRUE(none.coefficients.empty());
  EXPECT_EQ(none.before, 0.0);
}

}  // namespace
}  // namespace quendal::bookscan

/*
 * Fits the vertical field to the training glyphs of each row and measures it on the holdout
 * glyphs. The rows are gathered first into one least-squares system, with smoothing rows and
 * limits on slope, stretch and size. The solved field is then applied to every row that has
 * holdout glyphs, and the errors before and after decide whether it is accepted. Coefficient order
 * is shared by the data, smoothing and constraint rows through the same index rule as
 * tensorBasisRow.
 */
#include "bookscan/native/v5/V5VerticalField.h"

#include <cmath>

#include "bookscan/native/v5/ConstrainedFieldQp.h"

namespace quendal::bookscan {
namespace {

constexpr size_t kMinRowGlyphs = 3;
constexpr double kMaxStretch = 0.05;
constexpr double kMaxShift = 25.0;

int coefficient(int i, int j) { return i * kV5RowFunctions + j; }

// Second differences along x and y in the coefficients' loop order, then 0.001 I.
cv::Mat verticalRegulariser() {
  std::vector<cv::Mat> rows;
  // A coefficient sequence that rises evenly gives zero here, so only bending is penalised, not
  // tilt.
  auto difference = [&](int a, int b, int c) {
    cv::Mat row = cv::Mat::zeros(1, kV5VerticalCoefficients, CV_64F);
    row.at<double>(a) = 0.2;
    row.at<double>(b) = -0.4;
    row.at<double>(c) = 0.2;
    rows.push_back(row);
  };
  for (int i = 0; i < kV5ColumnFunctions; ++i) {
    for (int j = 0; j < kV5RowFunctions; ++j) {
      // The tests keep each triple inside the grid: 7 * 17 = 119 differences along x and 9 * 15 =
      // 135 along y.
      if (i + 2 < kV5ColumnFunctions)
        difference(coefficient(i, j), coefficient(i + 1, j), coefficient(i + 2, j));
      if (j + 2 < kV5RowFunctions)
        difference(coefficient(i, j), coefficient(i, j + 1), coefficient(i, j + 2));
    }
  }
  // The weak pull to zero settles coefficients in areas without glyphs, where the data say
  // nothing.
  rows.push_back(0.001 * cv::Mat::eye(kV5VerticalCoefficients, kV5VerticalCoefficients, CV_64F));
  cv::Mat R;
  cv::vconcat(rows, R);
  return R;
}

// Slope along x within 3 degrees, stretch along y within 5 %, every coefficient within 25 px.
cv::Mat verticalConstraints(int width, int height, const std::vector<double>& tx,
                            const std::vector<double>& ty, std::vector<double>& bounds) {
  std::vector<cv::Mat> rows;
  // Each call adds one row and its bound together, since the two lists are matched by position.
  auto derivative = [&](int a, int b, double d, double bound) {
    cv::Mat row = cv::Mat::zeros(1, kV5VerticalCoefficients, CV_64F);
    row.at<double>(a) = -d;
    row.at<double>(b) = d;
    rows.push_back(row);
    bounds.push_back(bound);
  };
  // CV_PI / 60 is 3 degrees in radians, a slope of about 0.052.
  const double tilt = std::tan(CV_PI / 60.0);
  for (int i = 0; i < kV5ColumnFunctions; ++i) {
    for (int j = 0; j < kV5RowFunctions; ++j) {
      if (i + 1 < kV5ColumnFunctions) {
        // The knots are normalised, so their distance is multiplied by width - 1 to give a slope
        // in pixels per pixel.
        derivative(coefficient(i, j), coefficient(i + 1, j),
                   3.0 / ((width - 1.0) * (tx[i + 4] - tx[i + 1])), tilt);
      }
      if (j + 1 < kV5RowFunctions) {
        derivative(coefficient(i, j), coefficient(i, j + 1),
                   3.0 / ((height - 1.0) * (ty[j + 4] - ty[j + 1])), kMaxStretch);
      }
    }
  }
  // The coefficient rows come last, as do their bounds. A field value is a weighted mean of
  // coefficients, so limiting these limits the displacement inside the frame as well.
  rows.push_back(cv::Mat::eye(kV5VerticalCoefficients, kV5VerticalCoefficients, CV_64F));
  bounds.insert(bounds.end(), kV5VerticalCoefficients, kMaxShift);
  cv::Mat C;
  cv::vconcat(rows, C);
  return C;
}

// The pointers refer to the caller's vector, which must stay unchanged while they are used.
std::vector<const V5Glyph*> trainingGlyphs(const std::vector<V5Glyph>& row) {
  std::vector<const V5Glyph*> kept;
  for (const V5Glyph& g : row) {
    if (!g.holdout) kept.push_back(&g);
  }
  return kept;
}

}  // namespace

FieldFit fitV5VerticalField(const V5GlyphGroups& groups, int width, int height,
                            const std::vector<double>& xKnots, const std::vector<double>& yKnots) {
  std::vector<cv::Mat> dataRows;
  std::vector<double> targets;
  for (const auto& [row, glyphs] : groups) {
    const std::vector<const V5Glyph*> kept = trainingGlyphs(glyphs);
    if (kept.size() < kMinRowGlyphs) continue;
    double mean = 0.0;
    for (const V5Glyph* g : kept) mean += g->y;
    mean /= static_cast<double>(kept.size());
    for (const V5Glyph* g : kept) {
      dataRows.push_back(tensorBasisRow(g->x, g->y, width, height, xKnots, yKnots));
      // Training heights of 100, 102 and 104 have the mean 102 and give the targets 2, 0 and -2.
      targets.push_back(mean - g->y);
    }
  }
  // vconcat needs at least one row, so a page without usable rows leaves here.
  if (dataRows.empty()) return {};
  cv::Mat A;
  cv::vconcat(dataRows, A);
  // The matrix gets its own copy of the targets.
  const cv::Mat b = cv::Mat(targets, true);
  std::vector<double> bounds;
  const cv::Mat C = verticalConstraints(width, height, xKnots, yKnots, bounds);
  const cv::Mat c = solveConstrainedField(A, b, verticalRegulariser(), C, bounds, 1e-7);

  std::vector<double> before;
  std::vector<double> after;
  for (const auto& [row, glyphs] : groups) {
    const std::vector<const V5Glyph*> kept = trainingGlyphs(glyphs);
    // A row without holdout glyphs has helped to fit the field but cannot test it.
    if (kept.size() < kMinRowGlyphs || kept.size() == glyphs.size()) continue;
    auto corrected = [&](const V5Glyph& g) {
      // The field is evaluated at the uncorrected position, as it was in the fit.
      return g.y + tensorBasisRow(g.x, g.y, width, height, xKnots, yKnots).dot(c.t());
    };
    std::vector<double> y;
    std::vector<double> yCorrected;
    for (const V5Glyph* g : kept) {
      y.push_back(g->y);
      yCorrected.push_back(corrected(*g));
    }
    // Each state is measured against its own median, so moving a whole row up or down does not
    // count as an error. Training heights 100, 101 and 105 give the median 101, and a holdout
    // glyph at 103 has the error 2.
    const double m0 = fieldQuantile(y, 0.5);
    const double m1 = fieldQuantile(yCorrected, 0.5);
    for (const V5Glyph& g : glyphs) {
      if (!g.holdout) continue;
      before.push_back(std::abs(g.y - m0));
      after.push_back(std::abs(corrected(g) - m1));
    }
  }
  // fieldQuantile throws on an empty list, so a page with nothing to validate is reported as not
  // attempted.
  if (before.empty()) return {};
  FieldFit fit;
  fit.before = fieldQuantile(before, 0.9);
  fit.after = fieldQuantile(after, 0.9);
  fit.applied = acceptsVerticalFit(fit.before, fit.after);
  fit.coefficients.assign(c.begin<double>(), c.end<double>());
  return fit;
}

}  // namespace quendal::bookscan

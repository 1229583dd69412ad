/*
 * Turns the glyph points of a page into two fitted displacement fields and writes them with their
 * pixel knots. solveV5Fields groups the points by row, checks that they are numerous and spread
 * out enough, and hands the same groups to both fits. The horizontal fit estimates a pitch for
 * each row, turns neighbouring glyphs into spacing pairs and solves for the field that brings each
 * spacing to its pitch. Training pairs shape the field and holdout pairs decide whether it is
 * applied.
 */
#include "bookscan/native/v5/V5FieldSolve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/v5/ConstrainedFieldQp.h"
#include "bookscan/native/v5/V5VerticalField.h"

namespace quendal::bookscan {
namespace {

constexpr int kMaxFrameSide = 32766;
constexpr int kMinPageGlyphs = 80;
constexpr size_t kMinPageRows = 8;
constexpr size_t kMinRowTrainingGlyphs = 8;
constexpr size_t kMinRowTrainingPairs = 3;
constexpr size_t kMinTrainingPairs = 50;
constexpr size_t kMinHoldoutPairs = 20;
constexpr double kMaxSlope = 0.25;
constexpr double kCoefficientShare = 0.05;

// 1 means exactly one pitch apart. The shift is the change in spacing that a field causes, f(x1) -
// f(x0).
double ratioToPitch(const SpacingPair& p, double shift) {
  return (p.x1 - p.x0 + shift) / p.advance;
}

// Multiplied by the coefficients, this row gives f(x1) - f(x0); a constant displacement cancels
// out.
cv::Mat pairRow(const SpacingPair& p, double span, const std::vector<double>& knots) {
  return horizontalBasisRow(p.x1, span, knots) - horizontalBasisRow(p.x0, span, knots);
}

}  // namespace

std::vector<double> appliedCoefficients(const cv::FileNode& direction) {
  // A rejected fit keeps its coefficients in the document, so the flag has to be read before the
  // list.
  if (static_cast<int>(direction["applied"]) == 0) return {};
  return native_spread::readNumericArray(direction["coefficients"]);
}

bool acceptsHorizontalFit(double before, double after) {
  // An error of 0.2 must fall by 0.02; an error of 0.05 must fall by the floor of 0.01.
  return before - after >= std::max(0.1 * before, 0.01);
}

bool acceptsVerticalFit(double before, double after) {
  // An error of 3 px must fall by 0.3 px; an error of 0.5 px must fall by the floor of 0.1 px.
  return before - after >= std::max(0.1 * before, 0.1);
}

double estimateRowPitch(const std::vector<V5Glyph>& glyphs) {
  const int n = static_cast<int>(glyphs.size());
  if (n < 2) return 0.0;  // no line through fewer than two glyphs
  int lo = glyphs.front().slot;
  int hi = lo;
  double mean = 0.0;
  for (const V5Glyph& g : glyphs) {
    lo = std::min(lo, g.slot);
    hi = std::max(hi, g.slot);
    mean += g.slot;
  }
  mean /= n;
  // Centring the slots and dividing by half their range keeps the two design columns similar in
  // size; the return value divides by h again to give pixels per slot. The floor of 1 avoids a
  // division by zero when all slots are equal.
  const double h = std::max((hi - lo) / 2.0, 1.0);
  std::vector<double> w(n, 1.0);
  cv::Mat beta;
  for (int pass = 0; pass < 4; ++pass) {
    cv::Mat design(n, 2, CV_64F);
    cv::Mat target(n, 1, CV_64F);
    for (int k = 0; k < n; ++k) {
      // Least squares squares each row, so a weight enters as its root.
      const double root = std::sqrt(w[k]);
      design.at<double>(k, 0) = root;
      design.at<double>(k, 1) = root * (glyphs[k].slot - mean) / h;
      target.at<double>(k) = root * glyphs[k].x;
    }
    if (!cv::solve(design, target, beta, cv::DECOMP_SVD)) return 0.0;
    std::vector<double> r(n);
    for (int k = 0; k < n; ++k) {
      r[k] = glyphs[k].x - (beta.at<double>(0) + beta.at<double>(1) * (glyphs[k].slot - mean) / h);
    }
    const double median = fieldQuantile(r, 0.5);
    std::vector<double> spread(n);
    for (int k = 0; k < n; ++k) spread[k] = std::abs(r[k] - median);
    // The factor 1.4826 turns a median absolute deviation into a standard deviation for normal
    // errors. The floor of 1 px keeps a nearly perfect row from treating tiny residuals as
    // outliers.
    const double sigma = std::max(1.4826 * fieldQuantile(spread, 0.5), 1.0);
    // Residuals up to two sigma keep full weight and larger ones lose it in proportion: with sigma
    // 1, a residual of 4 px gets the weight 0.5.
    for (int k = 0; k < n; ++k) w[k] = std::min(1.0, 2.0 * sigma / std::max(std::abs(r[k]), 1e-8));
  }
  return beta.at<double>(1) / h;
}

RowSpacingPairs adjacentSpacingPairs(const std::vector<V5Glyph>& sorted, double pitch) {
  RowSpacingPairs pairs;
  for (size_t k = 1; k < sorted.size(); ++k) {
    const V5Glyph& a = sorted[k - 1];
    const V5Glyph& b = sorted[k];
    // This drops gaps in the slots and also repeated slots, whose difference is 0.
    if (b.slot - a.slot != 1) continue;
    const SpacingPair pair{a.x, b.x, pitch};
    const double ratio = ratioToPitch(pair, 0.0);
    if (!(ratio > 0.6 && ratio < 1.4)) continue;
    (a.holdout || b.holdout ? pairs.holdout : pairs.training).push_back(pair);
  }
  return pairs;
}

FieldFit fitV5HorizontalField(V5GlyphGroups groups, int width, const std::vector<double>& xKnots) {
  std::vector<SpacingPair> training;
  std::vector<SpacingPair> holdout;
  for (auto& [row, all] : groups) {
    std::vector<V5Glyph> glyphs;
    std::copy_if(all.begin(), all.end(), std::back_inserter(glyphs),
                 [](const V5Glyph& g) { return g.slot >= 0; });
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const V5Glyph& a, const V5Glyph& b) { return a.slot < b.slot; });
    std::vector<V5Glyph> fitted;
    std::copy_if(glyphs.begin(), glyphs.end(), std::back_inserter(fitted),
                 [](const V5Glyph& g) { return !g.holdout; });
    if (fitted.size() < kMinRowTrainingGlyphs) continue;
    // The pitch comes from training glyphs alone, so the holdout glyphs have no influence on the
    // target they later test.
    const double pitch = estimateRowPitch(fitted);
    if (!(pitch > 0.0)) continue;
    // Pairs are formed from all slotted glyphs, holdout ones included; without them no pair could
    // validate the fit.
    const RowSpacingPairs pairs = adjacentSpacingPairs(glyphs, pitch);
    if (pairs.training.size() < kMinRowTrainingPairs) continue;
    training.insert(training.end(), pairs.training.begin(), pairs.training.end());
    holdout.insert(holdout.end(), pairs.holdout.begin(), pairs.holdout.end());
  }
  // The default fit returned here means not attempted.
  if (training.size() < kMinTrainingPairs || holdout.size() < kMinHoldoutPairs) return {};

  const double span = width - 1.0;
  const int n = kV5ColumnFunctions;
  cv::Mat A(static_cast<int>(training.size()), n, CV_64F);
  cv::Mat b(static_cast<int>(training.size()), 1, CV_64F);
  double mean = 0.0;
  for (size_t k = 0; k < training.size(); ++k) {
    const SpacingPair& p = training[k];
    pairRow(p, span, xKnots).copyTo(A.row(static_cast<int>(k)));
    // With a pitch of 40 and glyphs at 100 and 138, the row asks for f(138) - f(100) = 2.
    b.at<double>(static_cast<int>(k)) = p.advance - (p.x1 - p.x0);
    mean += p.x0 + p.x1;
  }
  mean /= 2.0 * static_cast<double>(training.size());

  // Seven rows penalise second differences, which vanish for evenly rising coefficients. Nine weak
  // rows pull each coefficient towards zero, because neither the spacings nor the second
  // differences notice a constant added to all of them.
  cv::Mat R = cv::Mat::zeros(16, n, CV_64F);
  for (int k = 0; k < 7; ++k) {
    R.at<double>(k, k) = 0.2;
    R.at<double>(k, k + 1) = -0.4;
    R.at<double>(k, k + 2) = 0.2;
  }
  for (int k = 0; k < n; ++k) R.at<double>(7 + k, k) = 0.001;

  cv::Mat C = cv::Mat::zeros(20, n, CV_64F);
  std::vector<double> bounds;
  for (int k = 0; k < 8; ++k) {
    // These are the coefficients of the field's derivative in the quadratic basis. That basis is
    // nonnegative and sums to 1, so limiting the eight coefficients limits the slope everywhere. A
    // slope smaller than 1 in size keeps x + f(x) rising.
    const double d = 3.0 / ((xKnots[k + 4] - xKnots[k + 1]) * span);
    C.at<double>(k, k) = -d;
    C.at<double>(k, k + 1) = d;
    bounds.push_back(kMaxSlope);
  }
  for (int k = 0; k < n; ++k) {
    C.at<double>(8 + k, k) = 1.0;
    // On a frame 2000 px wide this is 100 px.
    bounds.push_back(kCoefficientShare * width);
  }
  // The last three rows are the field at the left edge, at the right edge and at the mean position
  // of the training pairs, all with the bound 0. The layout is 8 + 9 + 3 = 20 rows, and bounds
  // must be filled in the same order.
  horizontalBasisRow(0.0, span, xKnots).copyTo(C.row(17));
  horizontalBasisRow(span, span, xKnots).copyTo(C.row(18));
  horizontalBasisRow(mean, span, xKnots).copyTo(C.row(19));
  bounds.insert(bounds.end(), 3, 0.0);

  const cv::Mat c = solveConstrainedField(A, b, R, C, bounds, 1e-8);
  std::vector<double> before;
  std::vector<double> after;
  for (const SpacingPair& p : holdout) {
    before.push_back(std::abs(ratioToPitch(p, 0.0) - 1.0));
    // dot needs two matrices of the same shape, hence the transposed solution.
    after.push_back(std::abs(ratioToPitch(p, pairRow(p, span, xKnots).dot(c.t())) - 1.0));
  }
  FieldFit fit;
  fit.before = fieldQuantile(before, 0.9);
  fit.after = fieldQuantile(after, 0.9);
  fit.applied = acceptsHorizontalFit(fit.before, fit.after);
  fit.coefficients.assign(c.begin<double>(), c.end<double>());
  return fit;
}

void solveV5Fields(const cv::FileNode& input, cv::FileStorage& fields) {
  const int w = static_cast<int>(input["width"]);
  const int h = static_cast<int>(input["height"]);
  // Both sides must be at least 2 because the bases divide by side - 1.
  if (w < 2 || w > kMaxFrameSide || h < 2 || h > kMaxFrameSide) {
    throw std::runtime_error("Invalid V5 frame");
  }
  V5GlyphGroups groups;
  int count = 0;
  // The extremes start at the opposite ends, so the first glyph sets both.
  double minX = w, minY = h, maxX = 0.0, maxY = 0.0;
  for (const cv::FileNode& node : input["glyphs"]) {
    V5Glyph g;
    g.row = static_cast<int>(node["row"]);
    g.slot = static_cast<int>(node["slot"]);
    g.x = static_cast<double>(node["x"]);
    g.y = static_cast<double>(node["y"]);
    g.holdout = static_cast<int>(node["holdout"]) != 0;
    // Written so that NaN fails too.
    if (!(g.x >= 0.0 && g.x <= w - 1.0 && g.y >= 0.0 && g.y <= h - 1.0)) {
      throw std::runtime_error("Invalid V5 glyph coordinates");
    }
    groups[g.row].push_back(g);
    ++count;
    minX = std::min(minX, g.x);
    maxX = std::max(maxX, g.x);
    minY = std::min(minY, g.y);
    maxY = std::max(maxY, g.y);
  }
  const std::vector<double> xKnots = clampedUniformKnots(kV5ColumnFunctions);
  const std::vector<double> yKnots = clampedUniformKnots(kV5RowFunctions);
  FieldFit horizontal;
  FieldFit vertical;
  // On a frame 2000 px wide the outermost glyphs must be at least 1000 px apart. A page that fails
  // the gate still gets a document, with both fields marked as not applied.
  const bool enough = static_cast<int>(input["multicolumn"]) == 0 && count >= kMinPageGlyphs &&
                      groups.size() >= kMinPageRows && maxX - minX >= 0.5 * w &&
                      maxY - minY >= 0.5 * h;
  if (enough) {
    horizontal = fitV5HorizontalField(groups, w, xKnots);
    vertical = fitV5VerticalField(groups, w, h, xKnots, yKnots);
  }
  // Both fits are finished before the first write, so an error in either leaves the document
  // untouched.
  native_spread::writeNumberList(fields, "x_knots", scaledKnots(xKnots, w - 1.0));
  native_spread::writeNumberList(fields, "y_knots", scaledKnots(yKnots, h - 1.0));
  writeFieldFit(fields, "x", horizontal);
  writeFieldFit(fields, "y", vertical);
}

}  // namespace quendal::bookscan

/*
 * Measures how each text row bends and stores the result as a rigid band. Candidate curves are
 * fitted to part of a row's glyphs and judged on glyphs, same-shape pairs or pen strokes kept out
 * of the fit; a candidate that passes is fitted again to the whole row and must then meet limits
 * on size, slope and remaining spread. measureRigidBand runs this for one row of set A, lets a
 * stroke-based curve from set C replace the first result, and finally compares it with a fallback
 * from set B. Spreads are mostly expressed in thousandths of the page width, so their thresholds
 * do not depend on the resolution.
 */
#include "bookscan/textbands/RigidBandMeasurement.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/RowPolynomials.h"

namespace quendal::bookscan {
namespace {

constexpr double kNoMeasuredCost = 1e20;

// Null means the row has no shape classes, and validateCurveModel then leaves out its class
// hold-out.
const std::vector<int32_t>* bandRowClasses(const GlyphShapeClasses& classes, size_t row) {
  return row < classes.perRow.size() ? &classes.perRow[row] : nullptr;
}

// Parity 0 or 1 takes every other glyph and -1 takes them all. The points keep the order of the
// glyphs, and later code reads the first and last as the row's x range, so glyphs must run from
// left to right.
std::vector<cv::Point2d> measuredRowMidpoints(const NativeTextRow& row, int parity) {
  std::vector<cv::Point2d> points;
  for (size_t i = 0; i < row.glyphs.size(); ++i)
    if (parity < 0 || static_cast<int>(i % 2) == parity)
      points.emplace_back(row.glyphs[i].centreX, (row.glyphs[i].top + row.glyphs[i].bottom) / 2.0);
  return points;
}

// y minus the band's offset at x: the points as the band would straighten them.
TextRow pointsLessOffset(const std::vector<cv::Point2d>& points, const RigidTextBand& band,
                         double width) {
  TextRow moved;
  moved.reserve(points.size());
  for (const cv::Point2d& p : points) moved.emplace_back(p.x, p.y - bandOffsetAt(band, p.x, width));
  return moved;
}

// Largest |dy - (offset(xA) - offset(xB))| of the pairs against the allowed error per pair.
bool pairsBreakBand(const std::vector<SameShapePair>& pairs, const RigidTextBand& band,
                    double width) {
  for (const SameShapePair& p : pairs) {
    const double e = std::abs(p.dy - (bandOffsetAt(band, p.xA, width) - bandOffsetAt(band, p.xB, width)));
    // The allowance is half the pair's own height difference but at least 1.25 pixels: a pair with
    // dy = 4 may be off by 2, one with dy = 1 by 1.25.
    if (e > std::max(0.5 * std::abs(p.dy), 1.25)) return true;
  }
  return false;
}

// The largest offset and the largest offset step over the row's extent.
void bandShapeExtremes(const RigidTextBand& band, double width, double step, double& largest,
                       double& steepest) {
  largest = 0;
  steepest = 0;
  // The slope is taken over one pixel whatever the sampling step, so it reads as pixels per pixel.
  // Bends between samples go unseen, and the step has to stay small against the spacing of the
  // control values.
  for (double x = band.left; x <= band.right; x += step) {
    const double o = bandOffsetAt(band, x, width);
    largest = std::max(largest, std::abs(o));
    steepest = std::max(steepest, std::abs(bandOffsetAt(band, x + 1, width) - o));
  }
}

// Needs the final curve and referenceY. A glyph from 100 to 120 with offset 3 and reference 105 is
// 10 high on each side and 2 off the reference, so with the margin of 2 it asks for 14.
double bandSupportHalfHeight(const RigidTextBand& band, double width, double glyphHeight) {
  double half = 0.56 * glyphHeight;
  for (const NativeRowGlyph& g : band.glyphs)
    half = std::max(half, (g.bottom - g.top) / 2.0 +
                              std::abs((g.top + g.bottom) / 2.0 - bandOffsetAt(band, g.centreX, width) -
                                       band.referenceY) +
                              2.0);
  return half;
}

// The median over the glyphs' own columns keeps a steeply bent end from setting the level of the
// whole band.
double curveMedianAt(const RigidTextBand& band, const std::vector<double>& xs, double width) {
  std::vector<double> values;
  values.reserve(xs.size());
  for (double x : xs) values.push_back(bandCurveAt(band, x, width));
  return percentile(values, 0.5);
}

struct CurveModel {
  bool spline = false;
  int degree = 0;  // polynomial degree
  int n = 0;       // control values
  double lambda = 0;
};

// Indices 0 to 3 are polynomials of degree 1 to 4; after that each control count appears with
// three smoothing strengths. Index 10 gives 10 control values with lambda 0.02. The model count
// passed by the caller therefore sets the finest spline: 16 stops at 12 control values, 34 at 24.
CurveModel curveModelAt(int o) {
  if (o < 4) return {false, o + 1, 0, 0};
  static constexpr double kLambdas[3] = {0.02, 0.2, 2.0};
  return {true, 3, 6 + 2 * ((o - 4) / 3), kLambdas[(o - 4) % 3]};
}

cv::Mat fitCurveModel(const CurveModel& model, const std::vector<cv::Point2d>& points,
                      const NativeTextRow& row, double width,
                      const std::vector<SameShapePair>& pairs) {
  // Splines span the row's full extent even when fitted to half the glyphs, so fold fits and final
  // fits share the same domain. Polynomials take no pairs.
  if (model.spline) return fitPairedSpline(points, row.left, row.right, model.n, model.lambda, pairs);
  return fitRowPolynomialRobust(points, width, model.degree);
}

// The argument must be scaled as in the fit: row extent for splines, page width mapped to -1 .. 1
// for polynomials.
double curveModelValue(const CurveModel& model, const cv::Mat& fit, const NativeTextRow& row,
                    double width, double x) {
  if (model.spline) return evaluateBSpline(fit, x, row.left, row.right);
  return evaluatePolynomial(fit, 2.0 * x / width - 1.0);
}

bool pointsHaveX(const std::vector<cv::Point2d>& points, double x) {
  // The comparison is exact, so a pair's x must be the very value stored as the glyph's centre; a
  // recomputed or rounded one would drop the pair.
  return std::any_of(points.begin(), points.end(), [x](const cv::Point2d& p) { return p.x == x; });
}

// A pair with one glyph outside the training points would leak held-out positions into the fit, so
// both ends must be present.
std::vector<SameShapePair> pairsOnPoints(const std::vector<SameShapePair>& pairs,
                                         const std::vector<cv::Point2d>& points) {
  std::vector<SameShapePair> kept;
  for (const SameShapePair& p : pairs)
    if (pointsHaveX(points, p.xA) && pointsHaveX(points, p.xB)) kept.push_back(p);
  return kept;
}

// The unit of before and after depends on the route: thousandths of the page width from the parity
// folds, plain pixels when pairValidated is set. measureBandCurve scales the second kind.
struct HeldoutFigures {
  double cost = 0;
  double before = 0;
  double after = 0;
  bool pairValidated = false;
};

// Parity folds for every model, class hold-out for splines with shape evidence.
bool validateCurveModel(const CurveModel& model, const NativeTextRow& row, double width,
                        double glyphHeight, const std::vector<int32_t>* classes,
                        const std::vector<SameShapePair>& pairs, const std::vector<int32_t>& ids,
                        bool pairEvidence, HeldoutFigures& figures) {
  // Converts pixels to thousandths of the page width; at 1600 columns a spread of 2 pixels counts
  // as 1.25.
  const double l = 1000.0 / width;
  double w = 0, sumI = 0, sumJ = 0;
  int passed = 0;
  for (int k = 0; k < 2; ++k) {
    const std::vector<cv::Point2d> train = measuredRowMidpoints(row, k);
    std::vector<cv::Point2d> test;
    // Test glyphs outside the training range are dropped, since there the curve would be judged on
    // extrapolation.
    if (!train.empty())
      for (const cv::Point2d& p : measuredRowMidpoints(row, 1 - k))
        if (p.x >= train.front().x && p.x <= train.back().x) test.push_back(p);
    const size_t minimum = static_cast<size_t>(model.degree + 3);
    if (train.size() < minimum || test.size() < minimum) continue;
    const cv::Mat fit = fitCurveModel(model, train, row, width, pairsOnPoints(pairs, train));
    if (fit.empty()) continue;
    TextRow residuals;
    for (const cv::Point2d& p : test)
      residuals.emplace_back(p.x, p.y - curveModelValue(model, fit, row, width, p.x));
    const double i = rowLevelSpread(test, width) * l;
    const double j = rowLevelSpread(residuals, width) * l;
    // A fold passes only if the unseen glyphs lose at least a fifth of their spread and at least
    // 0.1 in absolute terms. A spread of 1.0 must fall to 0.8 or less; one of 0.3 must fall to
    // 0.2.
    if (j > 0.8 * i || i - j < 0.1) continue;
    const double t = truncatedMedianRms(residuals) * l;
    w += j * j + 0.35 * t * t;
    sumI += i;
    sumJ += j;
    ++passed;
  }
  if (model.spline && pairEvidence && classes != nullptr) {
    bool holds = true;
    double sum = 0;
    // Each shape class in turn is removed entirely, both its glyphs and its pairs, and the
    // remaining fit must predict the height differences inside that class. A curve that merely
    // follows the shapes of individual letters fails here.
    for (int32_t m : ids) {
      std::vector<cv::Point2d> train;
      for (size_t g = 0; g < row.glyphs.size(); ++g)
        if (g >= classes->size() || (*classes)[g] != m)
          train.emplace_back(row.glyphs[g].centreX, (row.glyphs[g].top + row.glyphs[g].bottom) / 2.0);
      std::vector<SameShapePair> others;
      for (const SameShapePair& p : pairs)
        if (p.classId != m) others.push_back(p);
      const cv::Mat fit = train.size() < 10 ? cv::Mat()
                                            : fitPairedSpline(train, row.left, row.right, model.n,
                                                              model.lambda, others);
      if (fit.empty()) {
        holds = false;
        break;
      }
      for (const SameShapePair& p : pairs) {
        if (p.classId != m) continue;
        const double e = std::abs(p.dy - (evaluateBSpline(fit, p.xA, row.left, row.right) -
                                          evaluateBSpline(fit, p.xB, row.left, row.right)));
        // The error may reach three quarters of the difference being predicted, or 0.05 glyph
        // heights if that is more, so nearly level pairs are not rejected for noise.
        if (e > std::max(0.75 * std::abs(p.dy), 0.05 * glyphHeight)) holds = false;
        sum += e * e;
      }
      if (!holds) break;
    }
    // Success here decides the model even if parity folds failed. If a class does not hold, the
    // model can still be accepted below, but only with both folds passed and without
    // pairValidated.
    if (holds) {
      const double m = pairs.size() < 2 ? 1.0 : static_cast<double>(pairs.size());
      double dySum = 0;
      for (const SameShapePair& p : pairs) dySum += std::abs(p.dy);
      figures = {0.12 * sum / m, dySum / m, std::sqrt(sum / m), true};
      return true;
    }
  }
  if (passed < 2) return false;
  figures = {w, sumI / 2.0, sumJ / 2.0, false};
  return true;
}

// Pairs of a parity fit: both glyphs among the training glyphs.
std::vector<SameShapePair> strokeFitPairs(const NativeTextRow& row,
                                          const std::vector<SameShapePair>& pairs, int parity) {
  if (parity < 0) return pairs;
  return pairsOnPoints(pairs, measuredRowMidpoints(row, parity));
}

double medianOf(std::vector<double> values) { return percentile(std::move(values), 0.5); }

}  // namespace

// Returns the plain row band, with an empty curve, when the row is too short, already straight or
// no model passes. Callers test curve.empty() to tell the cases apart; spreadBefore is filled in
// either way.
RigidTextBand measureBandCurve(const NativeTextRow& row, double width, double glyphHeight,
                               const TextRow& analysisPoints, const std::vector<int32_t>* classes,
                               int modelCount) {
  const double l = 1000.0 / width;
  RigidTextBand g = bandFromRow(row);
  g.referenceY = row.centreY;
  g.halfHeight = 0.68 * glyphHeight;
  for (const NativeRowGlyph& glyph : row.glyphs)
    g.halfHeight = std::max(g.halfHeight, std::max(glyph.bottom - row.centreY, row.centreY - glyph.top) + 3);
  const std::vector<cv::Point2d> points = measuredRowMidpoints(row, -1);
  const double base = rowLevelSpread(points, width) * l;
  g.spreadBefore = base;
  if (points.size() < 10) return g;
  if (points.back().x - points.front().x < 0.25 * width || base < 0.3) return g;

  const std::vector<SameShapePair> pairs = sameShapeGlyphPairs(row, classes);
  std::vector<int32_t> ids;
  bool tall = false;
  for (const SameShapePair& p : pairs) {
    if (std::find(ids.begin(), ids.end(), p.classId) == ids.end()) ids.push_back(p.classId);
    tall = tall || std::abs(p.dy) > 2;
  }
  // Pairs count as evidence only with two classes, since one is held out while the other supports
  // the fit, and with at least one difference above 2 pixels.
  const bool pairEvidence = ids.size() >= 2 && tall;
  std::vector<double> xs;
  for (const cv::Point2d& p : points) xs.push_back(p.x);
  const double analysisSpread = rowLevelSpread(analysisPoints, width) * l;
  const double analysisCurve = rowCurveRms(analysisPoints, width) * l;

  double best = kNoMeasuredCost;
  for (int o = 0; o < modelCount; ++o) {
    const CurveModel model = curveModelAt(o);
    HeldoutFigures figures;
    if (!validateCurveModel(model, row, width, glyphHeight, classes, pairs, ids, pairEvidence, figures))
      continue;
    // A small charge for complexity separates models that predict equally well: 6 control values
    // cost 0.006, as much as degree 3. Equal costs keep the earlier model.
    const double cost = figures.cost + (model.spline ? model.n * 0.001 : model.degree * 0.002);
    if (!(cost < best)) continue;
    RigidTextBand f = g;
    // Validation used partial fits; the stored curve is fitted to all glyphs. The order below
    // matters: the offset limits need referenceY, and the half height needs both. best is updated
    // only after the last check, so a cheap model that is rejected does not block a dearer one.
    f.curve = fitCurveModel(model, points, row, width, pairs);
    if (f.curve.empty()) continue;
    f.controlCount = model.spline ? model.n : 0;
    f.degree = static_cast<uint32_t>(model.degree);
    f.strength = 1;
    f.pairValidated = figures.pairValidated;
    f.referenceY = curveMedianAt(f, xs, width);
    double largest = 0, steepest = 0;
    bandShapeExtremes(f, width, 4, largest, steepest);
    if (largest > 0.55 * glyphHeight || steepest > (f.pairValidated ? 0.18 : 0.12)) continue;
    const double after = rowLevelSpread(pointsLessOffset(points, f, width), width) * l;
    // The glyphs must lose at least half of their spread and at least 0.15, a stricter demand than
    // on the held-out folds.
    if (after > 0.5 * base || base - after < 0.15) continue;
    f.halfHeight = bandSupportHalfHeight(f, width, glyphHeight);
    if (f.pairValidated) {
      if (pairsBreakBand(pairs, f, width)) continue;
      f.heldoutBefore = figures.before * l;
      f.heldoutAfter = figures.after * l;
    } else {
      f.heldoutBefore = figures.before;
      f.heldoutAfter = figures.after;
      if (analysisPoints.size() >= 8) {
        const TextRow q = pointsLessOffset(analysisPoints, f, width);
        // The separately detected row points may veto the curve, but only when spread and
        // curvature both get worse; one alone can come from noise in those points.
        if (rowLevelSpread(q, width) * l > analysisSpread + 0.35 &&
            rowCurveRms(q, width) * l > analysisCurve + 0.25)
          continue;
      }
    }
    f.spreadAfter = after;
    g = std::move(f);
    best = cost;
  }
  return g;
}

// Iteratively reweighted least squares: each of up to 12 solves takes targets and weights from the
// previous curve, starting from a level line at the row's centre. An empty matrix reports fewer
// than 4 control values or a failed solve.
cv::Mat fitStrokeBandSpline(const NativeTextRow& row, double envelopeHeight, int n, double lambda,
                            const std::vector<SameShapePair>& pairs,
                            const std::vector<StrokeSegment>& strokes, double strokeWeight,
                            int parity) {
  if (n < 4) return {};
  const double lo = row.left, hi = row.right;
  const std::vector<SameShapePair> used = strokeFitPairs(row, pairs, parity);
  std::map<int32_t, int> classSize;
  for (const SameShapePair& p : used) ++classSize[p.classId];
  cv::Mat c(n, 1, CV_64F, cv::Scalar(row.centreY));
  for (int solve = 0; solve < 12; ++solve) {
    // The tiny pull towards the row's centre gives control values that no sample reaches a defined
    // solution, which the Cholesky solve needs.
    cv::Mat normal = cv::Mat::eye(n, n, CV_64F) * 1e-6;
    cv::Mat rhs(n, 1, CV_64F, cv::Scalar(1e-6 * row.centreY));
    addSplineSmoothness(normal, lambda);
    for (size_t i = 0; i < row.glyphs.size(); ++i) {
      if (parity >= 0 && static_cast<int>(i % 2) != parity) continue;
      const NativeRowGlyph& g = row.glyphs[i];
      // A glyph shorter than the envelope may sit anywhere inside it, so its midpoint binds the
      // curve only beyond the slack u. With envelope 24 and a glyph from 100 to 114, u is 5 and
      // the free range is 102 to 112. A curve at 110 is left alone; one at 115 is drawn to 112
      // with weight 2/3.
      const double u = std::max((envelopeHeight - (g.bottom - g.top)) / 2.0, 0.0);
      const double v = (g.top + g.bottom) / 2.0;
      const std::vector<BSplineWeight> basis = bsplineBasis(g.centreX, lo, hi, n);
      const double s = evaluateBSpline(c, g.centreX, lo, hi);
      const double z = std::clamp(s, v - u, v + u);
      addSplineSample(normal, rhs, basis, std::min(1.0, 2.0 / std::max(std::abs(z - s), 0.01)), z);
    }
    for (const SameShapePair& p : used) {
      const int m = classSize[p.classId];
      // The weight is shared among a class's pairs, so a letter that occurs often counts as much
      // in total as one with a single pair.
      addSplineDifference(normal, rhs, bsplineBasis(p.xA, lo, hi, n), bsplineBasis(p.xB, lo, hi, n),
                          m >= 2 ? 16.0 / m : 16.0, p.dy);
    }
    for (const StrokeSegment& s : strokes) {
      if (parity >= 0 && s.glyphIndex % 2 != parity) continue;
      const double r = std::abs(evaluateBSpline(c, s.x2, lo, hi) - evaluateBSpline(c, s.x1, lo, hi) - s.dy);
      // Strokes fix the slope between their ends, not the height. Beyond a misfit of 0.45 pixels
      // the weight falls, which limits the pull of strokes that do not follow the line.
      addSplineDifference(normal, rhs, bsplineBasis(s.x2, lo, hi, n), bsplineBasis(s.x1, lo, hi, n),
                          strokeWeight * std::min(1.0, 0.45 / std::max(r, 0.01)), s.dy);
    }
    cv::Mat next;
    if (!cv::solve(normal, rhs, next, cv::DECOMP_CHOLESKY)) return {};
    const double change = cv::norm(next, c, cv::NORM_INF);
    c = next;
    if (change < 0.001) break;
  }
  return c;
}

RigidTextBand measureStrokeBand(const NativeTextRow& row, double width, double glyphHeight,
                                const std::vector<int32_t>* classes,
                                const std::vector<StrokeSegment>& strokes) {
  const std::vector<SameShapePair> pairs = sameShapeGlyphPairs(row, classes);
  RigidTextBand h = bandFromRow(row);
  h.referenceY = row.centreY;
  h.halfHeight = 0.68 * glyphHeight;
  if (row.glyphs.size() < 10 || row.right - row.left < 0.2 * width) return h;
  std::vector<double> heights, centres, xs;
  for (const NativeRowGlyph& g : row.glyphs) {
    heights.push_back(g.bottom - g.top);
    centres.push_back((g.top + g.bottom) / 2.0);
    xs.push_back(g.centreX);
  }
  // A high percentile stands for the full glyph height, so low letters get slack while a few
  // oversized glyphs do not stretch the envelope.
  const double envelope = percentile(heights, 0.7);
  const double cm = medianOf(centres);
  const size_t last = row.glyphs.size() - 1;
  double best = kNoMeasuredCost;
  for (int n : {6, 8, 10, 12, 16, 20, 24})
    for (double lambda : {0.05, 0.5, 5.0})
      for (double sigma : {8.0, 32.0, 128.0}) {
        double sbTotal = 0, saTotal = 0, strokeMedians = 0;
        int count = 0;
        bool failed = false;
        for (int k = 0; k < 2 && !failed; ++k) {
          const cv::Mat c = fitStrokeBandSpline(row, envelope, n, lambda, pairs, strokes, sigma, k);
          if (c.empty()) {
            failed = true;
            break;
          }
          double sb = 0, sa = 0;
          int foldCount = 0;
          // The first and last glyphs are not scored, because a fit without them has no support on
          // their outer side.
          for (size_t i = 1; i < last; ++i) {
            if (static_cast<int>(i % 2) != 1 - k) continue;
            const NativeRowGlyph& g = row.glyphs[i];
            const double slack = std::max((envelope - (g.bottom - g.top)) / 2.0, 0.0);
            const double centre = (g.top + g.bottom) / 2.0;
            const double before = std::max(std::abs(centre - cm) - slack, 0.0);
            const double after =
                std::max(std::abs(centre - evaluateBSpline(c, g.centreX, row.left, row.right)) - slack, 0.0);
            // Capping the square at 36, a miss of 6 pixels, keeps a single badly cut glyph from
            // deciding the fold.
            sb += std::min(before * before, 36.0);
            sa += std::min(after * after, 36.0);
            ++foldCount;
          }
          std::vector<double> strokeBefore, strokeAfter;
          for (const StrokeSegment& s : strokes) {
            // Only strokes of glyphs left out of this fit are scored. Misfits are expressed per 16
            // pixels of run, so x2 must lie to the right of x1.
            if (s.glyphIndex % 2 == k) continue;
            const double run = s.x2 - s.x1;
            const double fitted = evaluateBSpline(c, s.x2, row.left, row.right) -
                                  evaluateBSpline(c, s.x1, row.left, row.right);
            strokeBefore.push_back(16.0 * std::abs(s.dy) / run);
            strokeAfter.push_back(16.0 * std::abs(s.dy - fitted) / run);
          }
          // With fewer than 8 held-out strokes the median is too unsteady to judge by, and the
          // fold rests on glyph positions alone.
          if (strokeAfter.size() >= 8) {
            const double after = medianOf(strokeAfter);
            strokeMedians += after;
            if (after > medianOf(strokeBefore) + 0.1) failed = true;
          }
          if (foldCount < 4 || sa > 0.85 * sb) failed = true;
          sbTotal += sb;
          saTotal += sa;
          count += foldCount;
        }
        if (failed || count == 0) continue;
        const double o = std::sqrt(sbTotal / count), p = std::sqrt(saTotal / count);
        // Here o and p are root mean squares in pixels over both folds, before and after; the
        // curve must gain at least 0.3 pixels.
        if (o - p < 0.3) continue;
        // Stroke slopes, remaining glyph error and a charge per control value are weighed
        // together; going from 6 to 24 values costs 0.108.
        const double cost = 0.5 * strokeMedians + saTotal / count + 0.006 * n;
        if (cost >= best) continue;
        RigidTextBand f = h;
        f.curve = fitStrokeBandSpline(row, envelope, n, lambda, pairs, strokes, sigma, -1);
        if (f.curve.empty()) continue;
        f.controlCount = n;
        f.strength = 1;
        f.referenceY = curveMedianAt(f, xs, width);
        double largest = 0, steepest = 0;
        bandShapeExtremes(f, width, 2, largest, steepest);
        if (largest > 0.55 * glyphHeight || steepest > 0.18) continue;
        if (pairsBreakBand(pairs, f, width)) continue;
        f.halfHeight = bandSupportHalfHeight(f, width, glyphHeight);
        f.spreadBefore = f.heldoutBefore = o * 1000.0 / width;
        f.spreadAfter = f.heldoutAfter = p * 1000.0 / width;
        h = std::move(f);
        best = cost;
      }
  return h;
}

// The row is cut into ten equal parts and each contributes the median of its remaining slopes, so
// a part crowded with strokes weighs no more than a sparse one. With left 100 and span 1000, a
// stroke centred at 450 falls into part 3. Without a filled part rms is 0, which looks perfect, so
// callers must check buckets first.
StrokeSlopeScore strokeSlopeScore(const std::vector<StrokeSegment>& strokes,
                                  const NativeTextRow& strokeRow, const RigidTextBand& band,
                                  double width) {
  std::vector<double> bins[10];
  const double span = strokeRow.right - strokeRow.left;
  for (const StrokeSegment& s : strokes) {
    const double e = (s.dy - (bandOffsetAt(band, s.x2, width) - bandOffsetAt(band, s.x1, width))) /
                     (s.x2 - s.x1);
    const double at = span != 0 ? 10.0 * ((s.x1 + s.x2) / 2.0 - strokeRow.left) / span : 0.0;
    bins[std::clamp(static_cast<int>(std::floor(at)), 0, 9)].push_back(e);
  }
  StrokeSlopeScore score;
  double sum = 0;
  for (std::vector<double>& bin : bins) {
    if (bin.size() < 4) continue;
    const double m = medianOf(bin);
    sum += m * m;
    ++score.buckets;
  }
  score.rms = std::sqrt(sum / static_cast<double>(std::max<int64_t>(score.buckets, 1)));
  return score;
}

// Index i selects the row in set A and the slots written in bands and flags, so both vectors must
// already have that length. Calls for different rows write different elements.
void measureRigidBand(const RigidBandEvidence& evidence, int i, std::vector<RigidTextBand>& bands,
                      std::vector<uint8_t>& flags) {
  throwIfStopped();
  const double width = evidence.page.cols;
  const double gh = evidence.setA.medianGlyphHeight;
  const size_t index = static_cast<size_t>(i);
  const NativeTextRow& e = evidence.setA.rows[index];
  const std::vector<int32_t>* classesE = bandRowClasses(evidence.classesA, index);

  TextRow analysis;
  double nearest = 0.7 * gh;
  for (const TextRow& row : evidence.analysisRows) {
    if (row.empty()) continue;
    double mean = 0;
    for (const cv::Point2d& p : row) mean += p.y;
    mean /= static_cast<double>(row.size());
    // Analysis rows use coordinates 1.6 times smaller and are compared after lifting them by 0.4
    // glyph heights. A mean of 500 with glyph height 25 becomes 790. The nearest row within 0.7
    // glyph heights is kept, and analysis stays empty if there is none.
    const double d = std::abs(mean * 1.6 - 0.4 * gh - e.centreY);
    if (d >= nearest) continue;
    nearest = d;
    analysis.clear();
    for (const cv::Point2d& p : row) analysis.emplace_back(p.x * 1.6, p.y * 1.6);
  }

  RigidTextBand c = measureBandCurve(e, width, gh, analysis, classesE, 34);
  const std::vector<SameShapePair> pairsE = sameShapeGlyphPairs(e, classesE);

  int alternative = -1;
  double alternativeDistance = 0.5 * gh;
  for (size_t a = 0; a < evidence.setC.rows.size(); ++a) {
    const double d = std::abs(evidence.setC.rows[a].centreY - e.centreY);
    if (d < alternativeDistance) {
      alternativeDistance = d;
      alternative = static_cast<int>(a);
    }
  }
  if (alternative >= 0) {
    const size_t a = static_cast<size_t>(alternative);
    const NativeTextRow& rowC = evidence.setC.rows[a];
    static const std::vector<StrokeSegment> kNoStrokes;
    const std::vector<StrokeSegment>& strokes = a < evidence.strokesC.size() ? evidence.strokesC[a] : kNoStrokes;
    const RigidTextBand p = measureStrokeBand(rowC, width, gh, bandRowClasses(evidence.classesC, a), strokes);
    if (!p.curve.empty()) {
      // Both curves are scored on the same strokes, so their scores cover the same parts of the
      // row and can be compared directly.
      const StrokeSlopeScore sc = strokeSlopeScore(strokes, rowC, c, width);
      const StrokeSlopeScore sp = strokeSlopeScore(strokes, rowC, p, width);
      bool pairsHold = true;
      for (const SameShapePair& pair : pairsE) {
        // The expression equals dy minus the offset difference from A to B, the error
        // pairsBreakBand uses. The current curve's error is raised by 0.4, so the stroke curve may
        // be slightly worse on a pair without losing.
        const double rc = std::abs(bandOffsetAt(c, pair.xB, width) - bandOffsetAt(c, pair.xA, width) + pair.dy) + 0.4;
        const double rp = std::abs(bandOffsetAt(p, pair.xB, width) - bandOffsetAt(p, pair.xA, width) + pair.dy);
        if (rp > std::max(rc, 1.25)) pairsHold = false;
      }
      // Replacement needs evidence across at least half of the row and a clear gain, both relative
      // and absolute. At a current rms of 0.012 the two limits coincide at 0.009; below that the
      // absolute one is stricter.
      if (pairsHold && sc.buckets >= 5 && sp.rms < 0.75 * sc.rms && sc.rms - sp.rms > 0.003) {
        c = p;
        c.alternativeAdopted = true;
        c.slopeRmsPrimary = sc.rms;
        c.slopeRmsAlternative = sp.rms;
      }
    }
  }
  if (!c.curve.empty()) {
    // The extent of the nearby set C row counts even when its curve was not adopted, so the shift
    // reaches across glyphs found in either set.
    const NativeTextRow& r = alternative >= 0 ? evidence.setC.rows[size_t(alternative)] : e;
    c.extrapolation = 1.5 * gh;
    c.fadeLeft = std::min(e.left, r.left) - 0.5 * gh;
    c.fadeRight = std::max(e.right, r.right) + 0.5 * gh;
    c.fadeWidth = 1.5 * gh;
  }

  RigidTextBand s = bandFromRow(e);
  s.referenceY = e.centreY;
  s.halfHeight = 0.68 * gh;
  double limit = 0.5 * gh;
  for (size_t q = 0; q < evidence.setB.rows.size(); ++q) {
    const NativeTextRow& rowB = evidence.setB.rows[q];
    const double d = std::abs(rowB.centreY - e.centreY);
    if (d < limit && rowB.right - rowB.left >= 0.7 * (e.right - e.left)) {
      // Each nearer row overwrites the earlier result, even with a curveless band, so s describes
      // the nearest row of sufficient width rather than the best fit.
      s = measureBandCurve(rowB, width, gh, analysis, bandRowClasses(evidence.classesB, q), 16);
      limit = d;
    }
  }

  // From here any one of three reasons suffices: only the fallback has a curve, the analysis
  // points come out clearly worse under c in both measures, or a single same-shape pair does. s
  // may be curveless in the last two cases, so a measured c can give way to a band without a
  // curve.
  bool preferFallback = c.curve.empty() && !s.curve.empty();
  if (analysis.size() >= 8) {
    const TextRow movedS = pointsLessOffset(analysis, s, width);
    const TextRow movedC = pointsLessOffset(analysis, c, width);
    // The factor 0.625 is 1000 / 1600, the same unit as elsewhere for a page of 1600 columns.
    const double gs = rowLevelSpread(movedS, width) * 0.625, gc = rowLevelSpread(movedC, width) * 0.625;
    const double ks = rowCurveRms(movedS, width) * 0.625, kc = rowCurveRms(movedC, width) * 0.625;
    if (gc > gs + 0.3 && kc > ks + 0.2) preferFallback = true;
  }
  for (const SameShapePair& pair : pairsE) {
    const double rc = std::abs(bandOffsetAt(c, pair.xB, width) - bandOffsetAt(c, pair.xA, width) + pair.dy);
    const double rs = std::abs(bandOffsetAt(s, pair.xB, width) - bandOffsetAt(s, pair.xA, width) + pair.dy);
    if (rc > std::max(rs + 0.25, 0.9)) preferFallback = true;
  }
  if (preferFallback) {
    c = std::move(s);
    flags[index] = 1;
  }
  bands[index] = std::move(c);
}

}  // namespace quendal::bookscan

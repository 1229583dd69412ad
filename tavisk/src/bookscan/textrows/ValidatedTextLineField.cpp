/*
 * Fits a vertical displacement field to the text rows of a page, first to take out their bend and
 * then their tilt, and returns it as a sampling grid. Rows sorted from top to bottom are dealt
 * alternately into a fit set and a withheld set. The curvature field is scaled to a budget and
 * tried on the withheld rows; the slope field is then fitted on rows already moved by it if it
 * passed. Both are merged into a column profile, which is tried the same way. Whichever
 * displacement survives is inverted into the grid, and the grid itself must pass the withheld rows
 * once more before it is returned.
 */
#include "bookscan/textrows/ValidatedTextLineField.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextRowGrids.h"
#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {
namespace {

// Rises from 0 at z = 0 to 1 at z = 1 with zero slope at both ends, so tapers join without a kink;
// 0.25 gives about 0.156. z must already be clamped to 0..1.
double smoothStepOfField(double z) { return z * z * (3 - 2 * z); }

// The row must not be empty, since the sum is divided by its size.
double meanRowY(const TextRow& row) {
  double sum = 0;
  for (const cv::Point2d& p : row) sum += p.y;
  return sum / static_cast<double>(row.size());
}

// A quadratic in s per column of targets, refitted twice with weights that shrink for rows far
// from the field; scale floor as given.
cv::Mat fitReweightedQuadratics(const std::vector<double>& s, const cv::Mat& targets,
                                double scaleFloor) {
  // Fits each target column separately with the same weights; row k of the result holds the s^k
  // coefficients. One column that cannot be fitted voids the whole field. The clone makes the
  // column contiguous, as its elements otherwise lie a full matrix row apart.
  const auto fitAll = [&](const std::vector<double>& weights) {
    cv::Mat field(3, targets.cols, CV_64F, cv::Scalar(0));
    for (int k = 0; k < targets.cols; ++k) {
      const cv::Mat column = fitWeightedPolynomial(s, targets.col(k).clone(), 2, weights);
      if (column.empty()) return cv::Mat();
      column.copyTo(field.col(k));
    }
    return field;
  };
  cv::Mat field = fitAll({});
  // An empty field ends the rounds early and is returned as it is.
  for (int round = 0; round < 2 && !field.empty(); ++round) {
    std::vector<double> residuals(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
      double sum = 0;
      for (int k = 0; k < targets.cols; ++k) {
        const double r =
            targets.at<double>(static_cast<int>(i), k) - evaluatePolynomial(field, s[i], k);
        sum += r * r;
      }
      // One residual over all columns, so a text row is weighted down as a whole and not
      // coefficient by coefficient.
      residuals[i] = std::sqrt(sum);
    }
    // Rows within 1.5 times the median residual keep weight 1, the rest fall off as scale /
    // residual. With a median of 2 and a floor of 1 the scale is 3, and a row with residual 6
    // counts half. The floor stops a nearly perfect fit from punishing rows for tiny deviations.
    const double scale = std::max(1.5 * percentile(residuals, 0.5), scaleFloor);
    std::vector<double> weights(s.size());
    for (size_t i = 0; i < s.size(); ++i) weights[i] = std::min(1.0, scale / (residuals[i] + 1e-6));
    field = fitAll(weights);
  }
  return field;
}

// A surface of bend over the page: a cubic in t across the width, whose four coefficients are each
// a quadratic in s down the height. t and s run from -1 to 1 over the page.
class CurvatureFieldOfRows {
 public:
  CurvatureFieldOfRows(cv::Mat field, double tMin, double tMax, double sFirst, double sLast,
                       double width, double height)
      : field_(std::move(field)),
        tMin_(tMin),
        tMax_(tMax),
        sFirst_(sFirst),
        sLast_(sLast),
        width_(width),
        height_(height) {}

  // Vertical displacement in pixels before any gain. t and s are held inside the range the fit
  // rows covered, because the polynomials would run away beyond it; margins therefore take the
  // value of the nearest covered position.
  double curvatureDisplacementAt(double x, double y) const {
    const double t = std::clamp(2 * x / width_ - 1, tMin_, tMax_);
    const double s = std::clamp(2 * y / height_ - 1, sFirst_, sLast_);
    double bend = 0, power = 1;
    for (int k = 0; k < 4; ++k, power *= t) bend += evaluatePolynomial(field_, s, k) * power;
    // A second, linear fade over the outer 8 % of the height on top of the taper: on a page 1000
    // high, y = 40 gives 0.5. The displacement is exactly zero on the first and last pixel row.
    const double fade = std::clamp(y / (0.08 * height_), 0.0, 1.0) *
                        std::clamp((height_ - 1 - y) / (0.08 * height_), 0.0, 1.0);
    return textAreaTaper(x, y) * bend * fade;
  }

  // Weight from 0 on the page border to 1 inside the text area. The side ramps are as wide as the
  // text margins, kept between 2 % and 12 % of the width: tMin = -0.9 gives a left ramp of 5 %.
  // The top and bottom ramps are fixed at 12 % of the height.
  double textAreaTaper(double x, double y) const {
    const double u = x / (width_ - 1), v = y / (height_ - 1);
    const double left = std::clamp((tMin_ + 1) / 2, 0.02, 0.12);
    const double right = std::clamp((1 - tMax_) / 2, 0.02, 0.12);
    const double a = std::clamp(u / left, 0.0, 1.0), b = std::clamp((1 - u) / right, 0.0, 1.0);
    const double c = std::clamp(std::min(v, 1 - v) / 0.12, 0.0, 1.0);
    return smoothStepOfField(a) * smoothStepOfField(b) * smoothStepOfField(c);
  }

  // The bend the field predicts for a row at its own samples.
  TextRow predictedRow(const TextRow& row) const {
    // The whole row is read at the s of its mean y. Neither taper, fade nor gain is applied, so
    // this is the raw bend of the model and not the shift that would be carried out.
    const double s = std::clamp(2 * meanRowY(row) / height_ - 1, sFirst_, sLast_);
    TextRow predicted;
    for (const cv::Point2d& p : row) {
      const double t = 2 * p.x / width_ - 1;
      double y = 0, power = 1;
      for (int k = 0; k < 4; ++k, power *= t) y += evaluatePolynomial(field_, s, k) * power;
      predicted.emplace_back(p.x, y);
    }
    return predicted;
  }

 private:
  cv::Mat field_;
  double tMin_, tMax_, sFirst_, sLast_, width_, height_;
};

void fillHeldoutAgreement(const CurvatureFieldOfRows& field, const TextRows& withheld, double width,
                          HeldoutCurvatureAgreement& stats) {
  // Appends one entry per withheld row to each of the three lists, usable or not; only usable rows
  // decide the status.
  std::vector<double> usable;
  for (const TextRow& row : withheld) {
    const cv::Mat observed = rowCurvePolynomial(row, width);
    // The prediction goes through the same curve fit as the observed row, so that both are
    // compared in the same form.
    const cv::Mat predicted = rowCurvePolynomial(field.predictedRow(row), width);
    double oo = 0, pp = 0, op = 0;
    for (const cv::Point2d& sample : row) {
      const double t = 2 * sample.x / width - 1;
      const double o = evaluatePolynomial(observed, t), p = evaluatePolynomial(predicted, t);
      oo += o * o;
      pp += p * p;
      op += o * p;
    }
    const double n = static_cast<double>(row.size());
    const double observedRms = std::sqrt(oo / n), predictedRms = std::sqrt(pp / n);
    // Correlation of the two curves about zero, without subtracting their means. A flat curve
    // gives 0 instead of a division by zero.
    const double correlation = oo > 0 && pp > 0 ? op / std::sqrt(oo * pp) : 0.0;
    stats.observedCurveRms.push_back(observedRms);
    stats.predictedCurveRms.push_back(predictedRms);
    stats.curveCorrelation.push_back(correlation);
    // Curves below 1 RMS are too flat for their direction to mean much, so they have no vote.
    if (observedRms >= 1 && predictedRms >= 1 && std::isfinite(correlation))
      usable.push_back(correlation);
  }
  stats.usableRows = static_cast<int32_t>(usable.size());
  // With fewer than five votes the status and median stay as the caller set them.
  if (usable.size() < 5) return;
  stats.medianCorrelation = percentile(usable, 0.5);
  // Correlations of -0.4, -0.2, -0.1, 0.3 and 0.5 have the median -0.1 and give status 2; a median
  // of exactly 0 still counts as agreement.
  stats.status = stats.medianCorrelation < 0 ? 2 : 1;
}

// A positive displacement moves content up. It is evaluated at the old position of the sample,
// which is the convention the returned grid has to invert.
template <typename Displacement>
TextRow movedRow(const TextRow& row, Displacement&& displacement) {
  TextRow moved;
  moved.reserve(row.size());
  for (const cv::Point2d& p : row) moved.emplace_back(p.x, p.y - displacement(p.x, p.y));
  return moved;
}

template <typename Measure>
std::vector<double> measuredRows(const TextRows& rows, Measure&& measure) {
  std::vector<double> values;
  values.reserve(rows.size());
  for (const TextRow& row : rows) values.push_back(measure(row));
  return values;
}

}  // namespace

// The 65 profile columns are spread evenly from x = 0 to x = width - 1, so x = 499.5 on a page
// 1000 wide reads column 32. Positions outside the page take the border value, and width must
// exceed 1.
double sampleColumnProfile(const cv::Mat& profile, double x, double y, double width) {
  const double cx = std::clamp(x / (width - 1) * 64, 0.0, 64.0);
  const double cy = std::clamp(y, 0.0, profile.rows - 1.0);
  const int c0 = static_cast<int>(cx), r0 = static_cast<int>(cy);
  const int c1 = std::min(c0 + 1, profile.cols - 1), r1 = std::min(r0 + 1, profile.rows - 1);
  const double fx = cx - c0, fy = cy - r0;
  const auto at = [&](int r, int c) { return profile.at<double>(r, c); };
  return (at(r0, c0) * (1 - fx) + at(r0, c1) * fx) * (1 - fy) +
         (at(r1, c0) * (1 - fx) + at(r1, c1) * fx) * fy;
}

namespace {

// gain x D(x, y): the curvature field's displacement held within its budget.
struct BudgetedCurvatureShift {
  // Held by reference: the field must outlive this object.
  const CurvatureFieldOfRows& field;
  double gain;
  double operator()(double x, double y) const { return gain * field.curvatureDisplacementAt(x, y); }
};

// The curve coefficients and positions of the fit rows, with their t range.
struct FieldRowCurves {
  std::vector<double> positions;
  cv::Mat curves;
  // Starts as an inverted range so that the first row replaces both ends.
  double tMin = 1, tMax = -1;
};

// Needs rows sorted by mean y, which makes positions ascend; callers take its first and last
// entries as the covered range. tMin and tMax span the union of all row extents, as x increases
// within a row.
FieldRowCurves measureFieldRowCurves(const TextRows& fit, double width, double height) {
  FieldRowCurves out;
  out.curves = cv::Mat(static_cast<int>(fit.size()), 4, CV_64F);
  for (size_t i = 0; i < fit.size(); ++i) {
    const cv::Mat curve = rowCurvePolynomial(fit[i], width);
    for (int k = 0; k < 4; ++k) out.curves.at<double>(static_cast<int>(i), k) = curve.at<double>(k);
    out.positions.push_back(2 * meanRowY(fit[i]) / height - 1);
    out.tMin = std::min(out.tMin, 2 * fit[i].front().x / width - 1);
    out.tMax = std::max(out.tMax, 2 * fit[i].back().x / width - 1);
  }
  return out;
}

// The budget on every eighth column, at most 2 % of the height and 0.12 px from row to
// row; maxAbs receives the largest displacement.
double curvatureBudgetGain(const CurvatureFieldOfRows& field, const cv::Mat& page, double& maxAbs) {
  // The gain is the tightest of the limits and never exceeds 1. On a page 1000 high, a peak of 40
  // px allows 20 / 40 = 0.5 and a step of 0.2 px allows 0.6, so the gain is 0.5. maxAbs is the
  // peak before the gain, which the caller still has to apply.
  const double height = page.rows;
  double maxStep = 0;
  maxAbs = 0;
  for (int x = 0; x < page.cols; x += 8) {
    double previous = field.curvatureDisplacementAt(x, 0);
    maxAbs = std::max(maxAbs, std::abs(previous));
    for (int y = 1; y < page.rows; ++y) {
      const double d = field.curvatureDisplacementAt(x, y);
      maxAbs = std::max(maxAbs, std::abs(d));
      maxStep = std::max(maxStep, std::abs(d - previous));
      previous = d;
    }
  }
  return std::min({1.0, 0.02 * height / std::max(maxAbs, 1e-6), 0.12 / std::max(maxStep, 1e-6)});
}

// The curvature correction on the withheld rows.
bool validateFieldCurvature(const TextRows& withheld, const BudgetedCurvatureShift& curvatureShift,
                            double width, TextGeometryCorrection& result) {
  // The figures are stored in the result even when the correction is turned down.
  const std::vector<double> before =
      measuredRows(withheld, [&](const TextRow& r) { return rowCurveRms(r, width); });
  const std::vector<double> after = measuredRows(
      withheld, [&](const TextRow& r) { return rowCurveRms(movedRow(r, curvatureShift), width); });
  result.validationRows = static_cast<int32_t>(withheld.size());
  result.curvatureMedianBefore = percentile(before, 0.5);
  result.curvatureMedianAfter = percentile(after, 0.5);
  result.curvatureP90Before = percentile(before, 0.9);
  result.curvatureP90After = percentile(after, 0.9);
  // There must be a bend worth correcting, the median must drop by at least 15 %, and the worst
  // rows may hardly get worse: a median of 2.0 has to reach 1.7 or less.
  return result.curvatureMedianBefore >= 1 &&
         result.curvatureMedianAfter <= 0.85 * result.curvatureMedianBefore &&
         result.curvatureP90After <= result.curvatureP90Before + 0.1;
}

// The slope field over the fit rows of the corrected copy.
struct FieldSlopes {
  std::vector<double> positions;
  cv::Mat field;
  // The t about which rows are turned level; content there is not moved by the slope field.
  double pivot = 0;
};

// corrected holds all rows in sorted order, so the even indices are the fit rows again and the
// withheld ones stay unseen.
FieldSlopes fitFieldSlopes(const TextRows& corrected, double width, double height) {
  FieldSlopes out;
  cv::Mat slopes(0, 1, CV_64F);
  double tStartMax = -1, tEndMin = 1;
  for (size_t i = 0; i < corrected.size(); i += 2) {
    out.positions.push_back(2 * meanRowY(corrected[i]) / height - 1);
    const cv::Mat line = fitRowPolynomial(corrected[i], width, 1);
    // A row without a line fit counts as level instead of being skipped, which keeps slopes and
    // positions the same length.
    slopes.push_back(line.empty() ? 0.0 : line.at<double>(1));
    tStartMax = std::max(tStartMax, 2 * corrected[i].front().x / width - 1);
    tEndMin = std::min(tEndMin, 2 * corrected[i].back().x / width - 1);
  }
  out.field = fitReweightedQuadratics(out.positions, slopes, 0.5);
  // The middle of the span that all fit rows share: starts up to -0.8 and ends from 0.6 give -0.1.
  out.pivot = (tStartMax + tEndMin) / 2;
  return out;
}

// The column profile of the combined displacement, limited and smoothed per column.
cv::Mat buildFieldColumnProfile(const cv::Mat& page, const CurvatureFieldOfRows& field,
                                const FieldRowCurves& rowCurves, const FieldSlopes& slopes,
                                bool curvatureAccepted,
                                const BudgetedCurvatureShift& curvatureShift) {
  const double width = page.cols, height = page.rows;
  const double limit = 0.02 * height;
  cv::Mat profile(page.rows, 65, CV_64F);
  for (int k = 0; k <= 64; ++k) {
    const double x = (width - 1) * k / 64;
    const double t = std::clamp(2 * x / width - 1, rowCurves.tMin, rowCurves.tMax);
    // Fills the column with unlimited steps first; the passes below then enforce the step limit.
    for (int y = 0; y < page.rows; ++y) {
      const double d = curvatureAccepted ? curvatureShift(x, y) : 0.0;
      // The slopes were measured after the curvature shift, so they are looked up where this pixel
      // lands, at y - d.
      const double s =
          std::clamp(2 * (y - d) / height - 1, slopes.positions.front(), slopes.positions.back());
      // A slope of 10 at t = 0.4 with the pivot at -0.1 and full taper adds 5 px to d. The
      // curvature part is already tapered and must not be tapered again.
      profile.at<double>(y, k) = std::clamp(
          field.textAreaTaper(x, y) * (t - slopes.pivot) * evaluatePolynomial(slopes.field, s) + d,
          -limit, limit);
    }
    // Zero displacement on the first and last row keeps the page borders in place.
    const auto edgesToZero = [&] {
      profile.at<double>(0, k) = 0;
      profile.at<double>(page.rows - 1, k) = 0;
    };
    edgesToZero();
    // Limits the change per row going down from the pinned top, so a shift of 6 px needs at least
    // 50 rows to build up. This bounds the slope well below 1, which keeps rows from folding over
    // each other.
    for (int y = 1; y < page.rows; ++y) {
      const double prev = profile.at<double>(y - 1, k);
      profile.at<double>(y, k) = std::clamp(profile.at<double>(y, k), prev - 0.12, prev + 0.12);
    }
    profile.at<double>(page.rows - 1, k) = 0;
    // The same limit going up from the pinned bottom; the downward pass alone would leave a jump
    // at the last row.
    for (int y = page.rows - 2; y >= 0; --y) {
      const double next = profile.at<double>(y + 1, k);
      profile.at<double>(y, k) = std::clamp(profile.at<double>(y, k), next - 0.12, next + 0.12);
    }
    edgesToZero();
  }
  return profile;
}

// The alignment on the withheld rows; bendBefore receives their bends in the corrected
// copy.
bool validateFieldAlignment(const TextRows& corrected, const TextRows& withheld,
                            const cv::Mat& profile, double width, TextGeometryCorrection& result,
                            std::vector<double>& bendBefore) {
  const auto profileShift = [&](double x, double y) {
    return sampleColumnProfile(profile, x, y, width);
  };
  TextRows correctedWithheld;
  // Odd indices are the withheld rows, here after any accepted curvature shift. They are the
  // baseline the alignment has to improve on.
  for (size_t i = 1; i < corrected.size(); i += 2) correctedWithheld.push_back(corrected[i]);
  const auto level = [&](const TextRow& r) { return rowLevelSpread(r, width); };
  const auto curve = [&](const TextRow& r) { return rowCurveRms(r, width); };
  const std::vector<double> spreadBefore = measuredRows(correctedWithheld, level);
  bendBefore = measuredRows(correctedWithheld, curve);
  TextRows aligned;
  // Starts from the original rows, because the profile already contains the accepted curvature;
  // moving the corrected rows would apply it twice.
  for (const TextRow& row : withheld) aligned.push_back(movedRow(row, profileShift));
  const std::vector<double> spreadAfter = measuredRows(aligned, level);
  const std::vector<double> bendAfter = measuredRows(aligned, curve);
  result.alignmentMedianBefore = percentile(spreadBefore, 0.5);
  result.alignmentMedianAfter = percentile(spreadAfter, 0.5);
  result.alignmentP90Before = percentile(spreadBefore, 0.9);
  result.alignmentP90After = percentile(spreadAfter, 0.9);
  // Besides the 15 % drop in level spread, the bends may grow only slightly, so levelling cannot
  // undo the straightening.
  const bool alignmentAccepted =
      result.alignmentMedianBefore >= 1 &&
      result.alignmentMedianAfter <= 0.85 * result.alignmentMedianBefore &&
      result.alignmentP90After <= result.alignmentP90Before + 0.1 &&
      percentile(bendAfter, 0.5) <= percentile(bendBefore, 0.5) + 0.2 &&
      percentile(bendAfter, 0.9) <= percentile(bendBefore, 0.9) + 0.3;
  // From here the curvature figures and the largest displacement describe the combined profile
  // instead of the curvature shift alone.
  if (alignmentAccepted) {
    result.alignedRows = true;
    result.curvatureMedianAfter = percentile(bendAfter, 0.5);
    result.curvatureP90After = percentile(bendAfter, 0.9);
    double largest = 0;
    cv::minMaxLoc(cv::abs(profile), nullptr, &largest);
    result.maxDisplacement = largest;
  }
  return alignmentAccepted;
}

// The returned grid by fixed-point iteration of the displacement; false when a node
// leaves the output bounds.
template <typename Displacement>
bool buildFieldReturnedGrid(double width, double height, Displacement&& displacement,
                            cv::Mat& grid) {
  // Each node holds the normalised (x, y) to sample, from -1 to 1 between the centres of the outer
  // pixels. x stays at its own column, so nothing moves sideways.
  grid = cv::Mat(81, 65, CV_32FC2);
  for (int i = 0; i < 81; ++i)
    for (int j = 0; j < 65; ++j) {
      const double x = (width - 1) * j / 64, y0 = (height - 1) * i / 80;
      double y = y0;
      // Solves y = y0 + d(x, y), the page position whose content lands on y0, because d is defined
      // on the page and not on the output. With d changing by at most 0.12 px per row, each step
      // leaves about 12 % of the error, so eight steps are ample.
      for (int step = 0; step < 8; ++step) y = y0 + displacement(x, y);
      // The tolerance only absorbs rounding, which the clamp then removes.
      if (!std::isfinite(y) || y < -1e-6 || y > height - 1 + 1e-6) return false;
      y = std::clamp(y, 0.0, height - 1);
      grid.at<cv::Vec2f>(i, j) = {static_cast<float>(j / 32.0 - 1),
                                  static_cast<float>(2 * y / (height - 1) - 1)};
    }
  return true;
}

// The withheld rows mapped through the returned grid.
bool validateFieldGrid(const TextRows& withheld, const cv::Mat& grid, cv::Size size,
                       bool alignmentAccepted, const std::vector<double>& bendBefore,
                       TextGeometryCorrection& result) {
  // Repeats the test on the grid, since interpolating between 81 x 65 nodes can differ from the
  // displacement it was sampled from.
  const double width = size.width;
  const auto level = [&](const TextRow& r) { return rowLevelSpread(r, width); };
  const auto curve = [&](const TextRow& r) { return rowCurveRms(r, width); };
  TextRows mapped;
  for (const TextRow& row : withheld) mapped.push_back(mapRowThroughGrid(row, grid, size));
  const std::vector<double> bendGrid = measuredRows(mapped, curve);
  const std::vector<double> spreadGrid = measuredRows(mapped, level);
  // Judged against the same baselines as before: spread and bend if alignment was accepted,
  // otherwise bend alone.
  const bool gridPasses =
      alignmentAccepted ? percentile(spreadGrid, 0.5) <= 0.85 * result.alignmentMedianBefore &&
                              percentile(spreadGrid, 0.9) <= result.alignmentP90Before + 0.1 &&
                              percentile(bendGrid, 0.5) <= percentile(bendBefore, 0.5) + 0.2 &&
                              percentile(bendGrid, 0.9) <= percentile(bendBefore, 0.9) + 0.3
                        : percentile(bendGrid, 0.5) <= 0.85 * result.curvatureMedianBefore &&
                              percentile(bendGrid, 0.9) <= result.curvatureP90Before + 0.1;
  // The reported figures now come from the grid, whether or not it passes.
  result.curvatureMedianAfter = percentile(bendGrid, 0.5);
  result.curvatureP90After = percentile(bendGrid, 0.9);
  if (alignmentAccepted) {
    result.alignmentMedianAfter = percentile(spreadGrid, 0.5);
    result.alignmentP90After = percentile(spreadGrid, 0.9);
  }
  return gridPasses;
}

}  // namespace

// applied and correction are set only after the last check; earlier returns leave the reason and
// the figures gathered so far.
TextGeometryCorrection fitValidatedTextLineField(const cv::Mat& page,
                                                 HeldoutCurvatureAgreement* stats,
                                                 bool longBaselineRows) {
  TextGeometryCorrection result;
  result.reason = "Insufficient long text rows";
  if (page.type() != CV_8UC3 || page.cols != 1000 || page.rows < 400 || page.rows > 2500)
    return result;
  const double width = page.cols, height = page.rows;
  // The extractor may replace the default reason with its own.
  TextRows rows = longBaselineRows ? extractLongBaselineRows(page, result.reason)
                                   : extractTextRows(page, result.reason, false);
  // Sorting comes first because both the alternating split and the ascending positions depend on
  // it.
  std::stable_sort(rows.begin(), rows.end(), rowMeanYLess);
  result.textRows = static_cast<int32_t>(rows.size());
  // Ten rows leave at least five to fit and five to validate.
  if (rows.size() < 10) return result;

  TextRows fit, withheld;
  for (size_t i = 0; i < rows.size(); ++i) (i % 2 == 0 ? fit : withheld).push_back(rows[i]);
  const FieldRowCurves rowCurves = measureFieldRowCurves(fit, width, height);
  const std::vector<double>& positions = rowCurves.positions;
  // Positions span 2 over the full height, so 0.6 means 30 % of it: 600 px on a page 2000 high.
  if (positions.back() - positions.front() < 0.6) {
    result.reason = "Text rows cover too little page height";
    return result;
  }
  const CurvatureFieldOfRows field(fitReweightedQuadratics(positions, rowCurves.curves, 1.0),
                                   rowCurves.tMin, rowCurves.tMax, positions.front(),
                                   positions.back(), width, height);
  if (stats) fillHeldoutAgreement(field, withheld, width, *stats);

  double maxAbs = 0;
  const double gain = curvatureBudgetGain(field, page, maxAbs);
  result.maxDisplacement = maxAbs * gain;
  const BudgetedCurvatureShift curvatureShift{field, gain};
  const bool curvatureAccepted = validateFieldCurvature(withheld, curvatureShift, width, result);

  // Keeps all rows in sorted order, so that even and odd indices still tell fit rows from withheld
  // ones.
  TextRows corrected = rows;
  if (curvatureAccepted)
    for (TextRow& row : corrected) row = movedRow(row, curvatureShift);
  const FieldSlopes slopes = fitFieldSlopes(corrected, width, height);
  const cv::Mat profile =
      buildFieldColumnProfile(page, field, rowCurves, slopes, curvatureAccepted, curvatureShift);
  const auto profileShift = [&](double x, double y) {
    return sampleColumnProfile(profile, x, y, width);
  };

  std::vector<double> bendBefore;
  const bool alignmentAccepted =
      validateFieldAlignment(corrected, withheld, profile, width, result, bendBefore);
  // Either correction alone is enough to go on.
  if (!alignmentAccepted && !curvatureAccepted) {
    result.reason = "Withheld text rows do not support curvature or alignment correction";
    return result;
  }

  // The profile already includes an accepted curvature shift, so exactly one of the two is used
  // and they are never added.
  const auto displacement = [&](double x, double y) {
    return alignmentAccepted ? profileShift(x, y) : curvatureShift(x, y);
  };
  cv::Mat grid;
  if (!buildFieldReturnedGrid(width, height, displacement, grid)) {
    // Clears the flag that an accepted alignment has set, as no grid is returned.
    result.alignedRows = false;
    result.reason = "Residual warp leaves the output bounds";
    return result;
  }
  if (!validateFieldGrid(withheld, grid, page.size(), alignmentAccepted, bendBefore, result)) {
    result.alignedRows = false;
    result.reason = "Returned residual mesh failed withheld-row validation; baseline retained";
    return result;
  }
  result.applied = true;
  result.correction = grid;
  result.reason = alignmentAccepted
                      ? (curvatureAccepted ? "Validated text-line curvature and row alignment"
                                           : "Validated text-row alignment; curvature retained")
                      : "Validated text-line residual correction";
  return result;
}

}  // namespace quendal::bookscan

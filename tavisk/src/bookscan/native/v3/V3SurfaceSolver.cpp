/*
 * Turns the text rows observed on a page chart into a piecewise-cubic mapping from output rows to
 * source-image curves. solveSurface works in a fixed order: it separates numeric rows from text
 * rows, gives the text rows evenly pitched targets, fits a source curve to each, and estimates how
 * those curves change with y. Curves and slopes become control lines ordered by output y, which
 * hermiteCoefficients joins into cubic bands once lines for the frame's top and bottom are added.
 * The results gather in one V3SurfaceSolution, which writeSurface puts into the document after
 * solving has ended.
 */
#include "bookscan/native/v3/V3SurfaceSolver.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bookscan/native/documents/IndexSort.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/gcs/SurfaceEvidenceError.h"
#include "bookscan/native/v3/V3Numerics.h"
#include "bookscan/native/v3/V3OutputFrame.h"
#include "bookscan/native/v3/V3RowModel.h"
#include "bookscan/native/v3/V3TextRow.h"

namespace quendal::bookscan::native_spread {

namespace {

// Everything the surface document holds, computed before any key is written.
struct V3SurfaceSolution {
  V3ChartFrame frame;
  double span = 0, em = 0, pitch = 0, minLeft = 0, maxRight = 0;
  std::vector<double> lineYs;
  // Grouped by power from cubic to constant, then by band, then by basis function, with the two
  // source coordinates side by side.
  std::vector<double> coefficients;
  // Output y of each text row. The values strictly rise, because a row advances by at least one
  // pitch.
  std::vector<double> targets;
  std::optional<double> footerTarget;
  std::string footerText;
  int extendedTop = 0;
  bool usedInkBoxes = false;
  std::vector<cv::Point2d> outline;
  std::vector<std::vector<double>> rowAxes;
};

void checkInputs(double em, double threshold, double side, const cv::Mat& chartMap,
                 const cv::Mat& gray, const cv::Mat& coverage) {
  // Conjunctions, so that a NaN fails.
  const bool valid = gray.type() == CV_8UC1 && coverage.type() == CV_8UC1 && gray.cols >= 3 &&
                     gray.rows >= 3 && coverage.size() == gray.size() &&
                     gray.total() <= 24'000'000 && em >= 2 && em <= 200 && threshold >= 0 &&
                     threshold <= 255 && (side == 1 || side == 2);
  if (!valid) throw std::runtime_error("Invalid V3 analysis inputs");
  // The chart map must match gray pixel for pixel, and checkRange refuses NaN and infinite
  // positions, which would otherwise spread through the curve fits.
  if (chartMap.size() != gray.size() || chartMap.type() != CV_32FC2 || !cv::checkRange(chartMap))
    throw std::runtime_error("Invalid V3 chart map");
}

// A row lies at the median of its glyph points' y, or at its observed centre without them.
double rowPosition(const V3TextRow& row) {
  if (row.fontPoints.empty()) return row.centre;
  std::vector<double> ys;
  for (const V3FontPoint& p : row.fontPoints) ys.push_back(p.y);
  return medianOf(std::move(ys));
}

// Takes the median of the plausible gaps, so blank lines and split rows do not distort it. With em
// 20 the accepted gaps lie between 21 and 54: from 30, 31, 62 and 30 the 62 is dropped and the
// pitch is 30.
double rowPitch(const std::vector<double>& positions, double em) {
  std::vector<double> plausible;
  for (size_t k = 1; k < positions.size(); ++k) {
    const double gap = positions[k] - positions[k - 1];
    if (gap > 1.05 * em && gap < 2.7 * em) plausible.push_back(gap);
  }
  if (plausible.empty()) throw std::runtime_error("Unreliable row spacing");
  const double pitch = medianOf(std::move(plausible));
  // The gap filter lets in values from 1.05 em, so a median just above that can still fail here.
  // The negated form also refuses NaN.
  if (!(pitch >= 1.1 * em)) throw std::runtime_error("Unreliable row spacing");
  return pitch;
}

// Long rows carry the material direction: at least the median width and enough glyph points.
std::vector<int> longRows(const std::vector<V3TextRow>& rows, const std::vector<double>& widths,
                          bool withInkBoxes) {
  const double medianWidth = medianOf(widths);
  std::vector<int> chosen;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Ink boxes are consulted only when the caller allows them and the row has fewer than six
    // glyph points of its own.
    const bool evidence =
        rows[i].fontPoints.size() >= 6 || (withInkBoxes && !inkBoxRowEvidence(rows[i]).empty());
    if (widths[i] >= medianWidth && evidence) chosen.push_back(static_cast<int>(i));
  }
  return chosen;
}

// The change of row i's curve per output pixel of y: the linear term of a quadratic in the
// target offset through the curves of the (at most 7) nearest long rows.
cv::Mat materialSlope(const std::vector<cv::Mat>& curves, const std::vector<double>& targets,
                      const std::vector<int>& longIndices, int i, double pitch) {
  std::vector<double> distances;
  for (const int l : longIndices) distances.push_back(std::abs(targets[l] - targets[i]));
  // Sorting by distance puts row i itself first when it is a long row, since its distance is 0.
  const std::vector<int32_t> order = sortedIndicesByValue(distances);
  const int count = std::min(static_cast<int>(longIndices.size()), 7);
  std::vector<double> offsets;
  cv::Mat values(count, 2 * kV3BasisCount, CV_64F);
  for (int k = 0; k < count; ++k) {
    const int l = longIndices[order[k]];
    // Offsets are counted in pitches, which keeps the quadratic's terms of similar size. The
    // division by pitch at the end turns the slope back into change per output pixel.
    offsets.push_back((targets[l] - targets[i]) / pitch);
    // A curve is flattened into one row, so a single solve handles both coordinates of all basis
    // functions; the result is folded back into two columns below.
    curves[l].reshape(1, 1).copyTo(values.row(k));
  }
  const cv::Mat v = solveFinite(polynomialDesign(offsets, 2), values, cv::DECOMP_SVD);
  return v.row(1).clone().reshape(1, kV3BasisCount) / pitch;
}

// Cubic Hermite pieces between successive control lines: for each power 3, 2, 1, 0 and each
// band, the 26 values of the term row by row.
std::vector<double> hermiteCoefficients(const V3ControlLines& lines) {
  // With t measured from the band's upper line, the piece is a t^3 + b t^2 + d0 t + c and meets
  // value and slope at both ends. For h = 2, values 0 and 4 and slopes 0 and 4: s = 2, v = 0, a =
  // 0, b = 1, which is t^2.
  const size_t bands = lines.y.size() - 1;
  std::vector<cv::Mat> terms[4];
  for (size_t k = 0; k < bands; ++k) {
    const double h = lines.y[k + 1] - lines.y[k];
    // The divisions by h need control lines in strictly rising order. Bands that touch or cross
    // stop the solve here.
    if (!(h > 0)) throw std::runtime_error("Overlapping text bands");
    const cv::Mat& d0 = lines.slopes[k];
    const cv::Mat& d1 = lines.slopes[k + 1];
    const cv::Mat s = (lines.curves[k + 1] - lines.curves[k]) / h;
    const cv::Mat v = (d0 + d1 - 2 * s) / h;
    terms[0].push_back(v / h);
    terms[1].push_back((s - d0) / h - v);
    terms[2].push_back(d0);
    terms[3].push_back(lines.curves[k]);
  }
  std::vector<double> coefficients;
  coefficients.reserve(4 * bands * 2 * kV3BasisCount);
  // The loop order is the storage layout: a reader finds a term by power, then band, then basis
  // function. Changing it would change the meaning of the written list.
  for (const auto& power : terms)
    for (const cv::Mat& term : power)
      for (int b = 0; b < kV3BasisCount; ++b) {
        coefficients.push_back(term.at<double>(b, 0));
        coefficients.push_back(term.at<double>(b, 1));
      }
  return coefficients;
}

V3SurfaceSolution solveSurface(cv::FileStorage& input, const cv::Mat& chartMap, const cv::Mat& gray,
                               const cv::Mat& coverage) {
  const double em = readV3Number(input["em"]);
  const double threshold = readV3Number(input["threshold"]);
  const double side = readV3Number(input["side"]);
  checkInputs(em, threshold, side, chartMap, gray, coverage);

  std::vector<V3TextRow> rows, numericRows;
  for (const cv::FileNode node : input["rows"]) {
    // Read as an integer, rounded as the storage rounds a real, without converting a huge one.
    const bool numeric = std::nearbyint(readV3Number(node["numeric"])) != 0;
    (numeric ? numericRows : rows).push_back(readV3TextRow(node, gray.cols, gray.rows));
  }
  // Numeric rows do not count towards the five. This check also makes the later uses of
  // rows.back() and positions.back() valid.
  const int n = static_cast<int>(rows.size());
  if (n < 5) throw std::runtime_error("Insufficient complete text rows");

  // The footer: the last numeric row clearly below the text.
  const V3TextRow* footer = nullptr;
  // Later matches replace earlier ones, so input order decides between several candidates. The
  // pointer refers into numericRows, which must not grow after this.
  for (const V3TextRow& row : numericRows)
    if (row.centre > em + rows.back().centre) footer = &row;

  V3SurfaceSolution surface;
  surface.em = em;
  double minLeft = gray.cols, maxRight = 0;
  std::vector<double> widths, positions;
  for (const V3TextRow& row : rows) {
    minLeft = std::min(minLeft, row.left);
    maxRight = std::max(maxRight, row.right);
    widths.push_back(row.right - row.left);
    positions.push_back(rowPosition(row));
  }
  const double e = maxRight - minLeft;
  const double pitch = rowPitch(positions, em);

  // Targets at whole pitches: a small gap still advances one row, a blank line two.
  std::vector<double>& targets = surface.targets;
  targets.push_back(4.8 * em);
  // Half the height of the control band around a row's target. It shrinks to 0.4 of the smallest
  // target gap, so neighbouring bands keep at least a fifth of that gap between them. With em 20
  // and a smallest gap of 22 it falls from 11.2 to 8.8.
  double al = 0.56 * em;
  double steps = 0;  // a count, kept in double: rows out of order could make it overflow an int
  for (int k = 1; k < n; ++k) {
    // With pitch 30, gaps of 12, 31 and 61 advance 1, 1 and 2 steps. For em 20 the four targets
    // are then 96, 126, 156 and 216.
    steps += std::max(1.0, std::nearbyint((positions[k] - positions[k - 1]) / pitch));
    targets.push_back(4.8 * em + steps * pitch);
    al = std::min(al, 0.4 * (targets[k] - targets[k - 1]));
  }

  std::vector<double> xs(kV3SampleCount);
  for (int j = 0; j < kV3SampleCount; ++j) xs[j] = minLeft + e * (j / 192.0);
  const cv::Mat smoother = v3RowSmoother();
  const cv::Mat penalty = secondDifferencePenalty();

  std::vector<int> longIndices = longRows(rows, widths, false);
  // A missing frozen_axes entry reads as 0 and so permits the second attempt with ink boxes.
  if (longIndices.size() < 4 && readV3Number(input["frozen_axes"]) == 0) {
    longIndices = longRows(rows, widths, true);
    // The flag is set even if the second attempt still finds too few rows, and it lets the row
    // fits below use ink boxes for all rows, not just the long ones.
    surface.usedInkBoxes = true;
  }

  std::vector<cv::Mat> curves;
  for (const V3TextRow& row : rows) {
    std::vector<double> axis =
        fitV3RowModel(row, xs, minLeft, e, em, penalty, surface.usedInkBoxes);
    // The fitted axis says where the row runs on the chart, the chart map turns those points into
    // source positions, and the smoother reduces the samples to basis coefficients. All curves
    // must exist before materialSlope compares them.
    curves.push_back(smoother * sampleChartMap(chartMap, xs, axis));
    surface.rowAxes.push_back(std::move(axis));
  }
  // Tested after the row fits, so a failed fit is reported ahead of missing long rows. Passing it
  // gives materialSlope at least four curves for its three unknowns.
  if (longIndices.size() < 4)
    throw SurfaceEvidenceError("Insufficient reliable long rows for material direction");

  V3ControlLines lines;
  for (int i = 0; i < n; ++i) {
    // Both control lines of a row share one curve and one slope, with offsets -al and al from the
    // target.
    const cv::Mat slope = materialSlope(curves, targets, longIndices, i, pitch);
    appendControlLine(lines, targets[i], -al, curves[i], slope);
    appendControlLine(lines, targets[i], al, curves[i], slope);
  }
  if (footer) {
    // The footer keeps its observed distance from the last text row, but at least 2 em: with em
    // 20, a distance of 35 becomes 40.
    const double f = targets.back() + std::max(footer->centre - positions.back(), 2 * em);
    const cv::Mat curve = smoother * sampleChartRow(chartMap, xs, footer->centre);
    // A central difference over one chart pixel on either side, since the footer takes no part in
    // the long-row slope estimate.
    const cv::Mat slope = 0.5 * smoother *
                          (sampleChartRow(chartMap, xs, footer->centre + 1) -
                           sampleChartRow(chartMap, xs, footer->centre - 1));
    // The band reaches 0.6 of the box height each way, so a box 20 high gets a band 24 high.
    const double h = 0.6 * (footer->bottom - footer->top);
    appendControlLine(lines, f, -h, curve, slope);
    appendControlLine(lines, f, h, curve, slope);
    surface.footerTarget = f;
    surface.footerText = footer->text;
  }

  V3FrameEvidence evidence;
  evidence.side = static_cast<int>(side);
  evidence.em = em;
  evidence.threshold = threshold;
  evidence.minLeft = minLeft;
  evidence.maxRight = maxRight;
  evidence.span = e;
  evidence.firstPosition = positions.front();
  evidence.lastPosition = positions.back();
  evidence.lastTarget = targets.back();
  if (footer) evidence.footerCentre = footer->centre;
  evidence.footerTarget = surface.footerTarget.value_or(0);
  V3ChartFrame& frame = surface.frame;
  frame = cropV3Chart(evidence, gray, coverage);

  // The text bands must lie strictly inside the frame, because lines at 0 and height - 1 are added
  // around them and the next slope divides by lines.y.front().
  if (!(lines.y.front() > 0) || !(lines.y.back() < frame.height - 1))
    throw std::runtime_error("Invalid text bands");
  const cv::Mat topCurve = smoother * sampleChartRow(chartMap, xs, frame.cropTop);
  // The edge slope is that of the chord to the nearest text band. It has to be computed before the
  // insertions, while front() still means the first text line.
  const cv::Mat topSlope = (lines.curves.front() - topCurve) / lines.y.front();
  lines.y.insert(lines.y.begin(), 0.0);
  lines.curves.insert(lines.curves.begin(), topCurve);
  lines.slopes.insert(lines.slopes.begin(), topSlope);
  const double last = frame.height - 1.0;
  const cv::Mat bottomCurve = smoother * sampleChartRow(chartMap, xs, frame.cropBottom);
  const cv::Mat bottomSlope = (bottomCurve - lines.curves.back()) / (last - lines.y.back());
  appendControlLine(lines, last, 0, bottomCurve, bottomSlope);

  // This step precedes the frame limits and the coefficients, so both are worked out from its
  // outcome. A missing preserve_heading entry reads as 0 and skips it.
  if (readV3Number(input["preserve_heading"]) != 0)
    surface.extendedTop = extendForHeading(frame, {lines, targets, surface.footerTarget}, chartMap,
                                           xs, smoother, gray, coverage, minLeft, maxRight, em);

  // The area is computed in double, so a huge width and height cannot overflow int before the
  // comparison.
  const bool framed = frame.width >= 2 && frame.height >= 2 &&
                      static_cast<double>(frame.width) * frame.height <= 12'000'000 &&
                      frame.cropLeft < frame.cropRight && frame.cropTop < frame.cropBottom;
  if (!framed) throw std::runtime_error("Invalid output frame");
  // The coefficients must be built before lines.y is moved out on the next line.
  surface.coefficients = hermiteCoefficients(lines);
  surface.lineYs = std::move(lines.y);
  surface.outline = traceSourceOutline(chartMap, frame);
  surface.span = e;
  surface.pitch = pitch;
  surface.minLeft = minLeft;
  surface.maxRight = maxRight;
  return surface;
}

void writeSurface(cv::FileStorage& output, const V3SurfaceSolution& surface) {
  const V3ChartFrame& frame = surface.frame;
  output << "width" << frame.width << "height" << frame.height;
  output << "left" << frame.left << "span" << surface.span;
  writeNumberList(output, "knots", kV3SurfaceKnots);
  writeNumberList(output, "rows", surface.lineYs);
  writeNumberList(output, "coefficients", surface.coefficients);
  output << "layout"
         << "{";
  output << "text_rows" << static_cast<int>(surface.targets.size());
  writeText(output, "numeric_footer", surface.footerText);
  output << "em" << surface.em << "pitch" << surface.pitch;
  writeNumberList(output, "row_targets", surface.targets);
  // Without a footer the target is written as -1 and the footer text stays empty, so the keys are
  // the same in both cases.
  output << "footer_target" << surface.footerTarget.value_or(-1.0);
  writeNumberList(output, "chart_text_bounds", {surface.minLeft, surface.maxRight});
  writeNumberList(output, "chart_crop",
                  {frame.cropLeft, frame.cropTop, frame.cropRight, frame.cropBottom});
  output << "output_size" << std::vector<int>{frame.width, frame.height};
  output << "manual_parameters_used" << 0;
  output << "}";
  output << "extended_top_pixels" << surface.extendedTop;
  output << "used_ink_box_evidence" << (surface.usedInkBoxes ? 1 : 0);
  output << "source_outline"
         << "[";
  for (const cv::Point2d& p : surface.outline) output << "[" << p.x << p.y << "]";
  output << "]";
  output << "row_axes"
         << "[";
  for (const std::vector<double>& axis : surface.rowAxes) {
    output << "[";
    for (const double y : axis) output << y;
    output << "]";
  }
  output << "]";
}

}  // namespace

void solveV3Surface(cv::FileStorage& input, const cv::Mat& chartMap, const cv::Mat& gray,
                    const cv::Mat& coverage, cv::FileStorage& output) {
  // solveSurface is an argument here, so it finishes or throws before writeSurface is entered.
  writeSurface(output, solveSurface(input, chartMap, gray, coverage));
}

}  // namespace quendal::bookscan::native_spread

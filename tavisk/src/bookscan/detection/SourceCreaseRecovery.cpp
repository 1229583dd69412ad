/*
 * Finds the fold between two pages from the darkness of the photo when the neural partition saw
 * paper but no lengthwise spine. The paper, spine probability and grey image are turned so that
 * the spine axis runs down the rows; a cheapest path is traced there, smoothed to a quadratic,
 * checked, and used to label the paper's two sides. The steps share one work record and must run
 * in their given order, since each reads what earlier ones stored. A failure leaves its reason in
 * sourceReason, and one particular failure leads to a second attempt on enlarged paper.
 */
#include "bookscan/detection/SourceCreaseRecovery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/pixels/FinishingPixels.h"

namespace quendal::bookscan {

using finishing::roundEven;
namespace detail {
namespace {

// Changes nothing but sourceReason, so the partition's own reason and validity reach the caller as
// they were.
PaperSpinePartition failed(PaperSpinePartition q, const char* reason) {
  q.sourceReason = reason;
  return q;
}

// A frame point can map outside the grid because the frame is a rotated square; clamping makes the
// result a valid index for the probability lookup.
cv::Point gridPoint(const cv::Matx23f& inverse, float x, float y, cv::Size grid) {
  const float gx = inverse(0, 0) * x + inverse(0, 1) * y + inverse(0, 2);
  const float gy = inverse(1, 0) * x + inverse(1, 1) * y + inverse(1, 2);
  return {std::clamp(cvRound(gx), 0, grid.width - 1), std::clamp(cvRound(gy), 0, grid.height - 1)};
}

// y = a0 + a1 t + a2 t^2 by weighted least squares with robustness weights, four solves.
bool fitCreaseCurve(const std::vector<double>& t, const std::vector<double>& y,
                    const std::vector<double>& weights, cv::Vec3d& coefficients) {
  // Each pass solves with the weights from the previous residuals, so columns far from the curve
  // lose influence step by step. The first pass has all robustness weights at 1.
  const int n = int(t.size());
  std::vector<double> robust(n, 1.0);
  for (int pass = 0; pass < 4; ++pass) {
    cv::Mat a(n, 3, CV_64F), rhs(n, 1, CV_64F);
    for (int k = 0; k < n; ++k) {
      // The solver squares the residuals, so each row is scaled by the square root of its weight.
      const double w = std::sqrt(weights[k] * robust[k]);
      a.at<double>(k, 0) = w;
      a.at<double>(k, 1) = w * t[k];
      a.at<double>(k, 2) = w * t[k] * t[k];
      rhs.at<double>(k) = w * y[k];
    }
    cv::Mat solution;
    if (!cv::solve(a, rhs, solution, cv::DECOMP_SVD) || !cv::checkRange(solution)) return false;
    coefficients = {solution.at<double>(0), solution.at<double>(1), solution.at<double>(2)};
    for (int k = 0; k < n; ++k) {
      const double fitted =
          coefficients[0] + coefficients[1] * t[k] + coefficients[2] * t[k] * t[k];
      // Residuals up to 3 pixels keep full weight and one of 6 pixels gets 0.5. The 0.01 floor
      // prevents a division by zero on an exact fit.
      robust[k] = std::min(1.0, 3.0 / std::max(std::abs(y[k] - fitted), 0.01));
    }
  }
  return true;
}

// The minimum-cost crease columns (band indices) of the rows, or empty when none is finite.
std::vector<int> creasePath(const cv::Mat& cost) {
  // Dynamic programming from the top row down: previous holds the cheapest total ending in each
  // column, and back remembers the column it came from. The path is read from the bottom up at the
  // end.
  const int rows = cost.rows, band = cost.cols;
  cv::Mat back(rows, band, CV_32S, cv::Scalar(-1));
  std::vector<double> previous(band), current(band);
  for (int j = 0; j < band; ++j) previous[j] = cost.at<double>(0, j);
  for (int k = 1; k < rows; ++k) {
    for (int j = 0; j < band; ++j) {
      const double cell = cost.at<double>(k, j);
      double best = HUGE_VAL;
      int from = -1;
      for (int i = std::max(0, j - 2); i <= std::min(band - 1, j + 2); ++i) {
        if (!std::isfinite(previous[i])) continue;
        // A path may shift by at most two columns per row. A shift of one costs 0.45 and of two
        // 1.8, so a jump needs a clear gain in cell cost. On equal totals the leftmost predecessor
        // stays.
        const double total = previous[i] + 0.45 * double(j - i) * double(j - i);
        if (total < best) {
          best = total;
          from = i;
        }
      }
      // Blocked cells stay infinite, and so does a cell with no reachable predecessor. A fully
      // blocked row therefore makes the later rows infinite and the result empty.
      current[j] = std::isfinite(cell) && from >= 0 ? cell + best : HUGE_VAL;
      back.at<int>(k, j) = from;
    }
    previous.swap(current);
  }
  const int end = int(std::min_element(previous.begin(), previous.end()) - previous.begin());
  if (!std::isfinite(previous[end])) return {};
  std::vector<int> path(rows);
  int j = end;
  // A finite end cell guarantees a valid predecessor in each row down to the first, whose back
  // entry stays -1 and is not read.
  for (int k = rows - 1; k >= 0; --k) {
    path[k] = j;
    if (k > 0) j = back.at<int>(k, j);
  }
  return path;
}

// A fold mouth is a notch: the paper edge at the crease lies deeper in the page than the edge on
// both sides. With top edges at rows 37 and 36 beside a middle at 40, the depths are 3 and 4,
// which passes for a span of 200, where the limit is 20. A missing edge counts as no mouth.
bool hasFoldMouth(const CreaseFrame& frame, int centre, int offset, PaperEnd end, int span) {
  const int left = frame.paperEdgeRow(centre - offset, end);
  const int right = frame.paperEdgeRow(centre + offset, end);
  const int middle = frame.paperEdgeRow(centre, end);
  if (left < 0 || right < 0 || middle < 0) return false;
  // At the bottom, deeper into the paper means a smaller row number, hence the flipped sign.
  const int sign = end == PaperEnd::top ? 1 : -1;
  const double leftDepth = double(middle - left) * sign;
  const double rightDepth = double(middle - right) * sign;
  return std::min(leftDepth, rightDepth) >= 1.5 && std::max(leftDepth, rightDepth) < 0.1 * span;
}

}  // namespace

// A widest row of 200 gives 9, so the band has 19 columns. Narrow paper is held at 5 and wide
// paper at 16.
int creaseBandHalfWidth(int widestRow) { return std::clamp(roundEven(0.045 * widestRow), 5, 16); }

// The runs count the unbroken paper pixels directly beside a column, without the column itself.
// For a row 0 1 1 1 the left runs are 0 0 1 2. Computing them once makes the later two-sided test
// a plain lookup.
CreaseFrame::CreaseFrame(const cv::Mat& warpedPaper)
    : paper(warpedPaper),
      leftRun(warpedPaper.size(), CV_32S, cv::Scalar(0)),
      rightRun(warpedPaper.size(), CV_32S, cv::Scalar(0)),
      widths(warpedPaper.rows, 0) {
  for (int r = 0; r < paper.rows; ++r) {
    const uint8_t* row = paper.ptr<uint8_t>(r);
    int* left = leftRun.ptr<int>(r);
    int* right = rightRun.ptr<int>(r);
    for (int x = 1; x < paper.cols; ++x) left[x] = row[x - 1] != 0 ? left[x - 1] + 1 : 0;
    for (int x = paper.cols - 2; x >= 0; --x) right[x] = row[x + 1] != 0 ? right[x + 1] + 1 : 0;
    widths[r] = cv::countNonZero(paper.row(r));
    widestRow = std::max(widestRow, widths[r]);
  }
}

// Positions outside the frame count as no paper, so callers may probe at an offset without
// checking bounds first.
bool CreaseFrame::paperAt(int row, int x) const {
  return row >= 0 && row < paper.rows && x >= 0 && x < paper.cols && paper.at<uint8_t>(row, x) != 0;
}

// Both sides need an unbroken run of at least a fifth of the widest row: 40 pixels each when that
// row is 200 wide. A hole close to the column therefore fails it.
bool CreaseFrame::hasTwoSidedPaper(int row, int x) const {
  if (!paperAt(row, x)) return false;
  const double reach = 0.2 * widestRow;
  return leftRun.at<int>(row, x) >= reach && rightRun.at<int>(row, x) >= reach;
}

bool CreaseFrame::rowHasTwoSidedBand(int row, int firstColumn, int lastColumn) const {
  for (int x = firstColumn; x <= lastColumn; ++x)
    if (hasTwoSidedPaper(row, x)) return true;
  return false;
}

// Takes the first paper row from the given end in five neighbouring columns and returns their
// median, so a single ragged column does not move the edge. Fewer than three columns with paper
// give -1, which callers must test. For an even count the upper middle value is used.
int CreaseFrame::paperEdgeRow(int x, PaperEnd end) const {
  std::vector<int> rows;
  for (int column = x - 2; column <= x + 2; ++column) {
    if (column < 0 || column >= paper.cols) continue;
    for (int i = 0; i < paper.rows; ++i) {
      const int row = end == PaperEnd::top ? i : paper.rows - 1 - i;
      if (paper.at<uint8_t>(row, column) != 0) {
        rows.push_back(row);
        break;
      }
    }
  }
  if (rows.size() < 3) return -1;
  std::sort(rows.begin(), rows.end());
  return rows[rows.size() / 2];
}

// Accepts rows beyond the anchor span b to d when the paper on both sides of the centre reaches
// past it, but not far. With b = 50, d = 249 and top edges at 45 and 42, the distances 5 and 8 lie
// between 1.5 and the limit of 20.
bool CreaseFrame::endcapSupported(PaperEnd end, int centreColumn, int b, int d) const {
  const int offset = std::max(8, roundEven(0.1 * widestRow));
  const int e1 = paperEdgeRow(centreColumn - offset, end);
  const int e2 = paperEdgeRow(centreColumn + offset, end);
  if (e1 < 0 || e2 < 0) return false;
  const double d1 = end == PaperEnd::top ? b - e1 : e1 - d;
  const double d2 = end == PaperEnd::top ? b - e2 : e2 - d;
  return std::min(d1, d2) >= 1.5 && std::max(d1, d2) < 0.1 * (d - b + 1);
}

namespace {

// What the steps of the source crease recovery hand on to each other, in the rotated frame.
struct SourceCreaseWork {
  cv::Size grid;
  SpineAxis axis;
  RotatedFrame rotated;
  double c = 0;
  cv::Mat spine, blurred, sideMean;
  // The band runs from cc - bd to cc + bd, with cc the floored and cr the rounded centre. Rows b
  // to d, h of them, form the anchor span; -1 means not found yet.
  int bd = 0, cc = 0, cr = 0, b = -1, d = -1, h = 0, bandFirst = 0, bandLast = 0;
  // Signed sum over the anchors of how much the left side looks like page class 1 compared with
  // the right. Its sign later decides the label order.
  double e = 0;
  int anchors = 0;
  // The table holds the crease column for each frame row, while t has one entry per anchor row,
  // from -0.5 to 0.5.
  std::vector<double> t, table;
  int strong = 0;
  double spineTotal = 0;
};

// The darker of the two sides is compared with the crease, so a shadow edge that is bright on one
// side alone scores little or nothing. Sides of 180 and 170 around 150 give 20. It needs sideMean,
// which sourceCreasePath fills, and a column at least six from the frame edge.
float sourceCreaseDarkness(const SourceCreaseWork& work, int r, int x) {
  return std::min(work.sideMean.at<float>(r, x - 6), work.sideMean.at<float>(r, x + 6)) -
         work.blurred.at<float>(r, x);
}

// The crease band and the anchor span, trimmed to two-sided paper.
const char* sourceCreaseAnchorSpan(const CreaseFrame& frame, SourceCreaseWork& work) {
  const int size = work.rotated.size;
  const double c = work.c;
  const int widest = frame.widest();
  const int bd = work.bd = creaseBandHalfWidth(widest);
  const int cc = work.cc = static_cast<int>(std::floor(c));
  const int cr = work.cr = roundEven(c);
  // The seven spare columns cover the offset of six used for the darkness plus one for the mean of
  // three columns around it.
  if (cc - bd < 7 || cc + bd + 7 >= size || widest < 60) return "insufficient_paper_width";

  int& b = work.b;
  int& d = work.d;
  // The first and last qualifying rows bound the span; rows between them may be narrower.
  for (int r = 0; r < size; ++r) {
    if (frame.width(r) >= 0.6 * widest && frame.paperAt(r, cr)) {
      if (b < 0) b = r;
      d = r;
    }
  }
  if (b < 0) return "insufficient_two_sided_extent";
  // These scans stop without a bounds check of their own because the widest row itself meets the
  // limit.
  int m = 0;
  while (frame.width(m) < 0.2 * widest) ++m;
  int mEnd = size - 1;
  while (mEnd > m && frame.width(mEnd) < 0.2 * widest) --mEnd;

  // Without a two-sided row b passes d, and the span length of 0 is rejected below.
  const int bandFirst = work.bandFirst = cc - bd, bandLast = work.bandLast = cc + bd;
  while (b <= d && !frame.rowHasTwoSidedBand(b, bandFirst, bandLast)) ++b;
  while (d >= b && !frame.rowHasTwoSidedBand(d, bandFirst, bandLast)) --d;

  // For 300 paper rows, up to 24 may lie beyond the span at either end without further proof; a
  // longer end needs support from both sides. This failure is the one that
  // analyzePaperSpinePartition answers with the envelope retry.
  const double endcapRows = 0.08 * (mEnd - m + 1);
  if ((b - m > endcapRows && !frame.endcapSupported(PaperEnd::top, cr, b, d)) ||
      (mEnd - d > endcapRows && !frame.endcapSupported(PaperEnd::bottom, cr, b, d)))
    return "excessive_one_sided_endcap";
  const int h = work.h = d - b + 1;
  // The span may be at most five times as long as the detected spine: 200 rows need an axis extent
  // of at least 40. The minimum of 60 rows also keeps the later divisions by h and h - 1 valid.
  if (h < 60 || 0.2 * h > work.axis.extent) return "insufficient_anchor_extent";
  return nullptr;
}

// The spine anchors between the pages and which side is which page.
const char* sourceCreaseAnchors(const CreaseFrame& frame, const cv::Mat& classProbabilities,
                                SourceCreaseWork& work) {
  const double c = work.c;
  const int cr = work.cr, b = work.b, d = work.d, h = work.h;
  const cv::Mat& spine = work.spine;
  const int anchorOffset = std::max(5, roundEven(0.07 * frame.widest()));
  double& e = work.e;
  double confidence = 0;
  int& anchors = work.anchors;
  // The axis projections are relative to its centre, so adding the frame centre turns them into
  // rows, which are then limited to the anchor span.
  for (int r = std::max(b, roundEven(c + work.axis.lower));
       r <= std::min(d, roundEven(c + work.axis.upper)); ++r) {
    float vmax = 0;
    int at = cr - 3;
    for (int x = cr - 3; x <= cr + 3; ++x) {
      if (spine.at<float>(r, x) > vmax) {
        vmax = spine.at<float>(r, x);
        at = x;
      }
    }
    if (vmax < 0.5f) continue;
    // A strong spine row without paper on both sides ends the recovery instead of being skipped,
    // since a spine at the paper's rim does not separate two pages.
    if (!frame.paperAt(r, at - anchorOffset) || !frame.paperAt(r, at + anchorOffset))
      return "anchor_not_between_pages";
    const cv::Point left =
        gridPoint(work.rotated.inverse, float(at - anchorOffset), float(r), work.grid);
    const cv::Point right =
        gridPoint(work.rotated.inverse, float(at + anchorOffset), float(r), work.grid);
    // The class probabilities were not warped, so the two side points are mapped back to the grid.
    const cv::Vec3f& pl = classProbabilities.at<cv::Vec3f>(left);
    const cv::Vec3f& pr = classProbabilities.at<cv::Vec3f>(right);
    // Left probabilities of 0.9 and 0.05 against 0.1 and 0.8 on the right add 0.85 + 0.7 = 1.55.
    // Rows that disagree on the order cancel each other.
    e += (double(pl[1]) - pl[2]) - (double(pr[1]) - pr[2]);
    ++anchors;
    confidence += vmax;
  }
  const double n = std::max(anchors, 1);
  // At least 18 % of the span must be anchors, so a success also guarantees a non-zero anchor
  // count for the later side contrast.
  if (anchors < 0.18 * h || confidence / n < 0.75 || std::abs(e) / n < 0.6)
    return "insufficient_anchor_semantics_or_confidence";
  return nullptr;
}

// The cheapest path through the band over the anchor rows.
std::vector<int> sourceCreasePath(const CreaseFrame& frame, SourceCreaseWork& work) {
  const double c = work.c;
  const int b = work.b, h = work.h, bandFirst = work.bandFirst;
  // Must run before the first darkness lookup, both here and in the later table check.
  cv::blur(work.blurred, work.sideMean, {3, 1}, {-1, -1}, cv::BORDER_REFLECT_101);
  const int band = 2 * work.bd + 1;
  cv::Mat cost(h, band, CV_64F, cv::Scalar(HUGE_VAL));
  for (int k = 0; k < h; ++k) {
    const int r = b + k;
    for (int j = 0; j < band; ++j) {
      const int x = bandFirst + j;
      if (!frame.hasTwoSidedPaper(r, x)) continue;
      // Lower is better: closeness to the centre, darkness and spine probability compete. Three
      // columns off centre with darkness 20 and probability 0.5 cost 0.18 - 2 - 1 = -2.82. The cap
      // at 40 keeps a very dark mark from gaining more than 4.
      cost.at<double>(k, j) =
          0.02 * (x - c) * (x - c) -
          0.1 * std::clamp(double(sourceCreaseDarkness(work, r, x)), 0.0, 40.0) -
          2.0 * work.spine.at<float>(r, x);
    }
  }
  return creasePath(cost);
}

// The robust quadratic through the path.
bool fitSourceCreaseCurve(const std::vector<int>& columns, SourceCreaseWork& work, cv::Vec3d& a) {
  const int h = work.h;
  work.t.assign(h, 0.0);
  std::vector<double>& t = work.t;
  std::vector<double> y(h), weights(h);
  for (int k = 0; k < h; ++k) {
    const int x = work.bandFirst + columns[k];
    // Centring t around zero keeps the three terms of the quadratic well scaled for the solve.
    t[k] = double(k) / (h - 1) - 0.5;
    y[k] = x - work.c;
    // A row with full spine probability weighs 13 times as much as one found by darkness alone.
    weights[k] = 12.0 * work.spine.at<float>(work.b + k, x) + 1.0;
  }
  return fitCreaseCurve(t, y, weights, a);
}

// The curve checked on the paper and in every quarter, as a table per frame row.
const char* sourceCreaseTable(const CreaseFrame& frame, const cv::Vec3d& a, SourceCreaseWork& work,
                              PaperSpinePartition& q) {
  const int size = work.rotated.size;
  const int b = work.b, d = work.d, h = work.h;
  const std::vector<double>& t = work.t;
  std::vector<double>& table = work.table;
  table.assign(size, 0.0);
  std::array<int, 4> count{}, support{};
  int supportedRows = 0;
  for (int k = 0; k < h; ++k) {
    const int r = b + k;
    const double column = work.c + a[0] + a[1] * t[k] + a[2] * t[k] * t[k];
    // One row of the curve outside the band or the paper rejects it, because the fit can bulge
    // away from the path it came from.
    const int xi = roundEven(column);
    if (xi < work.bandFirst || xi > work.bandLast || !frame.paperAt(r, xi))
      return "source_curve_outside_paper";
    table[r] = column;
    const int quarter = std::min(3, (4 * k) / h);
    ++count[quarter];
    const float v = work.spine.at<float>(r, xi);
    if (v >= 0.5f) ++work.strong;
    // Either signal supports a row: a spine probability of 0.5 or a crease at least 3 grey levels
    // darker than both sides.
    if (v >= 0.5f || sourceCreaseDarkness(work, r, xi) >= 3) {
      ++support[quarter];
      ++supportedRows;
    }
    work.spineTotal += v;
  }
  // Stored before the checks, so the record shows the measured support even when they fail.
  q.sourceSupport = double(supportedRows) / h;
  if (supportedRows < 0.7 * h) return "insufficient_source_crease_support";
  // The total alone would accept a fold missing from one whole quarter: with 200 rows, 150
  // supported ones make 75 %. Requiring half of each quarter rules that out.
  for (int i = 0; i < 4; ++i)
    if (support[i] < 0.5 * count[i]) return "source_crease_missing_in_quarter";
  // Paper beyond the span is labelled too, so the end columns are carried on to the frame's edges;
  // the initial zeros would push those pixels to one side.
  for (int r = 0; r < b; ++r) table[r] = table[b];
  for (int r = d + 1; r < size; ++r) table[r] = table[d];
  return nullptr;
}

// Every paper pixel labelled by its side of the crease.
const char* sourceCreaseSides(const PaperSpinePartition& q, const SourceCreaseWork& work,
                              cv::Mat& labels) {
  const cv::Size grid = work.grid;
  labels = cv::Mat::zeros(grid, CV_8U);
  int counts[2] = {0, 0};
  const int paperPixels = cv::countNonZero(q.paper);
  for (int gy = 0; gy < grid.height; ++gy) {
    const uint8_t* paperRow = q.paper.ptr<uint8_t>(gy);
    uint8_t* out = labels.ptr<uint8_t>(gy);
    for (int gx = 0; gx < grid.width; ++gx) {
      if (paperRow[gx] == 0) continue;
      const cv::Point2d p = toFrame(work.rotated.rotation, gx, gy);
      // Being left of the crease is compared with the sign of e. With e positive, left pixels get
      // label 1 and right ones 2; with e negative the labels swap.
      const int side = (interpolateTable(work.table, p.y) >= p.x) != (work.e > 0) ? 1 : 0;
      out[gx] = uint8_t(side + 1);
      ++counts[side];
    }
  }
  // A crease that leaves less than a fifth of the paper on one side is not taken as a page
  // division.
  if (std::min(counts[0], counts[1]) < 0.2 * paperPixels) return "unbalanced_source_partition";
  return nullptr;
}

// The recovered partition.
void completeSourceCrease(const CreaseFrame& frame, const SourceCreaseWork& work,
                          const cv::Mat& labels, const cv::Rect& letterbox,
                          PaperSpinePartition& q) {
  const cv::Size grid = work.grid;
  const int size = work.rotated.size;
  const int h = work.h;
  q.spinePath.clear();
  for (int r = work.b; r <= work.d; ++r) {
    const cv::Matx23f& inv = work.rotated.inverse;
    const float x = float(work.table[r]), yr = float(r);
    // The path is kept in frame coordinates until here; the inverse rotation gives the grid points
    // that the spine mask is drawn from.
    q.spinePath.emplace_back(inv(0, 0) * x + inv(0, 1) * yr + inv(0, 2),
                             inv(1, 0) * x + inv(1, 1) * yr + inv(1, 2));
  }
  q.labels = labels;
  q.spine = drawSpineMask(q.spinePath, q.paper);
  // Paper outside this rectangle, shrunk by two pixels per side, may continue beyond the photo.
  const cv::Rect inner(letterbox.x + 2, letterbox.y + 2, letterbox.width - 4, letterbox.height - 4);
  q.edgeRisk = false;
  for (int gy = 0; gy < grid.height && !q.edgeRisk; ++gy)
    for (int gx = 0; gx < grid.width; ++gx)
      if (q.paper.at<uint8_t>(gy, gx) != 0 && !inner.contains({gx, gy})) {
        q.edgeRisk = true;
        break;
      }
  int first = -1, last = -1;
  for (int r = 0; r < size; ++r)
    if (frame.width(r) > 0) {
      if (first < 0) first = r;
      last = r;
    }
  q.valid = true;
  q.sourceCrease = true;
  q.sourceReason = "supported_source_crease";
  q.spineMean = work.spineTotal / h;
  q.spineSupport = double(work.strong) / h;
  // Coverage relates the anchor rows to all rows between the first and last paper: 180 of 200 give
  // 0.9.
  q.pathCoverage = double(h) / std::max(1, last - first + 1);
  q.sideContrast = std::abs(work.e) / work.anchors;
  // The reason is set although the result is valid; callers must test valid, not an empty reason.
  q.reason = q.edgeRisk ? "image_edge_missing_possible" : "source_crease_recovery_requires_review";
}

}  // namespace

PaperSpinePartition recoverSourceCrease(const cv::Mat& classProbabilities,
                                        const cv::Mat& spineProbability, const cv::Rect& letterbox,
                                        const cv::Mat& greyCanvas, PaperSpinePartition q) {
  // A partition that is already valid or failed for another reason passes through unchanged,
  // including its sourceReason.
  if (q.valid || q.reason != "no_longitudinal_spine" || greyCanvas.type() != CV_8UC1 ||
      greyCanvas.size() != classProbabilities.size())
    return q;
  SourceCreaseWork work;
  work.grid = classProbabilities.size();
  if (!findSpineAxis(spineProbability, q.paper, work.axis, 3))
    return failed(q, "missing_anchor_axis");

  work.rotated = rotatedFrame(work.axis, work.grid);
  const int size = work.rotated.size;
  work.c = work.rotated.centre;
  cv::Mat warpedPaper, grey, greyFloat;
  // Nearest-neighbour sampling keeps the mask at 0 and 1, and the zero border makes everything
  // outside the grid count as no paper.
  cv::warpAffine(q.paper, warpedPaper, work.rotated.rotation, {size, size}, cv::INTER_NEAREST,
                 cv::BORDER_CONSTANT, 0);
  cv::warpAffine(spineProbability, work.spine, work.rotated.rotation, {size, size},
                 cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);
  // Converted before the warp so that interpolated greys keep their fractions; the crease
  // threshold is just 3 levels.
  greyCanvas.convertTo(greyFloat, CV_32F);
  cv::warpAffine(greyFloat, grey, work.rotated.rotation, {size, size}, cv::INTER_LINEAR,
                 cv::BORDER_CONSTANT, 0);
  // The kernel is 3 wide and 7 high: it smooths mainly along the crease, so a thin dark line is
  // not washed out across it.
  cv::GaussianBlur(grey, work.blurred, {3, 7}, 0, 0, cv::BORDER_REFLECT_101);
  const CreaseFrame frame(warpedPaper);

  if (const char* why = sourceCreaseAnchorSpan(frame, work)) return failed(q, why);
  if (const char* why = sourceCreaseAnchors(frame, classProbabilities, work)) return failed(q, why);
  const std::vector<int> columns = sourceCreasePath(frame, work);
  if (columns.empty()) return failed(q, "no_two_sided_source_path");
  cv::Vec3d a;
  if (!fitSourceCreaseCurve(columns, work, a)) return failed(q, "source_curve_fit_failed");
  if (const char* why = sourceCreaseTable(frame, a, work, q)) return failed(q, why);

  const int mouthOffset = std::max(8, roundEven(0.1 * frame.widest()));
  // A notch at one end is enough, since the other may be cropped or covered. The columns come from
  // the fitted curve, so the table must exist by now.
  if (!hasFoldMouth(frame, roundEven(work.table[work.b]), mouthOffset, PaperEnd::top, work.h) &&
      !hasFoldMouth(frame, roundEven(work.table[work.d]), mouthOffset, PaperEnd::bottom, work.h))
    return failed(q, "no_supported_fold_mouth");

  // Kept apart from q so that an unbalanced split does not overwrite the labels already in the
  // record.
  cv::Mat labels;
  if (const char* why = sourceCreaseSides(q, work, labels)) return failed(q, why);
  completeSourceCrease(frame, work, labels, letterbox, q);
  return q;
}

}  // namespace detail

namespace {

// One retry on the model's paper enlarged by the bright source paper around it.
PaperSpinePartition envelopeRetry(const cv::Mat& classProbabilities,
                                  const cv::Mat& spineProbability, const cv::Rect& box,
                                  const cv::Mat& grey, const cv::Mat& canvas,
                                  const PaperSpinePartition& e, PaperSpinePartition c) {
  // The threshold call writes into its input, so it works on a copy. Limiting it to the letterbox
  // keeps the padding out of the Otsu level.
  cv::Mat inside = grey(box).clone();
  const double t0 = cv::threshold(inside, inside, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  cv::Mat bright = cv::Mat::zeros(grey.size(), CV_8U);
  cv::Mat region = cv::Mat::zeros(grey.size(), CV_8U);
  region(box).setTo(1);
  detail::SpineAxis axis;
  if (!detail::findSpineAxis(spineProbability, e.paper, axis, 3)) return c;
  const auto sideOf = [&](int x, int y) {
    // The sign of the cross product with the axis direction tells the side; for an upright axis,
    // points to the right give 1.
    return (x - axis.centerX) * axis.directionY - (y - axis.centerY) * axis.directionX > 0 ? 1 : 0;
  };
  std::array<std::vector<int>, 2> values;
  for (int y = box.y; y < box.y + box.height; ++y)
    for (int x = box.x; x < box.x + box.width; ++x)
      if (e.paper.at<uint8_t>(y, x) != 0 && grey.at<uint8_t>(y, x) > t0)
        values[sideOf(x, y)].push_back(grey.at<uint8_t>(y, x));
  std::array<double, 2> thresholds{};
  for (int side = 0; side < 2; ++side) {
    std::vector<int>& v = values[side];
    if (v.size() < 100) return c;
    std::sort(v.begin(), v.end());
    // The level exceeded by about a tenth of the side's paper pixels: of 100 sorted values, index
    // 89.
    const double p = v[((v.size() - 1) * 9) / 10];
    // Each side has its own limit, so a page in shadow is not judged by the brighter one. A level
    // of 220 gives 193.6, and 120 gives 100 through the minimum drop of 20; the Otsu level is the
    // lower bound.
    thresholds[side] = p - std::max(0.12 * p, 20.0);
    if (thresholds[side] <= t0) thresholds[side] = t0;
  }
  for (int y = box.y; y < box.y + box.height; ++y)
    for (int x = box.x; x < box.x + box.width; ++x)
      bright.at<uint8_t>(y, x) = grey.at<uint8_t>(y, x) >= thresholds[sideOf(x, y)] ? 255 : 0;

  // Warm, strongly coloured areas (a table, a hand) are not paper even when bright.
  const auto chroma = [&](int x, int y) {
    const cv::Vec3b& rgb = canvas.at<cv::Vec3b>(y, x);
    float s = float(rgb[0]) + rgb[1] + rgb[2];
    // Avoids a division by zero for black pixels.
    if (s < 2) s = 1;
    return cv::Vec2f((float(rgb[0]) - rgb[2]) / s, (float(rgb[0]) - rgb[1]) / s);
  };
  std::vector<float> redBlue, redGreen;
  for (int y = box.y; y < box.y + box.height; ++y)
    for (int x = box.x; x < box.x + box.width; ++x)
      if (e.paper.at<uint8_t>(y, x) != 0 && bright.at<uint8_t>(y, x) != 0) {
        const cv::Vec2f ch = chroma(x, y);
        redBlue.push_back(ch[0]);
        redGreen.push_back(ch[1]);
      }
  // With too few samples the medians would mean little, so the colour test is skipped and the
  // brightness result stands.
  if (redBlue.size() >= 100) {
    std::sort(redBlue.begin(), redBlue.end());
    std::sort(redGreen.begin(), redGreen.end());
    const float m1 = redBlue[redBlue.size() / 2], m2 = redGreen[redGreen.size() / 2];
    for (int y = box.y; y < box.y + box.height; ++y)
      for (int x = box.x; x < box.x + box.width; ++x) {
        if (bright.at<uint8_t>(y, x) == 0) continue;
        const cv::Vec2f ch = chroma(x, y);
        // Both ratios must exceed the paper's medians. With medians 0.02 and 0.01, a pixel of 200,
        // 140, 100 has 0.23 and 0.14 and is removed.
        if (ch[0] > m1 + 0.06f && ch[1] > m2 + 0.035f) bright.at<uint8_t>(y, x) = 0;
      }
  }
  const int paperPixels = cv::countNonZero(e.paper);
  // Must be measured before the next step marks all of the model's paper as bright, after which
  // the test would always pass.
  if (cv::countNonZero(bright & e.paper) < 0.5 * paperPixels) return c;
  bright.setTo(255, e.paper);
  const cv::Mat envelope = detail::largestFilledComponent(bright, region);
  const int in = cv::countNonZero(e.paper & envelope);
  const int out = cv::countNonZero(envelope & (e.paper == 0));
  // For 10000 paper pixels the envelope must hold 9400 of them and add 800 to 8000 new ones. Less
  // adds too little to change the outcome, and more suggests a bright background.
  if (in < 0.94 * paperPixels || out < 0.08 * paperPixels || out > 0.8 * paperPixels) return c;
  // The copy carries the reason no_longitudinal_spine, without which recoverSourceCrease would
  // return it untouched.
  PaperSpinePartition enlarged = e;
  enlarged.paper = e.paper | envelope;
  PaperSpinePartition retried = detail::recoverSourceCrease(classProbabilities, spineProbability,
                                                            box, grey, std::move(enlarged));
  // When the retry fails too, the record of the first attempt is returned, with its own reason.
  if (!retried.valid) return c;
  retried.sourceReason = "source_paper_envelope_and_supported_crease";
  return retried;
}

}  // namespace

PaperSpinePartition analyzePaperSpinePartition(const cv::Mat& classProbabilities,
                                               const cv::Mat& spineProbability,
                                               const cv::Rect& letterbox, const cv::Mat& greyCanvas,
                                               const cv::Mat& canvas) {
  PaperSpinePartition e =
      detail::partitionNeuralPaper(classProbabilities, spineProbability, letterbox, 3);
  if (e.reason == "no_longitudinal_spine") {
    PaperSpinePartition closed =
        detail::partitionNeuralPaper(classProbabilities, spineProbability, letterbox, 5);
    // The wider closing replaces the first result just when it succeeds; otherwise the first
    // record goes on to the crease recovery.
    if (closed.valid) {
      closed.gapRepaired = true;
      e = std::move(closed);
    }
  }
  PaperSpinePartition c =
      detail::recoverSourceCrease(classProbabilities, spineProbability, letterbox, greyCanvas, e);
  // A valid neural partition also leaves here, since recoverSourceCrease hands it back unchanged.
  if (c.valid || c.sourceReason != "excessive_one_sided_endcap") return c;
  return envelopeRetry(classProbabilities, spineProbability, letterbox, greyCanvas, canvas, e,
                       std::move(c));
}

}  // namespace quendal::bookscan

/*
 * Measures how far the text unwarped by a pose still departs from straight rows and columns, and
 * fits a small correction for it. The inlier features are scaled to full resolution, unwarped and
 * written to an in-memory document, from which slope observations and the text block's edges are
 * read back. A common tilt is estimated first, then the columns' own shear and fan, and last the
 * polynomial bending of rows and columns. This order matters, because each stage fits what the
 * earlier ones leave. The coefficients return through a second document and fill the warp, whose
 * displacement terms are the integrals of the fitted slopes.
 */
#include "bookscan/native/gcs/GcsResidualFit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/gcs/GcsCameraGrid.h"
#include "bookscan/native/gcs/GcsDocuments.h"
#include "bookscan/native/gcs/GcsFeatures.h"
#include "bookscan/native/gcs/GcsPoseSearch.h"

namespace quendal::bookscan::native_gcs {
namespace {

// Limit for the common tilt and for the bending slope at the corners of the observed area; the
// next constant is the looser cut above which a single observation is left out of the bending fit.
const double kTan3 = std::tan(3 * CV_PI / 180);
const double kTan4 = std::tan(4 * CV_PI / 180);
// Beyond this a lean of the columns is no residual of the pose any more.
const double kTan15 = std::tan(15 * CV_PI / 180);

std::vector<cv::Point2d> divided(const std::vector<cv::Point2d>& points, double s) {
  std::vector<cv::Point2d> result;
  result.reserve(points.size());
  for (const cv::Point2d& p : points) result.push_back(p / s);
  return result;
}

// Adds one row observation at the chord's middle, weighted by its width. From (0, 0) to (100, 2)
// it is slope 0.02 at (50, 1) with weight 100. Chords of 45 degrees or steeper add nothing, and
// neither do those with a NaN coordinate, since the comparisons fail.
void appendChord(std::vector<GcsSlopeObservation>& rows, cv::Point2d a, cv::Point2d b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (std::abs(dx) > 1e-6 && std::abs(dx) > std::abs(dy))
    rows.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2, dy / dx, std::abs(dx)});
}

std::array<double, 4> readCoefficients(const cv::FileNode& node) {
  std::array<double, 4> values{};
  const std::vector<double> read = native_spread::readNumericArray(node);
  // A shorter array leaves the remaining coefficients at zero.
  std::copy_n(read.begin(), std::min<size_t>(4, read.size()), values.begin());
  return values;
}

void writeCoefficients(cv::FileStorage& output, const char* key,
                       const std::array<double, 4>& values) {
  output << key << std::vector<double>(values.begin(), values.end());
}

// The value at which the weights, walked in ascending value (stable), first reach half their
// total; 0 when there is none.
double weightedMedian(std::vector<std::pair<double, double>> pairs) {
  double total = 0;
  for (const auto& [value, weight] : pairs) total += weight;
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  double running = 0;
  for (const auto& [value, weight] : pairs) {
    running += weight;
    // With values 0.1, 0.2, 0.3 and weights 1, 3, 2 half the total is 3; the running sum goes 1,
    // then 4, so 0.2 is returned.
    if (!(0.5 * total > running)) return value;
  }
  return 0;
}

// Least squares u = a + b v through the ends (v, u) within 0.35 pitch of the line (a, b).
bool refitEdge(const std::vector<cv::Point2d>& ends, double pitch, double& a, double& b,
               std::vector<cv::Point2d>& kept) {
  kept.clear();
  // Distances are taken from the line passed in, before a and b are overwritten, so every call can
  // gain or lose ends compared with the one before.
  for (const cv::Point2d& e : ends)
    if (std::abs(e.y - (a + b * e.x)) < 0.35 * pitch) kept.push_back(e);
  if (kept.size() < 5) return false;
  cv::Mat design(static_cast<int>(kept.size()), 2, CV_64F), rhs(design.rows, 1, CV_64F);
  for (int i = 0; i < design.rows; ++i) {
    design.at<double>(i, 0) = 1;
    design.at<double>(i, 1) = kept[i].x;
    rhs.at<double>(i) = kept[i].y;
  }
  cv::Mat solution;
  if (!cv::solve(design, rhs, solution, cv::DECOMP_SVD)) return false;
  a = solution.at<double>(0);
  b = solution.at<double>(1);
  return std::isfinite(a + b);
}

// The text block's edge through the ends (v, u) of its lines: the median of the pairwise slopes
// first, then least squares over the ends near it, twice. An edge needs 60 % of the ends and half
// the lines' height on it; a paragraph's short last line is no end of the block.
std::optional<GcsSlopeObservation> blockEdge(const std::vector<cv::Point2d>& ends, double pitch) {
  // In these points x is the height v and y the horizontal position u, so a slope is du/dv and a
  // vertical edge has slope 0. Pairs closer in height than half a pitch are skipped because their
  // small divisor would magnify noise.
  std::vector<double> slopes, offsets;
  for (size_t i = 0; i < ends.size(); ++i)
    for (size_t j = i + 1; j < ends.size(); ++j)
      if (std::abs(ends[j].x - ends[i].x) > 0.5 * pitch)
        slopes.push_back((ends[j].y - ends[i].y) / (ends[j].x - ends[i].x));
  if (slopes.empty()) return std::nullopt;
  double b = residualQuantile(slopes, 0.5);
  for (const cv::Point2d& e : ends) offsets.push_back(e.y - b * e.x);
  // The median offset for the median slope gives a start that a minority of short or indented
  // lines hardly moves.
  double a = residualQuantile(offsets, 0.5);
  std::vector<cv::Point2d> kept;
  for (int pass = 0; pass < 2; ++pass)
    if (!refitEdge(ends, pitch, a, b, kept)) return std::nullopt;
  const auto [lowest, highest] =
      std::minmax_element(ends.begin(), ends.end(),
                          [](const cv::Point2d& p, const cv::Point2d& q) { return p.x < q.x; });
  const auto [first, last] =
      std::minmax_element(kept.begin(), kept.end(),
                          [](const cv::Point2d& p, const cv::Point2d& q) { return p.x < q.x; });
  const double extent = last->x - first->x;
  // Both shares are needed: many ends crowded into one part of the page say little about the
  // edge's direction, and a few spread over its height may line up by chance.
  if (kept.size() < 0.6 * ends.size() || extent < 0.5 * (highest->x - lowest->x))
    return std::nullopt;
  double v = 0;
  for (const cv::Point2d& e : kept) v += e.x / static_cast<double>(kept.size());
  // Back in the order of the other observations, u before v: the point on the edge at the mean
  // height of the kept ends, with the covered height as weight.
  return GcsSlopeObservation{a + b * v, v, b, extent};
}

// The columns' slope field to first order, slope = shear + fan (u - u_c) after the common tilt:
// through both edges of the text block when it has them, from the one it has, else the weighted
// median of the column observations. None at all when it leans 15 degrees or more, out of reach
// when the block's edges do.
struct ColumnLean {
  // The lean at the centre, and its change per unit of u.
  double shear = 0, fan = 0;
  bool outOfReach = false;
};

ColumnLean columnLean(const BlockEdges& edges, const std::vector<GcsSlopeObservation>& columns,
                      double tilt, double centre) {
  double shear = 0, fan = 0;
  if (edges.left && edges.right && edges.right->x - edges.left->x > 1e-6) {
    // Edges at u = 100 with slope 0.01 and at u = 900 with slope 0.05 give a fan of 0.04 / 800 =
    // 0.00005; with tilt 0 and centre 500 the shear is 0.01 + 0.00005 * 400 = 0.03.
    fan = (edges.right->slope - edges.left->slope) / (edges.right->x - edges.left->x);
    shear = edges.left->slope + tilt + fan * (centre - edges.left->x);
  } else if (edges.left || edges.right) {
    // A single edge cannot show a fan, so its lean is applied to the whole width.
    shear = (edges.left ? edges.left : edges.right)->slope + tilt;
  } else {
    std::vector<std::pair<double, double>> pairs;
    for (const GcsSlopeObservation& o : columns) pairs.emplace_back(o.slope + tilt, o.weight);
    shear = weightedMedian(std::move(pairs));
  }
  // At an edge this expression comes back to the edge's own slope plus the tilt. The negated
  // comparison turns down NaN as well.
  for (const std::optional<GcsSlopeObservation>& edge : {edges.left, edges.right})
    if (edge && !(std::abs(shear + fan * (edge->x - centre)) < kTan15)) return {0, 0, true};
  // Without edges the lean is dropped but not reported as out of reach, since loose strokes alone
  // are weaker evidence.
  if (!(std::abs(shear) < kTan15)) return {0, 0, edges.left || edges.right};
  return {shear, fan, false};
}

}  // namespace

cv::Point2d GcsWarp::apply(const cv::Point2d& p, bool forward) const {
  const double du = p.x - u_c, dv = p.y - v_c;
  // Differentiated by v, these terms give the column slope that fitWarpSlopes models: ct[0] dv +
  // ct[1] du + ct[2] dv² / 2 + ct[3] dv du. The rows follow the same pattern in u, so a change to
  // the basis there must be made here too.
  const double dx = shear * dv + ct[0] * dv * dv / 2 + ct[1] * dv * du + ct[2] * dv * dv * dv / 6 +
                    ct[3] * dv * dv * du / 2 - theta * p.y;
  const double dy = theta * p.x + cs[0] * du * du / 2 + cs[1] * du * dv + cs[2] * du * du * du / 6 +
                    cs[3] * du * du * dv / 2;
  // The backward direction evaluates the displacement at p itself, which inverts the forward one
  // to first order, enough while the correction is small.
  return forward ? cv::Point2d(p.x + dx, p.y + dy) : cv::Point2d(p.x - dx, p.y - dy);
}

// Converts a pose from the working image to full resolution, where s is working size over full
// size. The clone keeps the caller's theta unchanged, because copied poses share its data.
GcsPose fullResolutionPose(const GcsPose& pose, double s) {
  GcsPose full{pose.theta.clone(), pose.cx, pose.cy, pose.scale};
  if (std::abs(s - 1) > 0.001) {
    full.cx /= s;
    full.cy /= s;
    full.scale /= s;
    // Dividing the focal scale by s subtracts log s from its logarithm: s = 0.5 doubles the
    // lengths and adds about 0.693 here.
    full.theta.at<double>(7) = std::log(std::exp(pose.theta.at<double>(7)) / s);
  }
  return full;
}

void collectSlopeObservations(const cv::FileNode& input, std::vector<GcsSlopeObservation>& rows,
                              std::vector<GcsSlopeObservation>& columns) {
  for (const cv::FileNode entry : input["lines"]) {
    const std::vector<cv::Point2d> points = readPointList(entry);
    const size_t n = points.size();
    // Two half chords let a bent line show two different slopes; seven points use the indices 0, 3
    // and 6. Shorter lines give one chord, a single point none.
    if (n >= 6) {
      appendChord(rows, points[0], points[n / 2]);
      appendChord(rows, points[n / 2], points[n - 1]);
    } else if (n >= 2) {
      appendChord(rows, points[0], points[n - 1]);
    }
  }
  for (const cv::FileNode entry : input["segments"]) {
    const double x1 = static_cast<double>(entry[0]), y1 = static_cast<double>(entry[1]);
    const double x2 = static_cast<double>(entry[2]), y2 = static_cast<double>(entry[3]);
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    // Written as a negated condition so that a NaN length is skipped too.
    if (!(length > 1e-6 && std::isfinite(length) && std::isfinite(mx) && std::isfinite(my)))
      continue;
    // A segment counts for an axis when it lies within about 26.6 degrees of it; those in between
    // serve neither list. Column slopes are dx/dy, so upright strokes stay near 0.
    if (0.5 * std::abs(dx) > std::abs(dy)) rows.push_back({mx, my, dy / dx, length});
    if (0.5 * std::abs(dy) > std::abs(dx)) columns.push_back({mx, my, dx / dy, length});
  }
}

// Drops observations by position, not by slope: a point unwarped far off the page would otherwise
// stretch the area over which the bending is limited.
void rejectSlopeOutliers(std::vector<GcsSlopeObservation>& observations) {
  if (observations.empty()) return;
  std::vector<double> xs, ys;
  for (const GcsSlopeObservation& o : observations) {
    xs.push_back(o.x);
    ys.push_back(o.y);
  }
  const double qx2 = residualQuantile(xs, 0.02), qx98 = residualQuantile(xs, 0.98);
  const double qy2 = residualQuantile(ys, 0.02), qy98 = residualQuantile(ys, 0.98);
  // The window reaches twice the central spread beyond both quantiles: 0 to 1000 becomes -2001 to
  // 3001. The added 1 keeps it open when all positions coincide, as the comparisons are strict.
  const double mx = 2 * (qx98 - qx2) + 1, my = 2 * (qy98 - qy2) + 1;
  std::erase_if(observations, [&](const GcsSlopeObservation& o) {
    return !(qx2 - mx < o.x && o.x < qx98 + mx && qy2 - my < o.y && o.y < qy98 + my);
  });
}

// Fits the slope left after theta as k0 t + k1 m + k2 t² / 2 + k3 t m, where t runs along the rows
// or columns and m across them, both from the centre. There is no constant term, so a constant
// lean has to be removed through theta beforehand.
std::array<double, 4> fitWarpSlopes(const std::vector<GcsSlopeObservation>& observations,
                                    cv::Point2d centre, double theta, bool columns, cv::Point2d low,
                                    cv::Point2d high) {
  if (columns) {
    // The corners arrive as (u, v); for columns t is v, so the axes trade places.
    std::swap(low.x, low.y);
    std::swap(high.x, high.y);
  }
  cv::Mat design(0, 4, CV_64F), rhs(0, 1, CV_64F);
  double smallest = INFINITY, largest = -INFINITY;
  for (const GcsSlopeObservation& o : observations) {
    // A common tilt raises row slopes and lowers column slopes by the same amount, hence the
    // opposite signs.
    const double l = columns ? o.slope + theta : o.slope - theta;
    if (std::abs(l) >= kTan4) continue;
    const double t = columns ? o.y - centre.y : o.x - centre.x;
    const double m = columns ? o.x - centre.x : o.y - centre.y;
    smallest = std::min(smallest, t);
    largest = std::max(largest, t);
    // Rows of the system are scaled by the root so that the squared errors carry the weight
    // itself.
    const double w = std::sqrt(o.weight);
    const cv::Mat row = (cv::Mat_<double>(1, 4) << t * w, m * w, t * t * w / 2, t * m * w);
    design.push_back(row);
    rhs.push_back(l * w);
  }
  std::array<double, 4> k{};
  // Too few observations, or none spread along t, mean no bending at all. This return also comes
  // before the corners are used, which are infinite when nothing was observed.
  if (design.rows < 10 || largest - smallest < 1e-6) return k;
  cv::Mat solution;
  const bool solved = cv::solve(design, rhs, solution, cv::DECOMP_SVD);
  for (int i = 0; i < 4; ++i) k[i] = solved ? solution.at<double>(i) : 0;
  if (!solved ||
      std::any_of(k.begin(), k.end(), [](double v) { return !(std::abs(v) <= DBL_MAX); }))
    throw std::runtime_error("GCS residual slope fit failed");
  double worst = 0;
  for (double t : {low.x, high.x})
    for (double m : {low.y, high.y})
      worst = std::max(worst, std::abs(k[0] * t + k[1] * m + k[2] * t * t / 2 + k[3] * t * m));
  // All four coefficients shrink by one factor, which keeps the shape of the bending: a worst
  // corner slope of twice the limit halves them.
  if (worst > kTan3)
    for (double& v : k) v *= kTan3 / worst;
  return k;
}

// Looks for a straight left and right edge through the ends of the text lines; either may be
// missing. It needs at least five lines with two or more points.
BlockEdges findBlockEdges(const cv::FileNode& input) {
  std::vector<cv::Point2d> lefts, rights;  // (v, u) of each line's two ends
  std::vector<double> heights;
  for (const cv::FileNode entry : input["lines"]) {
    const std::vector<cv::Point2d> points = readPointList(entry);
    if (points.size() < 2) continue;
    // The ends are the extreme u values, whatever order the points are stored in.
    const auto [left, right] =
        std::minmax_element(points.begin(), points.end(),
                            [](const cv::Point2d& p, const cv::Point2d& q) { return p.x < q.x; });
    double v = 0;
    for (const cv::Point2d& p : points) v += p.y / static_cast<double>(points.size());
    lefts.emplace_back(v, left->x);
    rights.emplace_back(v, right->x);
    heights.push_back(v);
  }
  if (heights.size() < 5) return {};
  std::sort(heights.begin(), heights.end());
  std::vector<double> gaps;
  for (size_t i = 1; i < heights.size(); ++i) gaps.push_back(heights[i] - heights[i - 1]);
  // The median gap stands for the line distance: heights 0, 30, 60, 90, 150 give 30 despite the
  // paragraph break, so ends within 10.5 of an edge are kept. If half or more of the gaps are
  // zero, as with lines side by side, it can be 0 and no edge is sought.
  const double pitch = residualQuantile(gaps, 0.5);
  if (!(pitch > 0)) return {};
  return {blockEdge(lefts, pitch), blockEdge(rights, pitch)};
}

void solveResidualWarp(const cv::FileNode& input, cv::FileStorage& output) {
  std::vector<GcsSlopeObservation> rows, columns;
  collectSlopeObservations(input, rows, columns);
  const BlockEdges edges = findBlockEdges(input);
  rejectSlopeOutliers(rows);
  rejectSlopeOutliers(columns);

  std::vector<std::pair<double, double>> pairs;  // signed slope, weight
  cv::Point2d sum(0, 0);
  double total = 0;
  cv::Point2d low(INFINITY, INFINITY), high(-INFINITY, -INFINITY);
  // Column slopes enter negated, so both lists vote for the same rotation. The centre and the
  // corners are shared as well, so rows and columns are limited over one area.
  for (const auto& [list, sign] : {std::pair{&rows, 1.0}, std::pair{&columns, -1.0}}) {
    for (const GcsSlopeObservation& o : *list) {
      pairs.emplace_back(sign * o.slope, o.weight);
      sum += o.weight * cv::Point2d(o.x, o.y);
      total += o.weight;
      low = {std::min(low.x, o.x), std::min(low.y, o.y)};
      high = {std::max(high.x, o.x), std::max(high.y, o.y)};
    }
  }
  double tilt = 0;
  cv::Point2d centre(0, 0);
  if (total > 0) {
    centre = sum / total;
    tilt = weightedMedian(std::move(pairs));
    // A larger median is dropped entirely, not cut to the limit; the stages below then work with
    // tilt 0.
    if (std::abs(tilt) >= kTan3) tilt = 0;
  }
  // The tilt turns rows and columns alike and the columns' bending has no constant term: a lean
  // or a fan of the columns that the pose leaves is taken out by a shear and a fan of their own,
  // fitted first; the bending follows what is left, within tan 3 degrees as before.
  const ColumnLean lean = columnLean(edges, columns, tilt, centre.x);
  std::vector<GcsSlopeObservation> bending = columns;
  // Takes the fan out of a copy of the slopes, and passing tilt - shear below takes out the rest.
  // In the example of the two edges, the right one has 0.05 - 0.00005 * 400 = 0.03, and
  // subtracting the shear of 0.03 leaves 0 to bend.
  for (GcsSlopeObservation& o : bending) o.slope -= lean.fan * (o.x - centre.x);
  std::array<double, 4> ct =
      fitWarpSlopes(bending, centre, tilt - lean.shear, true, low - centre, high - centre);
  // The fan has the same form as the ct[1] term and is added after the fit, so the 3 degree limit
  // does not shrink it.
  ct[1] += lean.fan;
  output << "theta" << tilt << "u_c" << centre.x << "v_c" << centre.y << "shear" << lean.shear
         << "lean_out_of_reach" << static_cast<int>(lean.outOfReach);
  writeCoefficients(output, "cs",
                    fitWarpSlopes(rows, centre, tilt, false, low - centre, high - centre));
  writeCoefficients(output, "ct", ct);
}

GcsSurfaceFit fitResidual(const GcsPoseFit& poseFit, double s) {
  GcsSurfaceFit fit;
  // This copy shares theta with the pose passed in; fullPose has its own.
  fit.pose = poseFit.pose;
  fit.layout = poseFit.layout;
  fit.fullPose = fullResolutionPose(poseFit.pose, s);

  std::vector<cv::Point2d> starts, ends;
  for (const cv::Vec4d& segment : fit.layout.segments) {
    // Dividing by s brings working image coordinates to full resolution, matching fullPose.
    starts.emplace_back(segment[0] / s, segment[1] / s);
    ends.emplace_back(segment[2] / s, segment[3] / s);
  }
  std::vector<cv::Point2d> points = divided(collectLinePoints(fit.layout), s);
  points.insert(points.end(), starts.begin(), starts.end());
  points.insert(points.end(), ends.begin(), ends.end());
  if (points.empty()) throw std::runtime_error("No inlier GCS features");

  std::vector<double> surfaceX;
  for (const cv::Point2d& p : unwarpPoints(points, fit.fullPose, false))
    if (std::isfinite(p.x)) surfaceX.push_back(p.x);
  if (surfaceX.empty()) throw std::runtime_error("Invalid GCS surface extent");
  // The 1 % and 99 % quantiles keep a few stray points from widening the clamp range.
  fit.clampLow = residualQuantile(surfaceX, 0.01);
  fit.clampHigh = residualQuantile(surfaceX, 0.99);

  // Points that do not unwarp to finite values are left out here, so the indices no longer match
  // those of `points`.
  for (const cv::Point2d& p : unwarpPoints(points, fit.fullPose, true))
    if (std::isfinite(p.x + p.y)) fit.featureUv.push_back(p);
  // One entry per layout line, in layout order.
  for (const GcsLine& line : fit.layout.lines)
    fit.lineUv.push_back(unwarpPoints(divided(line.points, s), fit.fullPose, true));
  const std::vector<cv::Point2d> startUv = unwarpPoints(starts, fit.fullPose, true);
  const std::vector<cv::Point2d> endUv = unwarpPoints(ends, fit.fullPose, true);

  cv::FileStorage input = memoryDocument(
      [&](cv::FileStorage& storage) { writeResidualInput(storage, fit, startUv, endUv); });
  cv::FileStorage output("residual.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  solveResidualWarp(input.root(), output);
  // Ends the writing and yields the text, so it has to come before the answer is opened.
  const std::string text = output.releaseAndGetString();
  cv::FileStorage answer(text, cv::FileStorage::READ | cv::FileStorage::MEMORY);
  const cv::FileNode root = answer.root();
  fit.warp.theta = static_cast<double>(root["theta"]);
  fit.warp.u_c = static_cast<double>(root["u_c"]);
  fit.warp.v_c = static_cast<double>(root["v_c"]);
  fit.warp.shear = static_cast<double>(root["shear"]);
  fit.warp.leanOutOfReach = static_cast<int>(root["lean_out_of_reach"]) != 0;
  const std::array<double, 4> cs = readCoefficients(root["cs"]), ct = readCoefficients(root["ct"]);
  fit.warp.cs.assign(cs.begin(), cs.end());
  fit.warp.ct.assign(ct.begin(), ct.end());
  return fit;
}

}  // namespace quendal::bookscan::native_gcs

/*
 * Finds the page pose in three stages: solve from several coarse starts and keep the cheapest,
 * label each block's alignment under that pose, then alternate solving with choosing which lines
 * and segments to trust. The order matters, because the labels and the anchor spread taken from
 * the coarse pose shape the residuals of the refinement. One pose is carried through the stages
 * and improved by each solve, while the base pose stays unchanged and supplies the centre and
 * scale of every problem. The numeric helpers are shared with other parts of the fit.
 */
#include "bookscan/native/gcs/GcsPoseSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "bookscan/native/documents/IndexSort.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/gcs/GcsCameraGrid.h"
#include "bookscan/native/gcs/GcsDocuments.h"
#include "bookscan/native/gcs/GcsPoseSolver.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_gcs {
namespace {

// theta[4], theta[5], theta[1] of the seven coarse starts.
constexpr std::array<std::array<double, 3>, 7> kCoarseStarts{{{0, 0, 0},
                                                              {0.35, 0, 0},
                                                              {-0.35, 0, 0},
                                                              {0, 0.35, 0},
                                                              {0, -0.35, 0},
                                                              {0, 0, 0.5},
                                                              {0, 0, -0.5}}};

// The residuals skip an empty side, so the page boundary plays no part in this search.
const std::array<std::vector<cv::Point2d>, 4> kNoBoundary;

// `base` supplies the camera constants; the theta to evaluate is handed to the solver or to
// `residuals` separately. An `anchorScale` of 0 switches the anchor row off.
GcsProblem readProblem(const GcsLayout& layout, const GcsPose& base, double anchorScale,
                       const std::vector<cv::Point2d>& anchor) {
  cv::FileStorage document = memoryDocument([&](cv::FileStorage& storage) {
    writeGcsInput(storage, {layout, base, anchorScale, 0, anchor, kNoBoundary});
  });
  return readGcsInput(document.root());
}

// Copying a `cv::Mat` shares its data, so without `clone` a change to one pose's theta would show
// up in the other.
GcsPose clonePose(const GcsPose& pose) {
  return {pose.theta.clone(), pose.cx, pose.cy, pose.scale};
}

std::vector<double> thetaValues(const GcsPose& pose) {
  return {pose.theta.begin<double>(), pose.theta.end<double>()};
}

// Valid when the rotation stays within 1 rad and the anchors unwarp to a plausible extent; the
// residual evaluation of a valid one is counted in `work`.
double coarseCost(const GcsLayout& layout, const GcsPose& base, const GcsPose& candidate,
                  const std::vector<cv::Point2d>& anchor, GcsSolveWork& work) {
  const std::vector<cv::Point2d> mapped = unwarpPoints(anchor, candidate, true);
  // `std::min` and `std::max` with the running value first ignore a NaN coordinate. If no point
  // maps, the extents stay infinite and the candidate is rejected below.
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  for (const cv::Point2d& p : mapped) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const double xr = maxX - minX, yr = maxY - minY;
  const double* t = candidate.theta.ptr<double>();
  const double rotation = std::sqrt(t[4] * t[4] + t[5] * t[5] + t[6] * t[6]);
  const double aspect = yr / std::max(xr, 1e-6);
  // Written as a negated conjunction so that a NaN in any term rejects the pose too.
  if (!(rotation <= 1 && std::isfinite(xr + yr) && yr >= 1e-6 && aspect >= 0.1 && aspect <= 10))
    return INFINITY;
  GcsProblem problem = readProblem(layout, base, 0, {});
  cv::Mat values;
  problem.residuals(values, candidate.theta, false);
  ++work.valueEvaluations;
  std::vector<double> squares(values.total());
  for (size_t i = 0; i < squares.size(); ++i)
    squares[i] = values.at<double>(static_cast<int>(i)) * values.at<double>(static_cast<int>(i));
  // Residuals grow with the size of the unwarped page, so a pose that merely shrinks it would look
  // cheaper. Dividing by the squared height cancels this: half the residuals at half the height
  // cost the same.
  return pairwiseSum(squares.data(), squares.size()) / (yr * yr);
}

// Segments whose unwarped midpoint lies within 30 % beyond the 1 to 99 % extent of the coarse
// layout's unwarped line points.
void preFilterSegments(const GcsLayout& coarse, const GcsLayout& refinement, const GcsPose& pose,
                       std::vector<unsigned char>& flags) {
  const std::vector<cv::Point2d> linePoints = collectLinePoints(coarse);
  // With fewer than 200 line points the extent is too weak a guide, and all flags stay as they
  // are.
  if (refinement.segments.empty() || linePoints.size() < 200) return;
  const std::vector<cv::Point2d> mapped = unwarpPoints(linePoints, pose, true);
  const std::vector<double> xs = pointCoordinates(mapped, 0), ys = pointCoordinates(mapped, 1);
  // The 1 and 99 % quantiles keep a few stray points from stretching the box.
  const double qx1 = finiteQuantile(xs, 0.01), qx99 = finiteQuantile(xs, 0.99);
  const double qy1 = finiteQuantile(ys, 0.01), qy99 = finiteQuantile(ys, 0.99);
  std::vector<cv::Point2d> middles;
  for (const cv::Vec4d& s : refinement.segments)
    middles.emplace_back((s[0] + s[2]) / 2, (s[1] + s[3]) / 2);
  const std::vector<cv::Point2d> mappedMiddles = unwarpPoints(middles, pose, true);
  // For quantiles 0 and 1000 the margin is 300, so midpoints strictly between -300 and 1300 pass.
  const double mx = 0.3 * (qx99 - qx1), my = 0.3 * (qy99 - qy1);
  for (size_t i = 0; i < mappedMiddles.size(); ++i) {
    const cv::Point2d m = mappedMiddles[i];
    // No finite line point leaves NaN bounds, which every comparison fails.
    const bool inside = std::isfinite(m.x + m.y) && qx1 - mx < m.x && m.x < qx99 + mx &&
                        qy1 - my < m.y && m.y < qy99 + my;
    if (!inside) flags[i] = 0;
  }
}

// Gives the RMS height of each line's points about their mean, in the order of `lines`. One NaN
// height makes that line's spread NaN, which `flatLines` counts as not flat.
std::vector<double> lineSpreads(const std::vector<GcsLine>& lines, const GcsPose& pose) {
  std::vector<double> spreads;
  spreads.reserve(lines.size());
  for (const GcsLine& line : lines) {
    const std::vector<double> ys = pointCoordinates(unwarpPoints(line.points, pose, false), 1);
    const double m = meanValue(ys);
    std::vector<double> squares;
    squares.reserve(ys.size());
    for (double y : ys) squares.push_back((y - m) * (y - m));
    spreads.push_back(std::sqrt(meanValue(squares)));
  }
  return spreads;
}

// Selects from the full refinement layout on each pass, so a line dropped earlier can come back.
// The alignment list is copied whole because the lines keep their original block numbers as
// indices into it.
GcsLayout inlierLayout(const GcsLayout& refinement, const std::vector<unsigned char>& lineFlags,
                       const std::vector<unsigned char>& segmentFlags) {
  GcsLayout layout;
  for (size_t i = 0; i < refinement.lines.size(); ++i)
    if (lineFlags[i]) layout.lines.push_back(refinement.lines[i]);
  for (size_t i = 0; i < refinement.segments.size(); ++i)
    if (segmentFlags[i]) layout.segments.push_back(refinement.segments[i]);
  layout.alignment = refinement.alignment;
  layout.width = refinement.width;
  layout.height = refinement.height;
  layout.em = refinement.em;
  return layout;
}

void writeTexts(cv::FileStorage& report, const std::string& key,
                const std::vector<std::string>& texts) {
  report << key << "[";
  for (const std::string& text : texts) native_spread::writeText(report, {}, text);
  report << "]";
}

}  // namespace

// Non-finite values are dropped before ranking, so a few unmappable points do not spoil the
// result. NaN means that nothing finite was left, and callers must allow for it.
double finiteQuantile(const std::vector<double>& values, double q) {
  std::vector<double> finite;
  finite.reserve(values.size());
  for (double v : values)
    if (std::isfinite(v)) finite.push_back(v);
  return finite.empty() ? std::numeric_limits<double>::quiet_NaN()
                        : residualQuantile(std::move(finite), q);
}

double meanValue(const std::vector<double>& values) {
  if (values.empty()) return 0;
  double sum = 0;
  for (double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// Adds in a fixed grouping, which lets rounding errors grow more slowly than in one running sum.
// Regrouping the additions can change the last digits of a cost, and with them the winner of a
// near tie.
double pairwiseSum(const double* values, size_t count) {
  if (count < 8) {
    // Negative zero is the true neutral start: beginning at +0.0 would turn a sum of negative
    // zeros positive.
    double sum = -0.0;
    for (size_t i = 0; i < count; ++i) sum += values[i];
    return sum;
  }
  if (count <= 128) {
    std::array<double, 8> r;
    for (size_t k = 0; k < 8; ++k) r[k] = values[k];
    size_t i = 8;
    // For 20 values the eight sums take 0 to 7, this loop adds 8 to 15, and the last four are
    // added singly afterwards.
    for (; i < count - count % 8; i += 8)
      for (size_t k = 0; k < 8; ++k) r[k] += values[i + k];
    double sum = ((r[0] + r[1]) + (r[2] + r[3])) + ((r[4] + r[5]) + (r[6] + r[7]));
    for (; i < count; ++i) sum += values[i];
    return sum;
  }
  size_t half = count / 2;
  // Rounding down to a multiple of 8 keeps the left part free of leftovers: 300 values split into
  // 144 and 156.
  half -= half % 8;
  return pairwiseSum(values, half) + pairwiseSum(values + half, count - half);
}

std::vector<cv::Point2d> collectLinePoints(const GcsLayout& layout) {
  std::vector<cv::Point2d> points;
  for (const GcsLine& line : layout.lines)
    points.insert(points.end(), line.points.begin(), line.points.end());
  return points;
}

std::vector<cv::Point2d> collectAnchorPoints(const GcsLayout& layout) {
  std::vector<cv::Point2d> points = collectLinePoints(layout);
  // The size is tested once, before the loop, so either all segment midpoints are added or none.
  if (points.size() < 200)
    for (const cv::Vec4d& s : layout.segments)
      points.emplace_back((s[0] + s[2]) / 2, (s[1] + s[3]) / 2);
  return points;
}

GcsLayout coarseLayout(const GcsFeatures& features) {
  GcsLayout layout;
  layout.lines = features.lines;
  // Segments support the coarse solve only when there are fewer than ten text lines.
  if (features.lines.size() < 10) layout.segments = features.segments;
  // This label makes the residuals skip the row spacing and treat no block as aligned, since
  // neither is known yet.
  layout.alignment.assign(features.blockCount, "__coarse__");
  layout.width = features.gray.cols;
  layout.height = features.gray.rows;
  layout.em = features.em;
  return layout;
}

GcsLayout refinementLayout(const GcsFeatures& features) {
  GcsLayout layout;
  for (const GcsLine& line : features.lines)
    if (!features.hasReliableLines || line.selected) layout.lines.push_back(line);
  layout.segments = features.segments;
  // One entry per block, a count that `classifyBlockAlignment` relies on; it replaces these labels
  // after the coarse stage.
  layout.alignment.assign(features.blockCount, "none");
  layout.width = features.gray.cols;
  layout.height = features.gray.rows;
  layout.em = features.em;
  return layout;
}

// Returns the median line direction weighted by horizontal length, so long lines outvote short
// ones and a few odd angles have little pull. With no usable line the angle is 0.
double startAngle(const std::vector<GcsLine>& lines) {
  std::vector<double> angles, weights;
  for (const GcsLine& line : lines) {
    if (line.points.empty()) throw std::runtime_error("Invalid GCS text line");
    const cv::Point2d p = line.points.front(), q = line.points.back();
    const double dx = q.x - p.x, dy = q.y - p.y;
    if (std::abs(dx) <= 1e-9) continue;
    angles.push_back(std::atan2(dy, dx));
    weights.push_back(std::abs(dx));
  }
  if (angles.empty()) return 0;
  double total = 0;
  for (double w : weights) total += w;
  double running = 0;
  // Angles 0.01, 0.02 and 0.5 with weights 100, 300 and 50 have half weight 225. The running sum
  // goes 100, 400, so 0.02 is returned.
  for (int32_t i : native_spread::sortedIndicesByValue(angles)) {
    running += weights[i];
    if (running >= 0.5 * total) return angles[i];
  }
  return 0;
}

// Labels each block by how many of its nearly full-width lines end close to the median left and
// right edges. The labels decide which line ends the refinement pulls flush, so they must be set
// before it starts.
std::vector<std::string> classifyBlockAlignment(const GcsLayout& layout, const GcsPose& pose) {
  std::vector<std::string> labels;
  for (int b = 0; b < static_cast<int>(layout.alignment.size()); ++b) {
    std::vector<double> lefts, rights, widths;
    for (const GcsLine& line : layout.lines) {
      if (line.block != b) continue;
      double left = INFINITY, right = -INFINITY;
      for (const cv::Point2d& p : unwarpPoints(line.points, pose, true)) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
      }
      lefts.push_back(left);
      rights.push_back(right);
      widths.push_back(right - left);
    }
    std::string label = "none";
    if (widths.size() >= 3) {
      const double mean = meanValue(widths);
      std::vector<double> keptLefts, keptRights;
      for (size_t i = 0; i < widths.size(); ++i) {
        // Short lines would blur the edges; a NaN width fails this test as well.
        if (!(widths[i] >= 0.8 * mean)) continue;
        keptLefts.push_back(lefts[i]);
        keptRights.push_back(rights[i]);
      }
      if (keptLefts.size() >= 3) {
        const double mL = residualQuantile(keptLefts, 0.5), mR = residualQuantile(keptRights, 0.5);
        int nearLeft = 0, nearRight = 0;
        for (size_t i = 0; i < keptLefts.size(); ++i) {
          nearLeft += std::abs(keptLefts[i] - mL) < 2 * layout.em ? 1 : 0;
          nearRight += std::abs(keptRights[i] - mR) < 2 * layout.em ? 1 : 0;
        }
        const double kept = static_cast<double>(keptLefts.size());
        const double fL = nearLeft / kept, fR = nearRight / kept;
        // The gap between 0.4 and 0.6 leaves doubtful blocks unlabelled. Of 10 kept lines with 9
        // near the left edge, 3 near the right give "left", 5 give "none" and 7 give "justified".
        if (fL > 0.6 && fR > 0.6)
          label = "justified";
        else if (fL > 0.6 && fR <= 0.4)
          label = "left";
        else if (fR > 0.6 && fL <= 0.4)
          label = "right";
      }
    }
    labels.push_back(label);
  }
  return labels;
}

std::vector<unsigned char> straightSegments(const std::vector<cv::Vec4d>& segments,
                                            const GcsPose& pose,
                                            const std::vector<unsigned char>& flags,
                                            double tolerance) {
  std::vector<unsigned char> result = flags;
  for (size_t i = 0; i < segments.size(); ++i) {
    // A cleared flag is never set again here, so unlike lines, a dropped segment stays out.
    if (!flags[i]) continue;
    const cv::Vec4d& s = segments[i];
    const std::vector<cv::Point2d> ends = unwarpPoints({{s[0], s[1]}, {s[2], s[3]}}, pose, true);
    const double dx = ends[1].x - ends[0].x, dy = ends[1].y - ends[0].y;
    // This is the squared sine of the angle to the nearer axis. With dx 100 and dy 5 it is 25 /
    // 10025, about 0.0025, and passes a tolerance of 0.01; dy 11 gives about 0.012 and fails. The
    // floor avoids 0 / 0 for a segment of no length.
    const double off = std::min(dx * dx, dy * dy) / std::max(dx * dx + dy * dy, 1e-18);
    result[i] = off < tolerance ? 1 : 0;
  }
  return result;
}

std::vector<unsigned char> flatLines(const std::vector<double>& spreads, double em,
                                     const std::vector<unsigned char>& current) {
  // Without a finite spread the median term drops out (max with NaN would be order-dependent).
  const double median = finiteQuantile(spreads, 0.5);
  // The limit follows the typical spread but never falls below 0.3 em. For em 20, a median of 1
  // gives 6 and a median of 4 gives 12.
  const double h = std::isnan(median) ? 0.3 * em : std::max(0.3 * em, 3 * median);
  std::vector<unsigned char> flags(spreads.size(), 0);
  int passing = 0;
  for (size_t i = 0; i < spreads.size(); ++i) {
    flags[i] = h > spreads[i] ? 1 : 0;
    passing += flags[i];
  }
  // Fewer than two flat lines is too little to go on, so the previous choice stands.
  return passing < 2 ? current : flags;
}

GcsPoseFit searchPose(const GcsFeatures& features, cv::FileStorage& report, GcsSolveWork* work) {
  GcsSolveWork done;
  const GcsLayout coarse = coarseLayout(features);
  GcsLayout refinement = refinementLayout(features);
  if (refinement.lines.empty() && refinement.segments.empty())
    throw std::runtime_error("No GCS geometry evidence");

  const int width = features.gray.cols, height = features.gray.rows;
  GcsPose base;
  base.theta = cv::Mat::zeros(8, 1, CV_64F);
  // The focal length is the exponential of this entry, so the search starts at the larger image
  // side, where the focal residual is zero.
  base.theta.at<double>(7) = std::log(std::max(width, height));
  base.cx = static_cast<double>(width) / 2;
  base.cy = static_cast<double>(height) / 2;
  base.scale = std::max(width, height);

  const std::vector<cv::Point2d> anchor = collectAnchorPoints(refinement);
  if (anchor.empty()) throw std::runtime_error("No GCS scale anchor");
  const double angle = startAngle(features.lines);

  // Stage 1: the coarse multi-start; only a strictly lower cost wins. The starts are independent:
  // they run on the workers, and are compared in order.
  struct Start {
    GcsPose pose;
    GcsSolveWork work;
    double cost = INFINITY;
  };
  // Sized before the workers run, so each one writes to its own slot and no lock is needed.
  std::vector<Start> starts(kCoarseStarts.size());
  parallelForInOrder(
      static_cast<int>(kCoarseStarts.size()),
      [&](int k) {
        Start& start = starts[static_cast<size_t>(k)];
        start.pose = clonePose(base);
        start.pose.theta.at<double>(4) = kCoarseStarts[k][0];
        start.pose.theta.at<double>(5) = kCoarseStarts[k][1];
        start.pose.theta.at<double>(1) = kCoarseStarts[k][2];
        start.pose.theta.at<double>(6) = angle;
        GcsProblem problem = readProblem(coarse, base, 0, {});
        throwIfStopped();
        start.work = solvePose(problem, start.pose.theta, true);
        start.cost = coarseCost(coarse, base, start.pose, anchor, start.work);
      },
      usableCores());
  double bestCost = INFINITY;
  int selected = -1;
  GcsPose best = clonePose(base);
  std::vector<double> scores;
  for (size_t k = 0; k < starts.size(); ++k) {
    const Start& start = starts[k];
    done += start.work;
    // A cost is a sum of squares and cannot be negative, so -1 marks a rejected start in the
    // report.
    scores.push_back(std::isfinite(start.cost) ? start.cost : -1);
    if (bestCost > start.cost) {
      best = start.pose;
      bestCost = start.cost;
      selected = static_cast<int>(k);
    }
  }
  // Every start was rejected: solve once from the plain base pose, without the start angle, and
  // let `selected` stay -1.
  if (selected < 0) {
    GcsProblem problem = readProblem(coarse, base, 0, {});
    throwIfStopped();
    done += solvePose(problem, best.theta, true);
  }

  // Stage 2: block alignment under the coarse pose.
  refinement.alignment = classifyBlockAlignment(refinement, best);
  // The refinement is held to this vertical spread of the anchors; otherwise it could lower its
  // residuals by flattening the page.
  const double anchorReference =
      standardDeviation(pointCoordinates(unwarpPoints(anchor, best, false), 1));
  report << "anchor_reference" << anchorReference;
  report << "coarse_theta" << thetaValues(best);

  // Stage 3: inlier refinement.
  std::vector<unsigned char> lineFlags(refinement.lines.size(), 1);
  std::vector<unsigned char> segmentFlags(refinement.segments.size(), 1);
  preFilterSegments(coarse, refinement, best, segmentFlags);
  GcsLayout inliers;
  double tolerance = 0.01;
  // The segment tolerance halves after each pass: 0.01, 0.005, 0.0025. Each solve starts from the
  // pose the last one left.
  for (int pass = 0; pass < 3; ++pass) {
    inliers = inlierLayout(refinement, lineFlags, segmentFlags);
    GcsProblem problem = readProblem(inliers, base, anchorReference, anchor);
    throwIfStopped();
    done += solvePose(problem, best.theta, false);
    const std::vector<unsigned char> newSegments =
        straightSegments(refinement.segments, best, segmentFlags, tolerance);
    const std::vector<unsigned char> newLines =
        flatLines(lineSpreads(refinement.lines, best), features.em, lineFlags);
    // Unchanged flags would only repeat the same problem. At least two passes run, so the first
    // selection is confirmed under the stricter tolerance.
    if (newLines == lineFlags && newSegments == segmentFlags && pass >= 1) break;
    lineFlags = newLines;
    segmentFlags = newSegments;
    tolerance /= 2;
  }

  report << "selected_pose" << selected;
  report << "coarse_scores" << scores;
  writeTexts(report, "alignment", refinement.alignment);
  // These counts describe the set used by the last solve, not flags updated after it.
  report << "inlier_lines" << static_cast<int>(inliers.lines.size());
  report << "inlier_segments" << static_cast<int>(inliers.segments.size());
  report << "processing_theta" << thetaValues(best);
  // Adds to the caller's tally instead of replacing it; a null `work` means that nobody is
  // counting.
  if (work != nullptr) *work += done;
  return {best, std::move(inliers)};
}

}  // namespace quendal::bookscan::native_gcs

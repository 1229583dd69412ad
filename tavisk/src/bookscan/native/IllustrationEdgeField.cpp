/*
 * Measures how bent and out of square the picture borders of a rendered page are, and how straight
 * its text lines run, so that two renders can be compared. For each large mask component,
 * measurePrintedFrame has measureFrameEdge trace four borders: brightness drops are collected per
 * scanline, a quadratic is searched for by trials over point triples, and its inliers are fitted
 * again. comparePrintedFrames then judges two such measures, and textEvidenceHolds judges text
 * separately. Nothing is kept between calls, and the trial draws start from a constant, so equal
 * input gives equal results.
 */
#include "bookscan/native/IllustrationEdgeField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <opencv2/imgproc.hpp>

#include "bookscan/native/GcsFeatures.h"

namespace quendal::bookscan::native_spread {
namespace {

// The scanlines of measureFrameEdge lie about 0.011 apart in fraction, so there this joins only
// positions of the same scanline.
constexpr double kSameFraction = 1e-7;

double quadraticAt(const cv::Vec3d& q, double f) { return q[0] + q[1] * f + q[2] * f * f; }

// Fractions of the points, ascending, those within 1e-7 of each other counted once.
std::vector<double> distinctFractions(const std::vector<cv::Point2d>& points) {
  std::vector<double> fractions;
  for (const cv::Point2d& point : points) fractions.push_back(point.x);
  std::sort(fractions.begin(), fractions.end());
  std::vector<double> distinct;
  for (const double f : fractions)
    if (distinct.empty() || f - distinct.back() > kSameFraction) distinct.push_back(f);
  return distinct;
}

// Frame positions on one scanline: up to three responding runs near the first mask pixel.
std::vector<double> frameScanlinePositions(const cv::Mat& gray, const cv::Mat& mask, int edge,
                                           int along, double extent) {
  const bool rows = edge == 0 || edge == 2;  // across runs down the rows
  const int length = rows ? gray.rows : gray.cols;
  const auto grayAt = [&](int across) {
    return rows ? gray.at<float>(across, along) : gray.at<float>(along, across);
  };
  const auto maskAt = [&](int across) {
    return rows ? mask.at<uchar>(across, along) : mask.at<uchar>(along, across);
  };
  // Edges 0 to 3 are top, right, bottom and left. Top and left are searched from the low index,
  // the others from the high one, so o is the outermost mask pixel on that side.
  const bool fromLow = edge == 0 || edge == 3;
  int o = -1;
  for (int i = 0; i < length && o < 0; ++i) {
    const int across = fromLow ? i : length - 1 - i;
    if (maskAt(across)) o = across;
  }
  if (o < 0) return {};
  // The window reaches 18% of the extent into the picture and 6% out of it: a top edge with o 200
  // and extent 400 is searched from 176 up to 272. Staying 5 pixels off the image border keeps the
  // reads 4 pixels to either side inside.
  const int start = std::max(5, static_cast<int>(std::floor(o - (fromLow ? 0.06 : 0.18) * extent)));
  const int end =
      std::min(static_cast<int>(std::floor(o + (fromLow ? 0.18 : 0.06) * extent)), length - 5);
  const int outward = fromLow ? -1 : 1;
  const double w = std::max(0.03 * extent, 1.0);
  std::vector<std::pair<double, int>> candidates;  // score, position
  std::vector<std::pair<int, double>> run;         // position, response
  // Reduces a run to the response-weighted mean of the positions with at least 90% of its peak.
  // Responses 0.2, 0.3 and 0.29 at 10, 11 and 12 leave the last two, mean 11.49, so position 11.
  const auto closeRun = [&] {
    if (run.empty()) return;
    double G = 0;
    for (const auto& [position, response] : run) G = std::max(G, response);
    double weighted = 0;
    double sum = 0;
    for (const auto& [position, response] : run)
      if (response >= 0.9 * G) {
        weighted += position * response;
        sum += response;
      }
    const int position = static_cast<int>(std::lround(weighted / std::max(sum, 1e-9)));
    // The score falls to about 37% at distance w from the mask edge. Contrast counts only up to
    // 0.25, so among stronger runs nearness alone decides.
    candidates.emplace_back(std::exp(-std::abs(position - o) / w) * std::min(G, 0.25), position);
    run.clear();
  };
  for (int position = start; position < end; ++position) {
    const double outside = grayAt(position + 4 * outward);
    const double inside = grayAt(position - 4 * outward);
    // Only a step from bright outside to darker inside responds. An outside grey of 200 needs a
    // drop of 19; at 90 the floor of 10 levels applies.
    if (outside >= 80 && outside - inside >= std::max(0.095 * outside, 10.0))
      run.emplace_back(position, (outside - inside) / std::max(outside, 1.0));
    else
      closeRun();
  }
  // A run that reaches the end of the window is still open here and would be lost without this
  // call.
  closeRun();
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<double> taken;
  for (const auto& [score, position] : candidates) {
    if (taken.size() == 3) break;
    // Candidates come best first, so of two positions less than 6 pixels apart the better one
    // stays.
    const bool apart = std::all_of(taken.begin(), taken.end(),
                                   [&](double other) { return std::abs(other - position) >= 6; });
    if (apart) taken.push_back(position);
  }
  return taken;
}

// Least squares across = c0 + c1 f + c2 f^2 by singular value decomposition.
bool fitFrameQuadratic(const std::vector<cv::Point2d>& points, cv::Vec3d& quadratic) {
  cv::Mat A(static_cast<int>(points.size()), 3, CV_64F);
  cv::Mat b(static_cast<int>(points.size()), 1, CV_64F);
  for (int i = 0; i < A.rows; ++i) {
    const double f = points[i].x;
    A.at<double>(i, 0) = 1;
    A.at<double>(i, 1) = f;
    A.at<double>(i, 2) = f * f;
    b.at<double>(i) = points[i].y;
  }
  cv::Mat c;
  // A solution with NaN or infinity is refused, and quadratic is written only on success.
  if (!cv::solve(A, b, c, cv::DECOMP_SVD) || !cv::checkRange(c)) return false;
  quadratic = cv::Vec3d(c.at<double>(0), c.at<double>(1), c.at<double>(2));
  return true;
}

double squaredResiduals(const std::vector<cv::Point2d>& points, const cv::Vec3d& q) {
  double sum = 0;
  for (const cv::Point2d& point : points) sum += std::pow(point.y - quadraticAt(q, point.x), 2);
  return sum;
}

}  // namespace

// Keeps at most one point per fraction, the one nearest the curve, so the size of the result
// counts supporting scanlines and not the rival positions on them.
std::vector<cv::Point2d> quadraticInliers(const std::vector<cv::Point2d>& points,
                                          const cv::Vec3d& quadratic) {
  std::vector<cv::Point2d> inliers;
  std::vector<double> residuals;
  for (const cv::Point2d& point : points) {
    const double residual = std::abs(point.y - quadraticAt(quadratic, point.x));
    // Written as a negation so that a NaN residual is dropped as well.
    if (!(residual <= 1.8)) continue;
    const auto same = std::find_if(inliers.begin(), inliers.end(), [&](const cv::Point2d& other) {
      return std::abs(other.x - point.x) <= kSameFraction;
    });
    if (same == inliers.end()) {
      inliers.push_back(point);
      residuals.push_back(residual);
    } else if (residual < residuals[same - inliers.begin()]) {
      // residuals runs parallel to inliers, so both entries have to be replaced together.
      residuals[same - inliers.begin()] = residual;
      *same = point;
    }
  }
  return inliers;
}

FrameEdgeMeasure measureFrameEdge(const cv::Mat& gray, const cv::Mat& componentMask,
                                  const cv::Rect& box, int edge) {
  const bool horizontal = edge == 0 || edge == 2;
  const double extent = horizontal ? box.height : box.width;
  const int alongStart = horizontal ? box.x : box.y;
  const int alongExtent = horizontal ? box.width : box.height;
  std::vector<cv::Point2d> points;
  for (int c = 0; c < 72; ++c) {
    // The 72 scanlines cover 0.1 to 0.9 of the side, leaving out the corners. Points store f -
    // 0.5, so x runs from -0.4 to 0.4 with 0 at the middle of the edge.
    const double f = 0.1 + 0.8 * c / 71;
    const int along = static_cast<int>(std::lround(alongStart + alongExtent * f));
    for (const double position : frameScanlinePositions(gray, componentMask, edge, along, extent))
      points.emplace_back(f - 0.5, position);
  }
  const std::vector<double> fractions = distinctFractions(points);
  // Fewer than 40 scanlines with a position give no measure; past this test fractions[0] exists.
  if (points.size() < 40 || fractions.size() < 40) return {};
  // Anchor lists: the points at the fractions nearest -d, 0 and +d for three spacings.
  std::array<std::array<std::vector<int>, 3>, 3> anchors;
  const double spacings[3] = {0.32, 0.25, 0.37};
  for (int s = 0; s < 3; ++s)
    for (int t = 0; t < 3; ++t) {
      const double target = (t - 1) * spacings[s];
      double nearest = fractions[0];
      for (const double f : fractions)
        if (std::abs(f - target) < std::abs(nearest - target)) nearest = f;
      // nearest is the fraction of a real point, so each list gets at least one index and the
      // modulo by its size below is defined.
      for (int i = 0; i < static_cast<int>(points.size()); ++i)
        if (std::abs(points[i].x - nearest) <= kSameFraction) anchors[s][t].push_back(i);
    }
  uint32_t g = 1729;
  const int n = static_cast<int>(points.size());
  std::vector<cv::Point2d> best;
  double bestResiduals = 0;
  for (int trial = 0; trial < 240; ++trial) {
    std::array<int, 3> picks;
    // Trials 0 to 80 spend 27 on each spacing and read h as three base-3 digits, one per anchor
    // list. Trial 41 uses spacing 0.25 with h 14, hence entries 2, 1 and 1; shorter lists wrap
    // around.
    if (trial <= 80) {
      const auto& lists = anchors[trial / 27];
      const int h = trial % 27;
      const int at[3] = {h % 3, (h / 3) % 3, h / 9};
      for (int t = 0; t < 3; ++t) picks[t] = lists[t][at[t] % static_cast<int>(lists[t].size())];
    } else {
      for (int& pick : picks) {
        g = g * 1664525u + 1013904223u;
        pick = static_cast<int>(g % static_cast<uint32_t>(n));
      }
    }
    // Points were added scanline by scanline, so ascending indexes mean ascending fractions. The
    // gap test below relies on that, and it also rejects repeated picks.
    std::sort(picks.begin(), picks.end());
    const cv::Point2d p[3] = {points[picks[0]], points[picks[1]], points[picks[2]]};
    if (p[1].x - p[0].x < 0.12 || p[2].x - p[1].x < 0.12) continue;
    cv::Matx33d A;
    cv::Vec3d y;
    for (int i = 0; i < 3; ++i) {
      A(i, 0) = 1;
      A(i, 1) = p[i].x;
      A(i, 2) = p[i].x * p[i].x;
      y[i] = p[i].y;
    }
    const cv::Vec3d quadratic = A.inv(cv::DECOMP_SVD) * y;
    std::vector<cv::Point2d> inliers = quadraticInliers(points, quadratic);
    if (inliers.empty()) continue;
    const auto [low, high] = std::minmax_element(
        inliers.begin(), inliers.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    // The inliers must span 0.52 of the 0.8 covered, so a curve that matches only a short stretch
    // cannot win.
    if (high->x - low->x < 0.52) continue;
    const double residuals = squaredResiduals(inliers, quadratic);
    // More supporting scanlines win; the squared residuals only break ties.
    if (inliers.size() > best.size() ||
        (inliers.size() == best.size() && residuals < bestResiduals)) {
      best = std::move(inliers);
      bestResiduals = residuals;
    }
  }
  // With positions on all 72 scanlines 46 inliers are needed; with 40 the share would be 26, so
  // the floor of 35 holds.
  const size_t needed = std::max<size_t>(35, static_cast<size_t>(0.65 * fractions.size()));
  cv::Vec3d c;
  if (best.size() < needed || !fitFrameQuadratic(best, c)) return {};
  FrameEdgeMeasure measure;
  measure.found = true;
  // c[1] is pixels per whole side, so the division gives the slope at the middle of the edge: 12
  // over a 600 pixel side is 0.02.
  measure.tilt = c[1] / alongExtent;
  std::array<double, 41> bends;
  for (int j = 0; j <= 40; ++j) {
    const double h = -0.35 + 0.7 * j / 40;
    // Only the quadratic term enters, so shift and tilt do not count as curvature. The result is
    // its standard deviation in preview pixels: c[2] of 40 gives about 1.5, and the direction of
    // the bend is lost.
    bends[j] = c[2] * h * h;
  }
  double mean = 0;
  for (const double bend : bends) mean += bend / 41;
  double variance = 0;
  for (const double bend : bends) variance += (bend - mean) * (bend - mean) / 41;
  measure.curvature = std::sqrt(variance);
  return measure;
}

PrintedFrameMeasure measurePrintedFrame(const cv::Mat& render, const cv::Mat& pictureMask) {
  PrintedFrameMeasure measure;
  if (render.empty() || render.type() != CV_8UC3 || pictureMask.type() != CV_8UC1 ||
      pictureMask.size() != render.size()) {
    measure.reason = "invalid illustration evidence";
    return measure;
  }
  // Large pages shrink to a longest side of 1280 and small ones are never enlarged. The pixel
  // limits used on the edges apply at this preview scale.
  const double s = std::min(1.0, 1280.0 / std::max(render.rows, render.cols));
  cv::Mat preview, mask, gray;
  cv::resize(render, preview, cv::Size(), s, s, cv::INTER_AREA);
  cv::cvtColor(preview, gray, cv::COLOR_BGR2GRAY);
  gray.convertTo(gray, CV_32F);
  cv::GaussianBlur(gray, gray, cv::Size(), 0.8, 0.8, cv::BORDER_REFLECT_101);
  cv::resize(pictureMask, mask, preview.size(), 0, 0, cv::INTER_NEAREST);
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  double score = 0, curvature = 0, rectangularity = 0, weight = 0;
  for (int label = 1; label < count && measure.pictures < 8; ++label) {
    const cv::Rect box(
        stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
        stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
    // On a 1280 by 960 preview the area limit is 49152 pixels, so a box of 120 by 120 passes the
    // side test but not this one.
    if (box.width < 120 || box.height < 120 ||
        box.area() < 0.04 * static_cast<double>(preview.total()))
      continue;
    // Isolates one label, so that another picture on the same scanline cannot supply the outermost
    // mask pixel.
    const cv::Mat component = labels == label;
    std::array<FrameEdgeMeasure, 4> edges;
    int found = 0;
    double curvatureSum = 0;
    for (int edge = 0; edge < 4; ++edge) {
      edges[edge] = measureFrameEdge(gray, component, box, edge);
      if (!edges[edge].found) continue;
      ++found;
      curvatureSum += edges[edge].curvature;
      if (measure.pictures == 0) measure.edgeCurvature[edge] = edges[edge].curvature;
    }
    const auto angle = [&](int edge) { return std::atan(edges[edge].tilt); };
    const auto meanAngle = [&](int first, int second, double& mean) {
      int n = 0;
      mean = 0;
      for (const int edge : {first, second})
        if (edges[edge].found) {
          mean += angle(edge);
          ++n;
        }
      if (n > 0) mean /= n;
      return n > 0;
    };
    double horizontal = 0, vertical = 0;
    // Three found edges always include one of each opposite pair. The meanAngle calls also fill
    // the two means used next.
    if (found < 3 || !meanAngle(0, 2, horizontal) || !meanAngle(1, 3, vertical)) continue;
    // Horizontal tilts are y per x and vertical ones x per y, so a plain rotation gives them
    // opposite signs and cancels: 0.02 and -0.02 add up to 0. Skew remains, and opposite edges
    // that are not parallel add half their difference.
    double K = std::abs(horizontal + vertical);
    if (edges[0].found && edges[2].found) K += 0.5 * std::abs(angle(0) - angle(2));
    if (edges[1].found && edges[3].found) K += 0.5 * std::abs(angle(1) - angle(3));
    // Turns the angle error into pixels, to be added to curvature: a box of 400 by 600 with K 0.05
    // gives 3.
    const double M = 0.15 * std::min(box.width, box.height) * K;
    const double N = static_cast<double>(box.width) * box.height;
    // Weighting by box area lets larger pictures count for more; the sums are divided by weight
    // after the loop.
    score += N * (M + curvatureSum / found);
    curvature += N * (curvatureSum / found);
    rectangularity += N * M;
    weight += N;
    ++measure.pictures;
    measure.edges += found;
  }
  if (measure.pictures == 0) {
    measure.edges = 0;
    measure.reason = "insufficient consistent printed-frame evidence";
    return measure;
  }
  measure.measured = true;
  measure.score = score / weight;
  measure.curvature = curvature / weight;
  measure.rectangularity = rectangularity / weight;
  measure.reason = "printed-frame curvature and rectangularity measured at fixed preview scale";
  return measure;
}

bool comparePrintedFrames(const PrintedFrameMeasure& baseline, const PrintedFrameMeasure& candidate,
                          std::string& reason) {
  if (!baseline.measured || !candidate.measured || baseline.pictures != candidate.pictures ||
      candidate.edges < baseline.edges) {
    reason = "incomparable or insufficient illustration evidence";
    return false;
  }
  for (int edge = 0; edge < 4; ++edge) {
    const double before = baseline.edgeCurvature[edge];
    const double after = candidate.edgeCurvature[edge];
    // One edge that bends by over half a pixel more refuses the candidate, however much the score
    // improves. Negative curvatures are passed over.
    if (before >= 0 && after >= 0 && after > before + 0.5) {
      reason = "an observed illustration edge became more curved";
      return false;
    }
  }
  // Both margins must be met. A baseline of 2 needs 1.35 or less, set by the fixed step; a
  // baseline of 5 needs 4 or less, set by the ratio.
  if (candidate.score > baseline.score - 0.65 || candidate.score > 0.8 * baseline.score) {
    reason = "no substantial illustration geometry improvement";
    return false;
  }
  reason = "corroborated printed-frame geometry improvement";
  return true;
}

std::vector<double> measureTextLineStraightness(const cv::Mat& render, const cv::Mat& mask) {
  const native_gcs::GcsFeatures features = native_gcs::extractFeatures(render, mask);
  std::vector<double> values;
  for (const native_gcs::GcsLine& line : features.lines) {
    // The point count is tested first, since front and back need a line that is not empty.
    if (line.points.size() < 12 ||
        line.points.back().x - line.points.front().x < 0.25 * features.gray.cols)
      continue;
    std::vector<cv::Point2f> points(line.points.begin(), line.points.end());
    cv::Vec4f fitted;
    cv::fitLine(points, fitted, cv::DIST_HUBER, 0, 0.01, 0.01);
    std::vector<double> distances;
    // fitted holds a unit direction and then a point on the line, so this cross product is the
    // perpendicular distance.
    for (const cv::Point2f& point : points)
      distances.push_back(
          std::abs((point.x - fitted[2]) * fitted[1] - (point.y - fitted[3]) * fitted[0]) /
          features.scale);
    std::sort(distances.begin(), distances.end());
    // The upper quartile stands for the line, so a few stray points do not decide: 12 distances
    // give the tenth smallest.
    values.push_back(distances[3 * distances.size() / 4]);
  }
  // textEvidenceHolds reads its quantiles by index and needs this order.
  std::sort(values.begin(), values.end());
  return values;
}

bool textEvidenceHolds(const cv::Mat& baselineRender, const cv::Mat& baselineMask,
                       const cv::Mat& candidateRender, const cv::Mat& candidateMask) {
  const std::vector<double> B = measureTextLineStraightness(baselineRender, baselineMask);
  // Fewer than three baseline lines are too few to judge by, and the candidate passes without
  // being measured.
  if (B.size() < 3) return true;
  const std::vector<double> C = measureTextLineStraightness(candidateRender, candidateMask);
  // Eight baseline lines require six in the candidate; three to five require three.
  const size_t needed = B.size() >= 6 ? 3 * B.size() / 4 : 3;
  // The count comes first: the quantiles below index the candidate's values.
  if (C.size() < needed) return false;
  // Each list is indexed by its own size, so the line counts may differ. The median may grow by
  // 0.5 and the value nine tenths up the list by 1.
  return C[C.size() / 2] <= B[B.size() / 2] + 0.5 &&
         C[9 * C.size() / 10] <= B[9 * B.size() / 10] + 1;
}

}  // namespace quendal::bookscan::native_spread

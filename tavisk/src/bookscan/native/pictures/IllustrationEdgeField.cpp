/*
 * Measures how straight the printed borders of pictures are in a rendered page, and builds a map
 * that straightens the curved borders of a single picture. In the first half measurePrintedFrame
 * scores a render, comparePrintedFrames weighs two such scores, and textEvidenceHolds checks that
 * text lines stay straight. In the second half fitIllustrationEdgeField proposes a displacement
 * map, composeIllustrationEdgeField chains it onto a camera map, and
 * auditHeldOutIllustrationBorder looks for border points kept out of the fit in the new render.
 * Edges are numbered 0 top, 1 right, 2 bottom, 3 left throughout; "along" runs with the edge and
 * "across" at right angles to it.
 */
#include "bookscan/native/pictures/IllustrationEdgeField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/glyphs/GlyphRowField.h"
#include "bookscan/native/gcs/GcsFeatures.h"

namespace quendal::bookscan::native_spread {
namespace {

// Neighbouring scanlines lie 0.8 / 71, about 0.011, apart, so this tolerance joins points of one
// scanline without joining two scanlines.
constexpr double kSameFraction = 1e-7;

double quadraticAt(const cv::Vec3d& q, double f) { return q[0] + q[1] * f + q[2] * f * f; }

// Fractions of the points, ascending, those within 1e-7 of each other counted once.
std::vector<double> distinctFractions(const std::vector<cv::Point2d>& points) {
  std::vector<double> fractions;
  for (const cv::Point2d& point : points) fractions.push_back(point.x);
  std::sort(fractions.begin(), fractions.end());
  std::vector<double> distinct;
  // Comparing with the last kept value is enough because the input is sorted.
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
  // Top and left edges are approached from index 0, right and bottom from the far end, so the scan
  // meets the mask from outside the picture.
  const bool fromLow = edge == 0 || edge == 3;
  int o = -1;
  for (int i = 0; i < length && o < 0; ++i) {
    const int across = fromLow ? i : length - 1 - i;
    if (maskAt(across)) o = across;
  }
  if (o < 0) return {};
  // The window reaches 6% of the extent outside the mask border and 18% inside it: for a top edge
  // at o = 100 with extent 500 it covers 70 to 189. The limits 5 and length - 5 keep the reads 4
  // pixels either side of a position within the image.
  const int start = std::max(5, static_cast<int>(std::floor(o - (fromLow ? 0.06 : 0.18) * extent)));
  const int end =
      std::min(static_cast<int>(std::floor(o + (fromLow ? 0.18 : 0.06) * extent)), length - 5);
  const int outward = fromLow ? -1 : 1;
  const double w = std::max(0.03 * extent, 1.0);
  std::vector<std::pair<double, int>> candidates;  // score, position
  std::vector<std::pair<int, double>> run;         // position, response
  // Turns a run of adjacent responding positions into one candidate, the weighted mean of those at
  // 90% or more of the peak. Responses 0.10, 0.20 and 0.19 at 50, 51 and 52 leave the last two,
  // whose mean 51.49 rounds to 51. The score falls with distance from the mask pixel and counts
  // the peak up to 0.25, so among strong steps the nearer one wins.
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
    candidates.emplace_back(std::exp(-std::abs(position - o) / w) * std::min(G, 0.25), position);
    run.clear();
  };
  for (int position = start; position < end; ++position) {
    const double outside = grayAt(position + 4 * outward);
    const double inside = grayAt(position - 4 * outward);
    // Outside must be bright and clearly lighter than inside: a grey of 200 needs a step of 19,
    // while one of 90 needs the floor of 10. Dividing by the outside grey makes the response
    // independent of how brightly the paper is lit.
    if (outside >= 80 && outside - inside >= std::max(0.095 * outside, 10.0))
      run.emplace_back(position, (outside - inside) / std::max(outside, 1.0));
    else
      closeRun();
  }
  // A run that reaches the end of the window has no failing position after it to close it.
  closeRun();
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<double> taken;
  // A scanline may cross several parallel lines, so the choice is left to the fit in
  // measureFrameEdge. Candidates come best score first, and one closer than 6 pixels to a position
  // already taken is passed over as the same line.
  for (const auto& [score, position] : candidates) {
    if (taken.size() == 3) break;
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
  // The range check turns NaN or infinite coefficients into a failed fit, with the caller's
  // quadratic left unchanged.
  if (!cv::solve(A, b, c, cv::DECOMP_SVD) || !cv::checkRange(c)) return false;
  quadratic = cv::Vec3d(c.at<double>(0), c.at<double>(1), c.at<double>(2));
  return true;
}

// Serves measureFrameEdge as the tie-break between trials with equally many inliers.
double squaredResiduals(const std::vector<cv::Point2d>& points, const cv::Vec3d& q) {
  double sum = 0;
  for (const cv::Point2d& point : points) sum += std::pow(point.y - quadraticAt(q, point.x), 2);
  return sum;
}

}  // namespace

// Collects the points within 1.8 pixels of the curve, at most one for each scanline. Without that
// limit a scanline with three candidates could vote up to three times, and the inlier counts
// compared with the number of distinct fractions would be too high.
std::vector<cv::Point2d> quadraticInliers(const std::vector<cv::Point2d>& points,
                                          const cv::Vec3d& quadratic) {
  std::vector<cv::Point2d> inliers;
  std::vector<double> residuals;
  for (const cv::Point2d& point : points) {
    const double residual = std::abs(point.y - quadraticAt(quadratic, point.x));
    // The negated form also drops a NaN residual, which a plain "greater than" test would let
    // through.
    if (!(residual <= 1.8)) continue;
    const auto same = std::find_if(inliers.begin(), inliers.end(), [&](const cv::Point2d& other) {
      return std::abs(other.x - point.x) <= kSameFraction;
    });
    if (same == inliers.end()) {
      inliers.push_back(point);
      // A second candidate on the same scanline replaces the first when it lies closer to the
      // curve; both lists share one index and must change together.
      residuals.push_back(residual);
    } else if (residual < residuals[same - inliers.begin()]) {
      residuals[same - inliers.begin()] = residual;
      *same = point;
    }
  }
  return inliers;
}

// Fits one quadratic to one side of a picture by consensus. Frame positions from 72 scanlines feed
// 240 three-point trials; the curve with the most inliers wins and is refitted to them by least
// squares. A default measure comes back when there is too little evidence or too little agreement.
FrameEdgeMeasure measureFrameEdge(const cv::Mat& gray, const cv::Mat& componentMask,
                                  const cv::Rect& box, int edge) {
  const bool horizontal = edge == 0 || edge == 2;
  const double extent = horizontal ? box.height : box.width;
  const int alongStart = horizontal ? box.x : box.y;
  const int alongExtent = horizontal ? box.width : box.height;
  std::vector<cv::Point2d> points;
  for (int c = 0; c < 72; ++c) {
    // The scanlines cover 10% to 90% of the side, which keeps the corners out. Fractions are
    // stored relative to the middle, from -0.4 to 0.4, so the linear coefficient is the slope at
    // the middle of the side.
    const double f = 0.1 + 0.8 * c / 71;
    const int along = static_cast<int>(std::lround(alongStart + alongExtent * f));
    for (const double position : frameScanlinePositions(gray, componentMask, edge, along, extent))
      points.emplace_back(f - 0.5, position);
  }
  const std::vector<double> fractions = distinctFractions(points);
  // At least 40 of the 72 scanlines must respond. This return also ensures that fractions[0]
  // exists below.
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
      // The nearest fraction belongs to a point, so each list gets at least one index; the modulo
      // by list size in the trials relies on that.
      for (int i = 0; i < static_cast<int>(points.size()); ++i)
        if (std::abs(points[i].x - nearest) <= kSameFraction) anchors[s][t].push_back(i);
    }
  // A fixed seed gives the same trials for the same input, so a measurement can be repeated
  // exactly.
  uint32_t g = 1729;
  const int n = static_cast<int>(points.size());
  std::vector<cv::Point2d> best;
  double bestResiduals = 0;
  for (int trial = 0; trial < 240; ++trial) {
    std::array<int, 3> picks;
    // The first 81 trials go through the anchor lists, 27 for each spacing. The remainder is read
    // as three base-3 digits that pick the candidate in each list: trial 32 uses the second
    // spacing with h = 5, so picks 2, 1 and 0. Shorter lists wrap round.
    if (trial <= 80) {
      const auto& lists = anchors[trial / 27];
      const int h = trial % 27;
      const int at[3] = {h % 3, (h / 3) % 3, h / 9};
      for (int t = 0; t < 3; ++t) picks[t] = lists[t][at[t] % static_cast<int>(lists[t].size())];
    } else {
      for (int& pick : picks) {
        // Unsigned overflow wraps by definition, so this step works modulo 2^32.
        g = g * 1664525u + 1013904223u;
        pick = static_cast<int>(g % static_cast<uint32_t>(n));
      }
    }
    // Points were appended scanline by scanline, so ascending indices also mean ascending
    // fractions and the gaps below need no absolute value. The minimum gap of 0.12 rejects picks
    // from one scanline or from close ones, which would make the curve wild elsewhere.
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
    // Three points determine the quadratic exactly; the least squares fit comes later, on the
    // winner's inliers.
    const cv::Vec3d quadratic = A.inv(cv::DECOMP_SVD) * y;
    std::vector<cv::Point2d> inliers = quadraticInliers(points, quadratic);
    if (inliers.empty()) continue;
    const auto [low, high] = std::minmax_element(
        inliers.begin(), inliers.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    // Inliers must span at least 0.52 of the 0.8 sampled, otherwise the curvature would rest on a
    // short piece of the side.
    if (high->x - low->x < 0.52) continue;
    const double residuals = squaredResiduals(inliers, quadratic);
    if (inliers.size() > best.size() ||
        (inliers.size() == best.size() && residuals < bestResiduals)) {
      best = std::move(inliers);
      bestResiduals = residuals;
    }
  }
  // The winner needs 65% of the responding scanlines but at least 35: with 72 fractions that is
  // 46, with 40 it is 35 instead of 26.
  const size_t needed = std::max<size_t>(35, static_cast<size_t>(0.65 * fractions.size()));
  cv::Vec3d c;
  if (best.size() < needed || !fitFrameQuadratic(best, c)) return {};
  FrameEdgeMeasure measure;
  measure.found = true;
  // The coefficient is in pixels for the whole side, so dividing by its length gives a slope: 12
  // pixels over 600 is 0.02.
  measure.tilt = c[1] / alongExtent;
  std::array<double, 41> bends;
  // Curvature is the standard deviation, in pixels, of the quadratic term alone over the middle
  // 70% of the side, so offset and tilt do not count. With c[2] = 40 the bend reaches 4.9 pixels
  // at both ends and the result is about 1.5.
  for (int j = 0; j <= 40; ++j) {
    const double h = -0.35 + 0.7 * j / 40;
    bends[j] = c[2] * h * h;
  }
  double mean = 0;
  for (const double bend : bends) mean += bend / 41;
  double variance = 0;
  for (const double bend : bends) variance += (bend - mean) * (bend - mean) / 41;
  measure.curvature = std::sqrt(variance);
  return measure;
}

// Scores the picture frames of a render in preview pixels; lower means straighter and squarer. Up
// to eight accepted regions contribute, each weighted by the area of its box. On failure it
// returns early with a reason.
PrintedFrameMeasure measurePrintedFrame(const cv::Mat& render, const cv::Mat& pictureMask) {
  PrintedFrameMeasure measure;
  if (render.empty() || render.type() != CV_8UC3 || pictureMask.type() != CV_8UC1 ||
      pictureMask.size() != render.size()) {
    measure.reason = "invalid illustration evidence";
    return measure;
  }
  // Large renders are reduced to 1280 on the longer side, so pixel limits and scores keep one
  // meaning across resolutions: 2560 x 1920 is halved, while a smaller render is not enlarged.
  const double s = std::min(1.0, 1280.0 / std::max(render.rows, render.cols));
  cv::Mat preview, mask, gray;
  cv::resize(render, preview, cv::Size(), s, s, cv::INTER_AREA);
  cv::cvtColor(preview, gray, cv::COLOR_BGR2GRAY);
  gray.convertTo(gray, CV_32F);
  cv::GaussianBlur(gray, gray, cv::Size(), 0.8, 0.8, cv::BORDER_REFLECT_101);
  // Nearest-neighbour scaling to the preview's own size keeps mask values unblended and makes both
  // images share indices.
  cv::resize(pictureMask, mask, preview.size(), 0, 0, cv::INTER_NEAREST);
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  double score = 0, curvature = 0, rectangularity = 0, weight = 0;
  // Label 0 is the background, so pictures start at 1.
  for (int label = 1; label < count && measure.pictures < 8; ++label) {
    const cv::Rect box(
        stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
        stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
    // Small regions give unreliable frames: both sides need 120 pixels, and the box 4% of the
    // preview, which is 49152 pixels at 1280 x 960.
    if (box.width < 120 || box.height < 120 ||
        box.area() < 0.04 * static_cast<double>(preview.total()))
      continue;
    // With a mask of this component alone, a scanline cannot stop at another picture that lies
    // before it.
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
    // Averages the angles of whichever edges of an opposite pair were found, and returns false
    // when neither was.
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
    // Three found edges leave at least one in each opposite pair, so the calls serve mainly to
    // fill the two mean directions.
    if (found < 3 || !meanAngle(0, 2, horizontal) || !meanAngle(1, 3, vertical)) continue;
    // Horizontal tilt is dy/dx and vertical tilt dx/dy, so a plain rotation gives them opposite
    // signs: 0.02 and -0.02 sum to 0 and cost nothing. What remains is the departure from a right
    // angle, and the next two lines add half the angle between opposite edges that are not
    // parallel.
    double K = std::abs(horizontal + vertical);
    if (edges[0].found && edges[2].found) K += 0.5 * std::abs(angle(0) - angle(2));
    if (edges[1].found && edges[3].found) K += 0.5 * std::abs(angle(1) - angle(3));
    // Turns the angle into pixels so that it can be added to the curvature: a shorter side of 400
    // and K = 0.05 give 3.
    const double M = 0.15 * std::min(box.width, box.height) * K;
    const double N = static_cast<double>(box.width) * box.height;
    score += N * (M + curvatureSum / found);
    curvature += N * (curvatureSum / found);
    rectangularity += N * M;
    weight += N;
    ++measure.pictures;
    measure.edges += found;
  }
  // This return also keeps the divisions below from a zero weight.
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

// Accepts a candidate render only when it shows as many pictures and at least as many edges as the
// baseline, no compared edge got worse, and the score fell clearly. The reason is set on each
// path.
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
    // A negative curvature on either side takes that edge out of the comparison; otherwise 0.5
    // pixels of extra bend is tolerated.
    if (before >= 0 && after >= 0 && after > before + 0.5) {
      reason = "an observed illustration edge became more curved";
      return false;
    }
  }
  // Both an absolute and a relative gain are required. A baseline of 2.0 needs 1.35 or less, set
  // by the 0.65; a baseline of 5.0 needs 4.0 or less, set by the 20%.
  if (candidate.score > baseline.score - 0.65 || candidate.score > 0.8 * baseline.score) {
    reason = "no substantial illustration geometry improvement";
    return false;
  }
  reason = "corroborated printed-frame geometry improvement";
  return true;
}

// Gives one value for each long text line, in units of the features' scale: how far its points
// stray from a straight line. The values are sorted ascending, which the quantiles in
// textEvidenceHolds depend on.
std::vector<double> measureTextLineStraightness(const cv::Mat& render, const cv::Mat& mask) {
  const native_gcs::GcsFeatures features = native_gcs::extractFeatures(render, mask);
  std::vector<double> values;
  for (const native_gcs::GcsLine& line : features.lines) {
    // Short lines look straight whatever the page does, so a line needs 12 points and a quarter of
    // the image width between its first and last point.
    if (line.points.size() < 12 ||
        line.points.back().x - line.points.front().x < 0.25 * features.gray.cols)
      continue;
    std::vector<cv::Point2f> points(line.points.begin(), line.points.end());
    cv::Vec4f fitted;
    // fitLine returns a unit direction followed by a point on the line, so the cross product below
    // is already the perpendicular distance. The Huber distance limits the pull of stray points.
    cv::fitLine(points, fitted, cv::DIST_HUBER, 0, 0.01, 0.01);
    std::vector<double> distances;
    for (const cv::Point2f& point : points)
      distances.push_back(
          std::abs((point.x - fitted[2]) * fitted[1] - (point.y - fitted[3]) * fitted[0]) /
          features.scale);
    std::sort(distances.begin(), distances.end());
    // The value at three quarters of the sorted distances, index 9 of 12, shows a bend without
    // being set by a few outliers.
    values.push_back(distances[3 * distances.size() / 4]);
  }
  std::sort(values.begin(), values.end());
  return values;
}

bool textEvidenceHolds(const cv::Mat& baselineRender, const cv::Mat& baselineMask,
                       const cv::Mat& candidateRender, const cv::Mat& candidateMask) {
  const std::vector<double> B = measureTextLineStraightness(baselineRender, baselineMask);
  // Fewer than three baseline lines are too little to judge by, so the text raises no objection
  // and the candidate is not measured.
  if (B.size() < 3) return true;
  const std::vector<double> C = measureTextLineStraightness(candidateRender, candidateMask);
  // The candidate must keep about three quarters of the lines: 8 baseline lines require 6, while 3
  // to 5 require 3. Otherwise losing the bent lines could pass for an improvement.
  const size_t needed = B.size() >= 6 ? 3 * B.size() / 4 : 3;
  // The count comes first: the quantiles below index the candidate's values.
  if (C.size() < needed) return false;
  // The median may worsen by 0.5 and the value at 90% by 1, so neither the typical line nor the
  // worst ones may bend much more.
  return C[C.size() / 2] <= B[B.size() / 2] + 0.5 &&
         C[9 * C.size() / 10] <= B[9 * B.size() / 10] + 1;
}

}  // namespace quendal::bookscan::native_spread

namespace quendal::bookscan::native_spread {
namespace {

// The coefficients have meaning only together with the centre and scale they were fitted with.
// Over the sampled 80% of a side t runs from -0.5 to 0.5, which keeps the three columns of the fit
// similar in size.
double edgeModelAt(const IllustrationEdgeModel& model, double along) {
  const double t = (along - model.centre) / model.scale;
  return model.c0 + model.c1 * t + model.c2 * t * t;
}

// fitIllustrationEdge and the audit both read grey made by this blur, so the limits of 165 and 22
// they share mean the same in both.
cv::Mat blurredIllustrationGray(const cv::Mat& render) {
  cv::Mat gray;
  cv::cvtColor(render, gray, cv::COLOR_BGR2GRAY);
  gray.convertTo(gray, CV_32F);
  cv::GaussianBlur(gray, gray, cv::Size(), 1.5, 1.5, cv::BORDER_REFLECT_101);
  return gray;
}

// The same values inside `needed` only (the rest of the plane is left unset): the blur is worked
// out over the region grown by its kernel's reach, whose edges are then dropped, so the region
// equals the whole page's blur.
cv::Mat blurredIllustrationGray(const cv::Mat& render, const cv::Rect& needed) {
  constexpr int kBlurReach = 7;  // the sigma 1.5 kernel is 13 wide
  const cv::Rect page(0, 0, render.cols, render.rows);
  const cv::Rect inner = needed & page;
  const cv::Rect grown = cv::Rect(inner.x - kBlurReach, inner.y - kBlurReach,
                                  inner.width + 2 * kBlurReach, inner.height + 2 * kBlurReach) &
                         page;
  cv::Mat gray(render.size(), CV_32F);
  // An empty region yields a plane with no value set, so the caller must not read from it.
  if (inner.empty()) return gray;
  const cv::Mat part = blurredIllustrationGray(render(grown));
  // The blurred part starts at the corner of the grown region, so the wanted region is shifted by
  // that corner before copying.
  part(inner - grown.tl()).copyTo(gray(inner));
  return gray;
}

// Grey 4 pixels outward and inward of an across position of an edge.
struct EdgeContrast {
  double outside;
  double inside;
};

// There is no bounds check here: callers must keep the across position at least 4 pixels from both
// ends of the plane.
EdgeContrast illustrationEdgeContrast(const cv::Mat& gray, int edge, int along, int across) {
  const bool rows = edge == 0 || edge == 2;
  const int outward = edge == 0 || edge == 3 ? -1 : 1;
  const auto at = [&](int position) {
    return static_cast<double>(rows ? gray.at<float>(position, along)
                                    : gray.at<float>(along, position));
  };
  return {at(across + 4 * outward), at(across - 4 * outward)};
}

// The model's centre and scale must be set before the call; only c0, c1 and c2 are replaced. A
// failed solve throws and passes out through fitIllustrationEdge, which reports its other failures
// by returning false.
void fitEdgeQuadratic(const std::vector<cv::Point2d>& points, const std::vector<int>& indices,
                      IllustrationEdgeModel& model) {
  cv::Mat A(static_cast<int>(indices.size()), 3, CV_64F);
  cv::Mat b(A.rows, 1, CV_64F);
  for (int i = 0; i < A.rows; ++i) {
    const cv::Point2d& point = points[indices[i]];
    const double t = (point.x - model.centre) / model.scale;
    A.at<double>(i, 0) = 1;
    A.at<double>(i, 1) = t;
    A.at<double>(i, 2) = t * t;
    b.at<double>(i) = point.y;
  }
  cv::Mat c;
  if (!cv::solve(A, b, c, cv::DECOMP_SVD))
    throw std::runtime_error("Unstable illustration edge fit");
  model.c0 = c.at<double>(0);
  model.c1 = c.at<double>(1);
  model.c2 = c.at<double>(2);
}

// Takes the best light-to-dark step on each of 70 scanlines, fits a quadratic in five rounds of
// rejecting outliers, then refits on half of the inliers and tests on the other half. A false
// result may leave the model partly filled.
bool fitIllustrationEdge(const cv::Mat& gray, const cv::Mat& mask, const cv::Rect& box, int edge,
                         IllustrationEdgeModel& model) {
  const bool horizontal = edge == 0 || edge == 2;
  const bool fromLow = edge == 0 || edge == 3;
  const double extent = horizontal ? box.height : box.width;
  const int alongStart = horizontal ? box.x : box.y;
  const int alongExtent = horizontal ? box.width : box.height;
  const int length = horizontal ? gray.rows : gray.cols;
  std::vector<cv::Point2d> points;
  for (int s = 0; s < 70; ++s) {
    const int along =
        static_cast<int>(std::lround(alongStart + alongExtent * (0.1 + 0.8 * s / 69)));
    int E = -1;
    for (int i = 0; i < length && E < 0; ++i) {
      const int across = fromLow ? i : length - 1 - i;
      if (horizontal ? mask.at<uchar>(across, along) : mask.at<uchar>(along, across)) E = across;
    }
    if (E < 0) continue;
    const int start =
        std::max(6, static_cast<int>(std::floor(E - (fromLow ? 0.06 : 0.18) * extent)));
    const int end =
        std::min(static_cast<int>(std::floor(E + (fromLow ? 0.18 : 0.06) * extent)), length - 6);
    double best = -1;
    int bestAcross = -1;
    for (int j = start; j < end; ++j) {
      const EdgeContrast contrast = illustrationEdgeContrast(gray, edge, along, j);
      const double step = contrast.outside - contrast.inside;
      if (contrast.outside < 165 || step < 22) continue;
      // Nearness to the mask counts beside strength, and a step counts up to 50. With extent 500
      // the decay length is 15, so a step of 50 found 15 pixels away scores 18.4 and loses to a
      // step of 25 right at the mask.
      const double score = std::exp(-std::abs(j - E) / (0.03 * extent)) * std::min(50.0, step);
      if (score > best) {
        best = score;
        bestAcross = j;
      }
    }
    if (bestAcross >= 0) points.emplace_back(along, bestAcross);
  }
  if (points.size() < 40) return false;
  model.centre = alongStart + alongExtent / 2.0;
  model.scale = 0.8 * alongExtent;
  // Reads the model by reference, so its result changes with each refit below.
  const auto residual = [&](int i) { return points[i].y - edgeModelAt(model, points[i].x); };
  std::vector<int> inliers(points.size());
  for (size_t i = 0; i < points.size(); ++i) inliers[i] = static_cast<int>(i);
  for (int pass = 0; pass < 5; ++pass) {
    if (inliers.size() < 38) return false;
    fitEdgeQuadratic(points, inliers, model);
    std::vector<double> residuals;
    for (const int i : inliers) residuals.push_back(std::abs(residual(i)));
    std::sort(residuals.begin(), residuals.end());
    // Twice and a half the spread estimated from the median, with a floor of 3 pixels: a median of
    // 1 gives 3.7, one of 0.5 gives 3. The factor 1.4826 turns a median absolute residual into a
    // standard deviation for normal noise.
    const double threshold = std::max(3.0, residuals[residuals.size() / 2] * 1.4826 * 2.5);
    inliers.clear();
    // Inliers are chosen again from all points, so one rejected by an early, poor fit can come
    // back.
    for (size_t i = 0; i < points.size(); ++i)
      if (std::abs(residual(static_cast<int>(i))) <= threshold)
        inliers.push_back(static_cast<int>(i));
  }
  if (inliers.size() < 38) return false;
  double squares = 0;
  for (const int i : inliers) squares += residual(i) * residual(i);
  if (std::sqrt(squares / inliers.size()) > 3) return false;
  std::vector<int> fit;
  model.heldOut.clear();
  for (const int i : inliers) {
    // Even-numbered points determine the final coefficients and odd-numbered ones are held out, so
    // both halves spread along the whole edge. The held-out ones test the fit here and the
    // corrected render in the audit.
    if (i % 2 == 0)
      fit.push_back(i);
    else
      model.heldOut.emplace_back(static_cast<float>(points[i].x), static_cast<float>(points[i].y));
  }
  if (fit.size() < 12 || model.heldOut.size() < 12) return false;
  fitEdgeQuadratic(points, fit, model);
  double heldOutSquares = 0;
  for (const cv::Point2f& point : model.heldOut)
    heldOutSquares += std::pow(point.y - edgeModelAt(model, point.x), 2);
  model.heldOutRms = std::sqrt(heldOutSquares / model.heldOut.size());
  // The held-out error must stay below 1.2 pixels, tighter than the 3 allowed to all inliers
  // above.
  return model.heldOutRms < 1.2;
}

// The corners of the four fitted edges, and the chord of each edge between two of them.
struct IllustrationCorners {
  cv::Point2d topLeft, topRight, bottomRight, bottomLeft;

  // Chords run left to right or top to bottom, so a fraction of 0 is the left or top end; the
  // deviation tables rely on this order.
  std::pair<cv::Point2d, cv::Point2d> chord(int edge) const {
    switch (edge) {
      case 0:
        return {topLeft, topRight};
      case 1:
        return {topRight, bottomRight};
      case 2:
        return {bottomLeft, bottomRight};
      default:
        return {topLeft, bottomLeft};
    }
  }
};

// The edge's signed distance from its chord at a fraction of the chord.
double chordDeviation(const IllustrationCorners& corners, const IllustrationEdgeModel& model,
                      int edge, double fraction) {
  const auto [from, to] = corners.chord(edge);
  const cv::Point2d point = from + (to - from) * fraction;
  const bool horizontal = edge == 0 || edge == 2;
  // Positive means the curve lies below its chord for top and bottom, or to the right of it for
  // the sides: a curve at 104 over a chord at 100 gives 4.
  return horizontal ? edgeModelAt(model, point.x) - point.y : edgeModelAt(model, point.y) - point.x;
}

// Finds where neighbouring edges cross by alternating: y from the horizontal edge at the current
// x, then x from the vertical edge at that y. The edges are nearly axis-parallel, so the error
// shrinks by the product of their slopes each round; with slopes of 0.05 that is a factor of
// 0.0025.
IllustrationCorners illustrationCorners(const std::array<IllustrationEdgeModel, 4>& f,
                                        const cv::Rect& box) {
  IllustrationCorners c;
  c.topLeft.x = c.bottomLeft.x = box.x;
  c.topRight.x = c.bottomRight.x = box.x + box.width;
  for (int i = 0; i < 12; ++i) {
    c.topLeft.y = edgeModelAt(f[0], c.topLeft.x);
    c.topLeft.x = edgeModelAt(f[3], c.topLeft.y);
    c.topRight.y = edgeModelAt(f[0], c.topRight.x);
    c.topRight.x = edgeModelAt(f[1], c.topRight.y);
    c.bottomRight.y = edgeModelAt(f[2], c.bottomRight.x);
    c.bottomRight.x = edgeModelAt(f[1], c.bottomRight.y);
    c.bottomLeft.y = edgeModelAt(f[2], c.bottomLeft.x);
    c.bottomLeft.x = edgeModelAt(f[3], c.bottomLeft.y);
  }
  return c;
}

double displacementAt(const cv::Mat& field, int y, int x) {
  const cv::Vec2f& to = field.at<cv::Vec2f>(y, x);
  return std::hypot(to[0] - x, to[1] - y);
}

}  // namespace

// Reads a map between pixels by bilinear interpolation. Positions outside are clamped to the
// border, and the map must be at least 2 x 2 because four neighbours are read.
cv::Point2d sampleCameraMap(const cv::Mat& map, double x, double y) {
  // NaN would pass through the clamp and make the conversion to int undefined.
  if (std::isnan(x) || std::isnan(y)) return {NAN, NAN};
  x = std::clamp(x, 0.0, map.cols - 1.0);
  y = std::clamp(y, 0.0, map.rows - 1.0);
  // On the last column the cell starts one earlier: with 100 columns, x = 99 gives x0 = 98 and ax
  // = 1, so x0 + 1 stays inside.
  const int x0 = std::min(static_cast<int>(std::floor(x)), map.cols - 2);
  const int y0 = std::min(static_cast<int>(std::floor(y)), map.rows - 2);
  const double ax = x - x0;
  const double ay = y - y0;
  const cv::Vec2f& a = map.at<cv::Vec2f>(y0, x0);
  const cv::Vec2f& b = map.at<cv::Vec2f>(y0, x0 + 1);
  const cv::Vec2f& c = map.at<cv::Vec2f>(y0 + 1, x0);
  const cv::Vec2f& d = map.at<cv::Vec2f>(y0 + 1, x0 + 1);
  const auto channel = [&](int k) {
    return (1 - ay) * ((1 - ax) * a[k] + ax * b[k]) + ay * ((1 - ax) * c[k] + ax * d[k]);
  };
  return {channel(0), channel(1)};
}

// Root mean square distance, measured across, from the best straight line. A straight but sloping
// edge scores 0, so this measures bend and noise without tilt.
double lineResidualRms(const std::vector<cv::Point2f>& points) {
  if (points.empty()) return 0;
  cv::Mat A(static_cast<int>(points.size()), 2, CV_64F);
  cv::Mat b(A.rows, 1, CV_64F);
  for (int i = 0; i < A.rows; ++i) {
    A.at<double>(i, 0) = 1;
    A.at<double>(i, 1) = points[i].x;
    b.at<double>(i) = points[i].y;
  }
  cv::Mat line;
  cv::solve(A, b, line, cv::DECOMP_SVD);
  return cv::norm(A * line - b) / std::sqrt(static_cast<double>(points.size()));
}

// Builds a map that tells each output pixel where to read in the given render, so that curved
// borders come out straight while the corners stay put. It works on a page with one large picture;
// every refusal leaves outputToBaseline empty and gives a reason.
IllustrationEdgeField fitIllustrationEdgeField(const cv::Mat& render, const cv::Mat& pictureMask) {
  IllustrationEdgeField field;
  field.reason = "insufficient reliable rectangular illustration evidence";
  if (render.type() != CV_8UC3 || pictureMask.type() != CV_8UC1 ||
      pictureMask.size() != render.size())
    return field;
  const cv::Rect box = cv::boundingRect(pictureMask);
  if (box.width < 200 || box.height < 200) return field;
  cv::Mat labels;
  // The count includes the background, so 2 means exactly one picture.
  if (cv::connectedComponents(pictureMask, labels, 8, CV_32S) != 2) return field;
  const cv::Mat gray = blurredIllustrationGray(render);
  std::array<IllustrationEdgeModel, 4> models;
  for (int edge = 0; edge < 4; ++edge)
    if (!fitIllustrationEdge(gray, pictureMask, box, edge, models[edge])) return field;

  const IllustrationCorners corners = illustrationCorners(models, box);
  const double left = (corners.topLeft.x + corners.bottomLeft.x) / 2;
  const double right = (corners.topRight.x + corners.bottomRight.x) / 2;
  const double top = (corners.topLeft.y + corners.topRight.y) / 2;
  const double bottom = (corners.bottomLeft.y + corners.bottomRight.y) / 2;
  // The fade needs clear page around the picture: a shorter side of 600 gives a margin of 42. The
  // fitted rectangle must also cover 80% of the mask box each way, and because the whole test is
  // negated, NaN corners are refused too.
  const double margin = std::max(30.0, 0.07 * std::min(box.width, box.height));
  if (!(right - left >= 0.8 * box.width && bottom - top >= 0.8 * box.height && left >= margin &&
        top >= margin && right + margin < render.cols && bottom + margin < render.rows))
    return field;

  bool anyCurved = false;
  for (int edge = 0; edge < 4; ++edge) {
    double largest = 0;
    // The two ends are left out because the corners lie on the curves, where the deviation is
    // about 0.
    for (int i = 1; i <= 27; ++i)
      largest = std::max(largest, std::abs(chordDeviation(corners, models[edge], edge, i / 28.0)));
    // More than 3 pixels from the chord counts as curved. Edges below that are not moved, but
    // their held-out points and residual are still stored for the audit.
    field.edgeCurved[edge] = largest > 3;
    anyCurved = anyCurved || field.edgeCurved[edge];
    field.heldOutEdges[edge] = models[edge].heldOut;
    field.edgeResidualBefore[edge] = lineResidualRms(models[edge].heldOut);
  }
  if (!anyCurved) {
    field.reason = "no illustration curvature above the measurement noise";
    return field;
  }

  // The edges' deviations depend on one coordinate each: columns for top and bottom, rows for
  // right and left.
  const auto unitX = [&](int x) { return std::clamp((x - left) / (right - left), 0.0, 1.0); };
  // Clamping gives pixels outside the rectangle the value at its nearer end, where the deviation
  // is about 0.
  const auto unitY = [&](int y) { return std::clamp((y - top) / (bottom - top), 0.0, 1.0); };
  std::array<std::vector<double>, 4> deviation;
  for (int edge = 0; edge < 4; ++edge) {
    if (!field.edgeCurved[edge]) continue;
    const bool horizontal = edge == 0 || edge == 2;
    const int count = horizontal ? render.cols : render.rows;
    deviation[edge].resize(count);
    for (int i = 0; i < count; ++i)
      deviation[edge][i] =
          chordDeviation(corners, models[edge], edge, horizontal ? unitX(i) : unitY(i));
  }
  // Beyond one margin outside the rectangle the fade is 0: those pixels keep their own position.
  const cv::Rect moving = cv::Rect(cv::Point(static_cast<int>(std::floor(left - margin)),
                                             static_cast<int>(std::floor(top - margin))),
                                   cv::Point(static_cast<int>(std::ceil(right + margin)) + 1,
                                             static_cast<int>(std::ceil(bottom + margin)) + 1)) &
                          cv::Rect(0, 0, render.cols, render.rows);
  field.outputToBaseline.create(render.size(), CV_32FC2);
  std::vector<double> stepX(render.cols);
  for (int x = 0; x < render.cols; ++x) stepX[x] = smoothStep01(unitX(x));
  for (int y = 0; y < render.rows; ++y) {
    const double sv = smoothStep01(unitY(y));
    cv::Vec2f* row = field.outputToBaseline.ptr<cv::Vec2f>(y);
    const bool rowMoves = y >= moving.y && y < moving.br().y;
    for (int x = 0; x < render.cols; ++x) {
      if (!rowMoves || x < moving.x || x >= moving.br().x) {
        // The exact pixel position matters: composeIllustrationEdgeField recognises unmoved pixels
        // by equality.
        row[x] = cv::Vec2f(static_cast<float>(x), static_cast<float>(y));
        continue;
      }
      const double su = stepX[x];
      double dx = 0;
      double dy = 0;
      // Each curved edge moves pixels by its full deviation at the edge itself and by less towards
      // the opposite edge. If the top border sags 6 pixels, an output pixel on the chord reads 6
      // pixels lower, where the border really is, and so the border comes out straight.
      if (field.edgeCurved[0]) dy += (1 - sv) * deviation[0][x];
      if (field.edgeCurved[2]) dy += sv * deviation[2][x];
      if (field.edgeCurved[1]) dx += su * deviation[1][y];
      if (field.edgeCurved[3]) dx += (1 - su) * deviation[3][y];
      // Distance outside the rectangle, 0 within it. With a margin of 42, a pixel 21 outside
      // enters the fade halfway.
      const double out = std::max({0.0, left - x, x - right, top - y, y - bottom});
      const double fade = smoothStep01(std::clamp(1 - out / margin, 0.0, 1.0));
      dx *= fade;
      dy *= fade;
      field.maximumDisplacement = std::max(field.maximumDisplacement, std::hypot(dx, dy));
      row[x] = cv::Vec2f(static_cast<float>(x + dx), static_cast<float>(y + dy));
    }
  }
  // A correction beyond 3.5% of the shorter side, 21 pixels for 600, is refused as too large for a
  // residual.
  if (field.maximumDisplacement > 0.035 * std::min(box.width, box.height)) {
    field.outputToBaseline.release();
    field.reason = "illustration residual too large";
    return field;
  }

  // Bounds the curved borders themselves, sampled at 33 points each, so that the picture's own
  // dark pixels in a bulging edge are not counted as ink on the page.
  double minX = render.cols, maxX = 0, minY = render.rows, maxY = 0;
  for (int edge = 0; edge < 4; ++edge) {
    const bool horizontal = edge == 0 || edge == 2;
    const auto [from, to] = corners.chord(edge);
    for (int i = 0; i <= 32; ++i) {
      const cv::Point2d point = from + (to - from) * (i / 32.0);
      const cv::Point2d onCurve = horizontal
                                      ? cv::Point2d(point.x, edgeModelAt(models[edge], point.x))
                                      : cv::Point2d(edgeModelAt(models[edge], point.y), point.y);
      minX = std::min(minX, onCurve.x);
      maxX = std::max(maxX, onCurve.x);
      minY = std::min(minY, onCurve.y);
      maxY = std::max(maxY, onCurve.y);
    }
  }
  // Only pixels that move can count: the closing is worked out over them grown by its reach
  // (31 x 31: 15 for the dilation, 15 for the erosion), whose edges are then dropped.
  constexpr int kClosingReach = 31;
  const cv::Rect page(0, 0, render.cols, render.rows);
  const cv::Rect closed =
      cv::Rect(moving.x - kClosingReach, moving.y - kClosingReach, moving.width + 2 * kClosingReach,
               moving.height + 2 * kClosingReach) &
      page;
  cv::Mat background;
  cv::morphologyEx(gray(closed), background, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_RECT, cv::Size(31, 31)), cv::Point(-1, -1),
                   1, cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
  // The closing fills dark strokes with the paper around them, so a pixel below 75% of it is taken
  // as ink: under 150 where the background is 200. More than 8 such pixels moving over 0.25
  // outside the picture refuse the map, since nearby print would be distorted; the scan stops once
  // that is settled.
  int strongInk = 0;
  for (int y = moving.y; y < moving.br().y && strongInk <= 8; ++y)
    for (int x = moving.x; x < moving.br().x && strongInk <= 8; ++x) {
      if (x >= minX - 6 && x <= maxX + 6 && y >= minY - 6 && y <= maxY + 6) continue;
      if (displacementAt(field.outputToBaseline, y, x) > 0.25 &&
          0.75 * background.at<float>(y - closed.y, x - closed.x) > gray.at<float>(y, x))
        ++strongInk;
    }
  if (strongInk > 8) {
    field.outputToBaseline.release();
    field.reason = "strong ink in illustration transition collar protected";
    return field;
  }
  field.reason = "bounded corner-retaining illustration residual proposed";
  return field;
}

// Chains two lookups: an output pixel goes to its place in the baseline render, and sourceMap is
// read there. The result is a new map and sourceMap stays as it was.
cv::Mat composeIllustrationEdgeField(const cv::Mat& sourceMap, const IllustrationEdgeField& field) {
  if (!(sourceMap.type() == CV_32FC2 && field.outputToBaseline.type() == CV_32FC2 &&
        sourceMap.size() == field.outputToBaseline.size()))
    cv::error(
        cv::Error::StsAssert,
        "sourceMap.type()==CV_32FC2&&field.outputToBaseline.type()==CV_32FC2&&sourceMap.size()"
        "==field.outputToBaseline.size()",
        "quendal::bookscan::native_spread::composeIllustrationEdgeField", __FILE__, __LINE__);
  cv::Mat composed = sourceMap.clone();
  for (int y = 0; y < composed.rows; ++y)
    for (int x = 0; x < composed.cols; ++x) {
      const cv::Vec2f& to = field.outputToBaseline.at<cv::Vec2f>(y, x);
      // Unmoved pixels keep the cloned value bit for bit instead of passing through interpolation.
      if (to[0] == static_cast<float>(x) && to[1] == static_cast<float>(y)) continue;
      const cv::Point2d sampled = sampleCameraMap(sourceMap, to[0], to[1]);
      composed.at<cv::Vec2f>(y, x) =
          cv::Vec2f(static_cast<float>(sampled.x), static_cast<float>(sampled.y));
    }
  return composed;
}

// Checks a render made with the composed map by looking for the held-out border points where the
// map should have put them. The field must still hold its map, held-out points and earlier
// residuals; the audit fills edgeResidualAfter up to the edge that fails.
bool auditHeldOutIllustrationBorder(const cv::Mat& render, IllustrationEdgeField& field) {
  CV_Assert(render.type() == CV_8UC3 && field.outputToBaseline.type() == CV_32FC2 &&
            field.outputToBaseline.size() == render.size() && render.cols > 1 && render.rows > 1);
  // Where each held-out point shows now (along, predicted across), found before the grey is
  // made, so that only the columns and rows around them are blurred.
  std::array<std::vector<cv::Point>, 4> targets;
  cv::Rect searched;
  for (int edge = 0; edge < 4; ++edge) {
    const bool horizontal = edge == 0 || edge == 2;
    for (const cv::Point2f& held : field.heldOutEdges[edge]) {
      // Held-out points are stored as along and across, so the vertical edges need the two swapped
      // to get x and y.
      const cv::Point2d p = horizontal ? cv::Point2d(held.x, held.y) : cv::Point2d(held.y, held.x);
      cv::Point2d q = p;
      // The map leads from output to baseline but the reverse is needed, so q is corrected until
      // the map at q gives p. With a local shift of 5, p.y = 100 gives q.y = 95 after one step,
      // and it then stays there.
      for (int step = 0; step < 8; ++step)
        q += p - sampleCameraMap(field.outputToBaseline, q.x, q.y);
      const cv::Point target(static_cast<int>(std::lround(horizontal ? q.x : q.y)),
                             static_cast<int>(std::lround(horizontal ? q.y : q.x)));
      targets[edge].push_back(target);
      // The contrast reads 4 pixels either side of positions up to 6 from the prediction.
      const cv::Rect reach = horizontal ? cv::Rect(target.x, target.y - 10, 1, 21)
                                        : cv::Rect(target.y - 10, target.x, 21, 1);
      searched = searched.empty() ? reach : (searched | reach);
    }
  }
  // Values outside the searched rectangle are unset, so the loops below must stay within the reach
  // worked out for each target.
  const cv::Mat gray = blurredIllustrationGray(render, searched);
  for (int edge = 0; edge < 4; ++edge) {
    const bool horizontal = edge == 0 || edge == 2;
    const int alongSize = horizontal ? gray.cols : gray.rows;
    const int acrossSize = horizontal ? gray.rows : gray.cols;
    std::vector<cv::Point2f> found;
    for (const cv::Point& target : targets[edge]) {
      const int along = target.x;
      const int predicted = target.y;
      if (along < 0 || along >= alongSize) continue;
      double best = -1;
      int bestAcross = -1;
      for (int o = predicted - 6; o <= predicted + 6; ++o) {
        // Leaves positions 5 to acrossSize - 6, which keeps both contrast reads inside the plane.
        if (o <= 4 || o + 5 >= acrossSize) continue;
        const EdgeContrast contrast = illustrationEdgeContrast(gray, edge, along, o);
        const double step = contrast.outside - contrast.inside;
        // The limits match those of the fit, but here the strongest step wins regardless of
        // distance, since the window is just 6 pixels each way; on a tie the first stays.
        if (contrast.outside < 165 || step < 22 || !(step > best)) continue;
        best = step;
        bestAcross = o;
      }
      if (bestAcross >= 0)
        found.emplace_back(static_cast<float>(along), static_cast<float>(bestAcross));
    }
    // At least 80% of the points must be found again, 20 of 25, so that a border which faded or
    // moved away cannot pass on a few good points.
    if (found.size() < 0.8 * field.heldOutEdges[edge].size()) {
      field.reason = "held-out illustration border lost";
      return false;
    }
    field.edgeResidualAfter[edge] = lineResidualRms(found);
    // A curved edge must become straighter by at least 0.25, while one left alone may worsen by
    // 0.5: from 2.0 that allows 1.75 and 2.5.
    const double allowed = field.edgeCurved[edge] ? field.edgeResidualBefore[edge] - 0.25
                                                  : field.edgeResidualBefore[edge] + 0.5;
    if (field.edgeResidualAfter[edge] > allowed) {
      field.reason = "held-out illustration border regressed";
      return false;
    }
  }
  field.reason = "held-out illustration border improved without distant map changes";
  return true;
}

}  // namespace quendal::bookscan::native_spread

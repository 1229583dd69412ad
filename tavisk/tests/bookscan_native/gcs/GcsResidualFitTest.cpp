#include <gtest/gtest.h>

#include <cmath>

#include "bookscan/native/gcs/GcsDocuments.h"
#include "bookscan/native/gcs/GcsResidualFit.h"

namespace quendal::bookscan::native_gcs {
namespace {

const double kTan3 = std::tan(3 * CV_PI / 180);

// A residual-fit input document of point lists and [x1, y1, x2, y2] segments.
cv::FileStorage residualInput(const std::vector<std::vector<cv::Point2d>>& lines,
                              const std::vector<cv::Vec4d>& segments) {
  GcsSurfaceFit fit;
  fit.lineUv = lines;
  std::vector<cv::Point2d> starts, ends;
  for (const cv::Vec4d& s : segments) {
    starts.emplace_back(s[0], s[1]);
    ends.emplace_back(s[2], s[3]);
  }
  return memoryDocument(
      [&](cv::FileStorage& storage) { writeResidualInput(storage, fit, starts, ends); });
}

std::vector<cv::Point2d> row(int points, double slope = 0.01) {
  std::vector<cv::Point2d> line;
  for (int i = 0; i < points; ++i) line.emplace_back(10.0 * i, 5 + slope * 10 * i);
  return line;
}

TEST(GcsResidualFit, ObservationsFromRowsAndSegments) {
  struct Case {
    std::vector<std::vector<cv::Point2d>> lines;
    std::vector<cv::Vec4d> segments;
    size_t rows, columns;
  };
  const double tan30 = std::tan(30 * CV_PI / 180);
  for (const Case& c :
       {Case{{row(6)}, {}, 2, 0}, Case{{row(5)}, {}, 1, 0},
        Case{{row(2), row(1), row(0)}, {}, 1, 0},
        Case{{{{0, 0}, {1, 5}}}, {}, 0, 0},  // steeper than 45 degrees
        Case{{}, {{0, 0, 100, 100 * tan30}}, 0, 0}, Case{{}, {{0, 0, 100 * tan30, 100}}, 0, 0},
        Case{{}, {{0, 0, 100, 3}, {0, 0, 3, 100}, {5, 5, 5, 5}}, 1, 1}}) {
    cv::FileStorage input = residualInput(c.lines, c.segments);
    std::vector<GcsSlopeObservation> rows, columns;
    collectSlopeObservations(input.root(), rows, columns);
    EXPECT_EQ(rows.size(), c.rows);
    EXPECT_EQ(columns.size(), c.columns);
  }
  cv::FileStorage input = residualInput({row(6, 0.02)}, {{0, 0, 3, 100}});
  std::vector<GcsSlopeObservation> rows, columns;
  collectSlopeObservations(input.root(), rows, columns);
  EXPECT_DOUBLE_EQ(rows[0].x, 15);  // points 0 and 3
  EXPECT_DOUBLE_EQ(rows[0].weight, 30);
  EXPECT_DOUBLE_EQ(rows[1].x, 40);  // points 3 and 5
  EXPECT_NEAR(rows[1].slope, 0.02, 1e-12);
  EXPECT_DOUBLE_EQ(columns[0].slope, 0.03);
}

TEST(GcsResidualFit, OutliersFarBeyondTheExtentAreDropped) {
  std::vector<GcsSlopeObservation> observations;
  for (int i = 0; i < 100; ++i) observations.push_back({10.0 * i, 0, 0, 1});
  observations.push_back({3000, 0, 0, 1});  // beyond 2 x the 2..98 % extent plus 1
  observations.push_back({2900, 0, 0, 1});
  rejectSlopeOutliers(observations);
  EXPECT_EQ(observations.size(), 101u);
  EXPECT_EQ(observations.back().x, 2900);
  std::vector<GcsSlopeObservation> none;
  rejectSlopeOutliers(none);
  EXPECT_TRUE(none.empty());
}

// Row observations spread along x whose slope grows as k0 t.
std::vector<GcsSlopeObservation> bentRows(int count, double k0) {
  std::vector<GcsSlopeObservation> rows;
  for (int i = 0; i < count; ++i) {
    const double t = -100 + 200.0 * i / (count - 1);
    rows.push_back({t, 0, k0 * t, 1});
  }
  return rows;
}

TEST(GcsResidualFit, SlopeFitNeedsTenObservationsAndIsCapped) {
  const double k0 = 0.0005;
  const cv::Point2d low(-100, -1), high(100, 1);
  EXPECT_EQ(fitWarpSlopes(bentRows(9, k0), {0, 0}, 0, false, low, high), (std::array<double, 4>{}));
  const std::array<double, 4> fitted = fitWarpSlopes(bentRows(10, k0), {0, 0}, 0, false, low, high);
  EXPECT_NEAR(fitted[0], k0, 1e-12);
  EXPECT_NEAR(fitted[2], 0, 1e-12);
  // A box whose corners see twice tan 3 degrees halves every coefficient.
  const double reach = 2 * kTan3 / k0;
  const std::array<double, 4> capped =
      fitWarpSlopes(bentRows(10, k0), {0, 0}, 0, false, {-reach, -1}, {reach, 1});
  EXPECT_NEAR(capped[0], k0 / 2, 1e-12);
  // Columns run along y: the same observations with x and y swapped.
  std::vector<GcsSlopeObservation> columns = bentRows(10, k0);
  for (GcsSlopeObservation& o : columns) std::swap(o.x, o.y);
  EXPECT_NEAR(fitWarpSlopes(columns, {0, 0}, 0, true, {-1, -100}, {1, 100})[0], k0, 1e-12);
  // A residual slope of tan 4 degrees or more is left out: nine usable rows remain.
  std::vector<GcsSlopeObservation> steep = bentRows(10, k0);
  steep[4].slope = std::tan(4 * CV_PI / 180);
  EXPECT_EQ(fitWarpSlopes(steep, {0, 0}, 0, false, low, high), (std::array<double, 4>{}));
}

cv::FileNode solved(cv::FileStorage& input, cv::FileStorage& answer) {
  cv::FileStorage output("residual.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  solveResidualWarp(input.root(), output);
  answer.open(output.releaseAndGetString(), cv::FileStorage::READ | cv::FileStorage::MEMORY);
  return answer.root();
}

TEST(GcsResidualFit, WarpTiltIsTheWeightedMedianBelowThreeDegrees) {
  cv::FileStorage answer;
  cv::FileStorage empty = residualInput({}, {});
  const cv::FileNode none = solved(empty, answer);
  EXPECT_EQ(static_cast<double>(none["theta"]), 0);
  EXPECT_EQ(static_cast<double>(none["u_c"]), 0);
  EXPECT_EQ(static_cast<double>(none["v_c"]), 0);
  std::vector<double> cs, ct;
  none["cs"] >> cs;
  none["ct"] >> ct;
  EXPECT_EQ(cs, std::vector<double>(4, 0.0));
  EXPECT_EQ(ct, std::vector<double>(4, 0.0));

  // Rows rising by 0.02 and a column leaning by -0.02 (its dx/dy): one tilt of both.
  cv::FileStorage tilted = residualInput({row(5, 0.02), row(5, 0.02)}, {{0, 0, -2, 100}});
  const cv::FileNode root = solved(tilted, answer);
  EXPECT_NEAR(static_cast<double>(root["theta"]), 0.02, 1e-12);
  const double column = std::hypot(2.0, 100.0);  // a segment weighs its length, a row its dx
  EXPECT_NEAR(static_cast<double>(root["u_c"]), (2 * 40 * 20 - column) / (80 + column), 1e-12);
  cv::FileStorage steep = residualInput({row(5, 0.06)}, {});
  EXPECT_EQ(static_cast<double>(solved(steep, answer)["theta"]), 0) << "tan 3 degrees or more";
}

// A text block of 20 level rows 40 apart, each of 12 points from its left to its right edge;
// the edges lean by their slopes (du/dv). Every fifth row ends a paragraph halfway.
std::vector<std::vector<cv::Point2d>> leaningBlock(double left, double right) {
  std::vector<std::vector<cv::Point2d>> lines;
  for (int k = 0; k < 20; ++k) {
    const double v = 40.0 * k, start = 100 + left * v, end = 900 + right * v;
    const double last = k % 5 == 4 ? (start + end) / 2 : end;
    std::vector<cv::Point2d> line;
    for (int i = 0; i < 12; ++i) line.emplace_back(start + (last - start) * i / 11, v);
    lines.push_back(line);
  }
  return lines;
}

GcsWarp warpOf(const cv::FileNode& root) {
  GcsWarp warp;
  warp.theta = static_cast<double>(root["theta"]);
  warp.u_c = static_cast<double>(root["u_c"]);
  warp.v_c = static_cast<double>(root["v_c"]);
  warp.shear = static_cast<double>(root["shear"]);
  root["cs"] >> warp.cs;
  root["ct"] >> warp.ct;
  return warp;
}

// The slope (du/dv) of the least-squares line through the points.
double edgeSlope(const std::vector<cv::Point2d>& points) {
  cv::Mat design(static_cast<int>(points.size()), 2, CV_64F), rhs(design.rows, 1, CV_64F);
  for (int i = 0; i < design.rows; ++i) {
    design.at<double>(i, 0) = 1;
    design.at<double>(i, 1) = points[i].y;
    rhs.at<double>(i) = points[i].x;
  }
  cv::Mat solution;
  cv::solve(design, rhs, solution, cv::DECOMP_SVD);
  return solution.at<double>(1);
}

// The pose may leave the columns leaning, alike or as a fan, while the rows come out level: the
// warp's own tilt turns both and its columns' bending has no constant term, so the text block's
// edges carry a shear and a fan of the columns that set them upright.
TEST(GcsResidualFit, LeaningTextBlockEdgesAreSetUpright) {
  const auto slope = [](double degrees) { return std::tan(degrees * CV_PI / 180); };
  for (const auto& [left, right] : {std::pair{slope(5), slope(5)}, std::pair{slope(2), slope(8)},
                                    std::pair{slope(-6), slope(1)}}) {
    const std::vector<std::vector<cv::Point2d>> lines = leaningBlock(left, right);
    cv::FileStorage input = residualInput(lines, {});
    const BlockEdges edges = findBlockEdges(input.root());
    ASSERT_TRUE(edges.left && edges.right);
    EXPECT_NEAR(edges.left->slope, left, 1e-9);
    EXPECT_NEAR(edges.right->slope, right, 1e-9) << "the paragraphs' last rows are no edge";

    cv::FileStorage answer;
    const cv::FileNode root = solved(input, answer);
    EXPECT_EQ(static_cast<int>(root["lean_out_of_reach"]), 0);
    const GcsWarp warp = warpOf(root);
    std::vector<cv::Point2d> starts, ends;
    for (size_t k = 0; k < lines.size(); ++k) {
      starts.push_back(warp.apply(lines[k].front(), false));
      if (k % 5 != 4) ends.push_back(warp.apply(lines[k].back(), false));
    }
    EXPECT_LT(std::abs(edgeSlope(starts)), slope(0.2)) << left << " " << right;
    EXPECT_LT(std::abs(edgeSlope(ends)), slope(0.2)) << left << " " << right;
  }
}

TEST(GcsResidualFit, ColumnsLeaningFifteenDegreesAreOutOfReach) {
  const double steep = std::tan(16 * CV_PI / 180);
  cv::FileStorage input = residualInput(leaningBlock(steep, steep), {});
  cv::FileStorage answer;
  const cv::FileNode root = solved(input, answer);
  EXPECT_EQ(static_cast<int>(root["lean_out_of_reach"]), 1);
  EXPECT_EQ(static_cast<double>(root["shear"]), 0);
  // Four rows make no edge: the columns' own observations give the shear, never out of reach.
  cv::FileStorage few = residualInput({row(8, 0), row(8, 0), row(8, 0), row(8, 0)},
                                      {{0, 0, 3, 100}, {50, 0, 53, 100}});
  EXPECT_FALSE(findBlockEdges(few.root()).left);
  const cv::FileNode fromStrokes = solved(few, answer);
  EXPECT_NEAR(static_cast<double>(fromStrokes["shear"]), 0.03, 1e-12);
  EXPECT_EQ(static_cast<int>(fromStrokes["lean_out_of_reach"]), 0);
}

TEST(GcsResidualFit, WarpDisplacement) {
  GcsWarp warp;
  warp.theta = 0.01;
  warp.u_c = 10;
  warp.v_c = 20;
  warp.cs = {1e-3, 2e-3, 3e-3, 4e-3};
  warp.ct = {5e-3, 6e-3, 7e-3, 8e-3};
  warp.shear = 0.04;
  const cv::Point2d p(12, 23);  // du 2, dv 3
  const double dx =
      0.04 * 3 + 5e-3 * 9 / 2 + 6e-3 * 6 + 7e-3 * 27 / 6 + 8e-3 * 9 * 2 / 2 - 0.01 * 23;
  const double dy = 0.01 * 12 + 1e-3 * 4 / 2 + 2e-3 * 6 + 3e-3 * 8 / 6 + 4e-3 * 4 * 3 / 2;
  const cv::Point2d forward = warp.apply(p, true), back = warp.apply(p, false);
  EXPECT_NEAR(forward.x, 12 + dx, 1e-12);
  EXPECT_NEAR(forward.y, 23 + dy, 1e-12);
  EXPECT_NEAR(back.x, 12 - dx, 1e-12);
  EXPECT_NEAR(back.y, 23 - dy, 1e-12);
}

TEST(GcsResidualFit, FullResolutionPose) {
  GcsPose pose;
  pose.theta = cv::Mat::zeros(8, 1, CV_64F);
  pose.theta.at<double>(7) = 7;
  pose.cx = 400;
  pose.cy = 300;
  pose.scale = 800;
  const GcsPose same = fullResolutionPose(pose, 1.0005);
  EXPECT_EQ(same.cx, 400);
  EXPECT_EQ(same.theta.at<double>(7), 7);
  const GcsPose doubled = fullResolutionPose(pose, 0.5);
  EXPECT_EQ(doubled.cx, 800);
  EXPECT_EQ(doubled.cy, 600);
  EXPECT_EQ(doubled.scale, 1600);
  EXPECT_NEAR(doubled.theta.at<double>(7), 7 + std::log(2.0), 1e-12);
  EXPECT_EQ(pose.theta.at<double>(7), 7) << "a separate theta";
}

// A flat pose at working scale 0.5: full-resolution positions are twice the working ones.
GcsPoseFit flatPoseFit() {
  GcsPoseFit fit;
  fit.pose.theta = cv::Mat::zeros(8, 1, CV_64F);
  fit.pose.theta.at<double>(7) = std::log(800.0);
  fit.pose.cx = 400;
  fit.pose.cy = 300;
  fit.pose.scale = 800;
  fit.layout.alignment = {"none"};
  return fit;
}

TEST(GcsResidualFit, FitOfAFlatPage) {
  GcsPoseFit poseFit = flatPoseFit();
  EXPECT_THROW(
      try { fitResidual(poseFit, 0.5); } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No inlier GCS features");
        throw;
      },
      std::runtime_error);
  for (int k = 0; k < 12; ++k) {
    GcsLine line;
    for (int i = 0; i < 8; ++i) line.points.emplace_back(100 + 80 * i, 50 + 40 * k + 0.02 * 80 * i);
    poseFit.layout.lines.push_back(line);
  }
  poseFit.layout.segments.push_back({300, 100, 300, 200});
  const GcsSurfaceFit fit = fitResidual(poseFit, 0.5);
  EXPECT_EQ(fit.pose.theta.data, poseFit.pose.theta.data) << "the working pose shares theta";
  EXPECT_NE(fit.fullPose.theta.data, poseFit.pose.theta.data);
  EXPECT_EQ(fit.featureUv.size(), 12u * 8 + 2);
  ASSERT_EQ(fit.lineUv.size(), 12u);
  // Full resolution, from (cx, cy) = (800, 600): the first point (200, 100) unwarps to (-600,
  // -500).
  EXPECT_NEAR(fit.lineUv[0][0].x, -600, 1e-6);
  EXPECT_NEAR(fit.lineUv[0][0].y, -500, 1e-6);
  EXPECT_NEAR(fit.clampLow, -600, 1e-6);  // twelve line starts at either end
  EXPECT_NEAR(fit.clampHigh, 520, 1e-6);
  EXPECT_NEAR(fit.warp.theta, 0.02, 1e-9) << "the rows' common rise";
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(fit.warp.cs[i], 0, 1e-9);
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs

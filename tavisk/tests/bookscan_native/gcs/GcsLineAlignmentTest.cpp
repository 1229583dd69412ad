/*
 * Builds small GcsProblem objects by hand and checks the residual vector and the Jacobian that
 * residuals() returns for them. Most cases use the flat theta, where expected values follow from
 * the drawn coordinates by simple arithmetic. Row positions matter: the rows of lines
 * (straightness, spacing, edges) and of segments come before the focal row, and anchor and
 * boundary rows follow it. The last test leaves the flat pose and compares all eight derivative
 * columns with numerical ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bookscan/native/gcs/GcsRecords.h"

namespace quendal::bookscan::native_gcs {
namespace {

// An unrotated camera over a flat profile with f = exp(theta[7]) maps an image point to its
// offset from (cx, cy): the residuals can be read off the drawn points.
cv::Mat flatTheta(double focal = 1600) {
  cv::Mat theta = cv::Mat::zeros(8, 1, CV_64F);
  // The focal length is stored as its logarithm. The default of 1600 equals the larger side set in
  // problemOf, which keeps the focal row at zero up to rounding.
  theta.at<double>(7) = std::log(focal);
  return theta;
}

GcsProblem problemOf(const std::vector<std::string>& alignment) {
  GcsProblem p;
  p.alignment = alignment;
  p.width = 1600;
  p.height = 1200;
  p.em = 20;
  p.cx = 800;
  p.cy = 600;
  p.scale = 1600;
  return p;
}

void addLine(GcsProblem& p, int block, double y, int points = 4, bool full = true, double x0 = 100,
             double step = 50) {
  GcsProblemLine line;
  for (int i = 0; i < points; ++i) line.samples.points.emplace_back(x0 + i * step, y);
  line.block = block;
  line.full = full;
  // pointCount is the total over all lines and has to grow with each one added.
  p.pointCount += points;
  p.lines.push_back(std::move(line));
}

cv::Mat values(GcsProblem& p, const cv::Mat& theta = flatTheta()) {
  cv::Mat out;
  // The clone owns its memory, so a later residuals call cannot change a result already taken.
  return p.residuals(out, theta, false).clone();
}

// Each point gives one straightness row. Spacing compares neighbouring gaps, so n lines give n - 2
// rows: five lines have four gaps and three pairs. Edges add one row per full line, or two when
// justified, as in 12 + 1 + 6 + 1 = 20.
TEST(GcsResiduals, RowsPerGroup) {
  struct Case {
    const char* name;
    std::string label;
    int lines;
    bool full;
    int expectedRows;  // the focal row included
  } cases[] = {
      {"coarse: straightness only", "__coarse__", 4, true, 16 + 1},
      {"none, five lines: three spacing rows", "none", 5, true, 20 + 3 + 1},
      {"two lines: no spacing", "none", 2, true, 8 + 1},
      {"three lines: one spacing row", "none", 3, true, 12 + 1 + 1},
      {"left: one edge per line", "left", 3, true, 12 + 1 + 3 + 1},
      {"justified: both edges", "justified", 3, true, 12 + 1 + 6 + 1},
      {"aligned block without full lines: no edges", "right", 3, false, 12 + 1 + 1},
  };
  for (const Case& c : cases) {
    GcsProblem p = problemOf({c.label});
    for (int i = 0; i < c.lines; ++i) addLine(p, 0, 100 + 40 * i, 4, c.full);
    EXPECT_EQ(values(p).rows, c.expectedRows) << c.name;
  }
}

TEST(GcsResiduals, SpacingWindowAndNaNLast) {
  GcsProblem p = problemOf({"none"});
  for (double y : {100.0, 110.0, 120.0, 150.0}) addLine(p, 0, y, 2);
  cv::Mat r = values(p);
  // Rows: 8 straightness, then the spacing pairs (10, 10) and (10, 30).
  EXPECT_EQ(r.rows, 8 + 2 + 1);
  EXPECT_EQ(r.at<double>(8), 0);
  // The gaps 10 and 30 differ by 20, yet the residual is 0: a pair outside the window is silenced
  // but keeps its row.
  EXPECT_EQ(r.at<double>(9), 0);
  cv::Mat partials;
  p.residuals(partials, flatTheta(), true);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(partials.at<double>(9, k), 0) << "the zero jet";

  // A line whose mean is NaN sorts after the finite means, wherever it stands.
  GcsProblem q = problemOf({"none"});
  addLine(q, 0, std::numeric_limits<double>::quiet_NaN(), 2);
  for (double y : {100.0, 110.0, 122.0}) addLine(q, 0, y, 2);
  r = values(q);
  ASSERT_EQ(r.rows, 8 + 2 + 1);
  // Left in its first place, the NaN line would spoil the first pair and push the difference 12 -
  // 10 = 2 into row 9.
  EXPECT_NEAR(r.at<double>(8), 2, 1e-9) << "spacings 10 and 12";
  EXPECT_EQ(r.at<double>(9), 0) << "the pair with the NaN spacing";
}

TEST(GcsResiduals, EdgesSegmentsFocalAnchorAndSides) {
  GcsProblem p = problemOf({"left"});
  addLine(p, 0, 100, 4, true, 100);
  addLine(p, 0, 140, 4, true, 103);
  addLine(p, 0, 180, 4, true, 150);  // more than 2 em off the median end: the zero jet
  cv::Mat r = values(p);
  ASSERT_EQ(r.rows, 12 + 1 + 3 + 1);
  // The left ends are 100, 103 and 150 with median 103. The first is 3 short of it, weighted by
  // sqrt(0.3); the third is 47 away, beyond 2 x 20 = 40, and gives 0.
  EXPECT_NEAR(r.at<double>(13), std::sqrt(0.3) * -3, 1e-9);
  EXPECT_NEAR(r.at<double>(14), 0, 1e-12);
  EXPECT_EQ(r.at<double>(15), 0);

  // A segment whose midpoint lies 15 em off its chord: clamped to 10 em, zero partials.
  GcsProblem s = problemOf({});
  s.useSegments = true;
  s.segmentCount = 1;
  // Start, end and midpoint. The midpoint is 300 px off the chord and the limit is 10 x 20 = 200.
  s.segmentPoints.points = {{100, 100}, {300, 100}, {200, 100 + 15 * 20}};
  r = values(s);
  ASSERT_EQ(r.rows, 2 + 1);
  EXPECT_NEAR(std::abs(r.at<double>(0)), 10 * 20, 1e-9);
  EXPECT_NEAR(r.at<double>(1), 0, 1e-12) << "horizontal: no direction residual";
  cv::Mat partials;
  s.residuals(partials, flatTheta(), true);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(partials.at<double>(0, k), 0);
  // A segment of zero length stays finite.
  s.segmentPoints.points = {{100, 100}, {100, 100}, {100, 100}};
  EXPECT_TRUE(cv::checkRange(values(s)));

  // f equal to the larger image side: no focal residual, no focal partials.
  GcsProblem f = problemOf({});
  r = values(f, flatTheta(1600));
  ASSERT_EQ(r.rows, 1);
  EXPECT_NEAR(r.at<double>(0), 0, 1e-12);
  f.residuals(partials, flatTheta(1600), true);
  EXPECT_EQ(partials.at<double>(0, 7), 0);
  // 3200 is twice the larger side and 800 is half of it; both cost 10, so the penalty goes by the
  // ratio in either direction.
  EXPECT_NEAR(values(f, flatTheta(3200)).at<double>(0), 10, 1e-9);
  EXPECT_NEAR(values(f, flatTheta(800)).at<double>(0), 10, 1e-9);

  GcsProblem a = problemOf({});
  a.anchor.points = {{100, 100}, {100, 300}};
  EXPECT_EQ(values(a).rows, 1) << "anchor scale 0: no anchor row";
  a.anchorScale = 50;
  r = values(a);
  ASSERT_EQ(r.rows, 2);
  // The two points lie 100 above and below their mean. That spread is twice the anchorScale of 50,
  // which leaves sqrt(2) x 20 x 1.
  EXPECT_NEAR(r.at<double>(1), std::sqrt(2.0) * 20 * (100.0 / 50 - 1), 1e-9);

  GcsProblem b = problemOf({});
  b.boundary[0] = {{100, 50}, {800, 60}, {1500, 50}};
  b.boundary[3] = {{1500, 50}, {1510, 1150}};
  r = values(b);
  ASSERT_EQ(r.rows, 1 + 5);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(r.at<double>(i), 0) << "weight 0 keeps its rows";
  // The weight enters as its square root, 2. The top side's y values average 53.33, so its middle
  // point is off by 20 / 3; the right side's x values average 1505, so its last point is off by 5.
  b.boundaryWeight = 4;
  r = values(b);
  EXPECT_NEAR(r.at<double>(2), 2 * (20.0 / 3), 1e-9);
  EXPECT_NEAR(r.at<double>(5), 2 * 5, 1e-9);
}

TEST(GcsResiduals, JacobianMatchesCentralDifferences) {
  GcsProblem p = problemOf({"justified", "none"});
  // The quadratic term makes the gaps 45.5, 46.5 and 47.5, so the spacing rows are not zero.
  for (int i = 0; i < 4; ++i) addLine(p, 0, 200 + 45 * i + 0.5 * i * i, 6, true, 150 + i, 90);
  for (int i = 0; i < 3; ++i) addLine(p, 1, 700 + 50 * i, 5, true, 400, 120);
  p.useSegments = true;
  p.segmentCount = 2;
  p.segmentPoints.points = {{300, 900},   {1200, 1000}, {700, 910},
                            {1000, 1010}, {750, 950},   {1100, 1005}};
  p.anchor.points = {{300, 200}, {900, 700}, {1300, 1000}};
  p.anchorScale = 300;
  p.boundary[1] = {{100, 1150}, {800, 1160}, {1500, 1150}};
  p.boundary[2] = {{100, 50}, {110, 600}, {100, 1150}};
  p.boundaryWeight = 0.5;
  // No parameter is zero, so derivative terms that vanish at the flat pose are exercised too.
  const double base[8] = {0.3, -0.2, 0.1, -0.05, 0.08, -0.06, 0.03, std::log(1900.0)};
  cv::Mat theta(8, 1, CV_64F, const_cast<double*>(base));
  cv::Mat analytic;
  p.residuals(analytic, theta, true);
  analytic = analytic.clone();
  const double h = 1e-5;
  for (int k = 0; k < 8; ++k) {
    cv::Mat plus = theta.clone(), minus = theta.clone();
    plus.at<double>(k) += h;
    minus.at<double>(k) -= h;
    GcsProblem fresh = p;
    cv::Mat rp, rm;
    fresh.residuals(rp, plus, false);
    // Cloned before the second call, which might write to the same memory.
    rp = rp.clone();
    fresh.residuals(rm, minus, false);
    ASSERT_EQ(rp.rows, analytic.rows);
    for (int i = 0; i < analytic.rows; ++i) {
      const double numeric = (rp.at<double>(i) - rm.at<double>(i)) / (2 * h);
      // The tolerance is relative for slopes above 1 and absolute below: a slope of 50 may be off
      // by 0.005, a slope of 0.1 by 0.0001.
      EXPECT_NEAR(analytic.at<double>(i, k), numeric, 1e-4 * std::max(1.0, std::abs(numeric)))
          << "row " << i << " parameter " << k;
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bookscan/native/gcs/GcsFitQuality.h"

namespace quendal::bookscan::native_gcs {
namespace {

// A flat full-resolution pose centred on (500, 400): a point unwarps to its offset from there.
GcsSurfaceFit flatFit() {
  GcsSurfaceFit fit;
  fit.fullPose.theta = cv::Mat::zeros(8, 1, CV_64F);
  fit.fullPose.theta.at<double>(7) = std::log(1000.0);
  fit.fullPose.cx = 500;
  fit.fullPose.cy = 400;
  fit.fullPose.scale = 1000;
  return fit;
}

// A line of the layout (working points) with its unwarped points.
void addLine(GcsSurfaceFit& fit, int block, double left, double right, double v, double bow = 0) {
  GcsLine line;
  std::vector<cv::Point2d> uv;
  for (int i = 0; i < 5; ++i) {
    const double x = left + (right - left) * i / 4;
    line.points.emplace_back(x, 0);
    uv.emplace_back(x, v + (i == 2 ? bow : 0));
  }
  line.block = block;
  fit.layout.lines.push_back(line);
  fit.lineUv.push_back(uv);
}

std::array<std::vector<cv::Point2d>, 4> straightSides() {
  std::array<std::vector<cv::Point2d>, 4> sides;
  for (int i = 0; i <= 10; ++i) {
    sides[0].emplace_back(100 + 80 * i, 50);
    sides[1].emplace_back(100 + 80 * i, 750);
    sides[2].emplace_back(50, 100 + 60 * i);
    sides[3].emplace_back(950, 100 + 60 * i);
  }
  return sides;
}

TEST(GcsFitQuality, NoLinesAndStraightSidesScoreZero) {
  const std::array<double, 6> q = measureFitQuality(flatFit(), straightSides(), 1);
  for (double v : q) EXPECT_NEAR(v, 0, 1e-9);
}

TEST(GcsFitQuality, RowSpreadIsTheNinetiethPercentile) {
  GcsSurfaceFit fit = flatFit();
  fit.layout.alignment = {"none"};
  for (int k = 0; k < 10; ++k) addLine(fit, 0, 0, 800, 30 * k, k == 9 ? 10 : 0);
  const std::array<double, 6> q = measureFitQuality(fit, straightSides(), 1);
  // One bowed line of ten: its spread is 4 (population), at 0.9 of the way: 0.1 x 4.
  EXPECT_NEAR(q[0], 0.4, 1e-9);
  EXPECT_EQ(q[1], 0) << "a block labelled none adds no ends";
}

TEST(GcsFitQuality, EdgesOfFullLines) {
  struct Case {
    const char* label;
    double shortRight;  // the third line's right end
    double edge;
  };
  // Lines 0..800 at widths 800, 800 and the short one: the mean over three lines decides.
  // Exactly 0.8 of the mean is full: 800 + 800 + w = 3 w / 0.8 gives w = 1600 / 2.75.
  const double exact = 1600 / 2.75;
  for (const Case& c :
       {Case{"left", exact, 0}, Case{"none", exact, 0}, Case{"__coarse__", exact, 0}}) {
    GcsSurfaceFit fit = flatFit();
    fit.layout.alignment = {c.label};
    addLine(fit, 0, 0, 800, 0);
    addLine(fit, 0, 0, 800, 30);
    addLine(fit, 0, 0, c.shortRight, 60);
    EXPECT_NEAR(measureFitQuality(fit, straightSides(), 1)[1], c.edge, 1e-9) << c.label;
  }
  // A right-aligned block: the short line counts when exactly 0.8 of the mean, not just below.
  for (const auto& [right, deviation] :
       {std::pair{exact, 800 - exact}, std::pair{exact - 1e-6, 0.0}}) {
    GcsSurfaceFit fit = flatFit();
    fit.layout.alignment = {"right"};
    addLine(fit, 0, 0, 800, 0);
    addLine(fit, 0, 0, 800, 30);
    addLine(fit, 0, 0, right, 60);
    EXPECT_NEAR(measureFitQuality(fit, straightSides(), 1)[1], deviation * 0.8, 1e-6) << right;
  }
  // A justified block contributes both ends; a single full line contributes nothing.
  GcsSurfaceFit justified = flatFit();
  justified.layout.alignment = {"justified", "justified"};
  addLine(justified, 0, 0, 800, 0);
  addLine(justified, 0, 10, 800, 30);
  addLine(justified, 1, 50, 300, 60);
  EXPECT_NEAR(measureFitQuality(justified, straightSides(), 1)[1], 5, 1e-9);
}

TEST(GcsFitQuality, BoundarySides) {
  GcsSurfaceFit fit = flatFit();
  std::array<std::vector<cv::Point2d>, 4> sides = straightSides();
  sides[0][5].y = 60;                   // top: one point 10 below its side
  sides[2] = {{50, 100}, {52, 100.5}};  // left: along extent 0.5 divides by 1
  const std::array<double, 6> q = measureFitQuality(fit, sides, 1);
  EXPECT_NEAR(q[2], std::sqrt(100.0 / 11) / 800, 1e-12);
  EXPECT_NEAR(q[3], 0, 1e-12);
  EXPECT_NEAR(q[4], 1, 1e-12) << "rms of 51 +- 1";
  // Working scale 0.5: every position doubles, the ratio stays.
  EXPECT_NEAR(measureFitQuality(fit, sides, 0.5)[2], q[2], 1e-12);
  sides[1][3].x = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(measureFitQuality(fit, sides, 1)[3]))
      << "a point off the model leaves no straightness";
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs

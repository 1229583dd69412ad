/*
 * Holds LatticeRowTracer to the exact bits of the slower path that reads the lattice with
 * sampleGridBilinear and carries each point through mapFramePoint. The parameterised test traces
 * whole rows under several homographies and widths and compares column by column. The last test
 * feeds in a wrong matrix type, a singular homography and a NaN node and compares the error texts.
 * Both work on bowedLattice, which gives the same lattice on each call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "bookscan/surface/LatticeRowTracer.h"
#include "bookscan/surface/SurfaceGridChecks.h"

namespace quendal::bookscan {
namespace {

struct TraceCase {
  const char* name;
  cv::Matx33d h;
  int width;
};

// A bowed, slightly noisy lattice, as the page surfaces give.
cv::Mat bowedLattice() {
  cv::Mat lattice(65, 97, CV_32FC2);
  // The expected positions are computed from this same lattice, so the exact jitter values do not
  // matter; the fixed seed only makes a failure repeatable.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> jitter(-0.002f, 0.002f);
  for (int r = 0; r < lattice.rows; ++r)
    for (int c = 0; c < lattice.cols; ++c) {
      const float u = c / 96.0f, v = r / 64.0f;
      // The parabola is 0 at both ends of a row and 0.02 in its middle, about 9 pixels in a frame
      // 917 pixels high.
      const float bow = 0.02f * (1 - (2 * u - 1) * (2 * u - 1));
      lattice.at<cv::Vec2f>(r, c) = {-0.97f + 1.94f * u + jitter(random),
                                     -0.97f + 1.94f * v + bow + jitter(random)};
    }
  return lattice;
}

class LatticeRowTracerTest : public ::testing::TestWithParam<TraceCase> {};

// Whole rows four columns at a time give bit for bit the positions of one column at a time:
// the lattice read by sampleGridBilinear, carried by mapFramePoint.
TEST_P(LatticeRowTracerTest, TracesRowsExactlyAsSinglePoints) {
  const TraceCase& c = GetParam();
  const cv::Mat lattice = bowedLattice();
  const cv::Size frame(1213, 917);
  // A single column would divide by zero; with a step of 0 it stays at the left end of the
  // lattice.
  const float columnStep = c.width > 1 ? 1.0f / static_cast<float>(c.width - 1) : 0.0f;
  const LatticeRowTracer tracer(lattice, c.h, frame, columnStep, c.width);
  std::vector<float> xs(c.width), ys(c.width);
  // 0 and 1 are the lattice's first and last rows, 0.5 falls exactly on row 32, 0.0137 and 0.77
  // fall between rows, and 1.5 lies beyond the end, where both paths still have to agree.
  for (const float v : {0.0f, 0.0137f, 0.5f, 0.77f, 1.0f, 1.5f}) {
    tracer.trace(v, xs.data(), ys.data());
    for (int col = 0; col < c.width; ++col) {
      // The position is the column times the step, not a running sum, whose rounding would drift
      // away from the tracer's bits.
      const cv::Point2f n = sampleGridBilinear(lattice, col * columnStep, v);
      const cv::Point2f expected = mapFramePoint(
          c.h, {(n.x + 1) * (frame.width - 1) * 0.5f, (n.y + 1) * (frame.height - 1) * 0.5f});
      // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
      ASSERT_EQ(std::memcmp(&xs[col], &expected.x, sizeof(float)), 0) << v << " column " << col;
      ASSERT_EQ(std::memcmp(&ys[col], &expected.y, sizeof(float)), 0) << v << " column " << col;
    }
  }
}

// The widths cover what is left after groups of four columns: none for 4000, one for 1001 and 997,
// and rows of one or three columns that never fill a group.
INSTANTIATE_TEST_SUITE_P(
    Homographies, LatticeRowTracerTest,
    ::testing::Values(TraceCase{"identity", cv::Matx33d::eye(), 4000},
                      TraceCase{"turned_and_moved",
                                cv::Matx33d(0.96, -0.28, 31.5, 0.28, 0.96, -7.25, 0, 0, 1), 1001},
                      TraceCase{"perspective",
                                cv::Matx33d(1.1, 0.05, 12, -0.02, 0.93, 40, 1.3e-4, -7e-5, 1.02),
                                997},
                      TraceCase{"one_column", cv::Matx33d::eye(), 1},
                      TraceCase{"three_columns", cv::Matx33d::eye(), 3}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

TEST(LatticeRowTracer, RefusesWhatThePointReadsRefuse) {
  cv::Mat lattice = bowedLattice();
  std::vector<float> xs(500), ys(500);
  // Construction and tracing share one try block, so a refusal counts wherever it is raised; an
  // empty string means there was none.
  const auto traced = [&](const cv::Mat& grid, const cv::Matx33d& h) {
    try {
      LatticeRowTracer(grid, h, {800, 600}, 1.0f / 499, 500).trace(0.5f, xs.data(), ys.data());
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  EXPECT_EQ(traced(cv::Mat(65, 97, CV_32FC1, cv::Scalar(0)), cv::Matx33d::eye()),
            "Invalid surface grid schema");
  // A homography with no finite image of any point.
  EXPECT_EQ(traced(lattice, cv::Matx33d(1, 0, 0, 0, 1, 0, 0, 0, 0)),
            "Singular page surface transform");
  // Tracing at v = 0.5 reads lattice row 32, so the NaN has to sit in that row to be met. This
  // changes the shared lattice and therefore comes after the homography check.
  lattice.at<cv::Vec2f>(32, 40)[0] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(traced(lattice, cv::Matx33d::eye()), "Singular page surface transform");
}

}  // namespace
}  // namespace quendal::bookscan

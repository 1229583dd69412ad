/*
 * Checks the pose search from evidence to report, then the helpers it is built from. searchPose is
 * run with no evidence, with too little for a valid pose, and under a cancel request; both its
 * result and the report it writes are examined. The helper tests cover the layouts and anchor
 * points, the start angle, block labels, the segment and line filters, and the summation. They use
 * a flat pose or plain numbers, so that each threshold can be approached from both sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bookscan/native/gcs/GcsPoseSearch.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan::native_gcs {
namespace {

// An unrotated camera over a flat profile: an image point unwarps to its offset from (cx, cy).
GcsPose flatPose() {
  GcsPose pose;
  pose.theta = cv::Mat::zeros(8, 1, CV_64F);
  pose.theta.at<double>(7) = std::log(4000.0);
  pose.cx = 2000;
  pose.cy = 1000;
  pose.scale = 4000;
  return pose;
}

// Spreads the points evenly from left to right. It divides by points - 1, so a line needs at least
// two points; 0 gives an empty line.
GcsLine lineFrom(double left, double right, double y, int block = 0, int points = 3) {
  GcsLine line;
  for (int i = 0; i < points; ++i)
    line.points.emplace_back(left + (right - left) * i / (points - 1), y);
  line.block = block;
  return line;
}

GcsFeatures featuresOf(int lines, int pointsPerLine, int segments) {
  GcsFeatures features;
  // The gray image supplies the size: 1600 x 1000 leads to the centre x of 800 and the scale of
  // 1600 expected from searchPose.
  features.gray = cv::Mat(1000, 1600, CV_8UC1, cv::Scalar(255));
  features.blockCount = 1;
  for (int k = 0; k < lines; ++k)
    features.lines.push_back(lineFrom(100, 1500, 100 + 40 * k, 0, pointsPerLine));
  for (int k = 0; k < segments; ++k) features.segments.emplace_back(100 + 10 * k, 50, 130, 50);
  return features;
}

std::string reportText(const std::function<void(cv::FileStorage&)>& body) {
  // With the MEMORY flag no file is written; the name only selects the JSON format.
  cv::FileStorage report("report.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  body(report);
  return report.releaseAndGetString();
}

TEST(GcsPoseSearch, NoEvidenceThrowsAndWritesNothing) {
  GcsFeatures none = featuresOf(0, 0, 0);
  // Three lines exist here, but once reliable lines are announced only selected ones count for the
  // refinement, so this set is as empty as the first.
  GcsFeatures unselected = featuresOf(3, 4, 0);
  unselected.hasReliableLines = true;  // reliable lines, but none of these is selected
  for (const GcsFeatures* features : {&none, &unselected}) {
    const std::string text = reportText([&](cv::FileStorage& report) {
      try {
        searchPose(*features, report);
        ADD_FAILURE() << "no error";
      } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No GCS geometry evidence");
      }
    });
    // The evidence check has to come before the first write, so a failed search leaves no partial
    // entries.
    EXPECT_EQ(text.find("anchor_reference"), std::string::npos) << text;
  }
}

TEST(GcsPoseSearch, NoValidCandidateReportsMinusOne) {
  // One segment: a single anchor point unwarps to no vertical extent, so every start is invalid.
  const GcsFeatures features = featuresOf(0, 0, 1);
  cv::FileStorage report("report.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  GcsSolveWork work;
  const GcsPoseFit fit = searchPose(features, report, &work);
  // Seven coarse solves, the fallback solve and two or three refinement passes; no candidate is
  // scored.
  EXPECT_GE(work.solves, 10);
  EXPECT_LE(work.solves, 11);
  EXPECT_GE(work.valueEvaluations, work.solves);
  EXPECT_GE(work.jacobianEvaluations, work.solves);
  // The report has to be released before its text can be parsed, so it is read back through a
  // second storage.
  cv::FileStorage read(report.releaseAndGetString(),
                       cv::FileStorage::READ | cv::FileStorage::MEMORY);
  EXPECT_EQ(static_cast<int>(read["selected_pose"]), -1);
  std::vector<double> scores;
  read["coarse_scores"] >> scores;
  // One score for each of the seven coarse starts, with -1 marking an invalid one.
  EXPECT_EQ(scores, std::vector<double>(7, -1.0));
  EXPECT_EQ(static_cast<int>(read["inlier_segments"]), 1);
  EXPECT_EQ(fit.layout.segments.size(), 1u);
  EXPECT_EQ(fit.pose.cx, 800);
  EXPECT_EQ(fit.pose.scale, 1600);
}

TEST(GcsPoseSearch, ACancelStopsBeforeTheNextSolve) {
  // The control holds a pointer to this flag, so the flag is declared first and outlives the scope
  // that puts the control in force.
  const uint8_t cancel = 1;
  ProcessingControl control;
  control.cancelFlag = &cancel;
  const ScopedProcessingControl scope(control);
  const GcsFeatures features = featuresOf(3, 5, 2);
  const std::string text = reportText([&](cv::FileStorage& report) {
    EXPECT_THROW(searchPose(features, report), ProcessingStopped);
  });
  EXPECT_EQ(text.find("coarse_theta"), std::string::npos);
}

TEST(GcsPoseSearch, LayoutsAndAnchors) {
  struct Case {
    int lines, pointsPerLine, segments;
    size_t coarseSegments, anchors;
  };
  // Segments join the coarse layout below 10 lines; midpoints join the anchors below 200 points.
  for (const Case& c : {Case{9, 4, 5, 5, 41}, Case{10, 4, 5, 0, 45}, Case{1, 199, 3, 3, 202},
                        Case{1, 200, 3, 3, 200}}) {
    GcsFeatures features = featuresOf(c.lines, c.pointsPerLine, c.segments);
    const GcsLayout coarse = coarseLayout(features);
    const GcsLayout refinement = refinementLayout(features);
    EXPECT_EQ(coarse.segments.size(), c.coarseSegments) << c.lines;
    // The refinement takes the segments whatever the number of lines; only the coarse layout
    // leaves them out from ten lines on.
    EXPECT_EQ(refinement.segments.size(), static_cast<size_t>(c.segments));
    EXPECT_EQ(coarse.alignment, std::vector<std::string>{"__coarse__"});
    EXPECT_EQ(refinement.alignment, std::vector<std::string>{"none"});
    // Nine lines of 4 points make 36, plus 5 midpoints 41. 199 points still take the 3 midpoints
    // and reach 202, while 200 points stay at 200.
    EXPECT_EQ(collectAnchorPoints(refinement).size(), c.anchors) << c.pointsPerLine;
  }
  GcsFeatures reliable = featuresOf(4, 4, 0);
  reliable.hasReliableLines = true;
  reliable.lines[1].selected = reliable.lines[3].selected = true;
  // The coarse stage uses all four lines even when reliable ones exist; the refinement keeps the
  // two selected.
  EXPECT_EQ(coarseLayout(reliable).lines.size(), 4u);
  EXPECT_EQ(refinementLayout(reliable).lines.size(), 2u);
}

TEST(GcsPoseSearch, StartAngleIsTheWidthWeightedMedian) {
  const double a = std::atan2(10, 1000), b = std::atan2(-30, 1000);
  EXPECT_EQ(startAngle({lineFrom(0, 1000, 0), lineFrom(0, 1000, 0)}), 0);
  GcsLine vertical;
  vertical.points = {{5, 0}, {5, 300}};
  EXPECT_EQ(startAngle({vertical, vertical}), 0) << "no contributing line";
  GcsLine up, down, shortDown;
  up.points = {{0, 0}, {1000, 10}};
  down.points = {{0, 0}, {1000, -30}};
  shortDown.points = {{0, 0}, {100, -3}};
  // Both lines weigh 1000 out of 2000. Sorted by angle, the falling line comes first and its 1000
  // is exactly half, which is enough.
  EXPECT_DOUBLE_EQ(startAngle({up, down}), b) << "the lower angle reaches half the weight";
  EXPECT_DOUBLE_EQ(startAngle({up, up, down}), a);
  // The short line has the same slope as the long falling one but weighs only 100 of 1100, so the
  // median moves on to the rising line. The vertical line has no width and adds nothing.
  EXPECT_DOUBLE_EQ(startAngle({up, shortDown, vertical}), a);
}

// Ten lines of one block whose left and right ends sit on a cluster or 100 px and more off it.
std::vector<double> ends(double centre, int near, int below, int above) {
  // The counts for lefts and rights must add up to the same number of lines, ten here, because the
  // ends are paired by index. Outliers are spread over both sides so that the median stays on the
  // cluster.
  std::vector<double> values(near, centre);
  for (int k = 1; k <= below; ++k) values.push_back(centre - 100 * k);
  for (int k = 1; k <= above; ++k) values.push_back(centre + 100 * k);
  return values;
}

// Seven of ten ends near the median make a side aligned, five do not. A one-sided label also needs
// the other side to be clearly ragged: with 7 left ends, 4 right ends give "left", but 5 give
// "none".
TEST(GcsPoseSearch, BlockAlignmentLabels) {
  struct Case {
    std::vector<double> lefts, rights;
    const char* label;
  };
  const std::vector<double> left5 = ends(300, 5, 3, 2), left7 = ends(300, 7, 2, 1);
  const std::vector<double> right4 = ends(3600, 4, 3, 3), right5 = ends(3600, 5, 3, 2);
  const std::vector<double> right7 = ends(3600, 7, 2, 1);
  for (const Case& c : {Case{left5, right5, "none"}, Case{left7, right4, "left"},
                        Case{left7, right5, "none"}, Case{left7, right7, "justified"},
                        Case{left5, right7, "none"}, Case{ends(300, 3, 4, 3), right7, "right"}}) {
    GcsLayout layout;
    // The lines all belong to block 1, so block 0 has none and must keep its label; this shows
    // that results go by block index.
    layout.alignment = {"none", "none"};
    layout.em = 20;  // ends within 40 px of the median count
    for (size_t k = 0; k < c.lefts.size(); ++k)
      layout.lines.push_back(lineFrom(c.lefts[k], c.rights[k], 100 + 30 * k, 1));
    EXPECT_EQ(classifyBlockAlignment(layout, flatPose()),
              (std::vector<std::string>{"none", c.label}));
  }
  // Three lines of which one is far shorter than 0.8 of the mean: only two kept.
  GcsLayout shortLine;
  shortLine.alignment = {"none"};
  // The widths are 3300, 3300 and 600 with a mean of 2400, so a full line needs 1920 and the last
  // one drops out. Two lines are too few for a label.
  shortLine.lines = {lineFrom(300, 3600, 100), lineFrom(300, 3600, 130), lineFrom(300, 900, 160)};
  EXPECT_EQ(classifyBlockAlignment(shortLine, flatPose()), std::vector<std::string>{"none"});
  shortLine.lines[2] = lineFrom(300, 3600, 160);
  EXPECT_EQ(classifyBlockAlignment(shortLine, flatPose()), std::vector<std::string>{"justified"});
}

TEST(GcsPoseSearch, SegmentsMustComeOutHorizontalOrVertical) {
  const double angle = 5 * CV_PI / 180;  // sin^2 = 0.0076
  // The tilted segment passes at a limit of 0.01 and fails at 0.005. The diagonal has a squared
  // sine of 0.5 against either axis and fails at both.
  const std::vector<cv::Vec4d> segments{
      {1000, 500, 1000 + 100 * std::cos(angle), 500 + 100 * std::sin(angle)},
      {1000, 500, 1000, 600},
      {1000, 500, 1100, 600}};
  const std::vector<unsigned char> all{1, 1, 1};
  EXPECT_EQ(straightSegments(segments, flatPose(), all, 0.01),
            (std::vector<unsigned char>{1, 1, 0}));
  EXPECT_EQ(straightSegments(segments, flatPose(), all, 0.005),
            (std::vector<unsigned char>{0, 1, 0}));
  EXPECT_EQ(straightSegments(segments, flatPose(), {0, 0, 1}, 0.01),
            (std::vector<unsigned char>{0, 0, 0}))
      << "a dropped segment stays dropped";
}

TEST(GcsPoseSearch, LinesMustComeOutFlat) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The old flags are returned only when fewer than two lines pass. Otherwise they are ignored, so
  // a line dropped earlier can come back, unlike a dropped segment.
  const std::vector<unsigned char> current{1, 0, 1, 0};
  struct Case {
    std::vector<double> spreads;
    std::vector<unsigned char> flags;
  };
  // em 10: h = max(3, 3 x median).
  for (const Case& c : {Case{{1, 2, 3, 10}, {1, 1, 1, 0}},         // median 2.5: h = 7.5
                        Case{{0.1, 0.2, 0.3, 3.5}, {1, 1, 1, 0}},  // h = 0.3 em
                        Case{{nan, 1, 2, nan}, {0, 1, 1, 0}},
                        Case{{nan, nan, nan, nan}, current},   // h = 3, nothing passes
                        Case{{nan, nan, nan, 1}, current}}) {  // one passes: flags kept
    // NaN spreads are left out of the median and never pass. In the third case the median of 1 and
    // 2 is 1.5, so h is 4.5 and the two finite lines pass. In the second, 3 x 0.25 = 0.75 is
    // raised to the floor of 3, which 3.5 exceeds.
    EXPECT_EQ(flatLines(c.spreads, 10, current), c.flags);
  }
  EXPECT_EQ(flatLines({}, 10, {}), std::vector<unsigned char>{});
}

TEST(GcsPoseSearch, PairwiseSum) {
  // Adding to -0.0 returns the other number unchanged, even another -0.0; a start at +0.0 would
  // lose that sign.
  EXPECT_TRUE(std::signbit(pairwiseSum(nullptr, 0))) << "starts from -0.0";
  std::vector<double> values(8, 1e-16);
  values[0] = 1;
  // Left to right each tiny value is lost; the eight running sums keep them.
  EXPECT_EQ(pairwiseSum(values.data(), 7), 1.0);
  const double blocked = pairwiseSum(values.data(), 8);
  EXPECT_GT(blocked, 1.0);
  // Fixes the order in which the eight sums are joined. Two tiny values first make 2e-16, which is
  // large enough to change 1.
  EXPECT_EQ(blocked, ((1 + 1e-16) + (1e-16 + 1e-16)) + ((1e-16 + 1e-16) + (1e-16 + 1e-16)));
  values.resize(300, 0.25);
  values[150] = 1e-16;
  // More than 128 values: split at 144 (half, down to a multiple of 8).
  EXPECT_EQ(pairwiseSum(values.data(), 300),
            pairwiseSum(values.data(), 144) + pairwiseSum(values.data() + 144, 156));
  // An empty list must not end in a division of zero by zero.
  EXPECT_EQ(meanValue({}), 0);
  EXPECT_EQ(meanValue({1, 2, 6}), 3);
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs

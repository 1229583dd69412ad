/*
 * Checks the documents passed between the GCS steps by writing them to memory and reading them
 * back, or by feeding the reader JSON written by hand. One fixture goes through writeGcsInput and
 * readGcsInput, and the result is compared both with its source and with values the reader
 * derives, such as midpoints and full lines. Malformed input must fail with an exact message,
 * which tells which check refused it. The residual and inverse-grid documents are only written
 * here, and their nodes are inspected directly. The last test pins the sharing of theta between
 * copied poses, which code that tries out a changed pose has to allow for.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Refusal.h"
#include "bookscan/native/gcs/GcsDocuments.h"

namespace quendal::bookscan::native_gcs {
namespace {

using tavisk::testing::failure;

// The storage is a named local because the nodes point into it; it has to live until the problem
// has been read.
GcsProblem readText(const std::string& json) {
  cv::FileStorage document(json, cv::FileStorage::READ | cv::FileStorage::MEMORY);
  return readGcsInput(document.root());
}

// The members carry no enclosing braces, so that a test can append further keys before closing the
// object. Lists such as lines, alignment and anchor are left out on purpose.
const std::string kHead =
    R"("width": 1600, "height": 1200, "em": 20.0, "cx": 800.0, "cy": 600.0, "scale": 1600.0,
       "anchor_scale": 0.0, "boundary_weight": 1.0, "use_segments": 0)";

struct Sources {
  GcsLayout layout;
  GcsPose pose;
  std::vector<cv::Point2d> anchor;
  std::array<std::vector<cv::Point2d>, 4> boundary;
};

// The default weights are exact in binary and differ from each other, so the equality checks would
// notice the two being swapped.
GcsProblem roundTrip(const Sources& s, double anchorScale = 0.5, double boundaryWeight = 2) {
  cv::FileStorage document = memoryDocument([&](cv::FileStorage& storage) {
    writeGcsInput(storage, {s.layout, s.pose, anchorScale, boundaryWeight, s.anchor, s.boundary});
  });
  return readGcsInput(document.root());
}

// Two blocks with different alignments: block 0 holds lines of two and three points, block 1 a
// line of a single point. The tests below rely on these counts and coordinates.
Sources twoBlockSources() {
  Sources s;
  s.layout.width = 1600;
  s.layout.height = 1200;
  s.layout.em = 18.5;
  s.layout.alignment = {"left", "none"};
  s.layout.lines = {{{{10, 5}, {110, 7}}, {}, 0, true},
                    {{{20, 30}, {50, 31}, {80, 33}}, {}, 0, false},
                    {{{300, 40}}, {}, 1, false}};
  s.layout.segments = {{0, 0, 2, 4}, {10, 10, 10, 20}, {5, 6, 7, 8}};
  s.pose.theta = cv::Mat::zeros(8, 1, CV_64F);
  s.pose.cx = 800.25;
  s.pose.cy = 600.5;
  s.pose.scale = 1600;
  // Neither fraction has a finite decimal or binary form, so they compare equal after reading only
  // if enough digits were written.
  s.anchor = {{1.0 / 3, 2.0 / 7}};
  // Only side 1 gets points, which shows that a filled side keeps its index and the others stay
  // empty.
  s.boundary[1] = {{0, 1190}, {1599, 1191.125}};
  return s;
}

TEST(GcsInputDocument, ReadsBackWhatWasWritten) {
  const Sources s = twoBlockSources();
  const GcsProblem p = roundTrip(s);
  EXPECT_EQ(p.width, 1600.0);
  EXPECT_EQ(p.height, 1200.0);
  EXPECT_EQ(p.em, 18.5);
  EXPECT_EQ(p.cx, 800.25);
  EXPECT_EQ(p.scale, 1600.0);
  EXPECT_EQ(p.anchorScale, 0.5);
  EXPECT_EQ(p.boundaryWeight, 2.0);
  EXPECT_TRUE(p.useSegments);
  EXPECT_EQ(p.alignment, s.layout.alignment);
  ASSERT_EQ(p.lines.size(), 3u);
  EXPECT_EQ(p.pointCount, 6);
  EXPECT_EQ(p.lines[1].samples.points, s.layout.lines[1].points);
  EXPECT_TRUE(p.lines[1].samples.rayDepths.empty());
  // Extents 100 and 60 in block 0: 0.8 of their mean is 64.
  EXPECT_TRUE(p.lines[0].full);
  // The line runs from x = 20 to 80, and its 60 falls short of 64, whereas the first line's 100
  // passes.
  EXPECT_FALSE(p.lines[1].full);
  // A single point has no extent, so this also covers a block whose extents are all 0.
  EXPECT_TRUE(p.lines[2].full) << "a block's only line spans it";
  EXPECT_EQ(p.segmentCount, 3);
  // Three segments give three starts, then three ends, then three midpoints. Index 3 is thus the
  // first end, and index 6 the midpoint of (0, 0) and (2, 4).
  ASSERT_EQ(p.segmentPoints.points.size(), 9u);
  EXPECT_EQ(p.segmentPoints.points[3], cv::Point2d(2, 4)) << "the ends follow the starts";
  EXPECT_EQ(p.segmentPoints.points[6], cv::Point2d(1, 2)) << "the first midpoint";
  EXPECT_EQ(p.anchor.points, s.anchor) << "reals survive the text bit for bit";
  EXPECT_TRUE(p.boundary[0].empty());
  EXPECT_EQ(p.boundary[1], s.boundary[1]);
}

// Zero anchor scale and zero boundary weight are accepted, unlike a negative weight. Theta stays
// empty as well, and the reader does not object.
TEST(GcsInputDocument, EmptyLayoutReadsAsNothing) {
  Sources s;
  s.layout.width = 10;
  s.layout.height = 10;
  s.pose.scale = 10;
  const GcsProblem p = roundTrip(s, 0, 0);
  EXPECT_TRUE(p.lines.empty());
  EXPECT_EQ(p.pointCount, 0);
  EXPECT_EQ(p.segmentCount, 0);
  EXPECT_TRUE(p.segmentPoints.points.empty());
}

TEST(GcsInputDocument, HandWrittenDocuments) {
  // Absent lists read as empty, and an alignment is needed only once there is a line to align.
  EXPECT_FALSE(readText("{" + kHead + "}").useSegments);
  EXPECT_EQ(readText("{" + kHead + "}").width, 1600.0);
  EXPECT_EQ(readText("{" + kHead + R"(, "lines": []})").lines.size(), 0u);
  // A later entry of a side replaces the earlier one.
  const GcsProblem twice = readText("{" + kHead +
                                    R"(, "boundary": [{"index": 2, "points": [[1.0, 2.0]]},
                                                      {"index": 2, "points": [[3.0, 4.0]]}]})");
  EXPECT_EQ(twice.boundary[2], (std::vector<cv::Point2d>{{3, 4}}));

  // Each entry breaks one rule in an otherwise acceptable document, so the message identifies the
  // check. The side indices -1 and 4 lie just outside the valid 0 to 3.
  struct Case {
    const char* name;
    std::string json;
    const char* message;
  } refused[] = {
      {"line without alignment",
       "{" + kHead + R"(, "lines": [{"block": 0, "points": [[1.0, 2.0]]}]})",
       "Invalid GCS text line"},
      {"line without points",
       "{" + kHead + R"(, "alignment": ["none"], "lines": [{"block": 0, "points": []}]})",
       "Invalid GCS text line"},
      {"negative block",
       "{" + kHead +
           R"(, "alignment": ["none"], "lines": [{"block": -1, "points": [[1.0, 2.0]]}]})",
       "Invalid GCS text line"},
      {"side 4", "{" + kHead + R"(, "boundary": [{"index": 4, "points": []}]})",
       "Invalid GCS boundary side"},
      {"side -1", "{" + kHead + R"(, "boundary": [{"index": -1, "points": []}]})",
       "Invalid GCS boundary side"},
      {"NaN point", "{" + kHead + R"(, "anchor": [[.Nan, 1.0]]})", "Nonfinite GCS observation"},
      {"infinite boundary point",
       "{" + kHead + R"(, "boundary": [{"index": 0, "points": [[1.0, .Inf]]}]})",
       "Nonfinite GCS observation"},
      {"no width", R"({"height": 1.0, "em": 1.0, "scale": 1.0})",
       "Invalid GCS dimensions or weights"},
      {"NaN em", R"({"width": 1.0, "height": 1.0, "em": .Nan, "scale": 1.0})",
       "Invalid GCS dimensions or weights"},
      {"negative boundary weight",
       R"({"width": 1.0, "height": 1.0, "em": 1.0, "scale": 1.0, "boundary_weight": -1.0})",
       "Invalid GCS dimensions or weights"},
  };
  for (const Case& c : refused) EXPECT_EQ(failure([&] { readText(c.json); }), c.message) << c.name;
}

TEST(GcsInputDocument, WrittenNaNIsRefusedOnReading) {
  Sources s = twoBlockSources();
  // This is the only point of the last line, so the check has to reach every line and the y
  // coordinate too.
  s.layout.lines[2].points[0].y = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(failure([&] { roundTrip(s); }), "Nonfinite GCS observation");
}

TEST(GcsSolverDocuments, ResidualAndInverseGridInputs) {
  GcsSurfaceFit fit;
  EXPECT_TRUE(fit.pose.theta.empty() && fit.fullPose.theta.empty());
  EXPECT_EQ(fit.layout.em, 20);
  EXPECT_EQ(fit.warp.cs, (std::vector<double>(4, 0.0)));
  EXPECT_EQ(fit.warp.ct, (std::vector<double>(4, 0.0)));
  // The second line is empty on purpose: it must still be written as an empty list, or later lines
  // would shift to other indices.
  fit.lineUv = {{{1, 2}, {3, 4}}, {}};
  fit.clampLow = -0.25;
  fit.clampHigh = 0.75;
  cv::FileStorage residual = memoryDocument([&](cv::FileStorage& storage) {
    writeResidualInput(storage, fit, {{0, 1}}, {{2, 3}});
  });
  ASSERT_EQ(residual["lines"].size(), 2u);
  EXPECT_EQ(readPointList(residual["lines"][0]), fit.lineUv[0]);
  EXPECT_EQ(residual["lines"][1].size(), 0u);
  // A segment is one flat list, start x, start y, end x, end y, so element 2 is the x of the end
  // (2, 3).
  EXPECT_EQ(static_cast<double>(residual["segments"][0][2]), 2.0);

  GcsPose pose;
  // The fit's own theta is still empty here, so these eight values can reach the document only
  // through the pose argument, while the clamp comes from the fit.
  pose.theta = (cv::Mat_<double>(8, 1) << 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 7.5);
  pose.cx = 1;
  pose.cy = 2;
  pose.scale = 3;
  cv::FileStorage grid = memoryDocument([&](cv::FileStorage& storage) {
    writeInverseGridInput(storage, pose, fit, {{5, 6}});
  });
  std::vector<double> theta;
  grid["theta"] >> theta;
  EXPECT_EQ(theta, (std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 7.5}));
  std::vector<double> clamp;
  grid["clamp"] >> clamp;
  EXPECT_EQ(clamp, (std::vector<double>{-0.25, 0.75}));
  EXPECT_EQ(static_cast<double>(grid["scale"]), 3.0);
  EXPECT_EQ(readPointList(grid["uv"]), (std::vector<cv::Point2d>{{5, 6}}));

  // A pose with no theta can be written too, and reads back as zero elements.
  GcsPose empty;
  cv::FileStorage none = memoryDocument(
      [&](cv::FileStorage& storage) { writeInverseGridInput(storage, empty, fit, {}); });
  EXPECT_EQ(none["theta"].size(), 0u);
}

// Copying a pose copies only the cv::Mat header, and both headers refer to the same numbers. Code
// that varies theta on a copy must clone it first, or the original pose changes with it.
TEST(GcsPoseRecord, CopiesShareTheta) {
  GcsPose pose;
  pose.theta = cv::Mat::zeros(8, 1, CV_64F);
  GcsPose copy = pose;
  copy.theta.at<double>(7) = 3;
  EXPECT_EQ(pose.theta.at<double>(7), 3);
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs

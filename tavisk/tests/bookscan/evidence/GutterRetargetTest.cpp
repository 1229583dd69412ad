/*
 * Checks the step that moves a page mesh's inner border from the edge used for analysis onto the
 * physical paper edge, across a strip that has to be blank. RetargetScene derives both edge sets
 * and the mesh from one synthetic photo; a test then alters one part and calls run() for the
 * resulting map or failure() for the error text. Two further tests cover the helpers that index
 * lattice nodes from a side and look up nearby segments. The stop test installs a processing
 * control that outlasts the call it is meant for, so it has to be removed before the test ends.
 */
#include <gtest/gtest.h>

#include "GutterPages.h"
#include "bookscan/evidence/GutterRetarget.h"
#include "bookscan/evidence/SegmentGridIndex.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/SurfaceGridChecks.h"

namespace quendal::bookscan {
namespace {

using testing::gutterAnalysisMesh;
using testing::gutterPage;
using testing::gutterPagePhoto;
using testing::printIntoGutterStrip;

struct RetargetScene {
  cv::Mat photo = gutterPagePhoto();
  PageGeometry geometry = gutterPage();
  std::array<Polyline, 4> analysisEdges, physicalEdges;
  cv::Mat mesh;

  RetargetScene() { refresh(); }
  // Derives the edges and the mesh from the current photo and geometry. Later changes to those two
  // reach run() directly while the derived members keep their old values, which is how a test
  // makes one input disagree with the others.
  void refresh() {
    analysisEdges = buildAnalysisPageSurface(photo, geometry).edges;
    physicalEdges = buildPageSurface(photo, geometry).edges;
    mesh = gutterAnalysisMesh(photo, geometry);
  }
  BoundarySurfaceMap run(MaterialIntervals* intervals = nullptr) const {
    return retargetGutter(photo, geometry, analysisEdges, physicalEdges, mesh, cv::Matx33d::eye(),
                          photo.size(), intervals);
  }
  // Turns a refusal into its text and returns an empty string when run() succeeds, so a case that
  // wrongly passes shows up as a text mismatch. The stop test calls run() itself because there the
  // exception type matters.
  std::string failure(MaterialIntervals* intervals = nullptr) const {
    try {
      run(intervals);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "";
  }
};

// Converts a normalized node to source pixels, with -1 and 1 on the centres of the first and last
// pixel. For a frame 401 wide, n.x = 0 gives 400 * 1 * 0.5 = 200.
cv::Point2f meshSourceNode(const cv::Mat& map, cv::Size frame, int row, int column) {
  const cv::Point2f n = map.at<cv::Point2f>(row, column);
  return {(frame.width - 1) * (n.x + 1) * 0.5f, (frame.height - 1) * (n.y + 1) * 0.5f};
}

TEST(GutterRetarget, SideViewsWalkEachSideClockwiseAndInward) {
  const cv::Size lattice(5, 3);
  struct Case {
    int side, along, depth;
    cv::Point node;
  };
  // Side 0 starts at the top left and the walk goes clockwise, so each side begins where the
  // previous one ends; depth steps towards the interior. Side 1 starts at (4, 0) and runs down:
  // along 2 reaches (4, 2), and depth 1 then steps left to (3, 2).
  const Case cases[] = {{0, 0, 0, {0, 0}}, {0, 4, 1, {4, 1}}, {1, 0, 0, {4, 0}}, {1, 2, 1, {3, 2}},
                        {2, 0, 0, {4, 2}}, {2, 4, 2, {0, 0}}, {3, 0, 0, {0, 2}}, {3, 2, 3, {3, 0}}};
  for (const Case& c : cases)
    EXPECT_EQ(sideNodeIndex(lattice, c.side, c.along, c.depth), c.node)
        << "side " << c.side << " along " << c.along << " depth " << c.depth;
}

TEST(GutterRetarget, SegmentIndexFindsOnlySegmentsNearTheBox) {
  // A segment is named by the index of its end vertex, so this line has segments 1 to 3 and no 0.
  const Polyline line{{0, 0}, {10, 0}, {40, 0}, {40, 40}};
  const SegmentGridIndex index(line);
  // Segment 2 begins at x = 10, outside the box, yet is returned because it shares the cell. The
  // query yields candidates, and a caller still needs an exact test.
  EXPECT_EQ(index.query({1, -1}, {2, 1}), (std::vector<int>{1, 2}));  // one 16-px cell
  EXPECT_EQ(index.query({38, 20}, {39, 21}), (std::vector<int>{3}));
  EXPECT_TRUE(index.query({100, 100}, {101, 101}).empty());
  // Long segments cross many cells, but each index comes back once and in ascending order.
  EXPECT_EQ(index.query({-100, -100}, {100, 100}), (std::vector<int>{1, 2, 3}));
}

TEST(GutterRetarget, BlankStripMovesTheBorderOntoThePaperEdge) {
  RetargetScene scene;
  // The stale entry proves that the output list is cleared even when there is no print to report.
  MaterialIntervals intervals{{0.1f, 0.2f}};
  const BoundarySurfaceMap result = scene.run(&intervals);
  EXPECT_TRUE(intervals.empty());
  // Dense node (r, c) with both indices divisible by 4 matches coarse node (r / 4, c / 4), which
  // is why (192, 200) is compared with (48, 50) below.
  EXPECT_EQ(result.map.size(), cv::Size(257, 385));  // 65 x 97 densified by 4
  EXPECT_EQ(result.priorWeight, 1);
  EXPECT_EQ(result.note.rfind("Physical inner edge retargeted only inside verified blank source "
                              "margin (",
                              0),
            0u)
      << result.note;
  // The note carries a range of depths; the text between ".." and "/256" is its upper end,
  // expected near 1.05 * 10 * 256 / 300 = 8.96.
  const size_t depths = result.note.find(".."), extent = result.note.find("/256 of output");
  ASSERT_NE(extent, std::string::npos) << result.note;
  EXPECT_EQ(result.note.substr(extent),
            "/256 of output width/height); accepted text field retained");
  // The first attempt: 1.05 times the deepest crossing, 10 px at 300 / 256 px a dense step.
  EXPECT_NEAR(std::stod(result.note.substr(depths + 2, extent - depths - 2)), 1.05 * 10 * 256 / 300,
              0.05);
  // The right border follows the bowed paper edge: 10 px in at mid-height, none at the corners.
  const cv::Size frame = scene.photo.size();
  EXPECT_NEAR(meshSourceNode(result.map, frame, 192, 256).x, 340, 0.3);
  EXPECT_NEAR(meshSourceNode(result.map, frame, 0, 256).x, 350, 0.01);
  // Row 96 is a quarter of the way down, where the bow is 10 * sin(45 degrees) = 7.07 px, so x
  // should be about 342.93.
  EXPECT_NEAR(meshSourceNode(result.map, frame, 96, 256).x, 350 - 10 * std::sin(M_PI * 0.25), 0.3);
  // The page interior keeps its place, and the left edge is untouched.
  EXPECT_NEAR(meshSourceNode(result.map, frame, 192, 200).x,
              meshSourceNode(scene.mesh, frame, 48, 50).x, 0.01);
  EXPECT_NEAR(meshSourceNode(result.map, frame, 192, 0).x, 50, 0.01);
  EXPECT_TRUE(
      checkNormalizedPageGrid(result.map, cv::Matx33d::eye(), frame, frame, nullptr, nullptr));
}

TEST(GutterRetarget, ModelGridsAreDensifiedWithinTheirLimits) {
  RetargetScene scene;
  cv::Mat grid(45, 31, CV_32FC2);
  // Dividing by 30 and 44, the last column and row, puts the outer nodes exactly on the old
  // border. The resampled mesh therefore still follows its declared inner edge, which retargeting
  // demands.
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.cols; ++c)
      grid.at<cv::Point2f>(r, c) = sampleGridBilinear(scene.mesh, c / 30.0f, r / 44.0f);
  scene.mesh = grid;
  // n nodes along an axis become (n - 1) * 4 + 1: 31 gives 121 and 45 gives 177.
  EXPECT_EQ(scene.run().map.size(), cv::Size(121, 177));
}

TEST(GutterRetarget, UnchangedMeshCases) {
  RetargetScene single;
  // With the analysis edge and its index both unset there is only one domain, so the mesh comes
  // back as it was, and the interval list is still cleared.
  single.geometry.analysisInnerEdge.clear();
  single.geometry.analysisInnerEdgeIndex = -1;
  MaterialIntervals intervals{{0.1f, 0.2f}};
  BoundarySurfaceMap result = single.run(&intervals);
  EXPECT_EQ(result.note, "Single analysis/sampling domain unchanged");
  EXPECT_TRUE(intervals.empty());
  EXPECT_EQ(cv::norm(result.map, single.mesh, cv::NORM_INF), 0);
  EXPECT_EQ(result.priorWeight, 0);
  EXPECT_GT(result.areaRatio, 0.5);

  RetargetScene flat;
  // Two domains are declared here but their inner edges are identical. The map keeps the mesh's
  // own size, so densifying happens only when there is something to move.
  flat.physicalEdges[1] = flat.analysisEdges[1];
  result = flat.run();
  EXPECT_EQ(result.note, "Analysis and physical inner edge coincide");
  EXPECT_EQ(result.map.size(), flat.mesh.size());
}

TEST(GutterRetarget, BrokenContractsAreRefused) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; they work only
    // on the scene they are given.
    void (*spoil)(RetargetScene&);
    const char* text;
  };
  const Case cases[] = {
      {"corner moved by 0.02 px", [](RetargetScene& s) { s.physicalEdges[1][0].y += 0.02f; },
       "Gutter retarget may not move visible page corners"},
      {"last corner moved", [](RetargetScene& s) { s.physicalEdges[1].back().x -= 0.5f; },
       "Gutter retarget may not move visible page corners"},
      {"point counts differ", [](RetargetScene& s) { s.physicalEdges[1].pop_back(); },
       "Analysis/physical inner edges lack node material correspondence"},
      {"inner index out of range", [](RetargetScene& s) { s.geometry.analysisInnerEdgeIndex = 4; },
       "Invalid two-domain gutter retarget contract"},
      {"mesh off its inner edge",
       [](RetargetScene& s) {
         // Column 64 is the last of 65, the border that has to lie on the analysis inner edge.
         for (int r = 0; r < s.mesh.rows; ++r) s.mesh.at<cv::Point2f>(r, 64).x -= 0.01f;
       },
       "Accepted analysis mesh leaves its declared inner edge"},
      {"folded mesh",
       [](RetargetScene& s) {
         // Swapping two diagonal neighbours in the interior folds the cells around them but leaves
         // the border alone, so the fold check is what fails and not the inner-edge check.
         std::swap(s.mesh.at<cv::Point2f>(40, 30), s.mesh.at<cv::Point2f>(41, 31));
       },
       "Unvalidated analysis mesh before gutter retarget: Surface grid folds or collapses"},
  };
  for (const Case& c : cases) {
    // A fresh scene per case keeps one case's damage out of the next.
    RetargetScene scene;
    c.spoil(scene);
    EXPECT_EQ(scene.failure(), c.text) << c.name;
  }
}

TEST(GutterRetarget, PaperEdgeOutsideTheMeshHasNoInwardCrossing) {
  RetargetScene scene;
  scene.physicalEdges[1] = gutterPage(-10).boundaries[1];
  // rfind with position 0 matches only at the start, so this is a prefix test. Row 0 is a corner,
  // where the two edges have to agree; the first row that can fail is 1 of 384.
  EXPECT_EQ(scene.failure().rfind(
                "Physical paper edge has no monotone material intersection in the blank margin at "
                "1/384 source ",
                0),
            0u)
      << scene.failure();
}

TEST(GutterRetarget, PrintInTheStripIsRefusedAndItsStretchReported) {
  RetargetScene scene;
  printIntoGutterStrip(scene.photo);
  MaterialIntervals intervals;
  const std::string text = scene.failure(&intervals);
  EXPECT_EQ(text.rfind("Independent paper inner edge rejected: Credible source ink reaches gutter "
                       "margin near ",
                       0),
            0u)
      << text;
  // The intervals have to be filled in before the error is thrown, since the caller reads them
  // after the refusal. They are fractions of the edge length: 100 / 220 = 0.455 to 110 / 220 =
  // 0.5.
  ASSERT_FALSE(intervals.empty());
  // The print spans y 140 .. 149 of the 220-px edge starting at y 40.
  float low = 1, high = 0;
  // The print may be reported in several pieces, so the test takes their envelope. Starting low at
  // 1 and high at 0 lets the first interval set both.
  for (const auto& [a, b] : intervals) {
    EXPECT_LE(a, b);
    low = std::min(low, a);
    high = std::max(high, b);
  }
  EXPECT_NEAR(low, 100.0f / 220, 0.02);
  EXPECT_NEAR(high, 110.0f / 220, 0.02);
}

TEST(GutterRetarget, TheCreaseMaskIsNotPrint) {
  RetargetScene scene;
  printIntoGutterStrip(scene.photo);
  scene.geometry.creaseMask = cv::Mat::zeros(scene.photo.size(), CV_8U);
  // The mask covers x 338 to 351 and y 130 to 159, which contains the printed rows 140 to 149 with
  // ten rows to spare on either side. The same print is refused without it.
  scene.geometry.creaseMask(cv::Rect(338, 130, 14, 30)).setTo(255);
  EXPECT_NO_THROW(scene.run());
}

TEST(GutterRetarget, AStopPassesThrough) {
  RetargetScene scene;
  const uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  EXPECT_THROW(scene.run(), ProcessingStopped);
  // EXPECT_THROW lets the test go on after a mismatch, so this removal is reached and the stop
  // does not leak into later tests.
  removeProcessingControl();
}

}  // namespace
}  // namespace quendal::bookscan

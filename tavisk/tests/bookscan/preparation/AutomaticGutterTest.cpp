/*
 * Tests how an automatic inner page edge is checked against the photo and, where needed, pulled
 * back onto the earlier analysis edge. protectInnerEdgeIntervals does the pulling for given
 * stretches of the edge, and refineAutomaticGutter decides between accepting the edge, protecting
 * parts of it and refusing it, with its verdict in a reason text. The tests start from the same
 * page and photo fixtures and vary the print, the outline or the stop flag.
 */
#include <gtest/gtest.h>

#include "GutterPages.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/preparation/AutomaticGutter.h"

namespace quendal::bookscan {
namespace {

using testing::explicitPage;
using testing::gutterAnalysisMesh;
using testing::gutterPage;
using testing::gutterPagePhoto;
using testing::kGutterPageCorners;
using testing::printIntoGutterStrip;

// The mesh is built from the geometry as it stands before the refinement, which may then change
// that geometry in place.
bool refineGutterPage(const cv::Mat& photo, PageGeometry& geometry, std::string& reason) {
  return refineAutomaticGutter(photo, geometry, gutterAnalysisMesh(photo, geometry),
                               cv::Matx33d::eye(), photo.size(), reason);
}

// Pinned nodes are compared with this small tolerance; nodes that must not move are compared
// exactly.
bool sameGutterNode(cv::Point2f a, cv::Point2f b) { return cv::norm(a - b) < 1e-5; }

TEST(AutomaticGutter, ProtectionPinsTheWidenedIntervalAndBlendsBack) {
  PageGeometry geometry = gutterPage();
  const Polyline before = geometry.boundaries[1];
  ASSERT_TRUE(protectInnerEdgeIntervals(geometry, {{0.4f, 0.6f}}));
  const Polyline& after = geometry.boundaries[1];
  for (int i = 0; i < 65; ++i) {
    // The 65 nodes sit at i / 64, so 0.4 and 0.6 fall at 25.6 and 38.4 and widen outward to nodes
    // 25 and 39. Two nodes on each side then lie strictly between the old edge and the analysis
    // edge, which avoids a sudden step.
    const bool pinned = i >= 25 && i <= 39;
    const bool blended = i == 23 || i == 24 || i == 40 || i == 41;
    if (pinned) {
      EXPECT_TRUE(sameGutterNode(after[i], geometry.analysisInnerEdge[i])) << "node " << i;
    } else if (blended) {
      EXPECT_GT(after[i].x, before[i].x) << "node " << i;
      EXPECT_LT(after[i].x, geometry.analysisInnerEdge[i].x) << "node " << i;
    } else {
      EXPECT_EQ(after[i], before[i]) << "node " << i;
    }
  }
}

TEST(AutomaticGutter, ProtectionIgnoresUnusableInput) {
  struct Case {
    const char* name;
    MaterialIntervals intervals;
  };
  const Case cases[] = {
      {"no interval", {}},
      {"start after end", {{0.6f, 0.4f}}},
      {"negative start", {{-0.1f, 0.5f}}},
      {"end above one", {{0.5f, 1.1f}}},
      {"not finite", {{NAN, 0.5f}}},
  };
  for (const Case& c : cases) {
    PageGeometry geometry = gutterPage();
    EXPECT_FALSE(protectInnerEdgeIntervals(geometry, c.intervals)) << c.name;
    EXPECT_EQ(geometry.boundaries[1], gutterPage().boundaries[1]) << c.name;
  }
  PageGeometry ends = gutterPage();
  EXPECT_TRUE(protectInnerEdgeIntervals(ends, {{0.0f, 1.0f}}));
  // Even an interval over the whole edge may not move its end nodes, which are shared with the
  // neighbouring edges.
  EXPECT_EQ(ends.boundaries[1].front(), gutterPage().boundaries[1].front());  // corners stay
  PageGeometry mismatched = gutterPage();
  // With one node fewer the edge no longer pairs up index by index with the analysis edge, so the
  // call refuses.
  mismatched.boundaries[1].pop_back();
  EXPECT_FALSE(protectInnerEdgeIntervals(mismatched, {{0.4f, 0.6f}}));
}

TEST(AutomaticGutter, SinglePageNeedsNoRefinement) {
  const cv::Mat photo = gutterPagePhoto();
  PageGeometry geometry = explicitPage(kGutterPageCorners);
  // Preset text shows that success here writes no reason at all.
  std::string reason = "untouched";
  EXPECT_TRUE(refineGutterPage(photo, geometry, reason));
  EXPECT_EQ(reason, "untouched");
}

TEST(AutomaticGutter, BlankCollarIsValidatedAtOnce) {
  const cv::Mat photo = gutterPagePhoto();
  PageGeometry geometry = gutterPage();
  std::string reason;
  EXPECT_TRUE(refineGutterPage(photo, geometry, reason));
  EXPECT_EQ(reason, "Automatic gutter complete blank collar validated");
  EXPECT_EQ(geometry.boundaries[1], gutterPage().boundaries[1]);
}

TEST(AutomaticGutter, PrintNearTheGutterIsProtectedAndTheRestValidated) {
  cv::Mat photo = gutterPagePhoto();
  printIntoGutterStrip(photo);
  PageGeometry geometry = gutterPage();
  std::string reason;
  ASSERT_TRUE(refineGutterPage(photo, geometry, reason)) << reason;
  EXPECT_EQ(reason,
            "Automatic gutter retains protected material intervals; remaining segments validated");
  // Nodes beside the print (y 140 .. 149: nodes 29 .. 32 of the edge) are back on the analysis
  // edge; the edge's upper and lower thirds keep the paper's bend.
  const Polyline& inner = geometry.boundaries[1];
  for (int i = 29; i <= 32; ++i)
    EXPECT_TRUE(sameGutterNode(inner[i], geometry.analysisInnerEdge[i])) << "node " << i;
  // Exact comparison: nodes away from the print must not be rewritten, not even by a rounding
  // error.
  for (int i : {5, 20, 45, 60}) EXPECT_EQ(inner[i], gutterPage().boundaries[1][i]) << "node " << i;
}

TEST(AutomaticGutter, InkCutByThePhysicalEdgeIsRefused) {
  cv::Mat photo = gutterPagePhoto();
  printIntoGutterStrip(photo);
  PageGeometry geometry = gutterPage();
  // The outline is the one difference from the previous test. With it, the same print leads to a
  // refusal instead of a protected stretch.
  geometry.outline = {kGutterPageCorners.begin(), kGutterPageCorners.end()};
  std::string reason;
  EXPECT_FALSE(refineGutterPage(photo, geometry, reason));
  EXPECT_EQ(reason, "Segmented gutter would exclude credible source ink");
}

TEST(AutomaticGutter, ACaughtStopStaysInForceForTheCaller) {
  const cv::Mat photo = gutterPagePhoto();
  PageGeometry geometry = gutterPage();
  // Built before the stop is installed, so that only the refinement runs under it.
  const cv::Mat mesh = gutterAnalysisMesh(photo, geometry);
  const uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  std::string reason;
  EXPECT_FALSE(
      refineAutomaticGutter(photo, geometry, mesh, cv::Matx33d::eye(), photo.size(), reason));
  EXPECT_EQ(reason, kCancelledMessage);
  // The refinement reports the stop as a plain false with a reason. The next check still throws,
  // so a caller can tell a stop from a refused gutter.
  EXPECT_THROW(throwIfStopped(), ProcessingStopped);
  // The control was given the address of the local flag, so it is removed before the flag goes out
  // of scope.
  removeProcessingControl();
}

}  // namespace
}  // namespace quendal::bookscan

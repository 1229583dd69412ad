/*
 * Recovery of a spine that the model sees only in part is tested on rendered scenes, using the
 * crease in the grey photo. The full analysis first runs the neural partition; when that fails for
 * lack of a spine along the paper, the crease is followed and either completes the split or leaves
 * a second reason. `reason` tells the overall outcome and `sourceReason` that of the recovery. The
 * last tests check band width, paper edges and endcaps on a small mask.
 */
#include <gtest/gtest.h>

#include "PartitionScenes.h"
#include "bookscan/detection/SourceCreaseRecovery.h"

namespace quendal::bookscan {
namespace {

using testing::GridMaps;
using testing::PartitionScene;
using testing::renderGrid;

PaperSpinePartition analyze(const GridMaps& maps) {
  return analyzePaperSpinePartition(maps.classes, maps.spine, maps.letterbox, maps.grey,
                                    maps.canvas);
}

// The spine covers 80 of the paper's 240 rows, too few for the neural partition by itself, so a
// valid result has to come from the crease and the notch.
PartitionScene creaseScene() {
  PartitionScene scene;
  scene.spineRows = {160, 240};  // the model is sure of a third of the gutter only
  scene.crease = true;
  scene.notch = true;
  return scene;
}

TEST(SourceCreaseRecovery, ExtendsAPartialSpineAlongTheSourceCrease) {
  const PaperSpinePartition result = analyze(renderGrid(creaseScene()));
  ASSERT_TRUE(result.valid) << result.reason << " / " << result.sourceReason;
  EXPECT_TRUE(result.sourceCrease);
  EXPECT_FALSE(result.gapRepaired);
  EXPECT_EQ(result.sourceReason, "supported_source_crease");
  EXPECT_EQ(result.reason, "source_crease_recovery_requires_review");
  EXPECT_GE(result.sourceSupport, 0.7);
  EXPECT_NEAR(result.sideContrast, 1.7, 0.05);
  ASSERT_GT(result.spinePath.size(), 200u);  // nearly the whole paper length
  for (const cv::Point2f& p : result.spinePath) EXPECT_NEAR(p.x, 191.5, 1.5);
  // Rows 100 and 300 lie outside the model's rows 160 to 240, so these labels depend on the
  // extended path.
  EXPECT_EQ(result.labels.at<uint8_t>(100, 100), 1);
  EXPECT_EQ(result.labels.at<uint8_t>(300, 290), 2);
}

TEST(SourceCreaseRecovery, RejectionsNameTheirReason) {
  struct Case {
    const char* name;
    PartitionScene scene;
    const char* sourceReason;
  };
  PartitionScene noNotch = creaseScene();
  noNotch.notch = false;
  PartitionScene noCrease = creaseScene();
  noCrease.crease = false;
  PartitionScene narrow = creaseScene();
  narrow.paper = {162, 80, 59, 240};  // 59 columns of paper at the widest row
  narrow.gutter = 192;
  PartitionScene justWide = narrow;
  justWide.paper.width = 60;
  const Case cases[] = {
      {"no fold notch", noNotch, "no_supported_fold_mouth"},
      {"no crease in the photo", noCrease, "insufficient_source_crease_support"},
      {"paper 59 wide", narrow, "insufficient_paper_width"},
  };
  for (const Case& c : cases) {
    const PaperSpinePartition result = analyze(renderGrid(c.scene));
    EXPECT_FALSE(result.valid) << c.name;
    // A failed recovery keeps the neural reason and adds its own beside it.
    EXPECT_EQ(result.reason, "no_longitudinal_spine") << c.name;
    EXPECT_EQ(result.sourceReason, c.sourceReason) << c.name;
    EXPECT_EQ(cv::countNonZero(result.labels), 0) << c.name;
  }
  // Pins the limit at 60 columns; whether this scene passes the later checks is left open.
  EXPECT_NE(analyze(renderGrid(justWide)).sourceReason, "insufficient_paper_width");
}

TEST(SourceCreaseRecovery, LeavesOtherFailuresAlone) {
  const GridMaps maps = renderGrid(creaseScene());
  PaperSpinePartition tooSmall;
  tooSmall.reason = "paper_too_small";
  // The maps are the ones recovered above, so the earlier reason alone must make the function hand
  // the result back unchanged.
  const PaperSpinePartition same =
      detail::recoverSourceCrease(maps.classes, maps.spine, maps.letterbox, maps.grey, tooSmall);
  EXPECT_EQ(same.reason, "paper_too_small");
  EXPECT_TRUE(same.sourceReason.empty());
}

TEST(SourceCreaseRecovery, BandHalfWidth) {
  // The raw value is 0.045 of the width: 200 gives 9 unchanged, while 100 and 400 are moved to 5
  // and 16.
  EXPECT_EQ(detail::creaseBandHalfWidth(100), 5);  // 4.5 goes to 4, then up to 5
  EXPECT_EQ(detail::creaseBandHalfWidth(200), 9);
  EXPECT_EQ(detail::creaseBandHalfWidth(400), 16);  // 18 down to 16
}

TEST(SourceCreaseRecovery, PaperEdgesAndEndcaps) {
  cv::Mat paper = cv::Mat::zeros(100, 100, CV_8U);
  paper(cv::Rect(10, 20, 80, 60)).setTo(1);
  paper(cv::Rect(48, 20, 5, 3)).setTo(0);  // a notch three rows deep at columns 48 .. 52
  const detail::CreaseFrame frame(paper);
  EXPECT_EQ(frame.widest(), 80);
  // The notch empties rows 20 to 22 in all five columns from 48 to 52, so the edge is found at row
  // 23.
  EXPECT_EQ(frame.paperEdgeRow(50, detail::PaperEnd::top), 23);
  EXPECT_EQ(frame.paperEdgeRow(30, detail::PaperEnd::top), 20);
  EXPECT_EQ(frame.paperEdgeRow(50, detail::PaperEnd::bottom), 79);
  EXPECT_EQ(frame.paperEdgeRow(10, detail::PaperEnd::top), 20);  // columns 8 .. 12, three set
  // Too few columns with paper give -1, which is not a row and has to be checked before use.
  EXPECT_EQ(frame.paperEdgeRow(9, detail::PaperEnd::top), -1);   // only two columns with paper
  EXPECT_TRUE(frame.hasTwoSidedPaper(50, 50));
  EXPECT_FALSE(frame.hasTwoSidedPaper(50, 20));  // 10 columns to its left, 16 needed
  // Flank columns 50 -+ 8 reach the top at row 20: 3 rows beyond an anchor starting at 23.
  EXPECT_TRUE(frame.endcapSupported(detail::PaperEnd::top, 50, 23, 79));
  EXPECT_FALSE(frame.endcapSupported(detail::PaperEnd::top, 50, 21, 79));  // one row: too shallow
}

}  // namespace
}  // namespace quendal::bookscan

/*
 * Runs thirty drawn scans through the orientation and split stages and compares the cutters found
 * with the drawn ones. Distances are taken in millimetres, so scenes of different resolution are
 * judged alike. Offcuts must each lie within a limit, while gutter splits are counted in the loop
 * and judged as a share after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SplitScene.h"
#include "StageFixture.h"
#include "core/TaskStatus.h"
#include "fix_orientation/Filter.h"
#include "fix_orientation/Settings.h"
#include "fix_orientation/Task.h"
#include "page_split/Filter.h"
#include "page_split/Task.h"

namespace {

constexpr int kSplitScenes = 30;

// The x where a cutter crosses the middle row of the upright page.
double splitScenesCutterX(const QLineF& line, double height) {
  QPointF crossing;
  // The row is given as a segment one pixel long, but intersects also reports where the lines
  // cross beyond their ends. A cutter parallel to the row would leave the point at 0.
  line.intersects(QLineF(0, height / 2, 1, height / 2), &crossing);
  return crossing.x();
}

// Spreads, spreads with a gutter line and pages with a dark offcut, stored turned by known
// quarter turns, through the orientation and split stages with automatic layout detection.
class SplitScenesTest : public ::testing::Test, public StageFixture {};

TEST_F(SplitScenesTest, TheSplitStageFindsTheDrawnGutterAndOffcut) {
  int rightType = 0;
  int splitsWithin = 0;
  int splits = 0;
  for (int i = 0; i < kSplitScenes; ++i) {
    const page_scenes::SplitScene scene = page_scenes::makeSplitScene(i);
    const PageId page(ImageId(QString("/split_scenes/%1.png").arg(i), 0), PageId::Single);
    OrthogonalRotation turn;
    for (int q = 0; q < scene.quarterTurns; ++q) turn.rotateClockwise();
    // The turn has to be stored before the chain runs, since the split stage works on the page as
    // the orientation stage turns it.
    stages.fixOrientationFilter()->settings()->setRotation(page.imageId(), turn);

    SimpleTaskStatus status;
    // Without a next task the split stage ends the chain, so the result is its own and the cast
    // below can succeed.
    const auto split = stages.pageSplitFilter()->createTask(page, nullptr, true, false);
    const FilterResult::Ptr result = stages.fixOrientationFilter()
                                         ->createTask(page, split, true)
                                         ->process(status, FilterData(scene.image));
    const auto* updater = dynamic_cast<const page_split::Task::UiUpdater*>(result.get());
    ASSERT_NE(updater, nullptr) << i;
    const page_split::PageLayout& layout = updater->layout();
    const double height = layout.outline().boundingRect().height();
    // There are 25.4 mm to an inch; at 300 dpi, for example, this gives about 11.8 px per mm.
    const double pxPerMM = scene.dpi / 25.4;
    const std::string what = "scene " + std::to_string(i) + " kind " +
                             std::to_string(scene.kind) + " turns " +
                             std::to_string(scene.quarterTurns);

    if (scene.kind == page_scenes::SplitScene::Offcut) {
      const bool cut = layout.type() == page_split::PageLayout::SINGLE_CUT;
      rightType += cut;
      EXPECT_TRUE(cut) << what;
      // A layout of the wrong type is already reported, and its cutters would not be comparable.
      if (!cut) continue;
      // The first cutter bounds the page on the left and the second on the right, so the side of
      // the offcut decides which one is measured.
      const double x =
          splitScenesCutterX(layout.cutterLine(scene.offcutOnLeft ? 0 : 1), height);
      EXPECT_LE(std::abs(x - scene.cutX) / pxPerMM, 2.0) << what;
    } else {
      const bool two = layout.type() == page_split::PageLayout::TWO_PAGES;
      rightType += two;
      EXPECT_TRUE(two) << what;
      if (!two) continue;
      ++splits;
      const double x = splitScenesCutterX(layout.cutterLine(0), height);
      // Adds one for a split within 1.5 mm; a miss is not an error by itself.
      splitsWithin += std::abs(x - scene.cutX) / pxPerMM <= 1.5;
    }
  }
  EXPECT_EQ(rightType, kSplitScenes);
  // With 20 splits the whole-number division gives 19, so a single miss is allowed.
  EXPECT_GE(splitsWithin, splits * 95 / 100);
  // Two thirds of the 30 scenes are spreads, which makes 20.
  EXPECT_EQ(splits, kSplitScenes * 2 / 3);
}

}  // namespace

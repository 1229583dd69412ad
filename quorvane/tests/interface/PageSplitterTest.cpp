/*
 * Checks how an image is split into pages, both on a drawn book spread and on results filled in by
 * hand. splitPages turns an image and a requested layout into a SplitResult, and the rectangle and
 * extraction calls work from that result. The resolution is set before an actual image is split.
 * Results built by hand let the geometry be checked with exact numbers, free of any detection.
 */
#include <gtest/gtest.h>

#include "SplitScene.h"
#include "TestApplication.h"
#include "quorvane/PageSplitter.h"

namespace {

using page_splitter::PageSplitter;
using page_splitter::SplitResult;

TEST(PageSplitterTest, ANullImageGivesTheConstructedResult) {
  PageSplitter splitter;
  // SingleUncut is also the layout of a successful split, as the next test shows, so only `valid`
  // tells a failure apart.
  const SplitResult result = splitter.splitPages(QImage(), page_splitter::AutoDetect);
  EXPECT_EQ(result.layoutType, page_splitter::SingleUncut);
  EXPECT_TRUE(result.pageRect.isNull());
  EXPECT_EQ(result.cutter1, QLineF());
  EXPECT_EQ(result.cutter2, QLineF());
  EXPECT_FALSE(result.valid);
  EXPECT_TRUE(splitter.extractLeftPage(QImage(), result).isNull());
}

TEST(PageSplitterTest, AnUncutPageIsTheWholeImageWithoutCutters) {
  testApplication();
  const page_scenes::SplitScene scene = page_scenes::makeSplitScene(0);
  PageSplitter splitter;
  splitter.setDpi(scene.dpi);
  // The scene is the same spread that the next test cuts in two, so an explicitly requested layout
  // wins over what the image shows.
  const SplitResult result = splitter.splitPages(scene.image, page_splitter::SingleUncut);
  ASSERT_TRUE(result.valid);
  EXPECT_EQ(result.layoutType, page_splitter::SingleUncut);
  EXPECT_EQ(result.pageRect, QRectF(scene.image.rect()));
  EXPECT_EQ(result.cutter1, QLineF());
  // One page without cut has neither halves nor a main page.
  EXPECT_TRUE(splitter.getLeftPageRect(result).isNull());
  EXPECT_TRUE(splitter.getMainPageRect(result).isNull());
  EXPECT_TRUE(splitter.extractMainPage(scene.image, result).isNull());
}

TEST(PageSplitterTest, ASpreadSplitsIntoHalvesMeetingAtItsGutter) {
  testApplication();
  const page_scenes::SplitScene scene = page_scenes::makeSplitScene(0);
  // The checks below compare horizontal positions with the scene's gutter, which makes sense only
  // for an unrotated spread.
  ASSERT_EQ(scene.kind, page_scenes::SplitScene::Spread);
  ASSERT_EQ(scene.quarterTurns, 0);
  PageSplitter splitter;
  splitter.setDpi(scene.dpi);
  // An unknown requested type is automatic detection.
  const SplitResult result = splitter.splitPages(scene.image, page_splitter::LayoutType(9));
  ASSERT_TRUE(result.valid);
  EXPECT_EQ(result.layoutType, page_splitter::TwoPages);
  const QRectF left = splitter.getLeftPageRect(result);
  const QRectF right = splitter.getRightPageRect(result);
  // A cutter may lean, so the mean of its two ends gives the upright line where the halves meet.
  // They share that edge exactly, without gap or overlap.
  const double middle = (result.cutter1.x1() + result.cutter1.x2()) / 2;
  EXPECT_EQ(left.right(), middle);
  EXPECT_EQ(right.left(), middle);
  EXPECT_NEAR(middle, scene.cutX, scene.image.width() * 0.01);
  EXPECT_EQ(left.height(), result.pageRect.height());
  EXPECT_TRUE(splitter.getMainPageRect(result).isNull());
  EXPECT_EQ(splitter.extractLeftPage(scene.image, result).size(), left.toRect().size());
}

TEST(PageSplitterTest, PageRectanglesComeFromTheCuttersMiddles) {
  PageSplitter splitter;
  SplitResult spread;
  spread.valid = true;
  spread.layoutType = page_splitter::TwoPages;
  spread.pageRect = QRectF(0, 0, 300, 200);
  // The ends at 100 and 120 have their middle at 110, so the left page is 110 wide and the right
  // one 300 - 110 = 190.
  spread.cutter1 = QLineF(100, 0, 120, 200);
  EXPECT_EQ(splitter.getLeftPageRect(spread), QRectF(0, 0, 110, 200));
  EXPECT_EQ(splitter.getRightPageRect(spread), QRectF(110, 0, 190, 200));

  SplitResult cut;
  cut.valid = true;
  cut.layoutType = page_splitter::SingleCut;
  cut.pageRect = QRectF(0, 10, 300, 200);
  // The right cutter first.
  cut.cutter1 = QLineF(250, 0, 260, 200);
  cut.cutter2 = QLineF(40, 0, 20, 200);
  // The middles are 255 and 30, taken in either order, so the page runs from 30 to 255 and is 225
  // wide. Top and height come from pageRect.
  EXPECT_EQ(splitter.getMainPageRect(cut), QRectF(30, 10, 225, 200));
  EXPECT_TRUE(splitter.getLeftPageRect(cut).isNull());
  // Extraction keeps to the image.
  QImage image(200, 150, QImage::Format_RGB32);
  image.fill(Qt::white);
  // The rectangle reaches to 255 x 210, the image only to 200 x 150, which leaves 200 - 30 = 170
  // by 150 - 10 = 140.
  EXPECT_EQ(splitter.extractMainPage(image, cut).size(), QSize(170, 140));
  // The cutters are still usable, but the flag alone decides.
  cut.valid = false;
  EXPECT_TRUE(splitter.getMainPageRect(cut).isNull());
}

}  // namespace

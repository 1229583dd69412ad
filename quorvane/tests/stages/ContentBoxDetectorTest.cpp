#include <gtest/gtest.h>

#include <QPainter>

#include "StageFixture.h"
#include "core/TaskStatus.h"
#include "imaging/BinaryImage.h"
#include "imaging/SquaredDistanceMap.h"
#include "select_content/ContentBoxDetector.h"
#include "select_content/Garbage.h"

namespace {

using imageproc::BinaryImage;
using imageproc::BLACK;
using imageproc::WHITE;
using select_content::ContentBoxDetector;
using select_content::Garbage;

// A white 150 dpi page with the given rectangles black.
QImage pageWith(QSize size, std::initializer_list<QRect> black) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (const QRect& rect : black) painter.fillRect(rect, Qt::black);
  painter.end();
  const int dpm = int(150 / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  return image;
}

BinaryImage blackRects(QSize size, std::initializer_list<QRect> black) {
  BinaryImage image(size, WHITE);
  for (const QRect& rect : black) image.fill(rect, BLACK);
  return image;
}

QRectF detectOn(const QImage& image) {
  SimpleTaskStatus status;
  const FilterData data = pageData(image);
  return ContentBoxDetector::detect(status, data, QRectF(image.rect()), nullptr);
}

TEST(ContentBoxDetectorTest, NullBoxesForBlankPagesThinStripsAndTinyBoxes) {
  const QSize a5(874, 1240);
  // Short lines stacked 600 px high: content, not a shadow.
  const auto column = [&](int width) {
    QImage page = pageWith(a5, {});
    QPainter painter(&page);
    for (int y = 300; y < 900; y += 10) painter.fillRect(QRect(400, y, width, 5), Qt::black);
    return page;
  };
  struct Case {
    const char* name;
    QImage page;
    bool found;
  } const cases[] = {
      {"blank", pageWith(a5, {}), false},
      {"text strip 20 px wide, 30x as tall", column(20), false},
      {"text strip 30 px wide, 20x as tall", column(30), true},
      {"box 7 px wide", pageWith(a5, {QRect(400, 600, 7, 100)}), false},
      {"box 7 px high", pageWith(a5, {QRect(300, 600, 100, 7)}), false},
      {"box 9 px wide", pageWith(a5, {QRect(400, 600, 9, 100)}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!detectOn(c.page).isNull(), c.found) << c.name;
  }
}

TEST(ContentBoxDetectorTest, TextIsFoundAndADarkDeskEdgeIsLeftOut) {
  // Text in the middle, a dark band along the left edge (the desk beside the sheet).
  QImage page = textPage(QSize(874, 1240), 150, 0.0, 10, QRect(200, 300, 450, 500));
  QPainter(&page).fillRect(QRect(0, 0, 40, 1240), Qt::black);
  const QRectF box = detectOn(page);
  ASSERT_FALSE(box.isNull());
  EXPECT_NEAR(box.left(), 200, 4);
  EXPECT_NEAR(box.top(), 300, 4);
  EXPECT_NEAR(box.right(), 650, 4);
}

TEST(ContentBoxDetectorTest, BorderingBlocksAreErasedToAQuarterOfTheSmallerSide) {
  // 40 x 60: depth 10 along black 4-connected paths from the border.
  BinaryImage blocks = blackRects(QSize(40, 60), {QRect(0, 10, 30, 5), QRect(15, 30, 10, 10)});
  ContentBoxDetector::removeBorderingBlocks(blocks, nullptr);
  EXPECT_EQ(blocks.countBlackPixels(QRect(0, 10, 10, 5)), 0);
  EXPECT_EQ(blocks.countBlackPixels(QRect(10, 10, 20, 5)), 20 * 5);
  EXPECT_EQ(blocks.countBlackPixels(QRect(15, 30, 10, 10)), 100);
}

TEST(ContentBoxDetectorTest, BlocksShrinkToTheirContentAndEmptyOnesGo) {
  BinaryImage blocks = blackRects(QSize(100, 100), {QRect(10, 10, 40, 40), QRect(60, 60, 30, 30)});
  const BinaryImage ink = blackRects(QSize(100, 100), {QRect(20, 25, 5, 5)});
  ContentBoxDetector::trimBlocksToContent(ink, blocks);
  EXPECT_EQ(blocks.contentBoundingBox(), QRect(20, 25, 5, 5));
}

TEST(ContentBoxDetectorTest, TextLinesNeedSixRowsAndWordsAlongThem) {
  // Rows of hollow letters 5 px high every 15 px inside one block: every row is a text line.
  BinaryImage ink(QSize(300, 200), WHITE);
  for (int y = 20; y < 180; y += 15) {
    for (int x = 20; x < 280; x += 6) {
      ink.fill(QRect(x, y, 4, 5), BLACK);
      ink.fill(QRect(x + 1, y + 1, 2, 3), WHITE);
    }
  }
  const BinaryImage block = blackRects(QSize(300, 200), {QRect(10, 10, 280, 180)});
  const BinaryImage mask = ContentBoxDetector::estimateTextMask(ink, block, nullptr);
  EXPECT_GT(mask.countBlackPixels(QRect(10, 20, 280, 5)), 0);
  // Solid bars carry no letters along them.
  BinaryImage bars(QSize(300, 200), WHITE);
  for (int y = 20; y < 180; y += 15) bars.fill(QRect(20, y, 260, 5), BLACK);
  EXPECT_EQ(ContentBoxDetector::estimateTextMask(bars, block, nullptr).countBlackPixels(), 0);
  // A block of five rows never holds a line.
  const BinaryImage thin = blackRects(QSize(300, 200), {QRect(10, 20, 280, 5)});
  EXPECT_EQ(ContentBoxDetector::estimateTextMask(ink, thin, nullptr).countBlackPixels(), 0);
}

TEST(ContentBoxDetectorTest, CutoffDecisions) {
  const QSize size(200, 200);
  const QRect old(0, 0, 200, 200);
  const BinaryImage noText(size, WHITE);
  // A speck column at the left, beyond a gap, next to junk along the left border.
  const BinaryImage content = blackRects(size, {QRect(2, 90, 3, 3), QRect(40, 20, 150, 160)});
  const BinaryImage blocks = content;
  struct Case {
    const char* name;
    QRect newRect;
    QRect cut;
    bool cutAccepted;
    bool retry;
  } const cases[] = {
      {"speck next to the junk border goes", QRect(40, 0, 160, 200), QRect(0, 0, 6, 200), true,
       false},
      {"more than 30 % of what stays is refused for good", QRect(150, 0, 50, 200),
       QRect(0, 0, 148, 200), false, false},
  };
  for (const Case& c : cases) {
    Garbage garbage(BinaryImage(size, WHITE), imageproc::SquaredDistanceMap::BorderLeft |
                                                  imageproc::SquaredDistanceMap::BorderRight);
    bool retry = true;
    const QRect result = ContentBoxDetector::tryCutoff(content, blocks, noText, old, c.newRect,
                                                       c.cut, garbage, retry, nullptr);
    EXPECT_EQ(result, c.cutAccepted ? c.newRect : old) << c.name;
    EXPECT_EQ(retry, c.retry) << c.name;
    // What is cut off becomes junk for the next decision.
    EXPECT_EQ(garbage.image().countBlackPixels(), c.cutAccepted ? 9 : 0) << c.name;
  }
}

TEST(ContentBoxDetectorTest, ARefusedCutWithoutTextAllowsAWiderOne) {
  // Ink far from every junk border and close to what stays is kept, but may be retried.
  const QSize size(200, 200);
  const BinaryImage content = blackRects(size, {QRect(60, 90, 3, 3), QRect(66, 20, 100, 160)});
  Garbage garbage(BinaryImage(size, WHITE), imageproc::SquaredDistanceMap::BorderTop);
  bool retry = false;
  const QRect old(60, 20, 106, 160);
  const QRect result = ContentBoxDetector::tryCutoff(
      content, content, BinaryImage(size, WHITE), old, QRect(66, 20, 100, 160),
      QRect(60, 20, 3, 160), garbage, retry, nullptr);
  EXPECT_EQ(result, old);
  EXPECT_TRUE(retry);
}

}  // namespace

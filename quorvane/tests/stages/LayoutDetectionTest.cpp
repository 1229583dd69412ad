/*
 * Checks the search for a page split on three levels: finding vertical lines in an image, turning
 * spans of content columns into cutter lines, and the complete detector that takes an image and a
 * requested layout type. The span tests need no image, so their cutters are compared as exact
 * numbers. The image tests draw bars or text at known places and allow a few pixels of tolerance.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <deque>

#include "StageFixture.h"
#include "page_split/LayoutDetector.h"
#include "page_split/LayoutFitting.h"
#include "page_split/SpanLayouts.h"
#include "page_split/VerticalLineDetector.h"

namespace {

using imageproc::Span;
using page_split::PageLayout;

// White at 100 dpi with dark vertical bars of the given x, width and height (from y = 10).
struct LayoutDetectionBar {
  int x;
  int width;
  int height;
};

QImage layoutDetectionBars(QSize size, const std::vector<LayoutDetectionBar>& bars) {
  QImage image(size, QImage::Format_Grayscale8);
  image.fill(255);
  QPainter painter(&image);
  for (const LayoutDetectionBar& bar : bars) {
    painter.fillRect(QRect(bar.x, 10, bar.width, bar.height), Qt::black);
  }
  painter.end();
  // 100 / 0.0254 is about 3937.01; adding 0.5 before the cast rounds to the nearest whole number,
  // 3937.
  const int dpm = int(100 / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  return image;
}

std::vector<QLineF> linesIn(const QImage& image) {
  return page_split::VerticalLineDetector::findLines(
      image, ImageTransformation(QRectF(image.rect()), Dpi(100, 100)), 8, nullptr);
}

TEST(VerticalLineDetectorTest, FindsLongBarsAwayFromTheSides) {
  const struct {
    const char* what;
    QSize size;
    std::vector<LayoutDetectionBar> bars;
    std::vector<double> xs;
    double tolerance = 3;
  } cases[] = {
      {"nothing", {900, 1000}, {}, {}},
      {"one bar", {900, 1000}, {{400, 3, 800}}, {401.5}},
      {"bars in the side margins", {900, 1000}, {{8, 3, 800}, {890, 3, 800}}, {}},
      // Enough votes on a low page, but too short to be a line.
      {"a stroke of 15 pixels", {900, 100}, {{400, 7, 15}}, {}},
      {"a stroke of 30 pixels", {900, 100}, {{400, 7, 30}}, {403.5}, 10},
  };
  // An expected x is the middle of its bar, as in 400 + 3 / 2 = 401.5. The bars at 8 and 890 end
  // within 11 pixels of a side and are not reported.
  for (const auto& c : cases) {
    const std::vector<QLineF> lines = linesIn(layoutDetectionBars(c.size, c.bars));
    // The counts must agree before the loop starts, because it uses the index of a found line to
    // read c.xs as well.
    ASSERT_EQ(lines.size(), c.xs.size()) << c.what;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NEAR((lines[i].x1() + lines[i].x2()) / 2, c.xs[i], c.tolerance) << c.what;
      EXPECT_LE(std::abs(lines[i].x1() - lines[i].x2()), 20) << c.what;
    }
  }
}

TEST(VerticalLineDetectorTest, ReturnsAtMostTheLinesAskedFor) {
  std::vector<LayoutDetectionBar> bars;
  for (int i = 0; i < 9; ++i) bars.push_back({60 + i * 90, 3, 800});
  const QImage image = layoutDetectionBars(QSize(900, 1000), bars);
  EXPECT_EQ(linesIn(image).size(), 8u);
  // In the page's own coordinates, whatever its resolution there.
  ImageTransformation xform(QRectF(image.rect()), Dpi(100, 100));
  xform.scaleToDpi(Dpi(200, 200));
  const std::vector<QLineF> scaled =
      page_split::VerticalLineDetector::findLines(image, xform, 8, nullptr);
  ASSERT_FALSE(scaled.empty());
  const double x = (scaled.front().x1() + scaled.front().x2()) / 2;
  // Halving x leads back from 200 to 100 dpi, where the bars are centred on 61.5 + 90 * i. The
  // remainder is the distance to the nearest such centre, so it does not matter which bar is
  // listed first: x = 303 gives 151.5 - 61.5 = 90 and a remainder of 0.
  EXPECT_NEAR(std::remainder(x / 2 - 61.5, 90), 0, 3);
}

TEST(SpanLayoutsTest, TwoPagesSplitInTheGapThatBalancesTheBlocks) {
  const struct {
    const char* what;
    std::deque<Span> spans;
    int width;
    double x;
  } cases[] = {
      {"no content", {}, 301, 150.5},
      {"a 40-column gap between 100 and 110 columns", {{10, 110}, {150, 260}}, 270, 130},
      // Too unbalanced for two pages: one block, the split beside it.
      {"100 and 20 columns, middle in the block", {{50, 150}, {200, 220}}, 400, 235},
      {"100 and 20 columns, middle clear of it", {{50, 150}, {200, 220}}, 600, 300},
      {"one block left of the middle", {{20, 280}}, 400, 295},
  };
  // Balanced blocks are split in the middle of their gap: (110 + 150) / 2 = 130. Otherwise the
  // spans count as one block, here 50 to 220. At width 600 the middle, 300, is clear of it and
  // becomes the split. At width 400 the middle, 200, lies inside, so the split moves 15 columns
  // past the block's end, to 235; likewise 280 + 15 = 295.
  for (const auto& c : cases) {
    const PageLayout layout = page_split::twoPagesFromSpans(c.spans, c.width, 100);
    EXPECT_EQ(layout.type(), PageLayout::TWO_PAGES) << c.what;
    EXPECT_DOUBLE_EQ(layout.cutterLine(0).x1(), c.x) << c.what;
    EXPECT_DOUBLE_EQ(layout.cutterLine(0).x2(), c.x) << c.what;
  }
}

TEST(SpanLayoutsTest, ABlackEdgeStripMarksTheOffcut) {
  const std::deque<Span> text{{40, 300}};
  const struct {
    const char* what;
    page_split::LayoutType type;
    bool left;
    bool right;
    PageLayout::Type result;
    double cutter1;
    double cutter2;
  } cases[] = {
      {"black on the left", page_split::AUTO_LAYOUT_TYPE, true, false, PageLayout::SINGLE_CUT, 20,
       400},
      {"black on the right", page_split::AUTO_LAYOUT_TYPE, false, true, PageLayout::SINGLE_CUT, 0,
       350},
      {"black on both sides", page_split::AUTO_LAYOUT_TYPE, true, true, PageLayout::SINGLE_UNCUT, 0,
       400},
      {"an offcut asked for", page_split::PAGE_PLUS_OFFCUT, true, false, PageLayout::SINGLE_CUT, 0,
       400},
  };
  // A cutter goes halfway between the text and the black side: 40 / 2 = 20 on the left, (300 +
  // 400) / 2 = 350 on the right. Black on both sides cancels the cut. With an offcut asked for,
  // the type is SINGLE_CUT even though both cutters stay on the page edges, 0 and 400.
  for (const auto& c : cases) {
    const PageLayout layout =
        page_split::singlePageFromSpans(c.type, text, 400, 500, c.left, c.right);
    EXPECT_EQ(layout.type(), c.result) << c.what;
    EXPECT_DOUBLE_EQ(layout.cutterLine(0).x1(), c.cutter1) << c.what;
    EXPECT_DOUBLE_EQ(layout.cutterLine(1).x1(), c.cutter2) << c.what;
  }
  // Content from the very edge, wider than half the page: nothing to cut off.
  EXPECT_EQ(page_split::singlePageFromSpans(page_split::AUTO_LAYOUT_TYPE, {{0, 300}}, 400, 500,
                                            true, false)
                .type(),
            PageLayout::SINGLE_UNCUT);
  // Narrow content from the edge: cut 20 columns past it.
  EXPECT_DOUBLE_EQ(page_split::singlePageFromSpans(page_split::AUTO_LAYOUT_TYPE, {{0, 100}}, 400,
                                                   500, true, false)
                       .cutterLine(0)
                       .x1(),
                   120);
}

TEST(LayoutDetectorLinesTest, AGutterLineDecidesTheSplit) {
  // A landscape spread at 100 dpi with a dark gutter line off the middle and no text.
  const QImage spread = layoutDetectionBars(QSize(1100, 800), {{600, 4, 600}});
  for (const page_split::LayoutType type : {page_split::TWO_PAGES, page_split::AUTO_LAYOUT_TYPE}) {
    const PageLayout layout = page_split::LayoutDetector::detectLayout(
        type, spread, wholeImageXform(spread), imageproc::BinaryThreshold(128), nullptr);
    ASSERT_EQ(layout.type(), PageLayout::TWO_PAGES) << type;
    // The bar covers columns 600 to 603, so its middle is 602, clearly apart from the image's
    // middle at 550.
    EXPECT_NEAR(layout.cutterLine(0).x1(), 602, 3) << type;
  }
  // An offcut asked for on a portrait page with a line right of the centre.
  const QImage page = layoutDetectionBars(QSize(800, 1100), {{700, 4, 900}});
  const PageLayout offcut = page_split::LayoutDetector::detectLayout(
      page_split::PAGE_PLUS_OFFCUT, page, wholeImageXform(page), imageproc::BinaryThreshold(128),
      nullptr);
  ASSERT_EQ(offcut.type(), PageLayout::SINGLE_CUT);
  // The left cutter stays on the page edge, and only the right one moves to the line. Comparing
  // QLineF values also fixes the direction, from top to bottom.
  EXPECT_EQ(offcut.cutterLine(0), QLineF(0, 0, 0, 1100));
  EXPECT_NEAR(offcut.cutterLine(1).x1(), 702, 3);
  // Automatic detection keeps a page whole when its only line runs near the middle.
  const QImage middle = layoutDetectionBars(QSize(800, 1100), {{420, 4, 900}});
  EXPECT_EQ(page_split::LayoutDetector::detectLayout(page_split::AUTO_LAYOUT_TYPE, middle,
                                                     wholeImageXform(middle),
                                                     imageproc::BinaryThreshold(128), nullptr)
                .type(),
            PageLayout::SINGLE_UNCUT);
}

TEST(LayoutDetectorLinesTest, AResolutionTagThatCannotBeTrustedIsNotScaledBy) {
  // Untagged, and tagged with 3 dpi (a 300-dpi copy would be 100 times larger each way).
  for (const int dpm : {0, 118}) {
    QImage text = textPage(QSize(1200, 800), 100, 0.0, 10, QRect(100, 100, 1000, 600));
    QPainter painter(&text);
    // Blanking columns 500 to 699 cuts the text into two equal blocks with the gutter's middle at
    // 600.
    painter.fillRect(QRect(500, 0, 200, 800), Qt::white);
    painter.end();
    QImage spread = text.convertToFormat(QImage::Format_Grayscale8);
    spread.setDotsPerMeterX(dpm);
    spread.setDotsPerMeterY(dpm);
    const PageLayout layout = page_split::LayoutDetector::detectLayout(
        page_split::TWO_PAGES, spread, ImageTransformation(QRectF(spread.rect()), Dpi(3, 3)),
        imageproc::BinaryThreshold(128), nullptr);
    ASSERT_EQ(layout.type(), PageLayout::TWO_PAGES) << dpm;
    EXPECT_NEAR(layout.cutterLine(0).x1(), 600, 4) << dpm;
  }
}

}  // namespace

namespace {

TEST(LayoutDetectorContentTest, ASkewedSpreadIsSplitAlongItsGutter) {
  // Two text blocks either side of a gutter through the middle, the whole sheet turned
  // clockwise by 2 degrees about its centre.
  const QSize size(1200, 800);
  const QImage left = textPage(size, 150, 0.0, 10, QRect(100, 100, 440, 600));
  const QImage right = textPage(size, 150, 0.0, 10, QRect(660, 100, 440, 600));
  QImage sheet = left;
  QPainter combine(&sheet);
  // Only the right half is copied over, since drawing the whole second page would cover the left
  // block with its white background.
  combine.drawImage(QRect(600, 0, 600, 800), right, QRect(600, 0, 600, 800));
  combine.end();
  QImage turned(size, QImage::Format_RGB32);
  turned.fill(Qt::white);
  QPainter painter(&turned);
  painter.translate(600, 400);
  painter.rotate(2.0);
  painter.translate(-600, -400);
  painter.drawImage(0, 0, sheet);
  painter.end();
  QImage gray = turned.convertToFormat(QImage::Format_Grayscale8);
  // The turned image was created afresh and does not carry the sheet's resolution, so it has to be
  // copied across.
  gray.setDotsPerMeterX(sheet.dotsPerMeterX());
  gray.setDotsPerMeterY(sheet.dotsPerMeterY());

  const PageLayout layout = page_split::LayoutDetector::detectLayout(
      page_split::TWO_PAGES, gray, wholeImageXform(gray), imageproc::BinaryThreshold(128), nullptr);
  ASSERT_EQ(layout.type(), PageLayout::TWO_PAGES);
  // The line is fitted to the full page height first, so that its ends lie 800 rows apart. Their x
  // values should then differ by 800 * tan(2°), about 28 pixels, and average to the centre, 600.
  const QLineF split = page_split::fitLineToRect(layout.cutterLine(0), QRectF(0, 0, 1200, 800));
  EXPECT_NEAR((split.x1() + split.x2()) / 2, 600, 6);
  // The top of the gutter turned right: the split follows it.
  EXPECT_NEAR(split.x1() - split.x2(), 800 * std::tan(2.0 * M_PI / 180), 10);
}

TEST(LayoutDetectorContentTest, ATinyImageGetsTheLayoutOfAnEmptyPage) {
  for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(1, 40)}) {
    QImage tiny(size, QImage::Format_Grayscale8);
    tiny.fill(0);
    const int dpm = int(300 / 0.0254 + 0.5);
    tiny.setDotsPerMeterX(dpm);
    tiny.setDotsPerMeterY(dpm);
    for (const page_split::LayoutType type :
         {page_split::AUTO_LAYOUT_TYPE, page_split::PAGE_PLUS_OFFCUT, page_split::TWO_PAGES}) {
      const PageLayout layout = page_split::LayoutDetector::detectLayout(
          type, tiny, wholeImageXform(tiny), imageproc::BinaryThreshold(128), nullptr);
      EXPECT_EQ(layout.outline().boundingRect(), QRectF(QPointF(0, 0), QSizeF(size)));
      // An explicit type fixes the number of pages, but the automatic one leaves it open, so
      // numPagesFor supplies the expected answer for the same type and transformation.
      EXPECT_EQ(layout.toLayoutType() == page_split::TWO_PAGES,
                page_split::LayoutDetector::numPagesFor(type, wholeImageXform(tiny)) == 2);
    }
  }
}

}  // namespace

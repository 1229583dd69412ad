/*
 * Runs the steps of TextLineFinder one at a time, then as a whole, on synthetic pages whose right
 * answers follow from their geometry. The blurs and derivatives pass their results on in one
 * FloatGrid, so a test that chains them depends on their order. The geometric steps get drawn
 * blobs, bars, bounds and point lists. The last tests call trace, which turns a page and its
 * resolution into vertical bounds and curves collected by a DistortionModelBuilder, and compare a
 * run that has a debug sink with one that has none.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <list>
#include <vector>

#include "CountingDebugSink.h"
#include "core/Dpi.h"
#include "core/TaskStatus.h"
#include "dewarping/DistortionModelBuilder.h"
#include "dewarping/FloatGrid.h"
#include "dewarping/TextLineFinder.h"
#include "imaging/BinaryImage.h"

namespace {

using dewarping::DistortionModelBuilder;
using dewarping::FloatGrid;
using dewarping::TextLineFinder;
using imageproc::BinaryImage;

// A grey page with black bars standing in for text lines.
QImage pageWithBars(QSize size, const std::vector<QRect>& bars) {
  QImage page(size, QImage::Format_Grayscale8);
  page.fill(230);
  QPainter painter(&page);
  for (const QRect& bar : bars) {
    painter.fillRect(bar, Qt::black);
  }
  return page;
}

// A QRect made from two points includes both corners, so with the defaults bar i covers x 100 to
// 500 and rows 60 + 40i to 71 + 40i. That is 12 rows with their centre 5.5 below the first, a
// figure the curve checks further down rely on.
std::vector<QRect> barsOfBlock(int count, int left = 100, int right = 500, int top = 60) {
  std::vector<QRect> bars;
  for (int i = 0; i < count; ++i) {
    bars.emplace_back(QPoint(left, top + i * 40), QPoint(right, top + i * 40 + 11));
  }
  return bars;
}

// The blur filters many rows or columns side by side; a product a(x) b(y) must still blur into
// the product of a's and b's own blurs, whatever the sizes leave over at the end of a block. Each
// reference is a single row (one lane), blurred with the same sigma both ways.
TEST(TextLineFinderTest, BlurOfAProductIsTheProductOfTheLineBlurs) {
  const QSize sizes[] = {{70, 45}, {33, 97}, {5, 3}};
  for (const QSize size : sizes) {
    // Packs both sides into one number for the failure message: 70 x 45 shows as 70045.
    SCOPED_TRACE(size.width() * 1000 + size.height());
    const float sigma = 2.5f;
    // At least 1 everywhere, so the relative tolerance below never shrinks to zero. Index 3 gives
    // 1 + 111 % 11 + 20 = 22, a spike among small values.
    auto signal = [](int i) { return 1.0f + float((i * 37) % 11) + (i % 7 == 3 ? 20.0f : 0.0f); };
    FloatGrid across(size.width(), 1), down(size.height(), 1), product(size), unit(1, 1, 1.0f);
    for (int x = 0; x < size.width(); ++x) across.at(x, 0) = signal(x);
    // The shift by 5 makes the two factors differ, so a blur that swapped the axes would not pass
    // by symmetry.
    for (int y = 0; y < size.height(); ++y) down.at(y, 0) = signal(y + 5);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) product.at(x, y) = across.at(x, 0) * down.at(y, 0);
    TextLineFinder::recursiveGaussianBlur(across, sigma, sigma);
    TextLineFinder::recursiveGaussianBlur(down, sigma, sigma);
    TextLineFinder::recursiveGaussianBlur(product, sigma, sigma);
    TextLineFinder::recursiveGaussianBlur(unit, sigma, sigma);
    // A single row scales by the filter's gain down the page, which is the gain across.
    const float gainSquared = unit.at(0, 0);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        // The row across was also filtered down a page one sample high, and down likewise, so each
        // carries one extra factor of the gain. Their product has that gain squared too much,
        // which is what the 1 x 1 grid of ones measures.
        const float expected = across.at(x, 0) * down.at(y, 0) / gainSquared;
        ASSERT_NEAR(product.at(x, y), expected, 1e-4f * std::fabs(expected)) << x << "," << y;
      }
  }
}

// The derivative and blur grids, bit for bit as the scalar code made them (digests pinned from
// it), on sizes that leave partial vectors and blocks at every edge: the processor-specific
// copies must not move a single value.
TEST(TextLineFinderTest, DerivativeAndBlurGridsAreTheSameToTheBit) {
  struct GridCase {
    QSize size;
    const char* digests[4];  // first derivative, blurred, second derivative, blurred again
  };
  // The digests stand in the order of the four steps run below. Each step takes the grid the one
  // before it left, so the first digest that differs points to the step that changed, and those
  // after it differ as a consequence.
  const GridCase cases[] = {
      {{203, 77},
       {"f016200e214832423022ec20e90798e2", "e8f52fb79f231686dead5584b13c9ea6",
        "13156aff9ed2f462db142adbd4d56efa", "cdb11ab95d10984cf8dcc7516f2f109f"}},
      {{37, 70},
       {"f7e6ea3bac5801c6c5a0dc5a347481e0", "5e7bf77dd0cc33a88be3c4856b524b2f",
        "33898e378e12cee7902f1b6362832fca", "4a436e5a9857e5248f2739611381418e"}},
      {{2, 1},
       {"0e73648b087d15459f1f169094e3cff6", "3ff1cc76aef18e3bb4ab71f4c3f71e56",
        "4abc1a1001b8cad65a6577f7bdd5d8e2", "eab3bdd9a391ec7b43a7c0f9903d3697"}},
  };
  // Hashes the raw bytes of width x height floats from data() on, so even 0.0 against -0.0 counts
  // as a difference.
  auto digest = [](const FloatGrid& grid) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(reinterpret_cast<const char*>(grid.data()),
                 int(sizeof(float) * size_t(grid.width()) * size_t(grid.height())));
    return hash.result().toHex().toStdString();
  };
  // A unit vector that goes one across for ten down: 0.1 / sqrt(1.01) and 1 / sqrt(1.01). Being
  // off the axis, it brings both the x and the y differences into the result.
  const QPointF down(0.0995037, 0.995037);
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.size.width() * 1000 + c.size.height());
    QImage gray(c.size, QImage::Format_Grayscale8);
    // The generator is spelled out and restarted for each size, so the pixels depend on no
    // library. Its unsigned arithmetic wraps modulo 2^32 by definition.
    uint32_t state = 12345;
    for (int y = 0; y < gray.height(); ++y) {
      for (int x = 0; x < gray.width(); ++x) {
        state = state * 1103515245u + 12345u;
        // Bands nine rows high, starting with a light one. The top 6 bits add 0 to 63, giving 40
        // to 103 in dark bands; the top 5 bits take off 0 to 31, giving 189 to 220 in light ones.
        gray.scanLine(y)[x] = uint8_t((y / 9) % 2 ? 40 + (state >> 26) : 220 - (state >> 27));
      }
    }
    FloatGrid grid(c.size, FloatGrid::Unfilled());
    FloatGrid work(c.size, FloatGrid::Unfilled());
    TextLineFinder::firstDerivativeAlong(gray, down, grid);
    EXPECT_EQ(digest(grid), c.digests[0]);
    TextLineFinder::recursiveGaussianBlur(grid, 6.0f, 4.0f);
    EXPECT_EQ(digest(grid), c.digests[1]);
    // The second derivative comes back in grid itself, which is why the digest and the next blur
    // read grid and not work.
    TextLineFinder::secondDerivativeAlong(grid, down, work);
    EXPECT_EQ(digest(grid), c.digests[2]);
    TextLineFinder::recursiveGaussianBlur(grid, 12.0f, 12.0f);
    EXPECT_EQ(digest(grid), c.digests[3]);
  }
}

TEST(TextLineFinderTest, WorkingSizeTargets200Dpi) {
  struct Case {
    QSize image;
    Dpi dpi;
    QSize expected;
  };
  // An axis above the tolerated range scales by 200 / dpi and drops the fraction: 3000 * 200 / 221
  // = 2714.9 gives 2714. 180 and 220 still count as close enough to 200, 221 does not. A side
  // never falls below 1, as 2 * 200 / 600 would, and a zero on one axis leaves both sides
  // unscaled.
  const Case cases[] = {
      {QSize(3000, 2000), Dpi(300, 300), QSize(2000, 1333)},
      {QSize(3000, 2000), Dpi(200, 200), QSize(3000, 2000)},
      {QSize(3000, 2000), Dpi(180, 220), QSize(3000, 2000)},
      {QSize(3000, 2000), Dpi(221, 200), QSize(2714, 2000)},
      {QSize(3000, 2000), Dpi(200, 400), QSize(3000, 1000)},
      {QSize(2, 2), Dpi(600, 600), QSize(1, 1)},
      // A damaged resolution is analysed as it is rather than divided by.
      {QSize(3000, 2000), Dpi(0, 0), QSize(3000, 2000)},
      {QSize(3000, 2000), Dpi(300, 0), QSize(3000, 2000)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextLineFinder::workingSize(c.image, c.dpi), c.expected)
        << c.dpi.horizontal() << "x" << c.dpi.vertical();
  }
}

TEST(TextLineFinderTest, CurvatureFilterRejectsWiggles) {
  struct Case {
    std::vector<QPointF> line;
    bool kept;
  };
  // Fewer than two points are no line, and two points cannot wiggle. The angles come from the
  // slopes of the steps: atan(2 / 10) is 11.3 degrees and atan(1 / 20) is 2.9. In the one-way bend
  // the slopes 0.2, 0.4 and 0.6 keep growing, so its size does not matter.
  const Case cases[] = {
      {{QPointF(0, 0), QPointF(10, 5)}, true},
      {{QPointF(0, 0)}, false},
      {{}, false},
      {{QPointF(0, 0), QPointF(10, 0), QPointF(20, 0), QPointF(30, 0)}, true},
      // Bends one way only.
      {{QPointF(0, 0), QPointF(10, 2), QPointF(20, 6), QPointF(30, 12)}, true},
      // Turns about 11 degrees one way, then the other.
      {{QPointF(0, 0), QPointF(10, 0), QPointF(20, 2), QPointF(30, 2)}, false},
      // Turns of 3 degrees both ways stay below the threshold.
      {{QPointF(0, 0), QPointF(20, 0), QPointF(40, 1), QPointF(60, 1)}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextLineFinder::hasConsistentCurvature(c.line), c.kept) << c.line.size();
  }
}

TEST(TextLineFinderTest, SanitisingKeepsOnlySolidInnerBlobs) {
  BinaryImage image(60, 40, imageproc::WHITE);
  image.fill(QRect(0, 10, 5, 5), imageproc::BLACK);    // touches the border
  image.fill(QRect(20, 5, 20, 1), imageproc::BLACK);   // one pixel thin
  image.fill(QRect(20, 20, 3, 2), imageproc::BLACK);   // smallest solid block
  image.fill(QRect(23, 21, 10, 1), imageproc::BLACK);  // its thin tail survives with it
  image.fill(QRect(45, 20, 4, 4), imageproc::BLACK);   // outside the content area
  // The content area covers columns 0 to 43, so the blob starting at column 45 goes although it is
  // solid and clear of the border.
  TextLineFinder::cleanForBounds(image, QRect(0, 0, 44, 40));
  // The 3 x 2 block and the 10 pixels of its tail are connected and stay as one blob: x 20 to 32,
  // y 20 to 21.
  EXPECT_EQ(image.countBlackPixels(), 6 + 10);
  EXPECT_EQ(image.contentBoundingBox(), QRect(20, 20, 13, 2));
}

TEST(TextLineFinderTest, BoundsHugTheBlockOnePixelOut) {
  BinaryImage image(200, 300, imageproc::WHITE);
  // Columns 40 to 140 are black, so the nearest free columns are 39 and 141. The bounds run the
  // full image height although the block covers only rows 50 to 249.
  image.fill(QRect(40, 50, 101, 200), imageproc::BLACK);
  const auto [left, right] = TextLineFinder::findVerticalBounds(image, nullptr);
  EXPECT_EQ(left, QLineF(QPointF(39, 0), QPointF(39, 300)));
  EXPECT_EQ(right, QLineF(QPointF(141, 0), QPointF(141, 300)));
}

TEST(TextLineFinderTest, MiddleLineOfParallelBoundsRunsHalfwayBetween) {
  const QLineF middle = TextLineFinder::middleLine(QLineF(10, 0, 10, 100), QLineF(50, 0, 50, 100));
  EXPECT_EQ(middle, QLineF(30, 0, 30, 100));
  // These bounds are 40 apart at the top and 60 at the bottom, so they meet above the page, at y =
  // -200. The middle line must still pass through x = 30 and point downwards.
  const QLineF converging =
      TextLineFinder::middleLine(QLineF(10, 0, 0, 100), QLineF(50, 0, 60, 100));
  EXPECT_NEAR(converging.p1().x(), 30, 1e-9);
  EXPECT_GT(converging.p2().y(), converging.p1().y());
}

TEST(TextLineFinderTest, EveryBandCrossedGivesOneLineTopToBottom) {
  const QImage page = pageWithBars(QSize(600, 400), barsOfBlock(6));
  // One pixel outside the bars on either side, where the bounds search would put them.
  const TextLineFinder::Bounds bounds(QLineF(99, 0, 99, 400), QLineF(501, 0, 501, 400));
  const std::list<TextLineFinder::Polyline> lines = TextLineFinder::traceLines(page, bounds, nullptr);
  ASSERT_EQ(lines.size(), 6u);
  double previousY = -1;
  for (const TextLineFinder::Polyline& line : lines) {
    // Strictly growing heights prove both the order from top to bottom and that no bar was traced
    // twice.
    EXPECT_GT(line.front().y(), previousY);
    previousY = line.front().y();
    EXPECT_LT(line.front().x(), 130);
    EXPECT_GT(line.back().x(), 470);
    // Only the last step of each side may be short.
    for (size_t i = 2; i + 1 < line.size(); ++i) {
      const QPointF d = line[i] - line[i - 1];
      EXPECT_GT(QPointF::dotProduct(d, d), 100) << i;
    }
  }
}

TEST(TextLineFinderTest, BlankPageGivesFallbackBoundsAndNoLines) {
  DistortionModelBuilder builder(QPointF(0, 1));
  // At 200 dpi the page is analysed at its own size, so the results can be compared with page
  // coordinates directly.
  TextLineFinder::trace(pageWithBars(QSize(300, 200), {}), Dpi(200, 200), QRect(0, 0, 300, 200),
                        builder, SimpleTaskStatus(), nullptr);
  // With nothing to fit, the bounds are the fixed pair x = -1 and x = 1 over the page height, not
  // the page edges.
  EXPECT_EQ(builder.verticalBounds().first, QLineF(-1, 0, -1, 200));
  EXPECT_EQ(builder.verticalBounds().second, QLineF(1, 0, 1, 200));
  EXPECT_TRUE(builder.curves().empty());
}

TEST(TextLineFinderTest, TextBlockGivesItsLinesAndDebugImagesChangeNothing) {
  const QImage page = pageWithBars(QSize(600, 460), barsOfBlock(9));
  DistortionModelBuilder plain(QPointF(0, 1));
  TextLineFinder::trace(page, Dpi(200, 200), page.rect(), plain, SimpleTaskStatus(), nullptr);
  // Nine bars are drawn; up to two may be lost to the filters.
  EXPECT_GE(plain.curves().size(), 7u);
  EXPECT_NEAR(plain.verticalBounds().first.p1().x(), 99, 1.5);
  EXPECT_NEAR(plain.verticalBounds().second.p1().x(), 501, 1.5);
  for (const auto& curve : plain.curves()) {
    for (const QPointF& p : curve) {
      // Measures from the top of the nearest bar above: a point at y = 105.5 gives 45.5 mod 40 =
      // 5.5, the middle of the second bar. One formula thus serves for whichever bars were found.
      EXPECT_NEAR(std::fmod(p.y() - 60, 40.0), 5.5, 2.0);
    }
  }

  CountingDebugSink sink;
  DistortionModelBuilder debugged(QPointF(0, 1));
  TextLineFinder::trace(page, Dpi(200, 200), page.rect(), debugged, SimpleTaskStatus(), &sink);
  EXPECT_EQ(debugged.curves(), plain.curves());
  // Pins the order of the stages too: bounds first, then derivatives, binarization, seeds and
  // tracing, and last the snakes. A stage that is added, renamed or moved needs its label changed
  // here.
  EXPECT_EQ(sink.labels,
            QStringList({"downscaled", "binarized", "sanitized", "left_envelope",
                         "right_envelope", "left_ransac_model", "right_ransac_model",
                         "vertBounds", "first_dir_deriv", "first_dir_deriv_blurred",
                         "second_dir_deriv", "initialBinarization", "abs", "blurred", "+= diff",
                         "postBinarization", "obstacles", "initial_closed", "post &&= initial",
                         "seeds", "traced", "filtered1", "initial_snakes", "evolved_snakes1",
                         "evolved_snakes2", "filtered2"}));
}

}  // namespace

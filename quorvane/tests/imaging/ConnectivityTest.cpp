/*
 * Checks connected-component labelling, the nearest-seed map grown from it and the
 * component-by-component eraser. A breadth-first flood fill supplies reference labels, numbered by
 * each component's first pixel in raster order, and ConnectivityMap has to reproduce those
 * numbers, not just the same grouping. The map then serves as the yardstick for the eraser's
 * seeds, boxes, counts and images. InfluenceMap takes a ConnectivityMap as its seeds and can be
 * assigned back to one. Small hand-drawn images cover corners, ties, walls and empty input.
 */
#include <gtest/gtest.h>

#include <deque>

#include "TestImages.h"
#include "imaging/ConnectedComponentEraser.h"
#include "imaging/ConnectivityMap.h"
#include "imaging/InfluenceMap.h"
#include "imaging/RasterOp.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::imageFromRows;
using test::pixels;
using test::randomImage;
using test::sparseRandomImage;

const int kFour[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// The edge neighbours come first, so referenceLabels gets 4-connectivity by stopping after four
// entries and 8-connectivity by running through all eight.
const int kEight[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Flood fill from every unlabelled black pixel in raster order, one pixel at a time.
std::vector<uint32_t> referenceLabels(const BinaryImage& image, Connectivity connectivity,
                                      uint32_t* components) {
  const int w = image.width();
  const int h = image.height();
  std::vector<uint32_t> labels(size_t(w) * h, 0);
  uint32_t next = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (image.getPixel(x, y) != BLACK || labels[y * w + x]) {
        continue;
      }
      // A pixel gets its label when it is queued, not when it is taken out, so no pixel can enter
      // the queue twice. The pre-increment starts the labels at 1 and leaves 0 for white.
      labels[y * w + x] = ++next;
      std::deque<QPoint> queue{QPoint(x, y)};
      while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        for (int i = 0; i < (connectivity == EightConnected ? 8 : 4); ++i) {
          const int nx = p.x() + kEight[i][0];
          const int ny = p.y() + kEight[i][1];
          // The bounds come first: short-circuiting keeps getPixel and the label lookup from being
          // asked about a neighbour such as (-1, 0).
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && image.getPixel(nx, ny) == BLACK &&
              !labels[ny * w + nx]) {
            labels[ny * w + nx] = next;
            queue.push_back(QPoint(nx, ny));
          }
        }
      }
    }
  }
  *components = next;
  return labels;
}

// Copies the visible cells row by row into width * height entries, dropping the cells that the
// stride adds between rows, so the result compares directly with tightly packed expectations.
std::vector<uint32_t> labelsOf(const ConnectivityMap& map) {
  std::vector<uint32_t> labels;
  for (int y = 0; y < map.size().height(); ++y) {
    for (int x = 0; x < map.size().width(); ++x) {
      labels.push_back(map.data()[y * map.stride() + x]);
    }
  }
  return labels;
}

// Sums the one-cell border around the visible cells. data() points at pixel (0, 0), so one row and
// one cell back is the border's top left corner. Stepping by w is right only while the stride is
// width + 2, which the caller checks as 99 for a width of 97.
uint32_t frameSum(const ConnectivityMap& map) {
  uint32_t sum = 0;
  const uint32_t* cells = map.data() - map.stride() - 1;
  const int w = map.size().width() + 2;
  const int h = map.size().height() + 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
        sum += cells[y * w + x];
      }
    }
  }
  return sum;
}

TEST(ConnectivityMap, LabelsMatchFloodFillReference) {
  for (Connectivity connectivity : {FourConnected, EightConnected}) {
    for (int oneIn : {2, 4}) {
      const BinaryImage image = sparseRandomImage(97, 41, unsigned(oneIn), oneIn);
      uint32_t components = 0;
      const std::vector<uint32_t> expected = referenceLabels(image, connectivity, &components);
      const ConnectivityMap map(image, connectivity);
      EXPECT_EQ(labelsOf(map), expected) << connectivity << " 1/" << oneIn;
      EXPECT_EQ(map.maxLabel(), components);
      EXPECT_EQ(map.stride(), 99);
      EXPECT_EQ(frameSum(map), 0u);
    }
  }
}

TEST(ConnectivityMap, CornersAndShapes) {
  // In the U the arms meet only in the last row, yet all its pixels must share one label. In the
  // raster-order case the right pixel in row 0 comes before the left column, which starts in row
  // 1, and so takes label 1.
  const struct {
    const char* what;
    std::vector<std::string> rows;
    Connectivity connectivity;
    std::vector<uint32_t> labels;
  } cases[] = {
      {"corner, four", {"X.", ".X"}, FourConnected, {1, 0, 0, 2}},
      {"corner, eight", {"X.", ".X"}, EightConnected, {1, 0, 0, 1}},
      {"rising corner, four", {".X", "X."}, FourConnected, {0, 1, 2, 0}},
      {"U from two runs", {"X.X", "X.X", "XXX"}, FourConnected, {1, 0, 1, 1, 0, 1, 1, 1, 1}},
      {"raster order of first pixels",
       {"..X", "X..", "X.."},
       FourConnected,
       {0, 0, 1, 2, 0, 0, 2, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(labelsOf(ConnectivityMap(imageFromRows(c.rows), c.connectivity)), c.labels) << c.what;
  }
  // Corners across the word boundary between columns 31 and 32, both diagonals.
  for (const auto& [x0, y0, x1, y1] : {std::array{31, 0, 32, 1}, std::array{32, 0, 31, 1}}) {
    BinaryImage image(64, 2, WHITE);
    image.fill(QRect(x0, y0, 1, 1), BLACK);
    image.fill(QRect(x1, y1, 1, 1), BLACK);
    EXPECT_EQ(ConnectivityMap(image, FourConnected).maxLabel(), 2u) << x0;
    EXPECT_EQ(ConnectivityMap(image, EightConnected).maxLabel(), 1u) << x0;
  }
}

TEST(ConnectivityMap, EmptyAndWhite) {
  const ConnectivityMap null(BinaryImage(), FourConnected);
  EXPECT_TRUE(null.size().isEmpty());
  EXPECT_EQ(null.maxLabel(), 0u);
  EXPECT_TRUE(null.nonZeroMask().isNull());
  EXPECT_TRUE(null.toDebugImage(Qt::white).isNull());
  const ConnectivityMap white(BinaryImage(10, 3, WHITE), EightConnected);
  EXPECT_EQ(white.maxLabel(), 0u);
  EXPECT_EQ(labelsOf(white), std::vector<uint32_t>(30, 0));
  EXPECT_EQ(labelsOf(ConnectivityMap(QSize(4, 2))), std::vector<uint32_t>(8, 0));
}

TEST(ConnectivityMap, AddingAndRemovingComponents) {
  ConnectivityMap map(imageFromRows({"X.X.X"}), FourConnected);
  ASSERT_EQ(map.maxLabel(), 3u);
  // Removal closes the gap in the numbering: label 3 becomes 2, so maxLabel again equals the
  // number of components left.
  map.removeComponents({2});
  EXPECT_EQ(labelsOf(map), (std::vector<uint32_t>{1, 0, 0, 0, 2}));
  EXPECT_EQ(map.maxLabel(), 2u);

  // addComponent spends a label even on an image without black pixels: maxLabel goes to 3 though
  // no cell holds 3.
  map.addComponent(BinaryImage(5, 1, WHITE));
  EXPECT_EQ(map.maxLabel(), 3u);
  // The next label is therefore 4, and it overwrites cell 0, which held 1.
  map.addComponent(imageFromRows({"XX..."}));
  EXPECT_EQ(labelsOf(map), (std::vector<uint32_t>{4, 4, 0, 0, 2}));
  // Each component of the image gets its own label after the current maximum, here 5 and 6; the
  // last cell changes from 2 to 6.
  map.addComponents(imageFromRows({"..X.X"}), FourConnected);
  EXPECT_EQ(labelsOf(map), (std::vector<uint32_t>{4, 4, 5, 0, 6}));
  EXPECT_EQ(map.maxLabel(), 6u);
  // Unlike addComponent, addComponents spends no label when there is nothing black.
  map.addComponents(BinaryImage(5, 1, WHITE), FourConnected);
  EXPECT_EQ(map.maxLabel(), 6u);
  EXPECT_EQ(pixels(map.nonZeroMask()), (std::vector<int>{1, 1, 1, 0, 1}));

  ConnectivityMap empty;
  empty.addComponent(BinaryImage());
  EXPECT_EQ(empty.maxLabel(), 0u);
  expectThrowWithText<std::invalid_argument>([&] { map.addComponent(BinaryImage(4, 1, WHITE)); },
                                             "ConnectivityMap::addComponent: sizes do not match");
  expectThrowWithText<std::invalid_argument>(
      [&] { map.addComponents(BinaryImage(5, 2, WHITE), FourConnected); },
      "ConnectivityMap::addComponents: sizes don't match");
  EXPECT_EQ(map.maxLabel(), 6u);
}

TEST(ConnectivityMap, DebugImage) {
  const ConnectivityMap map(imageFromRows({"X.X.X"}), FourConnected);
  const QImage image = map.toDebugImage(QColor(255, 255, 255, 128));
  EXPECT_EQ(image.format(), QImage::Format_ARGB32);
  // An unlabelled pixel shows the background colour premultiplied: alpha 128 turns each 255 into
  // 128.
  EXPECT_EQ(image.pixel(1, 0), qPremultiply(qRgba(255, 255, 255, 128)));
  // Label 1 (one bit) is hue 0.99; 2 (binary 10, reversed 01) 0.33; 3 (11) 0.99.
  EXPECT_EQ(image.pixel(0, 0), QColor::fromHsvF(0.99, 1, 1).rgb());
  EXPECT_EQ(image.pixel(2, 0), QColor::fromHsvF(0.33, 1, 1).rgb());
  EXPECT_EQ(image.pixel(4, 0), QColor::fromHsvF(0.99, 1, 1).rgb());
}

TEST(InfluenceMap, OneSeedInAnOpenMaskGivesTrueDistances) {
  BinaryImage seed(40, 30, WHITE);
  seed.fill(QRect(13, 7, 1, 1), BLACK);
  const InfluenceMap map(ConnectivityMap(seed, EightConnected), BinaryImage(40, 30, BLACK));
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const InfluenceMap::Cell& cell = map.data()[y * map.stride() + x];
      ASSERT_EQ(cell.label, 1u);
      ASSERT_EQ(cell.distSq, uint32_t((x - 13) * (x - 13) + (y - 7) * (y - 7))) << x << "," << y;
      // vecX and vecY lead from the cell to its nearest seed pixel. From (10, 3) they are 3 and 4,
      // and distSq is 25.
      ASSERT_EQ(QPoint(x + cell.vecX, y + cell.vecY), QPoint(13, 7));
    }
  }
}

TEST(InfluenceMap, WallsTiesAndUnreachedCells) {
  // Two seeds, a white mask column at x = 5 walls off the right part.
  BinaryImage seeds = imageFromRows({"X.......", "........", "..X....."});
  BinaryImage mask(8, 3, BLACK);
  mask.fill(QRect(5, 0, 1, 3), WHITE);
  ConnectivityMap cmap(seeds, FourConnected);
  const InfluenceMap map(cmap, mask);
  EXPECT_EQ(map.maxLabel(), 2u);
  auto cell = [&](int x, int y) { return map.data()[y * map.stride() + x]; };
  for (int y = 0; y < 3; ++y) {
    for (int x = 5; x < 8; ++x) {
      EXPECT_EQ(cell(x, y).label, 0u);
      // Distance 0 does not by itself mean a seed: the masked-out wall has it as well. Cells that
      // are in the mask but cut off from both seeds hold the largest 32-bit value. Label 0 marks
      // both kinds.
      EXPECT_EQ(cell(x, y).distSq, x == 5 ? 0u : 0xFFFFFFFFu);
    }
  }
  // (1, 1) is at squared distance 2 from both seeds: the first seed in raster order keeps it.
  EXPECT_EQ(cell(1, 1).label, 1u);
  EXPECT_EQ(cell(1, 1).distSq, 2u);
  EXPECT_EQ(cell(4, 2).label, 2u);
  EXPECT_EQ(cell(4, 2).distSq, 4u);

  // Back into a connectivity map.
  cmap = map;
  EXPECT_EQ(cmap.maxLabel(), 2u);
  // Assignment takes over the grown regions, not just the seeds: this cell was 0 in cmap before
  // and is now 2.
  EXPECT_EQ(cmap.data()[2 * cmap.stride() + 4], 2u);
  EXPECT_EQ(cmap.data()[0 * cmap.stride() + 6], 0u);
  ConnectivityMap fresh;
  fresh = map;
  EXPECT_EQ(labelsOf(fresh), labelsOf(cmap));
}

TEST(InfluenceMap, EmptyAndMismatchedInputs) {
  // An empty cmap gives an empty map even though the mask is 3 x 3; the size check below is shown
  // for a cmap that has cells.
  EXPECT_TRUE(InfluenceMap(ConnectivityMap(), BinaryImage(3, 3, BLACK)).size().isEmpty());
  expectThrowWithText<std::invalid_argument>(
      [] { InfluenceMap(ConnectivityMap(QSize(4, 4)), BinaryImage(4, 5, BLACK)); },
      "InfluenceMap: cmap and mask have different sizes");
}

TEST(ConnectedComponentEraser, AgreesWithTheConnectivityMap) {
  for (Connectivity connectivity : {FourConnected, EightConnected}) {
    const BinaryImage image = sparseRandomImage(100, 37, 3, 2);
    const std::vector<int> before = pixels(image);
    const ConnectivityMap map(image, connectivity);
    std::vector<QRect> boxes(map.maxLabel() + 1);
    std::vector<int> counts(map.maxLabel() + 1, 0);
    std::vector<QPoint> firsts(map.maxLabel() + 1, QPoint(-1, -1));
    for (int y = 0; y < 37; ++y) {
      for (int x = 0; x < 100; ++x) {
        const uint32_t label = map.data()[y * map.stride() + x];
        if (label) {
          boxes[label] |= QRect(x, y, 1, 1);
          ++counts[label];
          // The scan runs in raster order, so the first pixel met for a label is the one the
          // eraser must report as its seed; a negative x means none has been met yet.
          if (firsts[label].x() < 0) {
            firsts[label] = QPoint(x, y);
          }
        }
      }
    }
    ComponentImageEraser eraser(image, connectivity);
    for (uint32_t label = 1; label <= map.maxLabel(); ++label) {
      const ConnectedComponent c = eraser.nextComponent();
      ASSERT_EQ(c.seed, firsts[label]) << connectivity << " label " << label;
      ASSERT_EQ(c.boundingBox, boxes[label]);
      ASSERT_EQ(c.pixelCount, counts[label]);
      // componentImage() shows the component last returned by nextComponent(), in coordinates of
      // its bounding box, so the box origin is added to find the matching cell in the map. Pixels
      // of other components inside the box must come out white.
      const BinaryImage own = eraser.componentImage();
      for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
          const uint32_t at =
              map.data()[(y + c.boundingBox.y()) * map.stride() + x + c.boundingBox.x()];
          ASSERT_EQ(own.getPixel(x, y), at == label ? BLACK : WHITE);
        }
      }
    }
    EXPECT_TRUE(eraser.nextComponent().boundingBox.isNull());
    EXPECT_TRUE(eraser.componentImage().isNull());
    // The eraser works through its components without changing the caller's image.
    EXPECT_EQ(pixels(image), before);
  }
}

TEST(ConnectedComponentEraser, OrderShapesAndEnd) {
  BinaryImage two(20, 3, WHITE);
  two.fill(QRect(10, 0, 1, 1), BLACK);
  two.fill(QRect(0, 1, 1, 1), BLACK);
  ConnectedComponentEraser order(two, FourConnected);
  EXPECT_EQ(order.nextComponent().seed, QPoint(10, 0));
  EXPECT_EQ(order.nextComponent().seed, QPoint(0, 1));
  // Past the end, a repeated call gives the same result. The null box tells the end, not the seed,
  // since (0, 0) is also a valid seed.
  for (int i = 0; i < 2; ++i) {
    const ConnectedComponent end = order.nextComponent();
    EXPECT_EQ(end.seed, QPoint(0, 0));
    EXPECT_TRUE(end.boundingBox.isNull());
    EXPECT_EQ(end.pixelCount, 0);
  }
  EXPECT_TRUE(
      ConnectedComponentEraser(BinaryImage(), FourConnected).nextComponent().boundingBox.isNull());

  // An arch whose arms hang from its top row, and a separate stem below its middle.
  const BinaryImage u = imageFromRows({"XXXXX", "X...X", "X...X", "X.X.X", "..X.."});
  ConnectedComponentEraser shape(u, FourConnected);
  const ConnectedComponent arch = shape.nextComponent();
  EXPECT_EQ(arch.boundingBox, QRect(0, 0, 5, 4));
  EXPECT_EQ(arch.pixelCount, 11);
  const ConnectedComponent stem = shape.nextComponent();
  // The stem's top pixel (2, 3) lies inside the arch's box but shares no edge with the arch, so it
  // must not be counted among the arch's 5 + 3 * 2 = 11 pixels.
  EXPECT_EQ(stem.boundingBox, QRect(2, 3, 1, 2));

  // Arms rising from the bottom: the fill starts at the top of the left arm and must come
  // back up the right one.
  const BinaryImage v = imageFromRows({"X...X", "X...X", "XXXXX"});
  const ConnectedComponent cup = ConnectedComponentEraser(v, FourConnected).nextComponent();
  EXPECT_EQ(cup.boundingBox, QRect(0, 0, 5, 3));
  EXPECT_EQ(cup.pixelCount, 9);

  const BinaryImage corner = imageFromRows({"X.", ".X"});
  EXPECT_EQ(ConnectedComponentEraser(corner, EightConnected).nextComponent().pixelCount, 2);
  EXPECT_EQ(ConnectedComponentEraser(corner, FourConnected).nextComponent().pixelCount, 1);
}

TEST(ComponentImageEraser, ComponentImagesHoldOnlyTheirOwnPixels) {
  for (int width : {40, 64, 65}) {
    // A second component whose box covers column 0 without touching the line.
    BinaryImage hook(width, 10, WHITE);
    hook.fill(QRect(0, 0, 1, 4), BLACK);
    hook.fill(QRect(2, 2, width - 2, 1), BLACK);
    hook.fill(QRect(2, 2, 1, 8), BLACK);
    hook.fill(QRect(0, 9, 3, 1), BLACK);
    hook.fill(QRect(0, 5, 1, 4), WHITE);
    // The line ends at row 3; the hook's foot reaches column 0 at row 9.
    ComponentImageEraser eraser(hook, FourConnected);
    const ConnectedComponent line = eraser.nextComponent();
    EXPECT_EQ(line.boundingBox, QRect(0, 0, 1, 4));
    const ConnectedComponent second = eraser.nextComponent();
    EXPECT_EQ(second.boundingBox, QRect(0, 2, width, 8)) << width;
    const BinaryImage own = eraser.componentImage();
    // The hook's box starts at row 2, so the line's pixels in rows 2 and 3 fall on (0, 0) and (0,
    // 1) of the component image. If they were copied along, the count would exceed the hook's own
    // width + 7 pixels.
    EXPECT_EQ(own.countBlackPixels(), second.pixelCount);
    EXPECT_EQ(own.getPixel(0, 0), WHITE) << width;
    EXPECT_EQ(own.getPixel(0, 1), WHITE) << width;
  }
}

}  // namespace
}  // namespace imageproc

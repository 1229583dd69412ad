#include <gtest/gtest.h>

#include "PixelDigest.h"
#include "TestImages.h"
#include "imaging/DarkestGrayLevel.h"
#include "imaging/GrayImage.h"
#include "imaging/Grayscale.h"
#include "imaging/ScaleToGray.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;

std::vector<int> levelsOf(const QImage& gray) {
  std::vector<int> levels;
  for (int y = 0; y < gray.height(); ++y) {
    for (int x = 0; x < gray.width(); ++x) {
      levels.push_back(gray.constScanLine(y)[x]);
    }
  }
  return levels;
}

QImage indexedGrayOf(int width, int height, const std::vector<int>& levels) {
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorTable(grayPalette());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.scanLine(y)[x] = uint8_t(levels[y * width + x]);
    }
  }
  return image;
}

TEST(GrayImage, PaletteAndBlankImages) {
  ASSERT_EQ(grayPalette().size(), 256);
  EXPECT_EQ(grayPalette()[0], qRgb(0, 0, 0));
  EXPECT_EQ(grayPalette()[200], qRgb(200, 200, 200));

  const GrayImage blank(QSize(5, 3));
  EXPECT_EQ(blank.toQImage().format(), QImage::Format_Indexed8);
  EXPECT_EQ(blank.toQImage().colorTable(), grayPalette());
  EXPECT_EQ(blank.stride() % 4, 0);
  EXPECT_TRUE(GrayImage(QSize(0, 3)).isNull());
  EXPECT_TRUE(GrayImage().isNull());
}

TEST(GrayImage, InvertedAndCopiesDetach) {
  const GrayImage image(indexedGrayOf(3, 1, {0, 100, 255}));
  EXPECT_EQ(levelsOf(image.inverted().toQImage()), (std::vector<int>{255, 155, 0}));
  GrayImage copy(image);
  copy.data()[0] = 9;
  EXPECT_EQ(image.data()[0], 0);
}

TEST(ToGrayscale, MonoByPalette) {
  const QRgb white = 0xFFFFFFFF, black = 0xFF000000;
  struct Case {
    const char* what;
    QImage::Format format;
    QVector<QRgb> palette;
    int zeroLevel;
  } cases[] = {
      {"black, white", QImage::Format_Mono, {black, white}, 0},
      {"white, black", QImage::Format_Mono, {white, black}, 255},
      {"no palette", QImage::Format_Mono, {}, 0},
      {"LSB first, white, black", QImage::Format_MonoLSB, {white, black}, 255},
  };
  for (const Case& c : cases) {
    QImage mono(10, 2, c.format);
    mono.setColorTable(c.palette);
    mono.fill(0);
    mono.setPixel(9, 1, 1);
    mono.setPixel(3, 1, 1);
    mono.setDotsPerMeterX(11811);
    const QImage gray = toGrayscale(mono);
    EXPECT_EQ(gray.format(), QImage::Format_Indexed8) << c.what;
    EXPECT_EQ(gray.dotsPerMeterX(), 11811) << c.what;
    EXPECT_EQ(gray.constScanLine(0)[0], c.zeroLevel) << c.what;
    // One pixel inside the first whole byte, one past it.
    EXPECT_EQ(gray.constScanLine(1)[2], c.zeroLevel) << c.what;
    EXPECT_EQ(gray.constScanLine(1)[3], 255 - c.zeroLevel) << c.what;
    EXPECT_EQ(gray.constScanLine(1)[9], 255 - c.zeroLevel) << c.what;
  }
}

TEST(ToGrayscale, IndexedAndColourSources) {
  QImage full = indexedGrayOf(2, 1, {3, 250});
  EXPECT_EQ(toGrayscale(full).constBits(), full.constBits());  // shared as it is

  QImage sixteen(2, 1, QImage::Format_Indexed8);
  QVector<QRgb> greys;
  for (int i = 0; i < 16; ++i) greys.push_back(qRgb(i * 17, i * 17, i * 17));
  sixteen.setColorTable(greys);
  sixteen.setPixel(0, 0, 15);
  sixteen.setPixel(1, 0, 2);
  const QImage kept = toGrayscale(sixteen);
  EXPECT_EQ(kept.colorTable(), grayPalette());
  EXPECT_EQ(levelsOf(kept), (std::vector<int>{15, 2}));

  QImage colourPalette(2, 1, QImage::Format_Indexed8);
  colourPalette.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  colourPalette.setPixel(0, 0, 0);
  colourPalette.setPixel(1, 0, 1);
  EXPECT_EQ(levelsOf(toGrayscale(colourPalette)), (std::vector<int>{87, 39}));

  QImage rgb(3, 1, QImage::Format_RGB32);
  rgb.setPixel(0, 0, qRgb(255, 0, 0));
  rgb.setPixel(1, 0, qRgb(0, 255, 0));
  rgb.setPixel(2, 0, qRgb(255, 255, 255));
  EXPECT_EQ(levelsOf(toGrayscale(rgb)), (std::vector<int>{87, 127, 255}));
  EXPECT_EQ(levelsOf(toGrayscale(rgb.convertToFormat(QImage::Format_RGB888))),
            (std::vector<int>{87, 127, 255}));
  EXPECT_TRUE(toGrayscale(QImage()).isNull());
}

TEST(Grayscale, FramedImageAndMinimumLevel) {
  const GrayImage framed = framedImage(QSize(4, 3), 255, 0);
  EXPECT_EQ(levelsOf(framed.toQImage()),
            (std::vector<int>{0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0}));
  expectThrowWithText<std::invalid_argument>([] { framedImage(QSize(0, 3), 255, 0); },
                                             "framedImage: size is empty");

  EXPECT_EQ(minimumGrayLevel(indexedGrayOf(3, 1, {40, 7, 90})), 7);
  EXPECT_EQ(minimumGrayLevel(QImage()), 255);
}

TEST(Grayscale, StretchLevels) {
  // 100 pixels: one at 0, one at 255, the rest spread over 50..147.
  std::vector<int> levels{0, 255};
  for (int i = 0; i < 98; ++i) levels.push_back(50 + i);
  const GrayImage image(indexedGrayOf(10, 10, levels));

  // 1 % at each end saturates exactly the lone extremes: 50 -> 0, 147 -> 255.
  const std::vector<int> stretched = levelsOf(stretchLevels(image, 0.01, 0.01).toQImage());
  EXPECT_EQ(stretched[0], 0);
  EXPECT_EQ(stretched[1], 255);
  EXPECT_EQ(stretched[2], 0);
  EXPECT_EQ(stretched[99], 255);
  EXPECT_EQ(stretched[50], ((98 - 50) * 255 + 97 / 2) / 97);  // level 98, L 50, H 147

  // The stretched image keeps the resolution; one that spans 0 to 255 comes back as it is.
  GrayImage tagged(image);
  tagged.setDotsPerMeterX(11811);
  tagged.setDotsPerMeterY(7874);
  const QImage stretchedTagged = stretchLevels(tagged, 0.01, 0.01).toQImage();
  EXPECT_EQ(stretchedTagged.dotsPerMeterX(), 11811);
  EXPECT_EQ(stretchedTagged.dotsPerMeterY(), 7874);
  EXPECT_EQ(levelsOf(stretchLevels(image, 0.0, 0.0).toQImage()), levels);

  // Ends that give up no pixels are the darkest and lightest levels there, wherever they lie
  // in the rows (in their sixteen-at-a-time part or the rest).
  for (const auto& [darkAt, lightAt] : {std::pair{3, 82}, std::pair{82, 3}, std::pair{50, 40}}) {
    std::vector<int> strip(84);
    for (size_t i = 0; i < strip.size(); ++i) {
      strip[i] = 31 + int(i * 37 % 179);
    }
    strip[size_t(darkAt)] = 30;
    strip[size_t(lightAt)] = 210;
    const GrayImage twoRows(indexedGrayOf(42, 2, strip));
    EXPECT_EQ(grayLevelRange(twoRows), (std::pair{30, 210}));
    std::vector<int> expected;
    for (int level : strip) {
      expected.push_back(((level - 30) * 255 + 90) / 180);
    }
    EXPECT_EQ(levelsOf(stretchLevels(twoRows, 0.0, 0.0).toQImage()), expected);
  }
  EXPECT_EQ(grayLevelRange(GrayImage()), (std::pair{255, 0}));

  // Absolute levels.
  const std::vector<int> absolute = levelsOf(stretchLevels(image, 50, 150).toQImage());
  EXPECT_EQ(absolute[2], 0);
  EXPECT_EQ(absolute[52], 128);  // level 100: (50 * 255 + 50) / 100

  // Both ends meet: a hard cut at (L + H) / 2.
  const GrayImage flat(indexedGrayOf(2, 1, {100, 200}));
  EXPECT_EQ(levelsOf(stretchLevels(flat, 0.6, 0.6).toQImage()), (std::vector<int>{0, 255}));
  EXPECT_TRUE(stretchLevels(GrayImage(), 0.1, 0.1).isNull());
}

TEST(ScaleToGray, ChoosesTheMethodBySizes) {
  std::vector<int> levels;
  for (int i = 0; i < 400 * 300; ++i) levels.push_back((i * 7) % 256);
  const GrayImage src(indexedGrayOf(400, 300, levels));
  const QSize sizes[] = {QSize(100, 75),  QSize(800, 600), QSize(500, 350),
                         QSize(300, 400), QSize(400, 300), QSize(7, 3)};
  for (const QSize& size : sizes) {
    EXPECT_EQ(scaleToGray(src, size).size(), size);
  }

  // Block mean of 4 x 4, halves up.
  const GrayImage blocks(indexedGrayOf(4, 2, {0, 1, 10, 10, 0, 2, 10, 11}));
  EXPECT_EQ(levelsOf(scaleToGray(blocks, QSize(2, 1)).toQImage()), (std::vector<int>{1, 10}));
  // Replication by 2.
  EXPECT_EQ(levelsOf(scaleToGray(GrayImage(indexedGrayOf(2, 1, {5, 9})), QSize(4, 2)).toQImage()),
            (std::vector<int>{5, 5, 9, 9, 5, 5, 9, 9}));
}

TEST(ScaleToGray, BilinearAndAreaMeanKeepFlatAreasFlat) {
  const GrayImage flat(indexedGrayOf(4, 3, std::vector<int>(12, 77)));
  for (const QSize& size : {QSize(5, 5), QSize(3, 7), QSize(7, 2), QSize(1, 1)}) {
    for (int level : levelsOf(scaleToGray(flat, size).toQImage())) {
      ASSERT_EQ(level, 77) << size.width() << "x" << size.height();
    }
  }
  const GrayImage ramp(indexedGrayOf(2, 2, {0, 255, 0, 255}));
  const std::vector<int> row = levelsOf(scaleToGray(ramp, QSize(3, 3)).toQImage());
  // The step is lowered from 64/3 to 47/3 of 1/32 pixel, so positions are 0, 15 and 31.
  EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 3), (std::vector<int>{0, 120, 247}));
  // Area mean of 3 -> 2: weights 32 and 16, then 16 and 32.
  const GrayImage three(indexedGrayOf(3, 1, {0, 90, 180}));
  EXPECT_EQ(levelsOf(scaleToGray(three, QSize(2, 1)).toQImage()), (std::vector<int>{30, 150}));
  // A one-pixel source enlarged by a non-integer factor has no second neighbour.
  const GrayImage column(indexedGrayOf(1, 2, {10, 20}));
  EXPECT_EQ(scaleToGray(column, QSize(3, 3)).size(), QSize(3, 3));
}

// Area means to the bit as the integer division made them (digests pinned from it): small
// areas, and one source pixel shared by a whole row or the whole image, past 2^21 square 1/32
// pixels.
TEST(ScaleToGray, AreaMeansAreTheSameToTheBit) {
  const GrayImage src(imageproc::test::randomGrayImage(301, 203, 7));
  const std::pair<QSize, const char*> cases[] = {
      {QSize(200, 135), "8fd7b9caa1e108c4d8be01f1d57035fd"},
      {QSize(97, 61), "4eca3245dd5af3302fa51c147bcdeadf"},
      {QSize(300, 1), "ecf6173618eb513633eb999ba9019f94"},
      {QSize(1, 1), "83acb6e67e50e31db6ed341dd2de1595"},
      {QSize(150, 202), "f733558afb436c1c67776360c172d3db"},
  };
  for (const auto& [size, digest] : cases) {
    EXPECT_EQ(pixelDigest(scaleToGray(src, size).toQImage()), digest)
        << size.width() << "x" << size.height();
  }
}

// Source pixel p's covered length, in 1/32 pixel, of each destination pixel along an axis: the
// step of 32 src / dst lowered until the last footprint ends inside the source; a footprint
// narrower than 1/32 pixel counts the pixel it lies in once.
std::vector<std::vector<int>> coveredLengths(int srcLength, int dstLength) {
  int numerator = 32 * srcLength;
  while (((int(dstLength * (double(numerator) / dstLength)) - 1) >> 5) >= srcLength) {
    --numerator;
  }
  const double step = double(numerator) / dstLength;
  std::vector<std::vector<int>> lengths(size_t(dstLength), std::vector<int>(size_t(srcLength), 0));
  for (int k = 0; k < dstLength; ++k) {
    const int begin = int(k * step), end = int((k + 1) * step);
    if (end <= begin) {
      lengths[size_t(k)][size_t(std::min(begin >> 5, srcLength - 1))] = 1;
      continue;
    }
    for (int p = 0; p < srcLength; ++p) {
      lengths[size_t(k)][size_t(p)] =
          std::max(0, std::min(end, 32 * p + 32) - std::max(begin, 32 * p));
    }
  }
  return lengths;
}

// Every destination pixel as its footprint's whole weighted sum over its area, halves up.
std::vector<int> areaMeanByDefinition(const QImage& src, QSize size) {
  const auto xs = coveredLengths(src.width(), size.width());
  const auto ys = coveredLengths(src.height(), size.height());
  std::vector<int> levels;
  for (int dy = 0; dy < size.height(); ++dy) {
    for (int dx = 0; dx < size.width(); ++dx) {
      uint64_t sum = 0, width = 0, height = 0;
      for (int sy = 0; sy < src.height(); ++sy) {
        const uint64_t wy = uint64_t(ys[size_t(dy)][size_t(sy)]);
        height += wy;
        for (int sx = 0; wy && sx < src.width(); ++sx) {
          sum += wy * uint64_t(xs[size_t(dx)][size_t(sx)]) * src.constScanLine(sy)[sx];
        }
      }
      for (int sx = 0; sx < src.width(); ++sx) width += uint64_t(xs[size_t(dx)][size_t(sx)]);
      const uint64_t area = width * height;
      levels.push_back(int((sum + area / 2) / area));
    }
  }
  return levels;
}

// The fast paths (16-bit column sums, three columns to two) against the definition: sizes that
// take each, the widest weights the narrow sums can hold on a white page, and sizes past them.
TEST(ScaleToGray, AreaMeansFollowTheirDefinition) {
  const QImage random = imageproc::test::randomGrayImage(303, 207, 11);
  const QImage white = indexedGrayOf(40, 1000, std::vector<int>(40 * 1000, 255));
  const QImage oddWhite = indexedGrayOf(303, 207, std::vector<int>(303 * 207, 255));
  const std::pair<const QImage*, QSize> cases[] = {
      {&random, QSize(202, 138)},  // 3 -> 2 both ways
      {&random, QSize(202, 137)},  // 3 -> 2 across only
      {&random, QSize(201, 138)},  // 3 -> 2 down only
      {&random, QSize(87, 59)},    // about 3.5, as the edge finder scales
      {&random, QSize(100, 23)},   // 9 down: wide sums
      {&random, QSize(202, 1)},    // one row of the whole height
      {&random, QSize(400, 100)},  // enlarged across, reduced down
      {&random, QSize(44, 60)},    // footprints of up to eight columns, four pixels at a time
      {&random, QSize(38, 60)},    // of nine
      {&white, QSize(27, 250)},    // 4 down, the most a signed 16-bit multiply-add holds
      {&white, QSize(27, 249)},    // past it
      {&white, QSize(27, 125)},    // 8 down, the most 16 bits hold
      {&white, QSize(26, 124)},    // past it
      {&oddWhite, QSize(202, 138)},
      {&random, QSize(202, 78)},  // 3 -> 2 across, the tallest rows it takes in 16 bits
      {&oddWhite, QSize(202, 78)},
      {&oddWhite,
       QSize(202, 77)},  // past them {&oddWhite, QSize(202, 29)},  // 3 -> 2 across, 7.1 down
  };
  for (const auto& [src, size] : cases) {
    EXPECT_EQ(levelsOf(scaleToGray(GrayImage(*src), size).toQImage()),
              areaMeanByDefinition(*src, size))
        << src->width() << "x" << src->height() << " -> " << size.width() << "x" << size.height();
  }
}

TEST(ScaleToGray, NullEmptyAndInvalidSizes) {
  EXPECT_TRUE(scaleToGray(GrayImage(), QSize(-1, 10)).isNull());
  const GrayImage image(indexedGrayOf(2, 2, {1, 2, 3, 4}));
  EXPECT_TRUE(scaleToGray(image, QSize(0, 10)).isNull());
  expectThrowWithText<std::invalid_argument>([&] { scaleToGray(image, QSize(-1, 10)); },
                                             "scaleToGray: dstSize is invalid");
}

}  // namespace
}  // namespace imageproc

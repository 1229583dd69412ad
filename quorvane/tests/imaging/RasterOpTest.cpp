/*
 * Checks the word-based raster operations on binary images against a slow reference that decides
 * one pixel at a time, then covers what random comparison can miss: padding bits, overlapping
 * moves inside one image, shared buffers and rejected arguments. The reference works on its own
 * copy of the destination, so a test computes the expected image from the untouched input and
 * compares pixels after the real call. The grey operators are checked at the end on one-row images
 * with hand-computed levels.
 */
#include <gtest/gtest.h>

#include "TestImages.h"
#include "imaging/GrayRasterOp.h"
#include "imaging/RasterOp.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::pixels;
using test::randomImage;

// The operator applied pixel by pixel, as a reference.
template <typename Rop>
BinaryImage referenceRasterOp(BinaryImage dst, const QRect& r, const BinaryImage& src,
                              QPoint srcPos) {
  // The result is a separate image, so the loop reads only old destination pixels, even when
  // source and destination are the same image. Its initial content doesn't matter, as the loop
  // fills every pixel.
  BinaryImage result(dst.size());
  for (int y = 0; y < dst.height(); ++y) {
    for (int x = 0; x < dst.width(); ++x) {
      uint32_t d = dst.getPixel(x, y);
      if (r.contains(x, y)) {
        // The source position corresponds to the rectangle's top left corner. For QRect(70, 3, 40,
        // 5) and source (5, 1), destination pixel (72, 4) reads source pixel (7, 2).
        const uint32_t s = src.getPixel(srcPos.x() + x - r.x(), srcPos.y() + y - r.y());
        // The operators work on whole words, so a pixel is widened to all ones or all zeros and
        // one bit of the answer is kept. A complemented 0 becomes ~0u, and the mask turns that
        // into 1.
        d = Rop::transform(s ? ~0u : 0u, d ? ~0u : 0u) & 1;
      }
      result.fill(QRect(x, y, 1, 1), d ? BLACK : WHITE);
    }
  }
  return result;
}

// The source area takes its size from dstRect. Both areas must fit the 130x12 images used below: a
// 9x1 rectangle read from (120, 11) ends at column 128 in the last row.
struct Area {
  QRect dstRect;
  QPoint srcPos;
};

// Equal and unequal bit offsets, one or several words a row, both word ends.
const Area kAreas[] = {{QRect(70, 3, 40, 5), QPoint(5, 1)},  {QRect(5, 0, 100, 9), QPoint(29, 2)},
                       {QRect(0, 0, 130, 12), QPoint(0, 0)}, {QRect(32, 1, 64, 4), QPoint(64, 2)},
                       {QRect(31, 0, 1, 12), QPoint(3, 0)},  {QRect(3, 2, 20, 3), QPoint(100, 5)},
                       {QRect(33, 4, 31, 6), QPoint(1, 0)},  {QRect(60, 0, 70, 12), QPoint(0, 0)},
                       {QRect(1, 1, 128, 10), QPoint(0, 2)}, {QRect(10, 0, 9, 1), QPoint(120, 11)}};

template <typename Rop>
void expectMatchesReference(const char* name) {
  for (const Area& a : kAreas) {
    const BinaryImage src = randomImage(130, 12, 11);
    // Made anew for every area, because rasterOp writes into it and the next area would otherwise
    // start from changed pixels.
    BinaryImage dst = randomImage(130, 12, 12);
    // Has to come before the rasterOp call, which overwrites the destination that the reference
    // needs as input.
    const BinaryImage expected = referenceRasterOp<Rop>(dst, a.dstRect, src, a.srcPos);
    rasterOp<Rop>(dst, a.dstRect, src, a.srcPos);
    EXPECT_EQ(pixels(dst), pixels(expected))
        << name << " at " << a.dstRect.x() << "," << a.dstRect.y() << " from " << a.srcPos.x();
  }
}

TEST(RasterOp, EveryOperatorMatchesPixelReference) {
  expectMatchesReference<RopSrc>("src");
  expectMatchesReference<RopAnd<RopSrc, RopDst>>("and");
  expectMatchesReference<RopOr<RopSrc, RopDst>>("or");
  expectMatchesReference<RopExclusiveOr<RopSrc, RopDst>>("xor");
  expectMatchesReference<RopAnd<RopComplement<RopSrc>, RopDst>>("dst and not src");
  expectMatchesReference<RopAnd<RopSrc, RopComplement<RopDst>>>("src and not dst");
  expectMatchesReference<RopComplement<RopSrc>>("not src");
  expectMatchesReference<RopOr<RopSrc, RopComplement<RopDst>>>("src or not dst");
  expectMatchesReference<RopOr<RopComplement<RopSrc>, RopDst>>("dst or not src");
}

// Every pairing of bit offsets (word starts, ends and middles of 32- and 64-bit words) with
// widths on and off byte and word multiples, so both row ends, the 64-pixel middle steps and
// the single word left over after them are all exercised.
TEST(RasterOp, OffsetsAndWidthsMatchPixelReference) {
  // The furthest reach is 65 + 200 = 265 in the destination and 95 + 200 = 295 in the source, both
  // within the 300 columns. Larger entries need wider images, or rasterOp throws for an area
  // outside the image.
  const int dstOffsets[] = {0, 1, 7, 31, 32, 33, 63, 64, 65};
  const int srcOffsets[] = {0, 3, 31, 32, 64, 95};
  const int widths[] = {1, 7, 8, 9, 31, 32, 33, 63, 64, 65, 96, 127, 129, 200};
  const BinaryImage src = randomImage(300, 3, 31);
  const BinaryImage original = randomImage(300, 3, 32);
  for (const int dstX : dstOffsets) {
    for (const int srcX : srcOffsets) {
      for (const int width : widths) {
        const QRect area(dstX, 1, width, 2);
        const QPoint srcPos(srcX, 0);
        // Inverting twice gives the same pixels in a buffer that may be overwritten, while the
        // original stays intact as input for the reference and for later rounds.
        BinaryImage orResult = original.inverted().inverted();
        rasterOp<RopOr<RopSrc, RopDst>>(orResult, area, src, srcPos);
        EXPECT_EQ(pixels(orResult),
                  pixels(referenceRasterOp<RopOr<RopSrc, RopDst>>(original, area, src, srcPos)))
            << "or " << dstX << " from " << srcX << " width " << width;
        BinaryImage subtracted = original.inverted().inverted();
        rasterOp<RopAnd<RopComplement<RopSrc>, RopDst>>(subtracted, area, src, srcPos);
        EXPECT_EQ(pixels(subtracted),
                  pixels(referenceRasterOp<RopAnd<RopComplement<RopSrc>, RopDst>>(original, area,
                                                                                  src, srcPos)))
            << "dst and not src " << dstX << " from " << srcX << " width " << width;
        // The same row of one image moved onto itself, both directions.
        BinaryImage moved = original.inverted().inverted();
        // Source and destination are one image here, so with offsets 0 and 1 the areas overlap in
        // all but one column. The reference reads from the original, so a word read after it was
        // already overwritten shows up as a difference.
        rasterOp<RopSrc>(moved, QRect(dstX, 1, width, 1), moved, QPoint(srcX, 1));
        EXPECT_EQ(pixels(moved),
                  pixels(referenceRasterOp<RopSrc>(original, QRect(dstX, 1, width, 1), original,
                                                   QPoint(srcX, 1))))
            << "move " << dstX << " from " << srcX << " width " << width;
      }
    }
  }
}

TEST(RasterOp, PaddingBitsKeepTheirValues) {
  // A row of 40 pixels takes two words. The second holds pixels 32 to 39 in its top 8 bits and 24
  // bits of padding below them.
  BinaryImage dst(40, 2, WHITE);
  dst.data()[1] = 0x00FFFFFF;  // row 0, padding bits of the second word set
  const BinaryImage src(40, 2, BLACK);
  rasterOp<RopSrc>(dst, src);
  // The 8 pixels turned black and the padding set above survived, which together give all ones. In
  // row 1 the padding was not set, and the black source must not leak into it.
  EXPECT_EQ(dst.data()[1], 0xFFFFFFFFu);
  EXPECT_EQ(dst.data()[3] & 0x00FFFFFF, 0u);
}

TEST(RasterOp, OneRectangleOfOneImageMovedOntoItselfEqualsMoveFromCopy) {
  // The overlap decides which order of rows and words works. "One down" copies rows 5 to 24 onto 6
  // to 25, so going from the top would overwrite row 6 before it is read; "one up and left" needs
  // the opposite. "Word right" shifts by 42 - 10 = 32 pixels, so the bit offsets agree and only
  // the order of words matters.
  struct Move {
    const char* what;
    QRect dstRect;
    QPoint srcPos;
  } moves[] = {
      {"one right", QRect(11, 5, 90, 20), QPoint(10, 5)},
      {"one down", QRect(10, 6, 90, 20), QPoint(10, 5)},
      {"one up and left", QRect(9, 4, 90, 20), QPoint(10, 5)},
      {"word right, same offset", QRect(42, 5, 70, 20), QPoint(10, 5)},
      {"far left, same row", QRect(0, 5, 70, 20), QPoint(57, 5)},
      {"right within a word", QRect(20, 3, 10, 20), QPoint(3, 3)},
      {"right across words", QRect(35, 0, 90, 30), QPoint(2, 0)},
      {"down and right", QRect(33, 9, 90, 20), QPoint(1, 1)},
  };
  for (const Move& m : moves) {
    BinaryImage image = randomImage(130, 30, 21);
    const BinaryImage untouched = image.inverted().inverted();  // its own buffer
    BinaryImage expected = untouched.inverted().inverted();
    // Source and destination are different buffers in this call, so the overlap can't influence
    // the expected image.
    rasterOp<RopSrc>(expected, m.dstRect, untouched, m.srcPos);
    rasterOp<RopSrc>(image, m.dstRect, image, m.srcPos);
    EXPECT_EQ(pixels(image), pixels(expected)) << m.what;

    BinaryImage xorImage = untouched.inverted().inverted();
    BinaryImage xorExpected = untouched.inverted().inverted();
    // Xor also depends on the old destination. A pixel combined twice with the same source bit
    // would return to its old value, an error that a plain copy can't reveal.
    rasterOp<RopExclusiveOr<RopSrc, RopDst>>(xorExpected, m.dstRect, untouched, m.srcPos);
    rasterOp<RopExclusiveOr<RopSrc, RopDst>>(xorImage, m.dstRect, xorImage, m.srcPos);
    EXPECT_EQ(pixels(xorImage), pixels(xorExpected)) << "xor " << m.what;
  }
}

TEST(RasterOp, SharedSourceIsNeverChanged) {
  const BinaryImage src = randomImage(64, 4, 5);
  // The pixels are saved as plain numbers, which no write to an image can alter. The last check
  // makes sure the operation did change dst, as a call without effect would pass the first one.
  const std::vector<int> before = pixels(src);
  BinaryImage dst = src;
  rasterOp<RopComplement<RopSrc>>(dst, QRect(1, 1, 40, 2), src, QPoint(3, 0));
  EXPECT_EQ(pixels(src), before);
  EXPECT_NE(pixels(dst), before);
}

TEST(RasterOp, OnePixelAtTheLastBitOfAWord) {
  BinaryImage dst(64, 3, WHITE);
  const BinaryImage src(64, 3, BLACK);
  // The leftmost pixel is the highest bit of a word, so pixel 31 is the lowest and a lone black
  // pixel there reads as 1. The source bit comes from pixel 0, the other end of its word.
  rasterOp<RopSrc>(dst, QRect(31, 0, 1, 3), src, QPoint(0, 0));
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(dst.data()[y * 2], 1u);
    EXPECT_EQ(dst.data()[y * 2 + 1], 0u);
  }
}

TEST(RasterOp, Errors) {
  BinaryImage dst(100, 50, WHITE);
  const BinaryImage src(100, 50, BLACK);
  BinaryImage null;
  // Empty rectangles are no-ops, even on null images.
  rasterOp<RopSrc>(null, QRect(), null, QPoint());
  rasterOp<RopSrc>(dst, QRect(5, 5, 0, 3), null, QPoint());

  // The areas miss by a single pixel: 1 + 100 = 101 columns in dst, 91 + 10 = 101 columns and 41 +
  // 10 = 51 rows in src, against a size of 100x50.
  struct Case {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"rasterOp: can't operate on null images",
       [&] { rasterOp<RopSrc>(dst, QRect(0, 0, 1, 1), null, QPoint()); }},
      {"rasterOp: can't operate on null images",
       [&] { rasterOp<RopSrc>(null, QRect(0, 0, 1, 1), src, QPoint()); }},
      {"rasterOp: can't operate on null images", [&] { rasterOp<RopSrc>(dst, null); }},
      {"rasterOp: can't operate on null images", [&] { rasterOp<RopSrc>(null, null); }},
      {"rasterOp: raster area exceedes the dst image",
       [&] { rasterOp<RopSrc>(dst, QRect(1, 0, 100, 50), src, QPoint()); }},
      {"rasterOp: raster area exceedes the dst image",
       [&] { rasterOp<RopSrc>(dst, QRect(-1, 0, 5, 5), src, QPoint()); }},
      {"rasterOp: raster area exceedes the src image",
       [&] { rasterOp<RopSrc>(dst, QRect(0, 0, 10, 10), src, QPoint(91, 0)); }},
      {"rasterOp: raster area exceedes the src image",
       [&] { rasterOp<RopSrc>(dst, QRect(0, 0, 10, 10), src, QPoint(0, 41)); }},
      {"rasterOp: images have different sizes",
       [&] { rasterOp<RopSrc>(dst, BinaryImage(100, 51, BLACK)); }},
  };
  for (const Case& c : cases) {
    expectThrowWithText<std::invalid_argument>(c.call, c.text);
  }
  // The destination began white and the valid source is black, so one pixel written before a throw
  // would be counted here.
  EXPECT_EQ(dst.countBlackPixels(), 0);
}

TEST(RasterOp, RunTimeWrapper) {
  const BinaryImage src = randomImage(50, 5, 8);
  BinaryImage viaWrapper = randomImage(50, 5, 9);
  // Copied before the wrapper runs, so both calls start from the same pixels.
  BinaryImage direct = viaWrapper.inverted().inverted();
  const TemplateRasterOp<RopOr<RopSrc, RopDst>> dilate;
  const AbstractRasterOp& op = dilate;
  op(viaWrapper, QRect(3, 1, 40, 3), src, QPoint(7, 2));
  rasterOp<RopOr<RopSrc, RopDst>>(direct, QRect(3, 1, 40, 3), src, QPoint(7, 2));
  EXPECT_EQ(viaWrapper, direct);
}

// Indexed8 stores one byte a pixel. With a single row the levels lie next to each other from
// bits() on, and the padding Qt adds at the end of a row can't get between them.
QImage grayImageOf(std::initializer_list<uint8_t> levels) {
  QImage image(int(levels.size()), 1, QImage::Format_Indexed8);
  std::copy(levels.begin(), levels.end(), image.bits());
  return image;
}

TEST(GrayRasterOp, Operators) {
  QImage screen = grayImageOf({10, 200, 0, 77});
  // The expected level is 255 - src * (255 - dst) / 255 in integers. A source of 255 keeps the
  // destination, a source of 0 gives 255, and 128 over 77 gives 255 - 22784 / 255 = 255 - 89 =
  // 166.
  grayRasterOp<GRopScreenInvertedSrc>(screen, grayImageOf({255, 255, 0, 128}));
  EXPECT_EQ(std::vector<uint8_t>(screen.bits(), screen.bits() + 4),
            (std::vector<uint8_t>{10, 200, 255, 255 - 128 * 178 / 255}));
  QImage half = grayImageOf({0});
  grayRasterOp<GRopScreenInvertedSrc>(half, grayImageOf({128}));
  EXPECT_EQ(half.bits()[0], 127);

  QImage inverted = grayImageOf({1, 2, 3});
  grayRasterOp<GRopInvertedSrc>(inverted, grayImageOf({0, 100, 255}));
  EXPECT_EQ(std::vector<uint8_t>(inverted.bits(), inverted.bits() + 3),
            (std::vector<uint8_t>{255, 155, 0}));
}

TEST(GrayRasterOp, Errors) {
  QImage dst = grayImageOf({1, 2});
  QImage null;
  expectThrowWithText<std::invalid_argument>([&] { grayRasterOp<GRopInvertedSrc>(dst, null); },
                                             "grayRasterOp: can't operate on null images");
  expectThrowWithText<std::invalid_argument>([&] { grayRasterOp<GRopInvertedSrc>(null, dst); },
                                             "grayRasterOp: can't operate on null images");
  expectThrowWithText<std::invalid_argument>(
      [&] {
        grayRasterOp<GRopInvertedSrc>(dst, grayImageOf({1, 2, 3}));
      },
      "grayRasterOp: images sizes are not the same");
  // A 1-bit image has fewer bytes a row than pixels.
  QImage mono(2, 1, QImage::Format_Mono);
  // The mono image is 2x1 like dst, so the size check passes and the depth has to be what rejects
  // it.
  expectThrowWithText<std::invalid_argument>([&] { grayRasterOp<GRopInvertedSrc>(dst, mono); },
                                             "grayRasterOp: images are not 8-bit");
}

}  // namespace
}  // namespace imageproc

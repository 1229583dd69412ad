/*
 * Deflates a patterned image in horizontal bands, joins the bands into one zlib stream and has
 * zlib inflate it again. The expected bytes come from rawScanlines, built without the code under
 * test, so a fault in the bands, their joins or the combined checksum shows up as a difference.
 * The other tests fix how rows are split, how many bands a thread count gives, and the two edge
 * bands: a single one and one without rows.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "utils/StampDeflate.h"

namespace {

using BinaryImageEncoding::BandRows;

QImage patternImage(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
  for (int y = 0; y < height; ++y) {
    uchar* row = image.scanLine(y);
    // Qt pads each scanline to a multiple of 4 bytes. A grey row 301 wide has 301 pixel bytes in
    // 304, and the padding is neither filled here nor compared later.
    const int bytes = width * (format == QImage::Format_Grayscale8 ? 1 : 3);
    // Runs and noise both, so deflate emits literals, matches and several blocks.
    for (int x = 0; x < bytes; ++x) row[x] = uchar(x < bytes / 2 ? (y / 7) * 31 : (x * y) ^ 0x5A);
  }
  return image;
}

QByteArray rawScanlines(const QImage& image) {
  const int bytes = image.width() * (image.format() == QImage::Format_Grayscale8 ? 1 : 3);
  QByteArray raw;
  for (int y = 0; y < image.height(); ++y) {
    // The stream holds one zero byte before each row, so the 301 x 97 grey image gives 97 * 302 =
    // 29294 bytes.
    raw.append('\0');
    raw.append(reinterpret_cast<const char*>(image.constScanLine(y)), bytes);
  }
  return raw;
}

QByteArray joinedStream(const std::vector<BinaryImageEncoding::StampDeflateBlock>& blocks) {
  QByteArray stream(BinaryImageEncoding::kStampZlibHeader, 2);
  for (const auto& block : blocks) stream.append(block.compressed);
  const std::uint32_t adler = BinaryImageEncoding::combinedAdler32(blocks);
  // A zlib stream ends with its Adler-32, highest byte first.
  for (int shift = 24; shift >= 0; shift -= 8) stream.append(char((adler >> shift) & 0xFF));
  return stream;
}

TEST(StampDeflate, BandRowsCoverEveryRowOnceInOrder) {
  struct Case {
    int height;
    int bands;
    std::vector<BandRows> rows;
  };
  // Each edge is height * i / bands rounded down: 10 rows in 4 bands cut at 2.5, 5 and 7.5, hence
  // 2, 5 and 7. With more bands than rows some band is empty, as {0, 0} shows.
  const Case cases[] = {
      {10, 4, {{0, 2}, {2, 5}, {5, 7}, {7, 10}}},
      {10, 1, {{0, 10}}},
      {3, 4, {{0, 0}, {0, 1}, {1, 2}, {2, 3}}},
      {7016, 3, {{0, 2338}, {2338, 4677}, {4677, 7016}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BinaryImageEncoding::stampBandRows(c.height, c.bands), c.rows)
        << c.height << " rows in " << c.bands;
  }
}

TEST(StampDeflate, BandCountIsHalfTheThreadsFromOneToFour) {
  // Half of 0 or 1 thread would be no band at all, so 1 is the floor; 64 threads stop at 4.
  const std::pair<unsigned, int> cases[] = {{0, 1}, {1, 1}, {3, 1}, {4, 2}, {5, 2},
                                            {6, 3}, {7, 3}, {8, 4}, {64, 4}};
  for (const auto& [threads, bands] : cases) {
    EXPECT_EQ(BinaryImageEncoding::stampBandCount(threads), bands) << threads << " threads";
  }
}

TEST(StampDeflate, JoinedBandsInflateToTheScanlinesWithTheirAdler32) {
  for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB888}) {
    const QImage image = patternImage(301, 97, format);
    const QByteArray raw = rawScanlines(image);
    // 97 bands leave a single row in each.
    for (const int bands : {1, 3, 4, 97}) {
      const auto blocks = BinaryImageEncoding::deflateBands(image, bands);
      ASSERT_EQ(blocks.size(), size_t(bands));
      const QByteArray stream = joinedStream(blocks);
      // uncompress checks the zlib header and the trailing Adler-32 itself.
      QByteArray inflated(raw.size() + 16, '\0');
      // Goes in as the capacity and comes back as the inflated length. The 16 spare bytes let a
      // slightly overlong result reach the comparison.
      uLongf inflatedSize = uLongf(inflated.size());
      ASSERT_EQ(
          uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedSize,
                     reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size())),
          Z_OK)
          << bands << " bands";
      inflated.resize(int(inflatedSize));
      EXPECT_EQ(inflated, raw) << bands << " bands";
      const uLong adler =
          adler32(1, reinterpret_cast<const Bytef*>(raw.constData()), uInt(raw.size()));
      EXPECT_EQ(BinaryImageEncoding::combinedAdler32(blocks), adler);
    }
  }
}

TEST(StampDeflate, SingleBandIsItsOwnStream) {
  const QImage image = patternImage(64, 10, QImage::Format_Grayscale8);
  const auto block = BinaryImageEncoding::deflateBand(image, 0, 10, true);
  const QByteArray raw = rawScanlines(image);
  EXPECT_EQ(block.rawLength, std::uint64_t(raw.size()));
  EXPECT_EQ(block.checksum,
            adler32(1, reinterpret_cast<const Bytef*>(raw.constData()), uInt(raw.size())));
  EXPECT_EQ(BinaryImageEncoding::combinedAdler32({block}), block.checksum);
}

TEST(StampDeflate, BandWithoutRowsHoldsOnlyItsFlush) {
  const QImage image = patternImage(16, 4, QImage::Format_RGB888);
  // Rows 2 to 2 are an empty range, and 1 is the Adler-32 of no bytes.
  const auto block = BinaryImageEncoding::deflateBand(image, 2, 2, false);
  EXPECT_EQ(block.rawLength, 0u);
  EXPECT_EQ(block.checksum, 1u);
  // A sync flush of nothing is one empty stored block.
  EXPECT_EQ(block.compressed, QByteArray("\x00\x00\x00\xff\xff", 5));
}

}  // namespace

/*
 * Checks the TIFF reader and writer against each other and against libtiff. Small generated images
 * go through writeBytes and readBytes in memory, or through files in a temporary directory, and
 * are compared pixel by pixel. Two other paths use libtiff on one side alone: tagsOf reads the
 * tags of a file the writer made, and makeTiff builds layouts for the reader. Each case table
 * carries the expected result beside the input. The generated images follow fixed formulas, so
 * calling a page function twice gives equal images that can serve as both input and expected
 * value.
 */
#include <gtest/gtest.h>
#include <tiffio.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include "QtPrinters.h"
#include "TiffTestFiles.h"
#include "core/TiffReader.h"
#include "core/TiffWriter.h"

namespace {

// Holds ordinary bytes but reports itself as sequential, so a refusal can only come from the kind
// of device and not from its content.
class SequentialBuffer : public QBuffer {
 public:
  using QBuffer::QBuffer;
  bool isSequential() const override { return true; }
};

// The array is taken by value because QBuffer needs a non-const pointer, and the copy lives until
// the read is over. Pages count from 0. The image comes back unchecked, so a failed read reaches
// the caller as a null image.
QImage readBytes(QByteArray bytes, int page = 0) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return TiffReader::readImage(buffer, page);
}

// A refused write yields an empty array, whatever had already reached the buffer.
QByteArray writeBytes(const QList<QImage>& images) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadWrite);
  if (!TiffWriter::writeImages(buffer, images)) return {};
  return bytes;
}

// The directory's tags as libtiff reads them from the library's output.
struct Tags {
  // TIFFGetField is variadic and stores through untyped pointers, so the compiler cannot check
  // these types: they must stay uint16_t for the short tags and float for the resolutions.
  uint16_t photometric = 0, compression = 0, samples = 0, bits = 0, unit = 0;
  float xres = 0, yres = 0;
};

// Reads the first directory only, so for a file of several pages these are the tags of page 0.
// TIFFGetField leaves its target alone when a tag is absent, so a field that is still 0 can mean
// that the tag was not written. A file that cannot be opened gives all zeros.
Tags tagsOf(const QString& path) {
  Tags tags;
  TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!tiff) return tags;
  TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &tags.photometric);
  TIFFGetField(tiff, TIFFTAG_COMPRESSION, &tags.compression);
  TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &tags.samples);
  TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &tags.bits);
  TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &tags.unit);
  TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &tags.xres);
  TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &tags.yres);
  TIFFClose(tiff);
  return tags;
}

// The two colours decide which bit value stands for white, so swapping them tests the other
// polarity with the same bits. A width of 37 leaves 5 pixels in the last byte of each row, which
// exercises the padding.
QImage monoPage(QRgb color0, QRgb color1, QImage::Format format = QImage::Format_Mono) {
  QImage image(37, 11, format);
  image.setColorTable({color0, color1});
  for (int y = 0; y < image.height(); ++y) {
    // The comparison yields index 1 where the sum is a multiple of 5 and index 0 elsewhere: x = 0,
    // y = 0 gives 1, and x = 1, y = 0 gives 7 % 5 = 2, hence 0.
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, (x * 7 + y * 3) % 5 == 0);
  }
  return image;
}

QImage palettePage() {
  QImage image(13, 9, QImage::Format_Indexed8);
  QVector<QRgb> colors;
  // Red and green add up to 255, an odd number, so they are never equal and no entry is a grey.
  // Red alone already makes all 200 entries distinct.
  for (int i = 0; i < 200; ++i) colors.append(qRgb(i, 255 - i, (i * 37) % 256));
  image.setColorTable(colors);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, uint((x * 13 + y * 29) % 200));
  }
  return image;
}

// Every index equals its grey level, so this table can be dropped on writing without changing a
// pixel. That sets it apart from a table of greys in another order.
QImage grayRampPage() {
  QImage image(19, 7, QImage::Format_Indexed8);
  QVector<QRgb> ramp;
  for (int i = 0; i < 256; ++i) ramp.append(qRgb(i, i, i));
  image.setColorTable(ramp);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, uint((x * 11 + y * 40) % 256));
  }
  return image;
}

// Red grows with x and green with y, so swapped channels or shifted rows show up. The largest
// values are 16 * 15 = 240 and 9 * 25 = 225, so neither leaves the byte range. With ARGB32 the
// alpha runs from 40 to 200, which keeps every pixel partly transparent.
QImage colorPage(QImage::Format format) {
  QImage image(17, 10, format);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y,
                     qRgba(x * 15, y * 25, (x * y) % 256,
                           format == QImage::Format_ARGB32 ? 40 + x * 10 : 255));
    }
  }
  return image;
}

// Qt keeps the resolution in whole dots per metre for each axis: 300 dpi is 300 / 0.0254, stored
// as 11811.
void setDpm(QImage& image, int x, int y) {
  image.setDotsPerMeterX(x);
  image.setDotsPerMeterY(y);
}

TEST(TiffReaderTest, HeaderProbe) {
  // The lengths are passed explicitly because the headers contain zero bytes, which would
  // otherwise end the string. The number 0x2A (or 0x2B for BigTIFF) must be stored in the byte
  // order that the first two letters announce, which is why MM followed by 2A 00 is refused.
  const struct {
    QByteArray header;
    bool accepted;
  } cases[] = {
      {QByteArray("II\x2A\x00", 4), true},
      {QByteArray("II\x2B\x00", 4), true},
      {QByteArray("MM\x00\x2A", 4), true},
      {QByteArray("MM\x00\x2B", 4), true},
      {QByteArray("II\x2C\x00", 4), false},
      {QByteArray("MI\x2A\x00", 4), false},
      {QByteArray("MM\x2A\x00", 4), false},
      {QByteArray("II\x2A", 3), false},
      {QByteArray(), false},
  };
  for (const auto& c : cases) {
    QByteArray bytes = c.header;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(TiffReader::canRead(buffer), c.accepted) << c.header.toHex().toStdString();
    EXPECT_EQ(buffer.pos(), 0);  // the probe consumes nothing
  }
  // The same four bytes are accepted in the table above, so here the state of the device alone
  // causes the refusal: first a sequential one, then one that was never opened.
  QByteArray tiff("II\x2A\x00", 4);
  SequentialBuffer sequential(&tiff);
  sequential.open(QIODevice::ReadOnly);
  EXPECT_FALSE(TiffReader::canRead(sequential));
  QBuffer closed(&tiff);
  EXPECT_FALSE(TiffReader::canRead(closed));
}

TEST(TiffRoundTripTest, EveryPageFormatReadsBackIdentical) {
  const struct {
    const char* name;
    QImage image;
    // The format is not always the one written: MonoLSB comes back as Mono, and Grayscale8 comes
    // back as RGB32 although a grey ramp table returns as Indexed8.
    QImage::Format readFormat;
  } cases[] = {
      {"mono white is 0", monoPage(0xFFFFFFFF, 0xFF000000), QImage::Format_Mono},
      {"mono black is 0", monoPage(0xFF000000, 0xFFFFFFFF), QImage::Format_Mono},
      {"mono two colours", monoPage(qRgb(200, 0, 0), qRgb(0, 0, 90)), QImage::Format_Mono},
      {"mono two greys", monoPage(qRgb(90, 90, 90), qRgb(220, 220, 220)), QImage::Format_Mono},
      {"mono lsb", monoPage(0xFFFFFFFF, 0xFF000000, QImage::Format_MonoLSB), QImage::Format_Mono},
      {"palette", palettePage(), QImage::Format_Indexed8},
      {"grey ramp", grayRampPage(), QImage::Format_Indexed8},
      {"rgb", colorPage(QImage::Format_RGB32), QImage::Format_RGB32},
      {"argb", colorPage(QImage::Format_ARGB32), QImage::Format_ARGB32},
      {"grayscale8", colorPage(QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8),
       QImage::Format_RGB32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage back = readBytes(writeBytes({c.image}));
    // A null image ends the whole test here, since the comparisons below would have nothing to
    // work on.
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.format(), c.readFormat);
    // An indexed or mono image has an alpha channel only if its colour table holds a non-opaque
    // entry, and none here does. So only the ARGB32 case gets the comparison with a tolerance, and
    // the others must match exactly.
    if (c.image.hasAlphaChannel()) {
      EXPECT_TRUE(closeColors(back, c.image));
    } else {
      EXPECT_TRUE(sameColors(back, c.image));
    }
  }
}

TEST(TiffRoundTripTest, GreyTableThatIsNoRampKeepsItsColours) {
  // White at index 0 of an 8-bit image: written without a palette it would turn black.
  QImage image(4, 2, QImage::Format_Indexed8);
  image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128)});
  // The rows become 0 1 2 0 and 1 2 0 1, so each table entry occurs in both. Taken as grey levels,
  // index 2 would show as nearly black instead of 128.
  for (int x = 0; x < 4; ++x) {
    image.setPixel(x, 0, uint(x % 3));
    image.setPixel(x, 1, uint((x + 1) % 3));
  }
  EXPECT_TRUE(sameColors(readBytes(writeBytes({image})), image));
}

// GoogleTest builds a new fixture object for each test, so each one starts with an empty directory
// of its own, and QTemporaryDir removes it with its files afterwards. File names can therefore
// repeat between tests.
class TiffFileTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test writes to a directory
  // that could not be created.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString path(const QString& name) const { return m_dir.filePath(name); }

  QTemporaryDir m_dir;
};

TEST_F(TiffFileTest, MultiPageFileReadsBackAndPassesTiffinfo) {
  QImage bilevel = monoPage(0xFFFFFFFF, 0xFF000000);
  setDpm(bilevel, 11811, 11811);
  const QList<QImage> pages = {bilevel, palettePage(), colorPage(QImage::Format_RGB32)};
  const QString file = path("pages.tif");
  ASSERT_TRUE(TiffWriter::writeImages(file, pages));

  // The file is opened anew for each page, so each read starts at position 0 and does not depend
  // on where the previous one stopped.
  for (int page = 0; page < pages.size(); ++page) {
    QFile input(file);
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sameColors(TiffReader::readImage(input, page), pages[page])) << page;
  }
  QFile input(file);
  ASSERT_TRUE(input.open(QIODevice::ReadOnly));
  // Pages count from 0, so 3 is the first number past the end of a file with three pages.
  EXPECT_TRUE(TiffReader::readImage(input, 3).isNull());
  // tagsOf sees page 0, the bilevel one. The other two pages are LZW, which the tiffinfo output
  // shows below.
  EXPECT_EQ(tagsOf(file).compression, COMPRESSION_CCITTFAX4);

  const QString tiffinfo = QStandardPaths::findExecutable("tiffinfo");
  // The skip returns at once, so only the tiffinfo part is lost. The checks above have already
  // run, and a failure among them still counts.
  if (tiffinfo.isEmpty()) GTEST_SKIP() << "tiffinfo is not installed";
  QProcess process;
  // With -D tiffinfo also reads the image data, so damage in the strips is reported and not just
  // damage in the tags.
  process.start(tiffinfo, {"-D", file});
  ASSERT_TRUE(process.waitForFinished(10000));
  // libtiff prints its errors and warnings to standard error by default, so both streams are
  // searched.
  const QString output = process.readAllStandardOutput() + process.readAllStandardError();
  EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
  EXPECT_FALSE(output.contains("error", Qt::CaseInsensitive)) << output.toStdString();
  EXPECT_FALSE(output.contains("warning", Qt::CaseInsensitive)) << output.toStdString();
  EXPECT_EQ(output.count("TIFF Directory"), 3);
  EXPECT_TRUE(output.contains("CCITT Group 4")) << output.toStdString();
  EXPECT_TRUE(output.contains("palette color")) << output.toStdString();
  EXPECT_TRUE(output.contains("Compression Scheme: LZW")) << output.toStdString();
}

TEST_F(TiffFileTest, WriterChoosesPhotometricCompressionAndSamples) {
  const struct {
    const char* name;
    QImage image;
    // Only the first four fields are given, in the order photometric, compression, samples, bits.
    // Resolution and unit keep their zeros and are not compared in this test.
    Tags expected;
  } cases[] = {
      {"white is 0",
       monoPage(0xFFFFFFFF, 0xFF000000),
       {PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, 1, 1}},
      {"black is 0",
       monoPage(0xFF000000, 0xFFFFFFFF),
       {PHOTOMETRIC_MINISBLACK, COMPRESSION_CCITTFAX4, 1, 1}},
      {"grey ramp", grayRampPage(), {PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW, 1, 8}},
      {"palette", palettePage(), {PHOTOMETRIC_PALETTE, COMPRESSION_LZW, 1, 8}},
      {"alpha", colorPage(QImage::Format_ARGB32), {PHOTOMETRIC_RGB, COMPRESSION_LZW, 4, 8}},
      {"no alpha", colorPage(QImage::Format_RGB32), {PHOTOMETRIC_RGB, COMPRESSION_LZW, 3, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path("out.tif");
    // All cases share one file name. Without the fatal check, a failed write would let tagsOf read
    // the file of the case before.
    ASSERT_TRUE(TiffWriter::writeImage(file, c.image));
    const Tags tags = tagsOf(file);
    EXPECT_EQ(tags.photometric, c.expected.photometric);
    EXPECT_EQ(tags.compression, c.expected.compression);
    EXPECT_EQ(tags.samples, c.expected.samples);
    EXPECT_EQ(tags.bits, c.expected.bits);
  }
}

TEST_F(TiffFileTest, ResolutionInInchesWhenWholeElseCentimetres) {
  // The unit depends on whether the dots per inch come out whole after rounding off the error of
  // the metric value. 11811 * 0.0254 = 299.9994 counts as 300 and 10000 * 0.0254 is 254, but 10100
  // * 0.0254 = 256.54 does not qualify, so 101 dots per centimetre are stored. Reading goes
  // through whole dpi: 257 / 0.0254 gives 10118.
  const struct {
    int dpm;
    uint16_t unit;
    float value;
    int readBackDpm;
  } cases[] = {
      {11811, RESUNIT_INCH, 300.0f, 11811},
      {10000, RESUNIT_INCH, 254.0f, 10000},
      {10100, RESUNIT_CENTIMETER, 101.0f, 10118},  // 256.54 dpi comes back as 257
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpm);
    QImage image = colorPage(QImage::Format_RGB32);
    setDpm(image, c.dpm, c.dpm);
    const QString file = path("dpi.tif");
    ASSERT_TRUE(TiffWriter::writeImage(file, image));
    const Tags tags = tagsOf(file);
    EXPECT_EQ(tags.unit, c.unit);
    // This comparison allows only a few units in the last place of a float, so a stored 299.9994
    // would fail: the rounded 300 itself must be in the file.
    EXPECT_FLOAT_EQ(tags.xres, c.value);
    EXPECT_FLOAT_EQ(tags.yres, c.value);
    QFile input(file);
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_EQ(TiffReader::readImage(input).dotsPerMeterX(), c.readBackDpm);
  }
  // No resolution recorded: none written, none read.
  QImage image = colorPage(QImage::Format_RGB32);
  // 20 dots per metre is about half a dot per inch, and a value this low is expected to count as
  // no resolution. The 0 checked below is the initial value that tagsOf keeps for an absent tag.
  setDpm(image, 20, 20);
  const QString file = path("nodpi.tif");
  ASSERT_TRUE(TiffWriter::writeImage(file, image));
  EXPECT_EQ(tagsOf(file).xres, 0.0f);
}

TEST_F(TiffFileTest, ReaderTakesResolutionUnits) {
  const struct {
    uint16_t unit;
    float value;
    // Without a unit the numbers give only a ratio and must not be taken as dpi. The expected
    // value is then whatever a new QImage starts with, which is asked of Qt here because it can
    // differ between machines.
    int dpm;
  } cases[] = {
      {RESUNIT_INCH, 300.0f, 11811},
      {RESUNIT_CENTIMETER, 118.11f, 11811},  // 11811 dots per metre are 300 dpi
      {RESUNIT_NONE, 300.0f, QImage(1, 1, QImage::Format_Mono).dotsPerMeterX()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const QByteArray bytes = makeTiff(path("res.tif"), "w", [&](TIFF* tiff) {
      setBasicTags(tiff, 8, 1, 8);
      TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
      TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, c.unit);
      TIFFSetField(tiff, TIFFTAG_XRESOLUTION, c.value);
      TIFFSetField(tiff, TIFFTAG_YRESOLUTION, c.value);
      uint8_t row[8] = {0, 10, 20, 30, 40, 50, 60, 70};
      TIFFWriteScanline(tiff, row, 0, 0);
    });
    const QImage image = readBytes(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.dotsPerMeterX(), c.dpm);
    EXPECT_EQ(image.dotsPerMeterY(), c.dpm);
  }
}

TEST_F(TiffFileTest, MissingPhotometricDependsOnCompression) {
  // TIFF packs pixels from the highest bit down, so 0x80 sets pixel 0 and leaves the other seven
  // at 0.
  const uint8_t row[1] = {0x80};  // first pixel 1, the rest 0
  const struct {
    uint16_t compression;
    QRgb firstPixel;
  } cases[] = {
      {COMPRESSION_CCITTFAX4, qRgb(0, 0, 0)},   // white is 0, so the 1 is black
      {COMPRESSION_NONE, qRgb(255, 255, 255)},  // black is 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.compression);
    const QByteArray bytes = makeTiff(path("nophoto.tif"), "w", [&](TIFF* tiff) {
      // The photometric tag is deliberately not set after this call, so the reader has to choose
      // the polarity from the compression.
      setBasicTags(tiff, 8, 1, 1);
      TIFFSetField(tiff, TIFFTAG_COMPRESSION, c.compression);
      TIFFWriteScanline(tiff, const_cast<uint8_t*>(row), 0, 0);
    });
    const QImage image = readBytes(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), c.firstPixel);
    // The neighbouring 0 bit must show the other colour, so a page filled with one colour does not
    // pass.
    EXPECT_NE(image.pixel(1, 0), c.firstPixel);
  }
}

TEST_F(TiffFileTest, PackedPaletteAndGreyDepths) {
  // 4-bit palette: 16 colours, one byte per pixel.
  const QByteArray palette4 = makeTiff(path("p4.tif"), "w", [](TIFF* tiff) {
    setBasicTags(tiff, 5, 1, 4);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    // libtiff copies 2 to the power of the bit depth entries from each of the three pointers, here
    // 16. The bit depth must be set before the colour map, and shorter vectors would be read past
    // their end.
    std::vector<uint16_t> red(16), green(16), blue(16);
    for (int i = 0; i < 16; ++i) {
      red[i] = uint16_t(i * 4369);  // i * 17 * 257
      green[i] = uint16_t(65535 - i * 4369);
      blue[i] = 257 * 100;
    }
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    // Five pixels of 4 bits fill two and a half bytes. The high half comes first, so the bytes
    // give 0, 1, 2, 15, 10, and the last half byte is padding.
    uint8_t row[3] = {0x01, 0x2F, 0xA0};
    TIFFWriteScanline(tiff, row, 0, 0);
  });
  const QImage image = readBytes(palette4);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.format(), QImage::Format_Indexed8);
  EXPECT_EQ(image.colorCount(), 16);
  const int expected[5] = {0, 1, 2, 15, 10};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(image.pixelIndex(x, 0), expected[x]) << x;
  // Pixel 3 has index 15: red is 15 * 4369 = 65535, or 255 in 8 bits, green is 0, and blue is
  // 25700 / 257 = 100.
  EXPECT_EQ(image.pixel(3, 0), qRgb(255, 0, 100));

  // 2-bit grey with white as 0.
  const QByteArray grey2 = makeTiff(path("g2.tif"), "w", [](TIFF* tiff) {
    setBasicTags(tiff, 4, 1, 2);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    uint8_t row[1] = {0x1B};  // 0, 1, 2, 3
    TIFFWriteScanline(tiff, row, 0, 0);
  });
  const QImage grey = readBytes(grey2);
  ASSERT_FALSE(grey.isNull());
  // Two bits give four levels, 255 / 3 = 85 apart. With white as 0 the level is 255 - 85 * value,
  // so the values 0 to 3 give 255, 170, 85 and 0.
  EXPECT_EQ(grey.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(grey.pixel(1, 0), qRgb(170, 170, 170));
  EXPECT_EQ(grey.pixel(2, 0), qRgb(85, 85, 85));
  EXPECT_EQ(grey.pixel(3, 0), qRgb(0, 0, 0));
}

TEST_F(TiffFileTest, BigEndianPaletteKeepsItsColours) {
  const QImage expected = palettePage();
  // The b in the mode makes libtiff write big-endian whatever the byte order of the machine.
  const QByteArray bytes = makeTiff(path("be.tif"), "wb", [&](TIFF* tiff) {
    setBasicTags(tiff, uint32_t(expected.width()), uint32_t(expected.height()), 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    // At 8 bits libtiff takes 256 entries per channel. The source has 200 colours, so the rest
    // stay black, and no pixel refers to them.
    std::vector<uint16_t> red(256, 0), green(256, 0), blue(256, 0);
    // Values whose two bytes differ, so that a wrong byte order shows.
    const auto level = [](int c) { return uint16_t(c == 0 ? 60 : c * 257 - 60); };
    for (int i = 0; i < expected.colorCount(); ++i) {
      red[i] = level(qRed(expected.color(i)));
      green[i] = level(qGreen(expected.color(i)));
      blue[i] = level(qBlue(expected.color(i)));
    }
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    for (int y = 0; y < expected.height(); ++y) {
      // QImage pads its rows to 4 bytes, but libtiff takes only the 13 bytes that the width calls
      // for. The cast is needed because TIFFWriteScanline has a non-const parameter.
      TIFFWriteScanline(tiff, const_cast<uchar*>(expected.constScanLine(y)), uint32_t(y), 0);
    }
  });
  // Makes sure the input really is big-endian, since otherwise the colour check would pass without
  // testing the byte swap.
  ASSERT_TRUE(bytes.startsWith("MM"));
  EXPECT_TRUE(sameColors(readBytes(bytes), expected));
}

TEST_F(TiffFileTest, DamagedInputGivesNullImage) {
  // A valid file of two pages, numbered 0 and 1, from which several cases below are cut or
  // addressed wrongly.
  const QByteArray good = writeBytes({palettePage(), colorPage(QImage::Format_RGB32)});
  ASSERT_FALSE(good.isEmpty());
  const QByteArray noColorMap = makeTiff(path("nomap.tif"), "w", [](TIFF* tiff) {
    setBasicTags(tiff, 4, 1, 4);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    uint8_t row[2] = {0x01, 0x23};
    TIFFWriteScanline(tiff, row, 0, 0);
  });
  // 20000 x 20000 grey pixels declared, one row present: more pixels than any page may hold.
  const QByteArray hugePage = makeTiff(path("huge.tif"), "w", [](TIFF* tiff) {
    setBasicTags(tiff, 20000, 20000, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    // Puts all 20000 rows into one strip, of which only the first row is written. The file stays
    // small while its tags claim 400 million pixels.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 20000);
    std::vector<uint8_t> row(20000, 0x80);
    TIFFWriteScanline(tiff, row.data(), 0, 0);
  });
  // 62476 x 2 pixels of 65280 samples each: one strip would take 8 GB.
  const QByteArray hugeStrip(
      "\x49\x49\x2a\x00\x30\x00\x00\x00\x80\x00\x00\x20\x20\x1c\x0a\x09\x06\x01\xc0\xe0\xb0\xa8\x40"
      "\x02"
      "\x0f\x0c\x88\x42\xe1\xf1\x38\x6c\x42\x09\x16\x89\x41\x62\x71\x98\x14\x72\x2d\x15\x8d\xc0\x40"
      "\x00"
      "\x0e\x00\x00\x01\x03\x00\x01\x00\x00\x00\x0c\xf4\x00\x00\x01\x01\x03\x00\x01\x00\x00\x00\x02"
      "\x00"
      "\x00\x00\x02\x01\x03\x00\x01\x00\x00\x00\x08\x00\x00\x00\x03\x01\x03\x00\x01\x00\x00\x00\x05"
      "\x00"
      "\x00\x00\x06\x01\x03\x00\x01\x00\x00\x00\x03\x00\x00\x00\x11\x01\x04\x00\x01\x00\x00\x00\x08"
      "\x00"
      "\x00\x00\x15\x01\x03\x00\x01\x00\x00\x00\x00\xff\xf7\x00\x17\x01\x04\x00\x01\x00\x00\x00\x27"
      "\x00"
      "\x00\x00\x1a\x01\x05\x00\x01\x00\x00\x00\x00\x15\x01\x03\x00\x01\x00\x00\x00\x00\xff\xf7\x00"
      "\x17"
      "\x01\x04\x00\x01\x00\x00\x00\x27\x00\x00\x00\x1a\x01\x05\x00\x01\x00\x00\x00\xde\x00\x00\x00"
      "\x1b"
      "\x01\x05\x00\x01\x00\x00\x00\xe6\x00\x00\x00\x1c\x01\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00"
      "\x28"
      "\x01\x03\x00\x01\x00\x00\x00\x02\x00\x00\x00\x40\x01\x03\x00\x00\x03\x00\x00\xee\x00\x00\x00"
      "\x53"
      "\x01\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x64\x00\x00\x00\x01\x00\x00\x00"
      "\x64"
      "\x00\x00\x00\x01\x00\x00\x00\x00\x00\xff\xff\x00\x00\xff\xff\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff"
      "\xff"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00"
      "\x00\x00\x00\x00\x00\x00\x00\xde\x00\x00\x00\x1b\x01\x05\x00\x01\x00\x00\x00\x00\x00\x00\x00"
      "\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00",
      448);
  // The cases fail at different stages. Some have no usable directory, such as the zeroed body,
  // whose offset to the first directory is 0. Others have a valid file but a wrong page number, or
  // a directory whose declared sizes or missing tags rule out decoding. The truncated file is
  // asked for its second page.
  const struct {
    const char* name;
    QByteArray bytes;
    int page;
  } cases[] = {
      {"header only", good.left(8), 0},
      {"strip beyond the allocation limit", hugeStrip, 0},
      {"page beyond the pixel limit", hugePage, 0},
      {"truncated", good.left(good.size() / 2), 1},
      {"page beyond the last", good, 2},
      {"negative page", good, -1},
      {"palette without colour map", noColorMap, 0},
      {"not a tiff", QByteArray("GIF89a........"), 0},
      {"zeroed body", QByteArray("II\x2A\x00", 4) + QByteArray(64, '\0'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(readBytes(c.bytes, c.page).isNull());
  }
}

TEST_F(TiffFileTest, WriterRefusals) {
  // A refused write must also leave no file behind, which the next line checks.
  EXPECT_FALSE(TiffWriter::writeImage(path("null.tif"), QImage()));
  EXPECT_FALSE(QFile::exists(path("null.tif")));
  // The parent directories do not exist, and the writer is expected to fail and not create them.
  EXPECT_FALSE(TiffWriter::writeImage(path("missing/dir/x.tif"), palettePage()));

  QByteArray bytes;
  SequentialBuffer sequential(&bytes);
  sequential.open(QIODevice::WriteOnly);
  EXPECT_FALSE(TiffWriter::writeImage(sequential, palettePage()));
  QBuffer readOnly(&bytes);
  readOnly.open(QIODevice::ReadOnly);
  EXPECT_FALSE(TiffWriter::writeImage(readOnly, palettePage()));
  // One null image refuses the whole list, even though the page before it could be written, and no
  // partial file may remain.
  EXPECT_FALSE(TiffWriter::writeImages(path("some.tif"), {palettePage(), QImage()}));
  EXPECT_FALSE(QFile::exists(path("some.tif")));
}

TEST_F(TiffFileTest, ReplacesAnExistingFileWhole) {
  const QString file = path("page.tif");
  ASSERT_TRUE(TiffWriter::writeImage(file, palettePage()));
  ASSERT_TRUE(TiffWriter::writeImage(file, grayRampPage()));
  QFile input(file);
  ASSERT_TRUE(input.open(QIODevice::ReadOnly));
  EXPECT_TRUE(sameColors(TiffReader::readImage(input), grayRampPage()));
  // The listing must hold the target alone, so any temporary or backup file left by the writer
  // would fail the test.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"page.tif"});
}

}  // namespace

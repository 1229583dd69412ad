/*
 * Writes small pages and hand-made PNG files into a temporary folder and checks what the packed
 * PNG writers and reader accept, refuse and give back. A page goes full circle: tonePage makes the
 * bytes, marked adds the text key that states its kind, a writer stores it, and samePixels
 * compares what readPackedPng returns. Files the writers would not produce come from the fixture
 * writers, or are cut and spliced from a good file. A refusal shows as a null image or a false
 * return, and some tests also check the error text and the log.
 */
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <thread>

#include "ExternalTool.h"
#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "PngFixtures.h"
#include "TemporaryFolderTest.h"
#include "utils/PackedPngReader.h"
#include "utils/PageImageKinds.h"
#include "utils/StampDeflate.h"
#include "utils/TonePngWriter.h"

namespace {

using namespace BinaryImageEncoding;
using folivox::testing::PngFixture;
using folivox::testing::writeDeclaredPng;
using folivox::testing::writeFixturePng;

// The pattern depends on both axes, so shifted columns or swapped rows change the bytes: byte 1 of
// row 2 is 7 + 26 = 33. Only pixel bytes are set. A 37-pixel RGB row has 111 of them in a 112-byte
// scan line, and the padding byte stays uninitialised.
QImage tonePage(QImage::Format format, int width = 37, int height = 23) {
  QImage image(width, height, format);
  const int bytes = width * (format == QImage::Format_Grayscale8 ? 1 : 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < bytes; ++x) image.scanLine(y)[x] = uchar((x * 7 + y * 13) % 256);
  }
  return image;
}

// Takes the image by value, so the caller's page stays unmarked and can serve in several cases.
QImage marked(QImage image, const char* key) {
  image.setText(key, "1");
  return image;
}

// Compares size, format and the bytes that hold pixels, but not text, resolution or colour space.
// The byte count rounds up to whole bytes: 37 RGB pixels give (37 * 24 + 7) / 8 = 111. Comparing
// whole scan lines would read padding that tonePage never sets, and could fail at random.
bool samePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return false;
  const int bytes = (a.width() * a.depth() + 7) / 8;
  for (int y = 0; y < a.height(); ++y) {
    if (memcmp(a.constScanLine(y), b.constScanLine(y), size_t(bytes)) != 0) return false;
  }
  return true;
}

class PackedPngCodec : public folivox::testing::TemporaryFolderTest {};

TEST_F(PackedPngCodec, MarkedTonePagesRoundTrip) {
  struct Case {
    const char* name;
    QImage page;
    int bandCount;  // 0: libpng's compressor
  };
  QImage stamp = marked(tonePage(QImage::Format_RGB888), kStampCompositeKey);
  stamp.setText(kDetectedStampsKey, "3");
  // The second word lies outside Latin-1, the only character set a tEXt chunk can hold, so it
  // survives only when the text is written as UTF-8.
  stamp.setText("note", QString::fromUtf8("Seite \xc3\xbc \xe4\xb8\xad"));
  // The two axes differ so that a mix-up between them shows in the comparison below.
  stamp.setDotsPerMeterX(11811);
  stamp.setDotsPerMeterY(94488);
  QImage grey = marked(tonePage(QImage::Format_Grayscale8), kPictureToneKey);
  grey.setDotsPerMeterX(11811);
  grey.setDotsPerMeterY(11811);
  // An RGB profile does not fit a grey file: the page is written without it.
  grey.setColorSpace(QColorSpace::SRgb);
  QImage rgbTone = marked(tonePage(QImage::Format_RGB888), kPictureToneKey);
  rgbTone.setColorSpace(QColorSpace::SRgb);
  const Case cases[] = {
      {"grey picture tone", grey, 0},    {"rgb picture tone", rgbTone, 0},
      {"rgb stamp composite", stamp, 0}, {"grey in bands", grey, 3},
      {"rgb in bands", stamp, 4},
  };
  for (const Case& c : cases) {
    // The case name doubles as the file name, so names must be unique within a test and usable in
    // a path.
    const QString file = path(QString::fromLatin1(c.name) + ".png");
    QString error;
    ASSERT_TRUE(writeTonePngInBands(c.page, file, &error, c.bandCount))
        << c.name << ": " << error.toStdString();
    const QImage back = readPackedPng(file);
    ASSERT_FALSE(back.isNull()) << c.name;
    EXPECT_TRUE(samePixels(back, c.page)) << c.name;
    // Equal key lists mean that no key was lost and none was added. The values are compared one by
    // one after that.
    EXPECT_EQ(back.textKeys(), c.page.textKeys()) << c.name;
    for (const QString& key : c.page.textKeys()) EXPECT_EQ(back.text(key), c.page.text(key));
    // Resolution comes back when it was written (a zero resolution is written as none).
    if (c.page.dotsPerMeterX() > 0) {
      EXPECT_EQ(back.dotsPerMeterX(), c.page.dotsPerMeterX()) << c.name;
      EXPECT_EQ(back.dotsPerMeterY(), c.page.dotsPerMeterY()) << c.name;
    }
    // A general reader (Qt over libpng) sees the same pixels.
    const QImage general = QImage(file).convertToFormat(c.page.format());
    EXPECT_TRUE(samePixels(general, c.page)) << c.name;
    // pngcheck judges the file's structure and checksums apart from the reader under test, which
    // matters most for the cases whose bands are assembled without libpng's compressor.
    FOLIVOX_RUN_TOOL(check, "pngcheck", {file});
    EXPECT_EQ(check.exitCode, 0) << c.name << ": " << check.output.toStdString();
  }
}

TEST_F(PackedPngCodec, WritersRefuseUnmarkedOrWrongPages) {
  const QString toneError = "Expected marked continuous-tone book pixels";
  const QString stampError = "Expected a marked RGB stamp image";
  using Writer = bool (*)(const QImage&, const QString&, QString*);
  struct Case {
    const char* name;
    Writer writer;
    QImage page;
    QString error;  // empty: accepted
  };
  const QImage rgb = tonePage(QImage::Format_RGB888);
  const QImage grey = tonePage(QImage::Format_Grayscale8);
  // The kind key and the pixel format must fit together. The tone writer refuses grey pixels that
  // carry only the stamp key, and refuses RGB32 even with the tone key. The stamp writer takes
  // RGB888 with the stamp key, and neither the tone key nor grey pixels will do.
  const Case cases[] = {
      {"grey stamp only", writeTonePng, marked(grey, kStampCompositeKey), toneError},
      {"unmarked rgb", writeTonePng, rgb, toneError},
      {"null", writeTonePng, QImage(), toneError},
      {"rgb32 marked", writeTonePng,
       marked(rgb.convertToFormat(QImage::Format_RGB32), kPictureToneKey), toneError},
      {"rgb tone", writeTonePng, marked(rgb, kPictureToneKey), {}},
      {"stamp writer, rgb tone", writeStampPng, marked(rgb, kPictureToneKey), stampError},
      {"stamp writer, grey stamp", writeStampPng, marked(grey, kStampCompositeKey), stampError},
      {"stamp writer, rgb stamp", writeStampPng, marked(rgb, kStampCompositeKey), {}},
  };
  for (const Case& c : cases) {
    const QString file = path(QString::fromLatin1(c.name) + ".png");
    QString error;
    // One expected text drives three checks. Where it is empty, the write must succeed, leave the
    // error untouched and create the file; otherwise it must fail with exactly that text and
    // create nothing.
    EXPECT_EQ(c.writer(c.page, file, &error), c.error.isEmpty()) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(QFile::exists(file), c.error.isEmpty()) << c.name;
  }
}

TEST_F(PackedPngCodec, ReaderTakesBilevelFiles) {
  const png_color black{0, 0, 0};
  const png_color white{255, 255, 255};
  // Sixteen 1-bit pixels fill two bytes with the leftmost pixel in the top bit. The first row sets
  // only pixels 0 and 15, which exposes a reversed bit order; the second sets the left half and
  // clears the right.
  const QByteArray rows[] = {QByteArray("\x80\x01", 2), QByteArray("\xff\x00", 2)};
  struct Case {
    const char* name;
    int colourType;
    std::vector<png_color> palette;
    bool interlaced;
    QVector<QRgb> table;
  };
  const Case cases[] = {
      {"grey", PNG_COLOR_TYPE_GRAY, {}, false, {0xFF000000, 0xFFFFFFFF}},
      {"palette black white",
       PNG_COLOR_TYPE_PALETTE,
       {black, white},
       false,
       {0xFF000000, 0xFFFFFFFF}},
      {"palette white black",
       PNG_COLOR_TYPE_PALETTE,
       {white, black},
       false,
       {0xFFFFFFFF, 0xFF000000}},
      {"interlaced grey", PNG_COLOR_TYPE_GRAY, {}, true, {0xFF000000, 0xFFFFFFFF}},
  };
  // The height stays at the fixture's default of 2, which must match the two rows given here.
  for (const Case& c : cases) {
    PngFixture fixture;
    fixture.width = 16;
    fixture.bitDepth = 1;
    fixture.colourType = c.colourType;
    fixture.palette = c.palette;
    fixture.interlaced = c.interlaced;
    fixture.rows = {rows[0], rows[1]};
    fixture.texts = {{kNativeBilevel8Key, "1"}};
    const QString file = path(QString::fromLatin1(c.name) + ".png");
    ASSERT_TRUE(writeFixturePng(file, fixture)) << c.name;
    const QImage image = readPackedPng(file);
    ASSERT_EQ(image.format(), QImage::Format_Mono) << c.name;
    // A palette that starts with white is kept as the image's colour table. The reader does not
    // turn the bits over to reach a black-first table, so the row bytes checked below equal the
    // file's in each case.
    EXPECT_EQ(image.colorTable(), c.table) << c.name;
    EXPECT_EQ(image.size(), QSize(16, 2));
    for (int y = 0; y < 2; ++y) {
      EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image.constScanLine(y)), 2), rows[y])
          << c.name;
    }
    EXPECT_EQ(image.text(kNativeBilevel8Key), "1") << c.name;
  }
}

TEST_F(PackedPngCodec, ReaderRefusesWhatIsNoPageFile) {
  const png_color red{255, 0, 0};
  const png_color white{255, 255, 255};
  const std::pair<QByteArray, QByteArray> stampKey{kStampCompositeKey, "1"};
  const std::pair<QByteArray, QByteArray> toneKey{kPictureToneKey, "1"};
  // Rows are left empty, so writeFixturePng fills them with zero bytes of the right length for the
  // depth and colour type.
  auto fixture = [](int bitDepth, int colourType) {
    PngFixture f;
    f.bitDepth = bitDepth;
    f.colourType = colourType;
    return f;
  };
  struct Case {
    const char* name;
    PngFixture fixture;
  };
  std::vector<Case> cases;
  cases.push_back({"grey carrying only the stamp key", fixture(8, PNG_COLOR_TYPE_GRAY)});
  cases.back().fixture.texts = {stampKey};
  cases.push_back({"unmarked rgb", fixture(8, PNG_COLOR_TYPE_RGB)});
  // The key is present but its value is not the exact text 1, so the page counts as unmarked.
  cases.push_back({"tone key not exactly 1", fixture(8, PNG_COLOR_TYPE_GRAY)});
  cases.back().fixture.texts = {{kPictureToneKey, "true"}};
  cases.push_back({"16-bit grey", fixture(16, PNG_COLOR_TYPE_GRAY)});
  cases.back().fixture.texts = {toneKey};
  cases.push_back({"8-bit palette", fixture(8, PNG_COLOR_TYPE_PALETTE)});
  cases.back().fixture.palette = {white, red};
  cases.back().fixture.texts = {toneKey};
  cases.push_back({"grey with alpha", fixture(8, PNG_COLOR_TYPE_GRAY_ALPHA)});
  cases.back().fixture.texts = {toneKey};
  // A 1-bit file needs no kind key to load, as other tests here show, so the transparency alone
  // must cause this refusal. The marked grey case after it does the same for 8-bit pages.
  cases.push_back({"1-bit with transparency", fixture(1, PNG_COLOR_TYPE_GRAY)});
  cases.back().fixture.transparency = true;
  cases.push_back({"marked grey with transparency", fixture(8, PNG_COLOR_TYPE_GRAY)});
  cases.back().fixture.transparency = true;
  cases.back().fixture.texts = {toneKey};
  cases.push_back({"1-bit palette red white", fixture(1, PNG_COLOR_TYPE_PALETTE)});
  cases.back().fixture.palette = {red, white};
  // The zero rows use only index 0, which this palette does define, so the refusal comes from the
  // palette's size and not from a pixel that points past it.
  cases.push_back({"1-bit palette of one entry", fixture(1, PNG_COLOR_TYPE_PALETTE)});
  cases.back().fixture.palette = {white};
  for (const Case& c : cases) {
    const QString file = path(QString::fromLatin1(c.name) + ".png");
    ASSERT_TRUE(writeFixturePng(file, c.fixture)) << c.name;
    EXPECT_TRUE(readPackedPng(file).isNull()) << c.name;
  }

  // Broken files: missing, too short to peek, not a PNG, cut inside the image data.
  const QString good = path("good.png");
  // At 300 x 200 the image data makes up most of the file, so a cut at half its length falls
  // inside that data and leaves the header whole.
  ASSERT_TRUE(
      writeTonePng(marked(tonePage(QImage::Format_RGB888, 300, 200), kPictureToneKey), good));
  QFile source(good);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray bytes = source.readAll();
  // Bytes 24 and 25 of a PNG hold the bit depth and colour type, after 8 bytes of signature, 8 of
  // chunk length and type, and 8 of width and height. The last entry puts 8 and 2 there, so it
  // looks like 8-bit RGB at those offsets and only its signature gives it away. The 28-byte file
  // stops inside the IHDR chunk, which ends at byte 33.
  const std::pair<const char*, QByteArray> broken[] = {
      {"short.png", bytes.left(28)},
      {"cut.png", bytes.left(bytes.size() / 2)},
      {"not a png.png", QByteArray(64, 'x').replace(24, 2, QByteArray("\x08\x02", 2))},
  };
  for (const auto& [name, content] : broken) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    EXPECT_TRUE(readPackedPng(file.fileName()).isNull()) << name;
  }
  EXPECT_TRUE(readPackedPng(path("missing.png")).isNull());
  // The undamaged file loads, so the refusals above come from the damage and not from the page.
  EXPECT_FALSE(readPackedPng(good).isNull());
}

// Headers of small hostile files that declare huge pages are refused before anything is
// allocated or decoded, with the reason in the log and the error text.
TEST_F(PackedPngCodec, HugeDeclaredPagesAreRefusedUpFront) {
  // Each case is meant to meet a different limit. 65537 is one past the longest side. 40000 x
  // 40000 RGB would decode to 4.8 GB. The last two stay within both of those limits, but deflate
  // expands at most about 1032 to 1, so a file under 200 bytes can hold roughly 200,000 bytes of
  // pixels, while 20000 x 20000 grey needs 400,000,000.
  const struct {
    const char* name;
    quint32 width;
    quint32 height;
    int bitDepth;
    int colourType;
    const char* reason;
  } cases[] = {
      {"wider than a page", 65537, 8, 1, PNG_COLOR_TYPE_GRAY, "at most 65536 a side"},
      {"tone over its decoded limit", 40000, 40000, 8, PNG_COLOR_TYPE_RGB, "bytes a page file"},
      {"grey tone from a few bytes", 20000, 20000, 8, PNG_COLOR_TYPE_GRAY, "bytes can hold"},
      {"bi-level from a few bytes", 30000, 30000, 1, PNG_COLOR_TYPE_GRAY, "bytes can hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path(QString::fromLatin1(c.name) + ".png");
    // Only the 8-bit cases carry a kind key, since without one they could be refused as unmarked
    // instead of for their size.
    ASSERT_TRUE(writeDeclaredPng(file, c.width, c.height, c.bitDepth, c.colourType,
                                 c.bitDepth == 8 ? kPictureToneKey : QByteArray()));
    ASSERT_LT(QFileInfo(file).size(), 200);
    folivox::testing::LogCapture log;
    QString error;
    EXPECT_TRUE(readPackedPng(file, &error).isNull());
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    const QString declared = QString("declares %1 x %2 pixels").arg(c.width).arg(c.height);
    EXPECT_TRUE(error.startsWith(declared)) << error.toStdString();
    // The refusal is logged once, with the file's path and the same opening words as the error
    // text.
    EXPECT_EQ(log.count("[PackedPng] refused " + file + " " + declared), 1);
  }
  // The largest side itself, with image data enough for it, is a page.
  PngFixture widest;
  widest.width = 65536;
  widest.height = 1;
  widest.bitDepth = 1;
  ASSERT_TRUE(writeFixturePng(path("widest.png"), widest));
  EXPECT_EQ(readPackedPng(path("widest.png")).size(), QSize(65536, 1));
}

// libpng allocates and clears a chunk's declared length before it reads the chunk: a few
// hundred bytes declaring a 1.9 GB tEXt took that much memory and tens of seconds. Chunks
// that declare more than the file holds, or more than the chunk limit, are refused unread.
TEST_F(PackedPngCodec, ChunksDeclaringMoreThanTheFileOrTheLimitAreRefused) {
  const QString good = path("good.png");
  ASSERT_TRUE(writeTonePng(marked(tonePage(QImage::Format_Grayscale8), kPictureToneKey), good));
  QFile source(good);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray bytes = source.readAll();
  // The header chunk takes 25 bytes: 4 of length, 4 of type, 13 of data and 4 of checksum. Chunks
  // are spliced in right behind it, so the reader meets them before the rest of the file.
  constexpr int kAfterHeader = 8 + 25;  // signature, IHDR chunk
  // Builds a chunk whose declared length need not match its body. The checksum covers the name and
  // the body that is really there. With an empty body the chunk takes 12 bytes in the file,
  // whatever length it declares.
  const auto chunk = [](const QByteArray& name, quint32 declared, const QByteArray& body) {
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8) out.append(char(declared >> shift));
    const QByteArray named = name + body;
    out.append(named);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(named.constData()), named.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.append(char(crc >> shift));
    return out;
  };
  // This text is fully present in the file, so the test against the file's size cannot catch it.
  // Its 5242880 bytes exceed only the chunk limit of 4194304.
  const QByteArray fiveMegabytes(5 << 20, 'x');
  const struct {
    const char* name;
    QByteArray inserted;
    const char* reason;
  } cases[] = {
      {"text of 1.9 GB", chunk("tEXt", 1946157087u, {}), "chunk tEXt declares 1946157087 bytes"},
      {"palette of 114 MB", chunk("sPLT", 114556942u, "p"), "chunk sPLT declares 114556942 bytes"},
      {"private chunk of 2 GB", chunk("prIV", 0x7fffffffu, {}), "more than the"},
      {"unnamed chunk", chunk(QByteArray("\x01\x02\x03\x04", 4), 1u << 30, {}),
       "chunk 01020304 declares"},
      {"text over the chunk limit", chunk("tEXt", fiveMegabytes.size(), fiveMegabytes),
       "more than the 4194304 a chunk may hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path(QString::fromLatin1(c.name) + ".png");
    QFile hostile(file);
    ASSERT_TRUE(hostile.open(QIODevice::WriteOnly));
    hostile.write(bytes.left(kAfterHeader) + c.inserted + bytes.mid(kAfterHeader));
    hostile.close();
    folivox::testing::LogCapture log;
    QString error;
    EXPECT_TRUE(readPackedPng(file, &error).isNull());
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    EXPECT_EQ(log.count("[PackedPng] refused " + file + " chunk"), 1);
  }
  EXPECT_FALSE(readPackedPng(good).isNull());
}

TEST_F(PackedPngCodec, LongTextValuesAreDroppedAndTheRestLoads) {
  PngFixture fixture;
  fixture.bitDepth = 1;
  // The two long values sit on either side of the limit: 65536 bytes are kept and 65537 are
  // dropped. The short key comes last to show that dropping a value does not end the reading of
  // later ones.
  fixture.texts = {{"long", QByteArray(65537, 'a')},
                   {"longest kept", QByteArray(65536, 'b')},
                   {kFinalSamplingKey, "1"}};
  const QString file = path("texts.png");
  ASSERT_TRUE(writeFixturePng(file, fixture));
  const QImage image = readPackedPng(file);
  ASSERT_FALSE(image.isNull());
  EXPECT_FALSE(image.textKeys().contains("long"));
  EXPECT_EQ(image.text("longest kept").size(), 65536);
  EXPECT_EQ(image.text(kFinalSamplingKey), "1");
}

TEST_F(PackedPngCodec, FileSizeLimitIsOneHundredSixtyMebibytes) {
  const QString file = path("padded.png");
  PngFixture fixture;
  fixture.bitDepth = 1;
  ASSERT_TRUE(writeFixturePng(file, fixture));
  // Bytes after IEND are never read by libpng: only the size test sees them.
  ASSERT_TRUE(QFile::resize(file, 167772160));
  EXPECT_FALSE(readPackedPng(file).isNull());
  // The limit is inclusive: 160 * 1024 * 1024 = 167772160 bytes still load, and one more byte is
  // refused.
  ASSERT_TRUE(QFile::resize(file, 167772161));
  EXPECT_TRUE(readPackedPng(file).isNull());
}

TEST_F(PackedPngCodec, BandedFileHoldsHeaderBandsAndChecksumChunks) {
  const int bands = 3;
  const QString file = path("bands.png");
  ASSERT_TRUE(writeTonePngInBands(marked(tonePage(QImage::Format_RGB888), kPictureToneKey), file,
                                  nullptr, bands));
  std::vector<QByteArray> types;
  std::vector<quint32> idatLengths;
  for (const auto& chunk : folivox::testing::listPngChunks(file)) {
    // Runs of the same type are folded into one entry, so the order of chunks can be compared
    // without fixing how many IDAT chunks there are. Their lengths are gathered separately.
    if (types.empty() || types.back() != chunk.type) types.push_back(chunk.type);
    if (chunk.type == "IDAT") idatLengths.push_back(chunk.length);
  }
  EXPECT_EQ(types, (std::vector<QByteArray>{"IHDR", "pHYs", "iTXt", "IDAT", "IEND"}));
  // The zlib stream is spread over the IDAT chunks: its 2-byte header, one chunk for each band,
  // then its 4-byte Adler-32 checksum. Three bands thus give five chunks.
  ASSERT_EQ(idatLengths.size(), size_t(bands + 2));
  EXPECT_EQ(idatLengths.front(), 2u);
  EXPECT_EQ(idatLengths.back(), 4u);
}

TEST_F(PackedPngCodec, LargePagesAreCompressedInParallelBands) {
  // 4730 x 4730 RGB is just over 64 MiB of raw pixels.
  QImage page(4730, 4730, QImage::Format_RGB888);
  page.fill(Qt::white);
  page.setText(kStampCompositeKey, "1");
  const QString file = path("large.png");
  ASSERT_TRUE(writeStampPng(page, file));
  int idats = 0;
  for (const auto& chunk : folivox::testing::listPngChunks(file)) idats += chunk.type == "IDAT";
  // The band count follows the machine's thread count, so the expected number is worked out
  // through stampBandCount and not written as a constant. The two extra chunks are the zlib header
  // and checksum.
  EXPECT_EQ(idats, stampBandCount(std::thread::hardware_concurrency()) + 2);
  const QImage back = readPackedPng(file);
  EXPECT_TRUE(samePixels(back, page));
}

TEST_F(PackedPngCodec, FailedWriteLeavesTheEarlierFile) {
  const QString file = path("kept.png");
  QFile earlier(file);
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("earlier content");
  earlier.close();
  const QImage page = marked(tonePage(QImage::Format_RGB888, 400, 300), kPictureToneKey);
  // Runs the failure through both ways of compressing: 0 selects libpng's compressor and 2 selects
  // bands. Both must report the same error and keep the file's old content.
  for (const int bandCount : {0, 2}) {
    QString error;
    {
      // The page has 360,000 raw bytes and must not fit into 4096 once compressed, or the write
      // would succeed. The inner block ends the limit's life before the checks that follow.
      FileSizeLimit full(4096);
      EXPECT_FALSE(writeTonePngInBands(page, file, &error, bandCount));
    }
    EXPECT_EQ(error, "Unable to write stamp PNG") << bandCount;
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier content");
    earlier.close();
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.png"});

  QString error;
  // Here the output cannot even be opened, because its folder does not exist. The wording of the
  // error is left open; it just has to be there.
  EXPECT_FALSE(writeTonePng(page, path("no such folder/page.png"), &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace

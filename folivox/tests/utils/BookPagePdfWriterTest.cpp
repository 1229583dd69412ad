/*
 * Feeds generated images to writePdf and inspects what lands on disk, either through the pdfinfo
 * tool or by searching the raw bytes for PDF keywords. Helpers make a blank one-bit page, a
 * many-coloured page and a copy tagged with a text key, and the tests combine them to cover page
 * size, encoding, progress calls and failures. The files live in the fixture's temporary folder,
 * so a test can also check that nothing else was left there.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ExternalTool.h"
#include "FileSizeLimit.h"
#include "TemporaryFolderTest.h"
#include "utils/BookPagePdfWriter.h"
#include "utils/PageImageKinds.h"

namespace {

using namespace BinaryImageEncoding;

// Pixel value 1 selects the second table entry, opaque white, so filling with 1 gives a blank
// page.
QImage whiteMono(int width, int height) {
  QImage image(width, height, QImage::Format_Mono);
  image.setColorTable({0xFF000000, 0xFFFFFFFF});
  image.fill(1);
  return image;
}

// The red and green ramps give far more than two colours, so the page cannot pass as black and
// white.
QImage photo(int width, int height) {
  QImage image(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
  }
  return image;
}

// The image comes in by value and detaches when the text is set, so the caller's image stays
// untagged.
QImage withKind(QImage image, const char* key) {
  image.setText(key, "1");
  return image;
}

class BookPagePdfWriter : public folivox::testing::TemporaryFolderTest {};

TEST_F(BookPagePdfWriter, PageSizeFollowsPixelsAndResolutionKind) {
  struct Case {
    const char* name;
    QImage page;
  };
  // Each size is A4 at its own resolution: 2480 / 300 * 72, 19840 / 2400 * 72 and 4960 / 600 * 72
  // all give 595.2 points, and the heights give 841.92.
  const Case cases[] = {
      {"300 dpi photo", photo(2480, 3508)},
      {"native bi-level at 2400 dpi", withKind(whiteMono(19840, 28064), kNativeBilevel8Key)},
      {"solid bi-level at 600 dpi", withKind(whiteMono(4960, 7016), kSolidBinary600Key)},
  };
  QList<QImage> pages;
  for (const Case& c : cases) pages.append(c.page);
  const QString file = path("sizes.pdf");
  QString error;
  ASSERT_TRUE(writePdf(pages, file, &error, 90)) << error.toStdString();
  FOLIVOX_RUN_TOOL(info, "pdfinfo", {"-f", "1", "-l", "3", file});
  ASSERT_EQ(info.exitCode, 0) << info.output.toStdString();
  // The pattern needs pdfinfo's own A4 label, so a page of another size gives no match and shows
  // up in the count below.
  const QRegularExpression pageSize(R"(Page\s+(\d) size:\s+([\d.]+) x ([\d.]+) pts \(A4\))");
  auto match = pageSize.globalMatch(info.output);
  int a4Pages = 0;
  while (match.hasNext()) {
    const auto found = match.next();
    EXPECT_NEAR(found.captured(2).toDouble(), 595.0, 0.5);
    EXPECT_NEAR(found.captured(3).toDouble(), 842.0, 0.5);
    ++a4Pages;
  }
  EXPECT_EQ(a4Pages, 3) << info.output.toStdString();
  EXPECT_TRUE(info.output.contains("Title:           Folivox Export"));
  EXPECT_TRUE(info.output.contains("Creator:         Folivox"));
}

TEST_F(BookPagePdfWriter, BlackAndWhitePagesAreStoredAsOneBitAndStampsStayLossless) {
  QImage blackWhite(64, 64, QImage::Format_RGB888);
  blackWhite.fill(Qt::white);
  for (int x = 0; x < 64; ++x) blackWhite.setPixel(x, 10, 0xFF000000);
  // The pixels are shared until setPixel detaches the copy, so the red dot does not reach
  // blackWhite.
  QImage stamp = blackWhite;
  stamp.setPixel(3, 3, qRgb(220, 0, 0));
  stamp.setText(kStampCompositeKey, "1");
  struct Case {
    const char* name;
    QImage page;
    bool oneBit;
    bool jpeg;
  };
  const Case cases[] = {
      {"pure black and white without a key", blackWhite, true, false},
      {"stamp composite", stamp, false, false},
      {"photo", photo(64, 64), false, true},
  };
  for (const Case& c : cases) {
    const QString file = path(QString::fromLatin1(c.name) + ".pdf");
    ASSERT_TRUE(writePdf({c.page}, file, nullptr, 80)) << c.name;
    const QByteArray pdf = folivox::testing::readWholeFile(file);
    // DCTDecode is the PDF filter name for JPEG data. The stamp page must show neither keyword:
    // its red dot needs colour, and JPEG would be lossy.
    EXPECT_EQ(pdf.contains("/BitsPerComponent 1"), c.oneBit) << c.name;
    EXPECT_EQ(pdf.contains("/DCTDecode"), c.jpeg) << c.name;
  }
}

TEST_F(BookPagePdfWriter, ProgressComesBeforeEachPage) {
  std::vector<std::pair<int, int>> calls;
  const QList<QImage> pages{photo(30, 40), whiteMono(16, 16), photo(8, 8)};
  ASSERT_TRUE(writePdf(pages, path("three.pdf"), nullptr, 100,
                       [&](int page, int count) { calls.emplace_back(page, count); }));
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(BookPagePdfWriter, FailuresLeaveTheEarlierFile) {
  const QString file = path("kept.pdf");
  QFile earlier(file);
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("earlier document");
  earlier.close();

  struct Case {
    const char* name;
    QList<QImage> pages;
    QString target;
    QString error;
  };
  const Case cases[] = {
      {"no pages", {}, file, "No pages"},
      {"null third page", {photo(8, 8), photo(8, 8), QImage()}, file, "Empty page"},
      {"folder missing", {photo(8, 8)}, path("missing/out.pdf"), "Cannot create PDF"},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(writePdf(c.pages, c.target, &error, 90)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  {
    // The disk fills while the document is written.
    FileSizeLimit full(2048);
    QString error;
    QImage noise(300, 300, QImage::Format_RGB888);
    for (int y = 0; y < 300; ++y) {
      // 900 bytes are 300 pixels of three bytes. Noise compresses badly, so these 270000 bytes
      // cannot fit under the 2048-byte limit.
      for (int x = 0; x < 900; ++x) noise.scanLine(y)[x] = uchar((x * 7919 + y * 104729) >> 3);
    }
    EXPECT_FALSE(writePdf({noise}, file, &error, 100));
    EXPECT_EQ(error, "Cannot create PDF");
  }
  EXPECT_EQ(folivox::testing::readWholeFile(file), "earlier document");
  // A single entry also shows that no partly written file stays beside the document.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.pdf"});

  ASSERT_TRUE(writePdf({photo(8, 8)}, file, nullptr, 90));
  EXPECT_TRUE(folivox::testing::readWholeFile(file).startsWith("%PDF"));
}

}  // namespace

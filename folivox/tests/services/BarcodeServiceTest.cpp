/*
 * Draws barcodes onto blank pages, reads them back through BarcodeService and compares the
 * results, and checks the merging of two result lists on hand-made values. Steps that leave no
 * trace in the results, such as downscaling and band rescans, are observed through captured log
 * lines.
 */
#include <gtest/gtest.h>

#include "services/BarcodeService.h"
#include "support/BarcodePages.h"
#include "support/LogCapture.h"

namespace {

using folivox::testing::drawCode;
using folivox::testing::LogCapture;
using folivox::testing::whitePage;

BarcodeResult result(const QString& format, const QString& text) {
  BarcodeResult r;
  r.format = format;
  r.text = text;
  r.rawText = text;
  return r;
}

TEST(BarcodeService, ReadsACodeWithoutPosition) {
  QImage page = whitePage(640, 480);
  // The blanks around the text are part of the drawn code, and both text and rawText are expected
  // without them.
  drawCode(page, ZXing::BarcodeFormat::QRCode, "  HELLO  ", 220, 140, 200, 200);
  const BarcodeService service;
  EXPECT_TRUE(service.isAvailable());
  const QList<BarcodeResult> results = service.recognize(page, false, 0);
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(results[0].text, "HELLO");
  EXPECT_EQ(results[0].rawText, "HELLO");
  EXPECT_EQ(results[0].format, "QRCode");
  EXPECT_TRUE(results[0].bounds.isNull());
  EXPECT_TRUE(results[0].points.isEmpty());
  EXPECT_EQ(results[0].confidence, 1.0f);
  EXPECT_EQ(results[0].recognizedAt, results[0].lastSeenAt);
  EXPECT_TRUE(service.recognize(QImage(), true, 0).isEmpty());
}

TEST(BarcodeService, BlankCodeTextIsDropped) {
  QImage page = whitePage(640, 480);
  drawCode(page, ZXing::BarcodeFormat::QRCode, "    ", 220, 140, 200, 200);
  EXPECT_TRUE(BarcodeService().recognize(page, false, 0).isEmpty());
}

TEST(BarcodeService, LargeImagesAreReadWithinTheSizeLimit) {
  // The longer side is limited to 1280, or to 2560 when trying harder, and the other side shrinks
  // in proportion: 1281x720 becomes 1280x719, since 720 * 1280 / 1281 is 719.4. A side of exactly
  // 1280 is left alone.
  struct {
    QSize size;
    bool tryHarder;
    const char* logged;
  } const cases[] = {{{1280, 1280}, false, "QSize(1280, 1280)"},
                     {{1281, 720}, false, "QSize(1280, 719)"},
                     {{4000, 3000}, false, "QSize(1280, 960)"},
                     {{4000, 3000}, true, "QSize(2560, 1920)"}};
  for (const auto& c : cases) {
    LogCapture log;
    BarcodeService().recognize(whitePage(c.size.width(), c.size.height()), c.tryHarder, 1);
    EXPECT_TRUE(log.contains(QString("image= ") + c.logged))
        << c.logged << " " << log.lines().join("|").toStdString();
  }
}

TEST(BarcodeService, BandsOfLinearCodesAreRescannedAndMerged) {
  // Three rows of Code 128 labels on a sheet, read thoroughly for many codes.
  QImage sheet = whitePage(900, 1100);
  const char* texts[] = {"ROW-ONE-1", "ROW-TWO-2", "ROW-THREE-3"};
  for (int row = 0; row < 3; ++row) {
    drawCode(sheet, ZXing::BarcodeFormat::Code128, texts[row], 150, 120 + row * 330, 600, 140);
  }
  LogCapture log;
  const QList<BarcodeResult> results = BarcodeService().recognize(sheet, true, 0);
  EXPECT_GE(log.count("[Barcode] band"), 1);
  for (const char* text : texts) {
    int seen = 0;
    for (const BarcodeResult& r : results) seen += r.text == text;
    // The whole read and a band can both find the same label, so a count of 2 here would mean that
    // merging failed.
    EXPECT_EQ(seen, 1) << text;
  }
  // A narrow image gets no band rescans.
  LogCapture narrow;
  BarcodeService().recognize(sheet.copy(0, 0, 159, 1100), true, 0);
  EXPECT_FALSE(narrow.contains("[Barcode] band"));
}

TEST(BarcodeService, MergeKeepsTheLargerCountPerKey) {
  EXPECT_TRUE(BarcodeService::mergeResults({}, {}).isEmpty());
  const QList<BarcodeResult> twice = {result("QRCode", "A"), result("QRCode", "A"),
                                      result("EAN-13", "B")};
  // Counts are compared, not added: A is max(2, 2) and B is max(1, 1), which gives 3 entries
  // instead of 6.
  EXPECT_EQ(BarcodeService::mergeResults(twice, twice).size(), 3);

  BarcodeResult fromBand = result("QRCode", "A");
  fromBand.tag = 7;  // marks which representative is kept
  const QList<BarcodeResult> merged =
      BarcodeService::mergeResults(twice, {fromBand, result("Code128", "C")});
  // Two A, one B and one C. Both A entries must carry tag 7, so the second list supplies the
  // representative even where the first list supplies the count.
  ASSERT_EQ(merged.size(), 4);
  int a = 0;
  for (const BarcodeResult& r : merged) {
    if (r.text == "A") {
      ++a;
      EXPECT_EQ(r.tag, 7);
    }
  }
  EXPECT_EQ(a, 2);  // found twice by the whole read, once by the band: stays twice
}

}  // namespace

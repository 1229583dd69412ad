/*
 * Exercises the page effects of CaptureProcessor on small synthetic pages: bleaching, standard
 * binary packing, stamp composition, bilevel expansion and seam blending. Checks cover pixel
 * format, palette, the text tags stored in the image and the JSON record filled beside it. FakeSdk
 * stands in for the imaging SDK where a failing call is needed.
 */
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPainter>
#include <stdexcept>

#include "FakeSdk.h"
#include "services/CaptureProcessor.h"

using folivox::testing::FakeSdk;
using folivox::testing::SdkCall;

namespace {

// A light page with a few dark text bars.
QImage textPage(int width = 400, int height = 560) {
  QImage page(width, height, QImage::Format_RGB888);
  page.fill(qRgb(236, 232, 222));
  QPainter painter(&page);
  // Bars start 40 rows apart and stay out of the bottom 60 rows: a height of 560 gives 11 bars,
  // 200 gives two and 140 just one.
  for (int y = 60; y < height - 60; y += 40) painter.fillRect(40, y, width - 80, 8, Qt::black);
  return page;
}

// One set bit at (3, 1) among zeros lets a test tell the two palette entries apart and notice a
// wrong bit order.
QImage monoWithPalette(QVector<QRgb> palette) {
  QImage image(10, 2, QImage::Format_Mono);
  image.setColorTable(palette);
  image.fill(0);
  image.setPixel(3, 1, 1);
  image.setText("quendal.bookscan.native_bilevel8", "1");
  return image;
}

}  // namespace

TEST(BookPageEffects, BleachWithoutStampsGivesATagged300DpiBilevelPage) {
  CaptureProcessor processor;
  // The key left from an earlier run must be gone afterwards, so the record is replaced and not
  // merged.
  QJsonObject record{{"stale", 1}};
  const QImage page = processor.renderBookPageEffect(
      textPage(), CaptureProcessor::EffectBleachBinary, QImage(), BookEffectStrengths(), &record,
      QImage(), false, QImage(), QJsonObject());
  ASSERT_EQ(page.format(), QImage::Format_Mono);
  EXPECT_EQ(page.colorTable(), (QVector<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
  EXPECT_EQ(page.text("quendal.bookscan.bleach"), "1");
  EXPECT_EQ(page.text("quendal.bookscan.preserve_stamp_colors"), "0");
  EXPECT_FALSE(page.textKeys().contains("quendal.bookscan.detected_stamps"));
  // 300 dpi in dots per metre: 300 / 0.0254 is 11811.02, stored as 11811.
  EXPECT_EQ(page.dotsPerMeterX(), 11811);
  EXPECT_EQ(page.dotsPerMeterY(), 11811);
  EXPECT_FALSE(record.contains("stale"));
  EXPECT_EQ(record.value("effect").toInt(), CaptureProcessor::EffectBleachBinary);
  EXPECT_FALSE(record.value("coverage_used").toBool());
  EXPECT_FALSE(record.value("preserve_stamp_colors").toBool());
  EXPECT_FALSE(record.value("algorithm").toString().isEmpty());
}

TEST(BookPageEffects, KeepStampsAndBleachGreyUseTheDocumentColourModes) {
  CaptureProcessor processor;
  for (int effect :
       {int(CaptureProcessor::EffectBinaryKeepStamps), int(CaptureProcessor::EffectBleachGray)}) {
    FakeSdk::instance().reset();
    // The queued failure must surface as a null page, and the count of one shows that the effect
    // took this SDK call and did not repeat it.
    FakeSdk::instance().queueStatus(SdkCall::ApplyColorMode, -402);
    EXPECT_TRUE(processor
                    .renderBookPageEffect(textPage(), effect, QImage(), BookEffectStrengths(),
                                          nullptr, QImage(), false, QImage(), QJsonObject())
                    .isNull());
    EXPECT_EQ(FakeSdk::instance().count(SdkCall::ApplyColorMode), 1) << effect;
  }
}

TEST(BookPageEffects, StandardBinaryReplacesTheRecordByFourKeys) {
  CaptureProcessor processor;
  QJsonObject record{{"algorithm", "old"}, {"extra", true}};
  const QImage packed = processor.packStandardBinary(textPage(), &record);
  ASSERT_EQ(packed.format(), QImage::Format_Mono);
  EXPECT_EQ(packed.text("quendal.bookscan.standard_binary"), "1");
  EXPECT_EQ(record, (QJsonObject{{"algorithm", "accepted-standard-binary-v1"},
                                 {"binary_quality", "standard"},
                                 {"width", packed.width()},
                                 {"height", packed.height()}}));
  EXPECT_TRUE(processor.packStandardBinary(QImage(), &record).isNull());
}

TEST(BookPageEffects, StampLayerMustMatchTheNativeOrEightfoldGrid) {
  CaptureProcessor processor;
  const QImage page = textPage(100, 140);
  // Twice the 100x140 page, so it fits neither the native grid nor the eightfold one of 800x1120.
  QImage binary(200, 280, QImage::Format_Mono);
  try {
    processor.composeBinaryWithStamps(binary, page, QImage(), QImage(), QJsonObject(), nullptr);
    FAIL() << "a 2x grid was accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Stamp layer must match the native or 8x binary grid");
  }
  // A null binary layer returns a null image and does not throw, although its empty size matches
  // neither grid.
  EXPECT_TRUE(
      processor.composeBinaryWithStamps(QImage(), page, QImage(), QImage(), QJsonObject(), nullptr)
          .isNull());
}

TEST(BookPageEffects, BilevelExpansionFollowsThePaletteAndKeepsTheTags) {
  struct Case {
    QVector<QRgb> palette;
    QImage::Format format;
    int zeroBitGrey;
  } cases[] = {
      {{qRgb(255, 255, 255), qRgb(0, 0, 0)}, QImage::Format_Mono, 255},
      {{qRgb(0, 0, 0), qRgb(255, 255, 255)}, QImage::Format_Mono, 0},
      {{qRgb(0, 0, 0), qRgb(255, 255, 255)}, QImage::Format_MonoLSB, 0},
  };
  for (const Case& c : cases) {
    // In MonoLSB pixel 3 is bit 3 of its byte; code that read it in Mono order would find the set
    // bit at pixel 4 and fail the check at (3, 1).
    const QImage source = monoWithPalette(c.palette).convertToFormat(c.format);
    const QImage rgb = CaptureProcessor::expandBilevelToRgb(source);
    ASSERT_EQ(rgb.format(), QImage::Format_RGB888);
    EXPECT_EQ(qRed(rgb.pixel(0, 0)), c.zeroBitGrey);
    EXPECT_EQ(qRed(rgb.pixel(3, 1)), 255 - c.zeroBitGrey);
    EXPECT_EQ(rgb.text("quendal.bookscan.native_bilevel8"), "1");
  }
}

TEST(BookPageEffects, SeamBlendWithOneMissingPageChangesNeither) {
  CaptureProcessor processor;
  QImage left = textPage(200, 200);
  // QImage shares pixels until one copy is written, so this copy keeps the old content if the
  // blend touches the left page.
  const QImage original = left;
  QImage right;
  processor.blendSpreadSeam(left, right);
  EXPECT_EQ(left, original);
  EXPECT_TRUE(right.isNull());
  EXPECT_TRUE(CaptureProcessor::toGrayscale(QImage()).isNull());
  EXPECT_EQ(CaptureProcessor::toGrayscale(left).format(), QImage::Format_Grayscale8);
}

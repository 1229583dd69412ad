/*
 * Checks the rules that tell page images apart by pixel format, colour table and text key, and the
 * two operations built on them: packing a page to one bit per pixel and joining two pages into a
 * spread. Small images are built by the helpers, changed at single pixels and compared after the
 * call. Both operations answer a null image where a page does not qualify, so the tests check for
 * null before looking at pixels. Text keys and resolution are followed through as well as the
 * pixels.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "utils/PageImageKinds.h"

namespace {

using namespace BinaryImageEncoding;

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Fills with index 1, not with a colour. That is white under the default table but black under a
// table that starts with white.
QImage monoPage(int width, int height, QVector<QRgb> table = {kBlack, kWhite}) {
  QImage image(width, height, QImage::Format_Mono);
  image.setColorTable(table);
  image.fill(1);
  return image;
}

QImage filled(int width, int height, QImage::Format format, QRgb colour) {
  QImage image(width, height, format);
  // An Indexed8 image has no colour table here, so it is filled with index 0 and the colour
  // argument is ignored.
  if (format == QImage::Format_Indexed8) {
    image.fill(0);
  } else {
    image.fill(QColor::fromRgba(colour));
  }
  return image;
}

QImage withText(QImage image, const char* key, const char* value) {
  image.setText(key, value);
  return image;
}

TEST(PageImageKinds, KindIsSetOnlyByTheExactValueOne) {
  const std::pair<const char*, bool> cases[] = {
      {"1", true}, {"1 ", false}, {"true", false}, {"0", false}, {"", false}};
  for (const auto& [value, set] : cases) {
    const QImage image = withText(monoPage(8, 1), kPictureToneKey, value);
    EXPECT_EQ(isKindSet(image, kPictureToneKey), set) << '"' << value << '"';
  }
  EXPECT_FALSE(isKindSet(monoPage(8, 1), kPictureToneKey));
}

TEST(PageImageKinds, PagePixelFormats) {
  QImage monoLsb(8, 1, QImage::Format_MonoLSB);
  monoLsb.setColorTable({kBlack, kWhite});
  // A mono page counts only with black at index 0 and white at index 1, and only in the Mono bit
  // order. The same two colours in reverse order, or in MonoLSB, are refused.
  const std::pair<QImage, bool> cases[] = {
      {QImage(), false},
      {filled(4, 4, QImage::Format_RGB888, kWhite), true},
      {filled(4, 4, QImage::Format_Grayscale8, kWhite), true},
      {monoPage(8, 1), true},
      {monoPage(8, 1, {kWhite, kBlack}), false},
      {monoLsb, false},
      {filled(4, 4, QImage::Format_Indexed8, 0), false},
      {filled(4, 4, QImage::Format_RGB32, kWhite), false},
      {filled(4, 4, QImage::Format_ARGB32, kWhite), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(hasPagePixelFormat(cases[i].first), cases[i].second) << "case " << i;
  }
}

TEST(PageImageKinds, PackingKeepsOnlyPureBlackAndWhitePages) {
  // One black pixel at (4, 1) on white is the pattern shared by the inputs that pack. The two
  // resolutions differ by one so that swapped axes would show.
  QImage grey = filled(10, 3, QImage::Format_Grayscale8, kWhite);
  grey.scanLine(1)[4] = 0;
  grey.setDotsPerMeterX(11811);
  grey.setDotsPerMeterY(11812);
  grey.setText(kDetectedStampsKey, "2");
  QImage greyWith254 = grey;
  greyWith254.scanLine(2)[9] = 254;
  QImage rgb = filled(10, 3, QImage::Format_RGB888, kWhite);
  rgb.setPixel(4, 1, kBlack);
  QImage transparent = filled(10, 3, QImage::Format_ARGB32, kWhite);
  // The colour parts of this pixel are black but its alpha is 0, so it is not pure black and the
  // page must not pack.
  transparent.setPixel(4, 1, 0x00000000);

  struct Case {
    const char* name;
    QImage input;
    bool packs;
  };
  const Case cases[] = {
      {"grey 0 and 255", grey, true},
      {"grey with 254", greyWith254, false},
      {"rgb without key", rgb, true},
      {"rgb stamp 0", withText(rgb, kStampCompositeKey, "0"), true},
      {"rgb stamp 1", withText(rgb, kStampCompositeKey, "1"), false},
      {"argb transparent", transparent, false},
      {"null", QImage(), false},
  };
  for (const Case& c : cases) {
    const QImage packed = toPackedBinary(c.input);
    ASSERT_EQ(!packed.isNull(), c.packs) << c.name;
    if (!c.packs) continue;
    EXPECT_EQ(packed.format(), QImage::Format_Mono) << c.name;
    EXPECT_EQ(packed.colorTable(), (QVector<QRgb>{kBlack, kWhite})) << c.name;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(packed.pixel(x, y), (x == 4 && y == 1) ? kBlack : kWhite) << c.name;
      }
    }
    EXPECT_EQ(packed.dotsPerMeterX(), c.input.dotsPerMeterX()) << c.name;
    EXPECT_EQ(packed.dotsPerMeterY(), c.input.dotsPerMeterY()) << c.name;
    EXPECT_EQ(packed.textKeys(), c.input.textKeys()) << c.name;
  }
}

TEST(PageImageKinds, PackingInvertsTheBitsOfAWhiteBlackTable) {
  QImage inverted = monoPage(9, 2, {kWhite, kBlack});
  inverted.fill(0);  // all white through the inverted table
  // Index 1 is black in this table, so the pixel must come out as index 0 under the black-first
  // table. The untouched white pixels go from 0 to 1.
  inverted.setPixel(3, 1, 1);
  const QImage packed = toPackedBinary(inverted);
  ASSERT_FALSE(packed.isNull());
  EXPECT_EQ(packed.colorTable(), (QVector<QRgb>{kBlack, kWhite}));
  EXPECT_EQ(packed.pixelIndex(3, 1), 0);
  EXPECT_EQ(packed.pixelIndex(0, 0), 1);
}

TEST(PageImageKinds, MonoPagesPassThroughPacking) {
  QImage mono = monoPage(12, 2);
  mono.setPixel(5, 0, 0);
  mono.setText(kNativeBilevel8Key, "1");
  // The equality covers pixels only, so the text key is checked separately for the page that had
  // its bit order changed.
  EXPECT_EQ(toPackedBinary(mono), mono);
  const QImage lsb = mono.convertToFormat(QImage::Format_MonoLSB);
  const QImage packed = toPackedBinary(lsb);
  EXPECT_EQ(packed.format(), QImage::Format_Mono);
  EXPECT_EQ(packed, mono);
  EXPECT_EQ(packed.text(kNativeBilevel8Key), "1");
}

TEST(PageImageKinds, StampSpreadExpandsMonoBitsAndCarriesTheLeftPagesKeys) {
  QImage left = filled(3, 2, QImage::Format_RGB888, kWhite);
  left.setPixel(1, 1, qRgb(200, 10, 20));
  left.setText(kStampCompositeKey, "1");
  left.setText(kDetectedStampsKey, "1");
  left.setDotsPerMeterX(11811);
  left.setDotsPerMeterY(11811);
  QImage right = monoPage(5, 2);
  right.setPixel(2, 0, 0);
  right.setText(kFinalSamplingKey, "1");

  const QImage spread = composeStampImage(left, right);
  ASSERT_EQ(spread.format(), QImage::Format_RGB888);
  EXPECT_EQ(spread.size(), QSize(8, 2));
  EXPECT_EQ(spread.pixel(1, 1), qRgb(200, 10, 20));
  // The right page starts at x = 3, the left page's width, so its black pixel at (2, 0) lands at
  // (5, 0).
  EXPECT_EQ(spread.pixel(5, 0), kBlack);
  EXPECT_EQ(spread.pixel(6, 0), kWhite);
  EXPECT_EQ(spread.text(kStampCompositeKey), "1");
  EXPECT_EQ(spread.text(kDetectedStampsKey), "1");
  // Other keys come from the left page alone, so the right page's sampling key is dropped.
  EXPECT_TRUE(spread.text(kFinalSamplingKey).isEmpty());
  EXPECT_EQ(spread.dotsPerMeterX(), 11811);

  // The kind key is set on the spread even when only the right page carried it.
  const QImage swapped = composeStampImage(right, left);
  EXPECT_EQ(swapped.text(kStampCompositeKey), "1");
  EXPECT_EQ(swapped.text(kFinalSamplingKey), "1");
}

TEST(PageImageKinds, ShorterPageIsCentredWithTheOddRowAtTheBottom) {
  QImage left = filled(4, 100, QImage::Format_Grayscale8, 0xFF000000);
  QImage right = filled(4, 97, QImage::Format_Grayscale8, 0xFF000000);
  right.setText(kPictureToneKey, "1");
  const QImage spread = composeStampImage(left, right);
  ASSERT_EQ(spread.format(), QImage::Format_Grayscale8);
  // The right page is 3 rows shorter: one white row goes above it and two below, so its black rows
  // run from 1 to 97. Column 5 is its second column, since the left page is 4 wide.
  for (const int row : {0, 98, 99}) EXPECT_EQ(spread.scanLine(row)[5], 255) << row;
  for (const int row : {1, 97}) EXPECT_EQ(spread.scanLine(row)[5], 0) << row;
  EXPECT_EQ(spread.text(kPictureToneKey), "1");
}

TEST(PageImageKinds, MonoSpreadsCopyBitsAtAnyOffset) {
  // A left page of 1001 pixels ends one bit into a byte, so the right page's bits have to be
  // shifted; at 16 they start on a byte boundary. Black pixels at the seam and at the last column
  // catch bits lost at either edge.
  for (const int leftWidth : {1001, 16}) {
    QImage left = monoPage(leftWidth, 3);
    QImage right = monoPage(19, 3);
    right.setPixel(0, 1, 0);
    right.setPixel(18, 2, 0);
    left.setPixel(leftWidth - 1, 0, 0);
    const QImage spread = composeStampImage(left, right);
    ASSERT_EQ(spread.format(), QImage::Format_Mono) << leftWidth;
    ASSERT_EQ(spread.width(), leftWidth + 19);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < spread.width(); ++x) {
        const bool black = (x == leftWidth - 1 && y == 0) || (x == leftWidth && y == 1) ||
                           (x == leftWidth + 18 && y == 2);
        ASSERT_EQ(spread.pixelIndex(x, y), black ? 0 : 1) << leftWidth << ": " << x << "," << y;
      }
    }
    EXPECT_TRUE(spread.text(kStampCompositeKey).isEmpty());
  }
}

TEST(PageImageKinds, SpreadsThatNoRuleCovers) {
  const QImage rgb = filled(4, 4, QImage::Format_RGB888, kWhite);
  const QImage grey = filled(4, 4, QImage::Format_Grayscale8, kWhite);
  const QImage toneRgb = withText(rgb, kPictureToneKey, "1");
  // Each pair fails for its own reason: RGB pages without a stamp key, tone pages of different
  // formats, grey beside mono, white-first tables, a stamp beside RGB32, and a null page on either
  // side. White-first mono pages are refused here although toPackedBinary accepts them.
  const std::pair<QImage, QImage> cases[] = {
      {rgb, rgb},
      {toneRgb, withText(grey, kPictureToneKey, "1")},
      {grey, monoPage(8, 4)},
      {monoPage(8, 4, {kWhite, kBlack}), monoPage(8, 4, {kWhite, kBlack})},
      {withText(rgb, kStampCompositeKey, "1"), filled(4, 4, QImage::Format_RGB32, kWhite)},
      {QImage(), grey},
      {grey, QImage()},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(composeStampImage(cases[i].first, cases[i].second).isNull()) << "case " << i;
  }
}

}  // namespace

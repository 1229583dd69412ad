/*
 * Tests the conversion between QImage and SDK images in both directions against a fake SDK that
 * can refuse calls and counts releases. Images made by toTaviskImage are read back through
 * layoutOf. For the other direction, viewOf describes plain byte vectors as SDK views, and
 * imageFromTaviskImage is given raw images whose reference it must release. The fake is a shared
 * instance, so the fixture resets it before each test to keep queued failures and counts from
 * leaking into the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeSdk.h"
#include "utils/TaviskImageBridge.h"

using folivox::testing::FakeSdk;
using folivox::testing::SdkCall;

namespace {

// The SDK's own description of an SDK image.
struct SdkLayout {
  int format = 0;
  int width = 0;
  int height = 0;
  size_t stride = 0;
  std::vector<uint8_t> firstRow;
};

SdkLayout layoutOf(const SharedTaviskImage& image) {
  SdkLayout layout;
  tavisk_image_view view{};
  // A null image or a refused view gives the zero layout, whose empty first row then stops the
  // test at its size check.
  if (!image || tavisk_image_acquire_view(image.get(), &view) != 0) return layout;
  // The first row is copied, padding included, so that it outlives the view.
  layout = {view.format, view.width, view.height, view.stride,
            std::vector<uint8_t>(view.data, view.data + view.stride)};
  tavisk_image_release_view(&view);
  return layout;
}

// Nine pixels need a second byte per row. All pixels hold index 0 except pixel 1 of the first row.
QImage mono(QImage::Format format, QVector<QRgb> table) {
  QImage image(9, 2, format);
  image.setColorTable(table);
  image.fill(0);
  // In an image with a colour table setPixel takes an index, not a colour.
  image.setPixel(1, 0, 1);
  return image;
}

class TaviskImageBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeSdk::instance().reset(); }
};

TEST_F(TaviskImageBridgeTest, QtFormatsReachTheSdkInTheirLayouts) {
  const QRgb black = 0xFF000000u, white = 0xFFFFFFFFu;
  QImage rgb32(5, 3, QImage::Format_RGB32);
  rgb32.fill(qRgb(10, 20, 30));
  QImage gray(5, 3, QImage::Format_Grayscale8);
  gray.fill(7);
  QImage argb(5, 3, QImage::Format_ARGB32);
  argb.fill(qRgba(10, 20, 30, 40));
  QImage indexed(5, 3, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(10, 20, 30)});
  indexed.fill(0);
  struct Case {
    const char* what;
    QImage input;
    int format;
    int bytesPerPixel;                // of the SDK rows; 0 for bi-level
    std::vector<uint8_t> firstBytes;  // of the first row
  };
  // The SDK's bi-level rows have the leftmost pixel in the highest bit and 1 for white. With black
  // at index 0, pixel 1 alone is white: 0100 0000, or 0x40. With the table reversed it alone is
  // black: 1011 1111, or 0xBF. A table with any other colour, or with transparency, cannot be kept
  // in one bit and goes out as BGRA.
  const std::vector<Case> cases = {
      {"grey as it is", gray, TAVISK_IMAGE_GRAY8, 1, {7}},
      {"RGB32 as 3-byte rows", rgb32, TAVISK_IMAGE_RGB, 3, {10, 20, 30, 10}},
      {"ARGB32 as BGRA", argb, TAVISK_IMAGE_BGRA, 4, {30, 20, 10, 40}},
      {"indexed as BGRA", indexed, TAVISK_IMAGE_BGRA, 4, {30, 20, 10, 255}},
      {"RGB888 as BGRA",
       rgb32.convertToFormat(QImage::Format_RGB888),
       TAVISK_IMAGE_BGRA,
       4,
       {30, 20, 10, 255}},
      // Pixel 1 holds index 1; bit 0 must be black whatever the table's order.
      {"black-white mono",
       mono(QImage::Format_Mono, {black, white}),
       TAVISK_IMAGE_BITONAL,
       0,
       {0x40}},
      {"white-black LSB mono",
       mono(QImage::Format_MonoLSB, {white, black}),
       TAVISK_IMAGE_BITONAL,
       0,
       {0xBF}},
      {"mono with grey",
       mono(QImage::Format_Mono, {black, qRgb(128, 128, 128)}),
       TAVISK_IMAGE_BGRA,
       4,
       {0, 0, 0, 255, 128}},
      {"mono with half-transparent black",
       mono(QImage::Format_Mono, {0x80000000u, white}),
       TAVISK_IMAGE_BGRA,
       4,
       {0, 0, 0, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SdkLayout layout = layoutOf(toTaviskImage(c.input));
    EXPECT_EQ(layout.format, c.format);
    EXPECT_EQ(layout.width, c.input.width());
    EXPECT_EQ(layout.height, c.input.height());
    if (c.bytesPerPixel > 0) {
      EXPECT_GE(layout.stride, size_t(c.input.width() * c.bytesPerPixel));
    }
    // Five pixels take 15 bytes, or 16 with padding, but 20 at 4 bytes each; a stride below 20
    // therefore proves that the rows are packed.
    if (c.bytesPerPixel == 3) {
      EXPECT_LT(layout.stride, size_t(c.input.width() * 4));
    }
    // This has to stop the test, because the loop below would read past the end of a shorter row.
    ASSERT_GE(layout.firstRow.size(), c.firstBytes.size());
    for (size_t i = 0; i < c.firstBytes.size(); ++i)
      EXPECT_EQ(layout.firstRow[i], c.firstBytes[i]) << i;
  }
}

TEST_F(TaviskImageBridgeTest, NullInputsAndRefusedCopiesGiveNothing) {
  EXPECT_FALSE(toTaviskImage(QImage()));
  EXPECT_FALSE(copyTaviskImage(nullptr));
  QImage gray(4, 4, QImage::Format_Grayscale8);
  // The queued status is used up by one call: the first conversion fails and the next one
  // succeeds.
  FakeSdk::instance().queueStatus(SdkCall::CreateCopy, -400);
  EXPECT_FALSE(toTaviskImage(gray));
  EXPECT_TRUE(toTaviskImage(gray));
}

TEST_F(TaviskImageBridgeTest, TheLastOwnerReleasesTheSdkImage) {
  QImage gray(4, 4, QImage::Format_Grayscale8);
  SharedTaviskImage image = toTaviskImage(gray);
  // Owns nothing and only names the image when its releases are counted.
  const tavisk_image* raw = image.get();
  SharedTaviskImage second = image;
  image.reset();
  EXPECT_EQ(FakeSdk::instance().releases(raw), 0);
  second.reset();
  EXPECT_EQ(FakeSdk::instance().releases(raw), 1);
}

// The view borrows the vector's buffer, so the vector must outlive it and must not reallocate. The
// size is a separate argument so that a test can state one that does not fit the shape.
tavisk_image_view viewOf(const std::vector<uint8_t>& bytes, int width, int height, size_t stride,
                         int format, size_t size) {
  tavisk_image_view view{};
  view.data = bytes.data();
  view.width = width;
  view.height = height;
  view.stride = stride;
  view.format = format;
  view.size = size;
  return view;
}

TEST_F(TaviskImageBridgeTest, ViewsAreCheckedBeforeAnyByteIsRead) {
  const std::vector<uint8_t> bytes(4096, 0x55);
  struct Case {
    const char* what;
    tavisk_image_view view;
    bool accepted;
  };
  // The last row needs no padding: 4 grey rows of 90 at stride 100 need 3 * 100 + 90 = 390 bytes,
  // so 389 is refused. Nine bi-level pixels need 2 bytes per row. A width of 536870912 at 4 bytes
  // per pixel is 2^31, one more than a signed 32-bit int holds.
  const std::vector<Case> cases = {
      {"format 0", viewOf(bytes, 4, 4, 16, 0, 64), false},
      {"format 6", viewOf(bytes, 4, 4, 16, 6, 64), false},
      {"width 0", viewOf(bytes, 0, 4, 16, TAVISK_IMAGE_BGRA, 64), false},
      {"height 0", viewOf(bytes, 4, 0, 16, TAVISK_IMAGE_BGRA, 64), false},
      {"negative width", viewOf(bytes, -4, 4, 16, TAVISK_IMAGE_BGRA, 64), false},
      {"bi-level 9 wide, stride 1", viewOf(bytes, 9, 2, 1, TAVISK_IMAGE_BITONAL, 2), false},
      {"bi-level 9 wide, stride 2", viewOf(bytes, 9, 2, 2, TAVISK_IMAGE_BITONAL, 4), true},
      {"last row complete without padding", viewOf(bytes, 90, 4, 100, TAVISK_IMAGE_GRAY8, 390),
       true},
      {"last row one byte short", viewOf(bytes, 90, 4, 100, TAVISK_IMAGE_GRAY8, 389), false},
      {"stride below the row", viewOf(bytes, 4, 4, 15, TAVISK_IMAGE_BGRA, 4096), false},
      {"stride past 31 bits", viewOf(bytes, 4, 1, 2147483648u, TAVISK_IMAGE_BGRA, 4096), false},
      {"width past 31 bits in bytes",
       viewOf(bytes, 536870912, 1, 2147483647u, TAVISK_IMAGE_BGRA, 4096), false},
      {"offsets that overflow", viewOf(bytes, 1, 2147483647, 2147483647u, TAVISK_IMAGE_GRAY8, 4096),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(!imageFromTaviskView(&c.view).isNull(), c.accepted);
  }
  // The shape is one that would pass, so only the null pointer can be the reason for refusal.
  tavisk_image_view noData = viewOf(bytes, 4, 4, 16, TAVISK_IMAGE_BGRA, 64);
  noData.data = nullptr;
  EXPECT_TRUE(imageFromTaviskView(&noData).isNull());
  EXPECT_TRUE(imageFromTaviskView(nullptr).isNull());
}

TEST_F(TaviskImageBridgeTest, SdkLayoutsBecomeQtImages) {
  const std::vector<uint8_t> bytes = {10, 20, 30, 40, 50, 60, 70, 80};
  struct Case {
    int format;
    int width;
    QImage::Format qtFormat;
    std::vector<uint8_t> firstBytes;
  };
  // Only BGR has its bytes reordered, from 10, 20, 30 to 30, 20, 10. The other layouts already
  // match a Qt format, and for BGRA even the fourth byte is carried over.
  const std::vector<Case> cases = {
      {TAVISK_IMAGE_BGRA, 2, QImage::Format_RGB32, {10, 20, 30, 40, 50, 60, 70, 80}},
      {TAVISK_IMAGE_BGR, 2, QImage::Format_RGB888, {30, 20, 10, 60, 50, 40}},
      {TAVISK_IMAGE_RGB, 2, QImage::Format_RGB888, {10, 20, 30, 40, 50, 60}},
      {TAVISK_IMAGE_GRAY8, 8, QImage::Format_Grayscale8, {10, 20, 30, 40, 50, 60, 70, 80}},
      {TAVISK_IMAGE_BITONAL, 8, QImage::Format_Mono, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The stride is 8 for each case, more than the 6 bytes that two 3-byte pixels use.
    const tavisk_image_view view = viewOf(bytes, c.width, 1, bytes.size(), c.format, bytes.size());
    const QImage image = imageFromTaviskView(&view);
    ASSERT_EQ(image.format(), c.qtFormat);
    for (size_t i = 0; i < c.firstBytes.size(); ++i)
      EXPECT_EQ(image.constScanLine(0)[i], c.firstBytes[i]) << i;
    // Index 0 must be black, which is the same meaning of the bits as in the opposite direction.
    if (c.format == TAVISK_IMAGE_BITONAL) {
      EXPECT_EQ(image.colorTable(), (QVector<QRgb>{0xFF000000u, 0xFFFFFFFFu}));
    }
  }
}

TEST_F(TaviskImageBridgeTest, AnUnsharedTargetIsRefilledInPlaceAndASharedOneReplaced) {
  std::vector<uint8_t> bytes(4 * 4 * 4, 1);
  const tavisk_image_view view = viewOf(bytes, 4, 4, 16, TAVISK_IMAGE_BGRA, bytes.size());
  QImage target;
  // The returned image shares its pixels with target. Dropping it here leaves target as their only
  // owner, which is what allows the next call to refill them in place.
  imageFromTaviskView(&view, &target);
  // constBits does not detach, whereas bits could move the pixels and spoil the comparison of
  // addresses.
  const uchar* buffer = target.constBits();
  // Assigning the same number of bytes keeps the vector's buffer, so the view's pointer remains
  // valid.
  bytes.assign(bytes.size(), 2);
  const QImage refilled = imageFromTaviskView(&view, &target);
  EXPECT_EQ(target.constBits(), buffer);
  EXPECT_EQ(refilled.constBits(), buffer);
  EXPECT_EQ(target.constBits()[0], 2);

  const QImage consumer = target;  // someone still holds the pixels
  bytes.assign(bytes.size(), 3);
  // The pixels are shared now, so target must get a new buffer while the consumer goes on seeing
  // 2.
  imageFromTaviskView(&view, &target);
  EXPECT_NE(target.constBits(), consumer.constBits());
  EXPECT_EQ(consumer.constBits()[0], 2);
  EXPECT_EQ(target.constBits()[0], 3);

  // Still 64 bytes, but as 8 rows of 8. The target must take on the new shape even though the
  // amount of data is unchanged.
  const tavisk_image_view larger = viewOf(bytes, 2, 8, 8, TAVISK_IMAGE_BGRA, bytes.size());
  imageFromTaviskView(&larger, &target);
  EXPECT_EQ(target.size(), QSize(2, 8));
}

TEST_F(TaviskImageBridgeTest, SdkImagesAreConvertedAndTheirReferenceAlwaysReleased) {
  QImage gray(3, 2, QImage::Format_Grayscale8);
  gray.fill(9);
  // Gives a raw image whose reference belongs to the caller. The intermediate one is freed when
  // the lambda returns, so the release count concerns the returned image alone.
  const auto fresh = [&] {
    tavisk_image* image = nullptr;
    const SharedTaviskImage made = toTaviskImage(gray);
    tavisk_image_view view{};
    tavisk_image_acquire_view(made.get(), &view);
    tavisk_image_create_copy(&view, &image);
    tavisk_image_release_view(&view);
    return image;
  };
  struct Case {
    const char* what;
    // Format_Invalid asks for no conversion and keeps the format that the SDK layout maps to.
    QImage::Format wanted;
    bool failView;
    QImage::Format expected;
  };
  const std::vector<Case> cases = {
      {"natural format", QImage::Format_Invalid, false, QImage::Format_Grayscale8},
      {"wanted equals natural", QImage::Format_Grayscale8, false, QImage::Format_Grayscale8},
      {"converted", QImage::Format_ARGB32, false, QImage::Format_ARGB32},
      {"view refused", QImage::Format_Invalid, true, QImage::Format_Invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tavisk_image* image = fresh();
    // Queued only after fresh(), which acquires a view itself and would otherwise use up the
    // failure.
    if (c.failView) FakeSdk::instance().queueStatus(SdkCall::AcquireView, -1);
    const QImage result = imageFromTaviskImage(image, c.wanted);
    EXPECT_EQ(result.format(), c.expected);
    if (!result.isNull()) {
      // The last pixel of the second row comes out right only if the stride is followed, as a grey
      // row of 3 pixels is padded.
      EXPECT_EQ(result.pixelColor(2, 1), QColor(9, 9, 9));
    }
    // The call takes over the caller's reference and releases it exactly once, even when the view
    // is refused.
    EXPECT_EQ(FakeSdk::instance().releases(image), 1);
  }
  EXPECT_TRUE(imageFromTaviskImage(nullptr).isNull());
}

}  // namespace

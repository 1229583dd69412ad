/*
 * Checks path normalization and then image loading in three forms: by ImageId, by path with an
 * index, and from an open QIODevice. The fixture writes a two-page TIFF and a one-image PNG into a
 * temporary folder, and the tests tell pages apart by their fill colour. Broken or hostile bytes
 * are fed through a QBuffer, so they need no file on disk. A refused image must come back null,
 * and warningsOf() catches the Qt warning that goes with it, so its exact text can be compared.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "HostileImages.h"
#include "QtPrinters.h"
#include "TiffTestFiles.h"
#include "core/ImageLoader.h"
#include "core/RemappablePath.h"
#include "core/TiffWriter.h"

namespace {

// A new QImage holds uninitialized pixels, so the fill is what makes pixel (0, 0) a dependable
// mark of the page.
QImage filled(QColor color) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// Normalizing works on the text alone: backslashes become slashes, "." and empty parts go, and
// ".." removes the part before it. "/home/user/../scans/./p.tif" loses "user" and ".", leaving
// "/home/scans/p.tif". A ".." with nothing left to remove gives an empty path instead of climbing
// higher. Two leading slashes survive because they mark a network share, and "///x" shrinks to
// two.
TEST(RemappablePathTest, Normalize) {
  const struct {
    const char* path;
    const char* normalized;
  } cases[] = {
      {"C:\\a\\.\\b\\..\\c", "C:/a/c"},
      {"C:\\..", ""},
      {"\\\\server\\share\\x", "//server/share/x"},
      {"a//b/", "a/b"},
      {"/home/user/../scans/./p.tif", "/home/scans/p.tif"},
      {"/..", ""},
      {"..", ""},
      {"a/../..", ""},
      {"a/..", ""},
      {"///x", "//x"},
      {"/", "/"},
      {"", ""},
      {"./a", "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RemappablePath::normalize(c.path), c.normalized) << c.path;
  }
  // The constructor normalizes too, so a stored path has no "." part or trailing slash, even for a
  // directory.
  const RemappablePath folder("/a/./b/", RemappablePath::Directory);
  EXPECT_EQ(folder.path(), "/a/b");
  EXPECT_EQ(folder.kind(), RemappablePath::Directory);
}

class ImageLoaderTest : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp() keeps the test body from running, so the tests can rely on both
  // image files being there.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(TiffWriter::writeImages(path("two.tif"), {filled(Qt::red), filled(Qt::blue)}));
    ASSERT_TRUE(filled(Qt::green).save(path("one.png")));
  }
  QString path(const QString& name) const { return m_dir.filePath(name); }

  QTemporaryDir m_dir;
};

// In an ImageId, pages 0 and 1 both mean the first image and page 2 the second. For two.tif that
// gives red, red, blue, and page 3 lies past the end. A missing file gives a null image like a
// missing page does.
TEST_F(ImageLoaderTest, ByImageIdentity) {
  const struct {
    const char* file;
    int page;
    QColor color;  // invalid: null image
  } cases[] = {
      {"two.tif", 0, Qt::red},  {"two.tif", 1, Qt::red},      {"two.tif", 2, Qt::blue},
      {"two.tif", 3, QColor()}, {"one.png", 0, Qt::green},    {"one.png", 1, Qt::green},
      {"one.png", 2, QColor()}, {"missing.png", 0, QColor()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " page " + std::to_string(c.page));
    const QImage image = loadImage(ImageId(path(c.file), c.page));
    if (!c.color.isValid()) {
      EXPECT_TRUE(image.isNull());
    } else {
      // Fatal, because pixel() on a null image has no valid pixel to return.
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.pixel(0, 0), c.color.rgb());
    }
  }
}

// Here the index counts from 0: index 1 of two.tif is the blue page, which an ImageId calls page
// 2.
TEST_F(ImageLoaderTest, ByPathAndZeroBasedIndex) {
  EXPECT_EQ(loadImage(path("two.tif"), 1).pixel(0, 0), QColor(Qt::blue).rgb());
  EXPECT_TRUE(loadImage(path("two.tif"), 2).isNull());
  EXPECT_EQ(loadImage(path("one.png"), 0).pixel(0, 0), QColor(Qt::green).rgb());
  EXPECT_TRUE(loadImage(path("one.png"), 1).isNull());
  EXPECT_TRUE(loadImage(path("nothing.tif"), 0).isNull());
}

TEST_F(ImageLoaderTest, DamagedFilesGiveNullImages) {
  // The length is passed because the literal holds a zero byte; without it QByteArray would stop
  // after three bytes. The data opens with a valid little-endian TIFF signature, so it passes for
  // a TIFF until its directory is read.
  QByteArray garbage("II\x2A\x00garbage", 11);
  QBuffer tiff(&garbage);
  tiff.open(QIODevice::ReadOnly);
  EXPECT_TRUE(loadImage(tiff, 0).isNull());
  QByteArray notAnImage("just some text");
  QBuffer text(&notAnImage);
  text.open(QIODevice::ReadOnly);
  EXPECT_TRUE(loadImage(text, 0).isNull());
}

// Runs the step and returns the warnings it logged. Qt takes a plain function pointer as message
// handler, so the lambda cannot capture and reaches the list through a static pointer. That
// pointer is shared, so a step must not call warningsOf() itself.
QStringList warningsOf(const std::function<void()>& step) {
  static QStringList* collected = nullptr;
  QStringList warnings;
  collected = &warnings;
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Messages of other types are dropped while this handler is installed.
        if (type == QtWarningMsg) collected->push_back(text);
      });
  step();
  // The earlier handler goes back before the list is returned, since the static pointer refers to
  // a local of this call.
  qInstallMessageHandler(previous);
  return warnings;
}

// The header's size is judged before any pixel is decoded: a few bytes cannot ask for 16 GB.
TEST_F(ImageLoaderTest, ImagesDeclaringMorePixelsThanTheLimitAreRefused) {
  // 65471 x 61646 is 4,036,025,266 pixels, about fifteen times the limit of 268,435,456.
  QByteArray huge = hostile::jpegDeclaring(65471, 61646);
  QBuffer device(&huge);
  device.open(QIODevice::ReadOnly);
  QImage image;
  const QStringList warnings = warningsOf([&] { image = loadImage(device, 0); });
  EXPECT_TRUE(image.isNull());
  EXPECT_EQ(warnings, QStringList{"Image of 65471 x 61646 pixels refused: more than 268435456 "
                                  "pixels"});
  // The same builder with a small size loads, so the refusal above comes from the declared size
  // and not from the way the data is built.
  QByteArray small = hostile::jpegDeclaring(6, 4);
  QBuffer smallDevice(&small);
  smallDevice.open(QIODevice::ReadOnly);
  EXPECT_EQ(loadImage(smallDevice, 0).size(), QSize(6, 4));
}

// A few bytes may declare any size, and Qt's readers allocate and fill all of it: what a file
// declares is judged against what its bytes can hold before a pixel is decoded, and a JPEG cut
// short, which Qt fills with grey, is refused.
TEST_F(ImageLoaderTest, HostileFilesAreRefusedWithTheirReason) {
  // 16000 x 16000 is 256,000,000 pixels, just under the general limit of 268,435,456. These images
  // are therefore caught only by comparing the declared size with the number of bytes. The entries
  // with an empty reason guard the other side: sound files, even with 100 extra bytes after the
  // JPEG's end, must still load.
  const struct {
    const char* name;
    QByteArray bytes;
    const char* reason;  // empty: loads, at `size`
    QSize size = QSize();
  } cases[] = {
      {"24-bit bitmap of 16000 x 16000 in 97 bytes", hostile::bmpDeclaring16000(false),
       "Image of 16000 x 16000 pixels refused: more than its 97 bytes can hold"},
      {"RLE8 bitmap of 16000 x 16000", hostile::bmpDeclaring16000(true),
       "Image of 16000 x 16000 pixels refused: more than its 64 bytes can hold"},
      {"GIF frame on a screen of 16000 x 16000", hostile::gifOnScreen(16000, 16000, 1),
       "Image of 16000 x 16000 pixels refused: more than its 35 bytes can hold"},
      {"GIF of ten frames on 10000 x 10000", hostile::gifOnScreen(10000, 10000, 10),
       "Image of 10000 x 10000 pixels refused: more than its 170 bytes can hold"},
      {"GIF on a screen of its own size", hostile::gifOnScreen(1, 1, 3), "", QSize(1, 1)},
      {"JPEG cut in half", hostile::truncatedJpeg(400, 300, 0.5),
       "Truncated JPEG: the data ends before its end-of-image marker"},
      {"JPEG without its last byte", hostile::truncatedJpeg(400, 300, 0.9999),
       "Truncated JPEG: the data ends before its end-of-image marker"},
      {"whole JPEG", hostile::truncatedJpeg(400, 300, 1.0), "", QSize(400, 300)},
      {"whole JPEG with bytes after its end",
       hostile::truncatedJpeg(400, 300, 1.0) + QByteArray(100, '\0'), "", QSize(400, 300)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // QBuffer needs a modifiable QByteArray, and the table entry is const.
    QByteArray bytes = c.bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QString error;
    QImage image;
    const QStringList warnings = warningsOf([&] { image = loadImage(device, 0, &error); });
    // A refusal shows up three ways: a null image, the reason in the error string, and the same
    // text as the one and only warning.
    if (*c.reason) {
      EXPECT_TRUE(image.isNull());
      EXPECT_EQ(error, c.reason);
      EXPECT_EQ(warnings, QStringList{c.reason});
    } else {
      EXPECT_EQ(image.size(), c.size) << error.toStdString();
    }
  }
}

}  // namespace

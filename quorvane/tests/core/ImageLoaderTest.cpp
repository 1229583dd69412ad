#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "QtPrinters.h"
#include "TiffTestFiles.h"
#include "core/ImageLoader.h"
#include "core/RemappablePath.h"
#include "core/TiffWriter.h"

namespace {

QImage filled(QColor color) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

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
  const RemappablePath folder("/a/./b/", RemappablePath::Directory);
  EXPECT_EQ(folder.path(), "/a/b");
  EXPECT_EQ(folder.kind(), RemappablePath::Directory);
}

class ImageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(TiffWriter::writeImages(path("two.tif"), {filled(Qt::red), filled(Qt::blue)}));
    ASSERT_TRUE(filled(Qt::green).save(path("one.png")));
  }
  QString path(const QString& name) const { return m_dir.filePath(name); }

  QTemporaryDir m_dir;
};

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
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.pixel(0, 0), c.color.rgb());
    }
  }
}

TEST_F(ImageLoaderTest, ByPathAndZeroBasedIndex) {
  EXPECT_EQ(loadImage(path("two.tif"), 1).pixel(0, 0), QColor(Qt::blue).rgb());
  EXPECT_TRUE(loadImage(path("two.tif"), 2).isNull());
  EXPECT_EQ(loadImage(path("one.png"), 0).pixel(0, 0), QColor(Qt::green).rgb());
  EXPECT_TRUE(loadImage(path("one.png"), 1).isNull());
  EXPECT_TRUE(loadImage(path("nothing.tif"), 0).isNull());
}

TEST_F(ImageLoaderTest, DamagedFilesGiveNullImages) {
  QByteArray garbage("II\x2A\x00garbage", 11);
  QBuffer tiff(&garbage);
  tiff.open(QIODevice::ReadOnly);
  EXPECT_TRUE(loadImage(tiff, 0).isNull());
  QByteArray notAnImage("just some text");
  QBuffer text(&notAnImage);
  text.open(QIODevice::ReadOnly);
  EXPECT_TRUE(loadImage(text, 0).isNull());
}

// A small JPEG whose frame header declares the given size.
QByteArray jpegDeclaring(int width, int height) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  filled(Qt::gray).save(&buffer, "JPG");
  const int frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
  EXPECT_GT(frame, 0);
  bytes[frame + 5] = char(height >> 8);
  bytes[frame + 6] = char(height & 0xff);
  bytes[frame + 7] = char(width >> 8);
  bytes[frame + 8] = char(width & 0xff);
  return bytes;
}

QStringList warningsOf(const std::function<void()>& step) {
  static QStringList* collected = nullptr;
  QStringList warnings;
  collected = &warnings;
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) collected->push_back(text);
      });
  step();
  qInstallMessageHandler(previous);
  return warnings;
}

// The header's size is judged before any pixel is decoded: a few bytes cannot ask for 16 GB.
TEST_F(ImageLoaderTest, ImagesDeclaringMorePixelsThanTheLimitAreRefused) {
  QByteArray huge = jpegDeclaring(65471, 61646);
  QBuffer device(&huge);
  device.open(QIODevice::ReadOnly);
  QImage image;
  const QStringList warnings = warningsOf([&] { image = loadImage(device, 0); });
  EXPECT_TRUE(image.isNull());
  EXPECT_EQ(warnings, QStringList{"Image of 65471 x 61646 pixels refused: more than 268435456 "
                                  "pixels"});
  QByteArray small = jpegDeclaring(6, 4);
  QBuffer smallDevice(&small);
  smallDevice.open(QIODevice::ReadOnly);
  EXPECT_EQ(loadImage(smallDevice, 0).size(), QSize(6, 4));
}

}  // namespace

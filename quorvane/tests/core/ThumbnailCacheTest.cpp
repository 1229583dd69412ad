#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "core/ThumbnailPixmapCache.h"

namespace {

QImage rgb(int w, int h, QRgb color) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

struct SizeCase {
  QSize source;
  QSize thumbnail;
};

TEST(ThumbnailCacheTest, ThumbnailSizes) {
  const SizeCase cases[] = {{{150, 100}, {150, 100}},
                            {{400, 300}, {200, 150}},
                            {{200, 100}, {200, 100}},
                            {{100, 800}, {25, 200}}};
  for (const SizeCase& c : cases) {
    EXPECT_EQ(ThumbnailPixmapCache::makeThumbnail(rgb(c.source.width(), c.source.height(), 0),
                                                  QSize(200, 200))
                  .size(),
              c.thumbnail);
  }
  QImage gray = rgb(400, 300, 0).convertToFormat(QImage::Format_Indexed8);
  EXPECT_EQ(ThumbnailPixmapCache::makeThumbnail(gray, QSize(200, 200)).format(),
            QImage::Format_Indexed8);
}

TEST(ThumbnailCacheTest, NamesSharePagesZeroAndOneAndTellFoldersApart) {
  QTemporaryDir dir;
  const ThumbnailPixmapCache cache(dir.path() + "/thumbs", QSize(200, 200), 100, 50);
  EXPECT_TRUE(QFileInfo(dir.path() + "/thumbs").isDir());
  const QString page0 = cache.thumbnailPath(ImageId("/scans/a/page.tif", 0));
  EXPECT_EQ(page0, cache.thumbnailPath(ImageId("/scans/a/page.tif", 1)));
  EXPECT_TRUE(cache.thumbnailPath(ImageId("/scans/a/page.tif", 2)).contains("/page_1_"));
  EXPECT_TRUE(page0.startsWith(dir.path() + "/thumbs/page_0_"));
  EXPECT_TRUE(page0.endsWith("_q200.png"));
  EXPECT_NE(page0, cache.thumbnailPath(ImageId("/scans/b/page.tif", 0)));
  EXPECT_FALSE(page0.contains('='));
}

TEST(ThumbnailCacheTest, WriteOnceRewriteAlwaysAndNullImagesWriteNothing) {
  QTemporaryDir dir;
  ThumbnailPixmapCache cache(dir.path(), QSize(200, 200), 100, 50);
  const ImageId id("/scans/page.png", 0);
  cache.writeThumbnailIfMissing(id, QImage());
  EXPECT_FALSE(QFileInfo::exists(cache.thumbnailPath(id)));

  cache.writeThumbnailIfMissing(id, rgb(400, 300, qRgb(255, 0, 0)));
  EXPECT_EQ(QImage(cache.thumbnailPath(id)).size(), QSize(200, 150));
  cache.writeThumbnailIfMissing(id, rgb(40, 30, qRgb(0, 0, 255)));
  EXPECT_EQ(QImage(cache.thumbnailPath(id)).pixel(0, 0), qRgb(255, 0, 0));
  cache.rewriteThumbnail(id, rgb(40, 30, qRgb(0, 0, 255)));
  EXPECT_EQ(QImage(cache.thumbnailPath(id)).pixel(0, 0), qRgb(0, 0, 255));

  cache.setThumbDir(dir.path() + "/other/../moved");
  EXPECT_EQ(cache.thumbDir(), dir.path() + "/moved");
}

}  // namespace

#pragma once

#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

#include "core/ImageId.h"

// Small PNG copies of input images and written output files in a thumbnail folder, so that a
// page list shows them without decoding full-size pages. Any thread may write thumbnails.
class ThumbnailPixmapCache {
 public:
  ThumbnailPixmapCache(const QString& thumbDir, const QSize& maxThumbSize, int pixmapCacheLimit,
                       int evictionThreshold);

  void setThumbDir(const QString& thumbDir);
  QString thumbDir() const;

  void writeThumbnailIfMissing(const ImageId& imageId, const QImage& image);
  // Replaces the thumbnail, e.g. from a freshly written output file.
  void rewriteThumbnail(const ImageId& imageId, const QImage& image);

  QString thumbnailPath(const ImageId& imageId) const;
  // The image itself when smaller than `maxSize` both ways, else scaled to fit inside it.
  static QImage makeThumbnail(const QImage& image, const QSize& maxSize);

 private:
  void writeThumbnail(const ImageId& imageId, const QImage& image, bool onlyIfMissing);

  mutable QMutex m_mutex;
  QString m_thumbDir;
  QSize m_maxThumbSize;
  // Limits of the in-memory pixmap store of the page list.
  int m_pixmapCacheLimit;
  int m_evictionThreshold;
};

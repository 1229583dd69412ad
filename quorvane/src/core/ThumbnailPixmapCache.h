#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <memory>

#include "core/AbstractCommand.h"
#include "core/ImageId.h"

// Small PNG copies of input images and written output files in a thumbnail folder, so that a
// page list shows them without decoding full-size pages; any thread may write them. Pixmaps
// asked for are loaded on a thread of the cache's own and kept in memory, the most recently
// loaded ones up to a limit.
class ThumbnailPixmapCache {
 public:
  enum Status { LOADED, LOAD_FAILED, QUEUED };
  // Called with the pixmap in the thread that owns the cache (the GUI thread).
  using CompletionHandler = AbstractCommand<void, const QPixmap&>;

  ThumbnailPixmapCache(const QString& thumbDir, const QSize& maxThumbSize, int pixmapCacheLimit,
                       int evictionThreshold);
  ~ThumbnailPixmapCache();

  ThumbnailPixmapCache(const ThumbnailPixmapCache&) = delete;
  ThumbnailPixmapCache& operator=(const ThumbnailPixmapCache&) = delete;

  // Requests queued before a change of folder go stale: they are answered with a null pixmap.
  void setThumbDir(const QString& thumbDir);
  QString thumbDir() const;

  void writeThumbnailIfMissing(const ImageId& imageId, const QImage& image);
  // Replaces the thumbnail, e.g. from a freshly written output file; a pixmap loaded from the
  // old file is forgotten.
  void rewriteThumbnail(const ImageId& imageId, const QImage& image);

  // GUI thread. A loaded pixmap is given at once; a failed load stays failed; otherwise the
  // load is queued and `handler`, while it lives, gets the pixmap (null when the load failed or
  // the request went stale).
  Status loadRequest(const ImageId& imageId, QPixmap& pixmap,
                     const std::weak_ptr<CompletionHandler>& handler);

  QString thumbnailPath(const ImageId& imageId) const;
  // The image itself when smaller than `maxSize` both ways, else scaled to fit inside it.
  static QImage makeThumbnail(const QImage& image, const QSize& maxSize);

 private:
  class Impl;
  class Loader;

  void writeThumbnail(const ImageId& imageId, const QImage& image, bool onlyIfMissing);

  std::unique_ptr<Impl> m_impl;
};

#include "core/ThumbnailPixmapCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include "core/RemappablePath.h"
#include "core/SafeFileWriter.h"
#include "imaging/GrayImage.h"
#include "imaging/ScaleToGray.h"

namespace {

QString thumbnailName(const QString& dir, const QSize& maxSize, const ImageId& id) {
  const QByteArray digest =
      QCryptographicHash::hash(id.filePath().toUtf8(), QCryptographicHash::Md5)
          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  return dir + "/" + QFileInfo(id.filePath()).completeBaseName() + "_" +
         QString::number(id.zeroBasedPage()) + "_" + QString::fromLatin1(digest) + "_q" +
         QString::number(maxSize.width()) + ".png";
}

}  // namespace

ThumbnailPixmapCache::ThumbnailPixmapCache(const QString& thumbDir, const QSize& maxThumbSize,
                                           int pixmapCacheLimit, int evictionThreshold)
    : m_thumbDir(RemappablePath::normalize(thumbDir)),
      m_maxThumbSize(maxThumbSize),
      m_pixmapCacheLimit(pixmapCacheLimit),
      m_evictionThreshold(evictionThreshold) {
  QDir().mkdir(m_thumbDir);
}

void ThumbnailPixmapCache::setThumbDir(const QString& thumbDir) {
  const QString normalized = RemappablePath::normalize(thumbDir);
  QMutexLocker locker(&m_mutex);
  m_thumbDir = normalized;
}

QString ThumbnailPixmapCache::thumbDir() const {
  QMutexLocker locker(&m_mutex);
  return m_thumbDir;
}

QString ThumbnailPixmapCache::thumbnailPath(const ImageId& imageId) const {
  QMutexLocker locker(&m_mutex);
  return thumbnailName(m_thumbDir, m_maxThumbSize, imageId);
}

QImage ThumbnailPixmapCache::makeThumbnail(const QImage& image, const QSize& maxSize) {
  if (image.width() < maxSize.width() && image.height() < maxSize.height()) {
    return image;
  }
  const QSize target = image.size().scaled(maxSize, Qt::KeepAspectRatio);
  if (image.format() == QImage::Format_Indexed8 && image.isGrayscale()) {
    return imageproc::scaleToGray(imageproc::GrayImage(image), target).toQImage();
  }
  return image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ThumbnailPixmapCache::writeThumbnailIfMissing(const ImageId& imageId, const QImage& image) {
  writeThumbnail(imageId, image, true);
}

void ThumbnailPixmapCache::rewriteThumbnail(const ImageId& imageId, const QImage& image) {
  writeThumbnail(imageId, image, false);
}

void ThumbnailPixmapCache::writeThumbnail(const ImageId& imageId, const QImage& image,
                                          bool onlyIfMissing) {
  if (image.isNull()) {
    return;
  }
  QString path;
  QSize maxSize;
  {
    QMutexLocker locker(&m_mutex);
    path = thumbnailName(m_thumbDir, m_maxThumbSize, imageId);
    maxSize = m_maxThumbSize;
  }
  if (onlyIfMissing && QFileInfo::exists(path)) {
    return;
  }
  // Encoding happens outside the lock, and a failed write leaves the old file in place.
  SafeFileWriter writer;
  QIODevice* device = writer.beginWrite(path);
  if (device && QImageWriter(device, "png").write(makeThumbnail(image, maxSize))) {
    writer.commit();
  }
}

/*
 * Chooses the picture of a list row in two stages. initialThumbnail uses what the item already
 * holds in memory, or a drawn icon, and decodes no file. loadThumbnailImage then goes through the
 * item's thumbnail, the thumbnail file, the decoded source and the item's own image until one is
 * not null. Both turn to makeFileTypeImage for paths that isImageFile rejects, and a null result
 * means there is no picture so far.
 */
#include "views/shared/ImageListThumbnails.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QUrl>

#include "utils/PackedPngReader.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "viewmodels/shared/MediaFiles.h"
#include "views/shared/FileTypeIcon.h"

namespace {

constexpr int kFileTypeImageSide = 256;
constexpr int kInitialThumbnailSide = 200;
constexpr int kThumbnailFileSide = 200;

QString localPath(const QString& path) {
  return path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QUrl(path).toLocalFile()
                                                                      : path;
}

// The thumbnail file is only trusted when the source has not changed since it was written.
QImage readFreshThumbnailFile(const QString& thumbPath, const QString& path) {
  if (thumbPath.isEmpty()) return {};
  const QFileInfo thumb(thumbPath);
  // Equal times count as fresh; only a thumbnail strictly older than its source is passed over,
  // which leads to a new decode.
  if (!thumb.exists() || thumb.lastModified() < QFileInfo(localPath(path)).lastModified())
    return {};
  QImage image;
  image.load(thumbPath);
  return image;
}

QImage decodeSource(const QString& path, const QSize& target) {
  const QString local = localPath(path);
  if (!QFileInfo::exists(local)) return {};
  QImage result;
  {
    QImageReader reader(local);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Large sources are scaled down while being read, which saves memory: for a target of 160 x
    // 120 the bound is 320 x 240, so 4000 x 3000 is read as 320 x 240. Smaller ones keep their
    // size.
    const QSize bound = 2 * target;
    if (size.isValid() && (size.width() > bound.width() || size.height() > bound.height()))
      reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio));
    result = reader.read();
  }
  if (result.isNull()) {
    // Files that QImageReader cannot decode get a second try with the packed PNG reader. The scope
    // above has ended by now, so the first reader has let go of the file.
    const QImage packed = BinaryImageEncoding::readPackedPng(local);
    if (!packed.isNull()) {
      result = CacheListViewModel::makeThumbnail(packed).scaled(2 * target, Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation);
    }
  }
  return result;
}

}  // namespace

// Judges by the last suffix alone and does not touch the disk: "Scan.JPG" gives "jpg" and passes.
// The set is built once and only read afterwards, so the GUI and pool threads can share it.
bool isImageFile(const QString& path) {
  static const QSet<QString> suffixes{"jpg",  "jpeg", "png", "bmp", "gif", "tiff", "tif",
                                      "webp", "ico",  "pbm", "pgm", "ppm", "xpm",  "xbm"};
  return suffixes.contains(QFileInfo(path).suffix().toLower());
}

QImage makeFileTypeImage(const QString& path) {
  QImage image(kFileTypeImageSide, kFileTypeImageSide, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  // A new QImage has undefined content, so it must be cleared before the icon is painted over it.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paintFileTypeIcon(painter, path, QRectF(0, 0, kFileTypeImageSide, kFileTypeImageSide));
  return image;
}

QImage initialThumbnail(const ImageListViewModel::ImageItem& item) {
  if (!item.thumbnail.isNull()) return item.thumbnail;
  if (!item.image.isNull()) {
    return item.image.scaled(kInitialThumbnailSide, kInitialThumbnailSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
  }
  // Null tells the widget to load this row later; files that are not images get their icon at once
  // and need no load.
  if (item.filePath.isEmpty() || isImageFile(item.filePath)) return {};
  return makeFileTypeImage(item.filePath);
}

QImage loadThumbnailImage(const ImageListViewModel::ImageItem& item, const QSize& target) {
  const QString& path = item.filePath;
  const QString& thumbPath = item.thumbnailPath;
  if (!path.isEmpty() && !isImageFile(path)) return makeFileTypeImage(path);
  QImage result = item.thumbnail;
  if (result.isNull()) result = readFreshThumbnailFile(thumbPath, path);
  if (result.isNull() && !path.isEmpty()) {
    result = decodeSource(path, target);
    // Only a fresh decode is written back, fitted into 200 x 200 (320 x 240 becomes 200 x 150); a
    // reused thumbnail file keeps its time stamp. The caller still gets the larger decoded image.
    if (!result.isNull() && !thumbPath.isEmpty()) {
      MediaFiles::writeThumbnail(result.scaled(kThumbnailFileSide, kThumbnailFileSide,
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation),
                                 thumbPath);
    }
  }
  if (result.isNull()) result = item.image;
  // Other pixel formats are converted here, on the loading thread. If the conversion yields null,
  // the unconverted picture is kept.
  if (!result.isNull() && result.format() != QImage::Format_RGB32 &&
      result.format() != QImage::Format_ARGB32 && result.format() != QImage::Format_RGB888) {
    QImage converted = result.convertToFormat(QImage::Format_ARGB32);
    if (!converted.isNull()) result = converted;
  }
  return result;
}

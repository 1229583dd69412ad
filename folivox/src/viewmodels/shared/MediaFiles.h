// The media files of a folder and the thumbnail files beside them: what the image lists and
// the cache lists show. One thumbnail file per media path, whichever list made it.
#pragma once

#include <QFileInfoList>
#include <QImage>
#include <QStringList>

namespace MediaFiles {

// The name patterns of the files the lists show (images, documents, videos).
const QStringList& namePatterns();

// The folder's media files (not hidden, not folders), oldest first; equal times by file name,
// descending. Empty when the folder does not exist.
QFileInfoList listOldestFirst(const QString& folder);
QStringList listNewestFirst(const QString& folder);

// The thumbnail file of `path`: the MD5 of its UTF-8 bytes in lower-case hex + ".jpg" in the
// shared thumbnail folder.
QString thumbnailPathFor(const QString& path);

// Writes `thumbnail` as JPEG 85 to `thumbnailPath`, creating its folder; false on failure.
bool writeThumbnail(const QImage& thumbnail, const QString& thumbnailPath);

}  // namespace MediaFiles

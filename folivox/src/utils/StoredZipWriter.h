#pragma once

// A small writer of ZIP archives whose files are stored uncompressed (method 0), written through
// a staged file so a failed archive never replaces an existing one. No ZIP64: every size and offset
// must fit 32 bits and an archive holds at most 65535 files.

#include <QString>
#include <QStringList>

namespace StoredZipWriter {

// Packs every regular file below the folder, at any depth, dot-files included, under its path
// relative to the folder. False when the folder holds no file or anything fails.
bool zipDirectory(const QString& archivePath, const QString& folderPath);

// Packs the files in list order. A path that begins with the prefix is stored under the rest of
// the path, any other under its bare file name. False when anything fails.
bool writeArchive(const QString& archivePath, const QStringList& filePaths,
                  const QString& namePrefix);

}  // namespace StoredZipWriter

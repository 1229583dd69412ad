/*
 * Works out the path a typed name leads to, and renames or deletes the file there. Failures come
 * back as outcomes or false, with the old path kept in the result.
 */
#include "views/ImageFileCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ImageFileCommands {

namespace {

// Only a name inside the file's own folder: no way out of it, no hidden climb upwards.
bool isPlainFileName(const QString& name) {
  return !name.trimmed().isEmpty() && name != QLatin1String(".") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QLatin1String("..")) && !name.contains(QChar::Null);
}

}  // namespace

QString renameTarget(const QString& oldPath, const QString& typedName) {
  const QFileInfo file(oldPath);
  const QString suffix = file.suffix();
  QString name = typedName;
  const QString ending = QLatin1Char('.') + suffix;
  // For "a.jpg", typing "scan.JPG" gives "scan.jpg"; typing just ".jpg" leaves nothing and is
  // rejected below.
  if (!suffix.isEmpty() && name.endsWith(ending, Qt::CaseInsensitive)) name.chop(ending.size());
  if (!isPlainFileName(name)) return QString();
  QString target = file.absolutePath() + QLatin1Char('/') + name;
  if (!suffix.isEmpty()) target += ending;
  return target;
}

RenameResult renameFile(const QString& oldPath, const QString& typedName) {
  if (oldPath.isEmpty() || !QFileInfo::exists(oldPath)) return {RenameOutcome::Missing, oldPath};
  const QString target = renameTarget(oldPath, typedName);
  if (target.isEmpty()) return {RenameOutcome::Invalid, oldPath};
  // Tested before the existence check, which would otherwise report the file itself as a name
  // already taken.
  if (QDir::cleanPath(target) == QDir::cleanPath(QFileInfo(oldPath).absoluteFilePath())) {
    return {RenameOutcome::Unchanged, oldPath};
  }
  if (QFileInfo::exists(target)) return {RenameOutcome::Exists, oldPath};
  if (!QFile::rename(oldPath, target)) return {RenameOutcome::Failed, oldPath};
  return {RenameOutcome::Renamed, target};
}

bool removeImageFile(const QString& path) {
  if (path.isEmpty()) return true;
  const QFileInfo file(path);
  // exists() follows links, so a link whose target is gone reports false; the second test still
  // lets that link be removed.
  if (!file.exists() && !file.isSymLink()) return true;
  return QFile::remove(path);
}

}  // namespace ImageFileCommands

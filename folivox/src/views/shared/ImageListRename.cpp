#include "views/shared/ImageListRename.h"

#include <QFileInfo>

namespace ImageListRename {

QString checkedName(const QString& oldName, const QString& typedName) {
  if (typedName.trimmed().isEmpty() || typedName == QLatin1String(".")) return {};
  // Backslashes separate folders where the files may end up (Windows shares, archives).
  if (typedName.contains(QLatin1Char('/')) || typedName.contains(QLatin1Char('\\')) ||
      typedName.contains(QLatin1String(".."))) {
    return {};
  }
  const QString suffix = QFileInfo(oldName).suffix();
  if (suffix.isEmpty()) return typedName;
  const QString ending = QLatin1Char('.') + suffix;
  const bool hasEnding = typedName.endsWith(ending, Qt::CaseInsensitive);
  const QString base = hasEnding ? typedName.chopped(ending.size()) : typedName;
  // Only the suffix left would make a hidden file without a name.
  if (base.trimmed().isEmpty() || base == QLatin1String(".")) return {};
  return hasEnding ? typedName : typedName + ending;
}

}  // namespace ImageListRename

#include "core/RemappablePath.h"

#include <QStringList>

QString RemappablePath::normalize(const QString& path) {
  QString slashed = path;
  slashed.replace('\\', '/');
  QStringList result;
  for (const QString& part : slashed.split('/', Qt::KeepEmptyParts)) {
    if (part.isEmpty()) {
      const bool leading = result.isEmpty() || (result.size() == 1 && result.front().isEmpty());
      if (leading) result.append(part);
    } else if (part == QLatin1String(".")) {
      continue;
    } else if (part == QLatin1String("..")) {
      if (result.isEmpty() || result.back().isEmpty() || result.back().endsWith(':')) {
        return QString();
      }
      result.removeLast();
    } else {
      result.append(part);
    }
  }
  return result.join('/');
}

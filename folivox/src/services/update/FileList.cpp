#include "services/update/FileList.h"

#include <QRegularExpression>
#include <QTextStream>

namespace Quendal {
namespace {

bool isUnsafe(const QString& line) {
  if (line.startsWith('/') || line.startsWith('\\')) return true;
  const QStringList parts = line.split(QRegularExpression(QStringLiteral("[/\\\\]")));
  return parts.contains(QStringLiteral(".."));
}

}  // namespace

bool FileList::parse(const QByteArray& text, FileList& list, QString* unsafeLine) {
  list = FileList{};
  QTextStream in(text);
  in.setCodec("UTF-8");
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty()) continue;
    if (isUnsafe(line)) {
      if (unsafeLine) *unsafeLine = line;
      return false;
    }
    list.lines.append(line);
  }
  list.root = list.lines.isEmpty() ? QString() : list.lines.first().section('/', 0, 0);
  return true;
}

QString FileList::localPath(const QString& line, const QString& bundleName) const {
  const bool remap = !root.isEmpty() && root != bundleName;
  if (remap && line.startsWith(root + "/")) return bundleName + line.mid(root.size());
  return line;
}

}  // namespace Quendal

#include "core/ResourceIconSource.h"

#include <QFile>

ResourceIconSource::ResourceIconSource() {
  // The resource lives in a static library too: naming it keeps the linker from dropping it.
  Q_INIT_RESOURCE(quorvane_icons);
}

QIcon ResourceIconSource::icon(const QString& name) const {
  const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
  return QFile::exists(path) ? QIcon(path) : QIcon();
}

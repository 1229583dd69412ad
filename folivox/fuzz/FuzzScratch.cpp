#include "FuzzScratch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>
#include <memory>

namespace fuzzscratch {
namespace {

std::unique_ptr<QTemporaryDir>& folder() {
  static std::unique_ptr<QTemporaryDir> made;
  return made;
}

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

void setUp() {
  // In memory where the machine offers it: the code under test syncs every file it saves.
  const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                           ? QStringLiteral("/dev/shm")
                           : QDir::tempPath();
  folder() = std::make_unique<QTemporaryDir>(base + QStringLiteral("/folivox_fuzz_XXXXXX"));
  if (!folder()->isValid() || !QDir().mkpath(path(QStringLiteral("tmp")))) std::abort();
  setenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))).constData(), 1);
  setenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))).constData(), 1);
  // The temporary folders the code under test makes go inside too.
  setenv("TMPDIR", QFile::encodeName(path(QStringLiteral("tmp"))).constData(), 1);
  qInstallMessageHandler(dropMessage);
}

QString path(const QString& name) { return folder()->filePath(name); }

void writeFile(const QString& filePath, const uint8_t* data, size_t size) {
  QFile file(filePath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
    std::abort();
  }
}

}  // namespace fuzzscratch

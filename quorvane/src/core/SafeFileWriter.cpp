#include "core/SafeFileWriter.h"

#include <QFile>
#include <cstdio>

QIODevice* SafeFileWriter::beginWrite(const QString& targetPath) {
  abort();
  auto file = std::make_unique<QTemporaryFile>(targetPath);
  file->setAutoRemove(false);
  if (!file->open()) return nullptr;
  m_file = std::move(file);
  return m_file.get();
}

bool SafeFileWriter::commit() {
  if (!m_file) return false;
  const QString temporaryPath = m_file->fileName();
  const QString targetPath = m_file->fileTemplate();
  // Closing flushes the last buffered bytes; when that fails (disk full) the file is short and
  // must not replace the target. A device the writer closed itself keeps its flush error.
  m_file->close();
  const bool written = m_file->error() == QFileDevice::NoError;
  m_file.reset();
  if (written) {
    // Temporary files are private to the user; the result gets the usual file permissions.
    QFile::setPermissions(temporaryPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser |
                                             QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (moveFileReplacing(temporaryPath, targetPath)) return true;
  }
  QFile::remove(temporaryPath);
  return false;
}

void SafeFileWriter::abort() {
  if (!m_file) return;
  m_file->close();
  m_file->remove();
  m_file.reset();
}

bool moveFileReplacing(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

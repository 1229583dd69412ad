#include "utils/StagedOutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kNameAttempts = 100;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

StagedOutputFile::StagedOutputFile(const QString& finalPath)
    : finalPath_(QFileInfo(finalPath).absoluteFilePath()) {
  const QFileInfo info(finalPath_);
  const QDir folder = info.absoluteDir();
  // Hidden and not ending in an image extension, so folder listings never show it.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const QString candidate = folder.absoluteFilePath(
        QStringLiteral(".%1.%2.part")
            .arg(info.fileName().left(64))
            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
    const QByteArray native = QFile::encodeName(candidate);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      temporaryPath_ = candidate;
      return;
    }
    if (errno != EEXIST) break;
  }
  error_ = systemError();
}

StagedOutputFile::~StagedOutputFile() {
  if (!temporaryPath_.isEmpty()) QFile::remove(temporaryPath_);
}

bool StagedOutputFile::commitReplacing() {
  if (!isValid()) return false;
  if (::rename(QFile::encodeName(temporaryPath_).constData(),
               QFile::encodeName(finalPath_).constData()) != 0) {
    error_ = systemError();
    return false;
  }
  temporaryPath_.clear();
  return true;
}

bool StagedOutputFile::commitExclusive(const QString& path, bool* clashed) {
  if (clashed) *clashed = false;
  if (!isValid()) return false;
  const QByteArray from = QFile::encodeName(temporaryPath_);
  const QByteArray to = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  int status = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
  if (status != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // File systems without the no-replace rename: a hard link fails just as atomically when
    // the name exists; the temporary name is dropped afterwards.
    status = ::link(from.constData(), to.constData());
    if (status == 0) ::unlink(from.constData());
  }
  if (status != 0) {
    if (clashed) *clashed = errno == EEXIST;
    error_ = systemError();
    return false;
  }
  temporaryPath_.clear();
  return true;
}

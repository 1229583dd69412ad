/*
 * Makes the parent folder and unlinks any old file before creating the new one, because O_EXCL
 * refuses an existing name; a failed open or short write aborts.
 */
#include "FuzzSecretKey.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace fuzzsecret {

void installKey(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  const QByteArray name = QFile::encodeName(path);
  ::unlink(name.constData());
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  const bool written = ::write(fd, kKey.data(), kKey.size()) == ssize_t(kKey.size());
  ::close(fd);
  if (!written) std::abort();
}

}  // namespace fuzzsecret

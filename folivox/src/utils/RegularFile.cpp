#include "utils/RegularFile.h"

#include <QFile>
#include <algorithm>

#include "files/FileAccess.h"

namespace RegularFile {

ReadResult readWhole(const QString& path, qint64 maxBytes, QByteArray* bytes) {
  bytes->clear();
  const QByteArray name = QFile::encodeName(path);
  // Devices are not even opened; opening some has effects of its own.
  auto status = platform::files::statusOf(name.toStdString());
  if (!status) return ReadResult::Missing;
  if (status->type != platform::files::FileType::Regular) return ReadResult::NotRegular;
  // Not blocking: should a pipe take the file's place meanwhile, opening it waits otherwise.
  const platform::files::FileDescriptor file =
      platform::files::openToReadWithoutWaiting(name.toStdString());
  if (!file.valid()) return ReadResult::Missing;
  status = platform::files::statusOf(file.get());
  if (!status) return ReadResult::Failed;
  if (status->type != platform::files::FileType::Regular) return ReadResult::NotRegular;
  if (qint64(status->size) > maxBytes) return ReadResult::TooLarge;
  // The file may grow while it is read: one byte past the limit is enough to tell.
  QByteArray contents(int(status->size) + 1, Qt::Uninitialized);
  qint64 filled = 0;
  for (;;) {
    if (filled == contents.size()) {
      if (filled > maxBytes) return ReadResult::TooLarge;
      contents.resize(int(std::min<qint64>(maxBytes + 1, filled * 2 + 4096)));
    }
    const ssize_t got = platform::files::readSome(file.get(), contents.data() + filled,
                                                  size_t(contents.size() - filled));
    if (got < 0) return ReadResult::Failed;
    if (got == 0) break;
    filled += got;
  }
  if (filled > maxBytes) return ReadResult::TooLarge;
  contents.truncate(int(filled));
  *bytes = contents;
  return ReadResult::Read;
}

const char* describe(ReadResult result) {
  switch (result) {
    case ReadResult::Read:
      return "read";
    case ReadResult::Missing:
      return "missing or not readable";
    case ReadResult::NotRegular:
      return "not a regular file";
    case ReadResult::TooLarge:
      return "larger than the limit";
    case ReadResult::Failed:
      return "read error";
  }
  return "unknown";
}

}  // namespace RegularFile

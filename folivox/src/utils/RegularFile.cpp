#include "utils/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

namespace RegularFile {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

ReadResult readWhole(const QString& path, qint64 maxBytes, QByteArray* bytes) {
  bytes->clear();
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  // Devices are not even opened; opening some has effects of its own.
  if (::stat(name.constData(), &info) != 0) return ReadResult::Missing;
  if (!S_ISREG(info.st_mode)) return ReadResult::NotRegular;
  // Not blocking: should a pipe take the file's place meanwhile, opening it waits otherwise.
  const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return ReadResult::Missing;
  if (::fstat(file.get(), &info) != 0) return ReadResult::Failed;
  if (!S_ISREG(info.st_mode)) return ReadResult::NotRegular;
  if (info.st_size > maxBytes) return ReadResult::TooLarge;
  // The file may grow while it is read: one byte past the limit is enough to tell.
  QByteArray contents(int(info.st_size) + 1, Qt::Uninitialized);
  qint64 filled = 0;
  for (;;) {
    if (filled == contents.size()) {
      if (filled > maxBytes) return ReadResult::TooLarge;
      contents.resize(int(std::min<qint64>(maxBytes + 1, filled * 2 + 4096)));
    }
    const ssize_t got =
        ::read(file.get(), contents.data() + filled, size_t(contents.size() - filled));
    if (got < 0 && errno == EINTR) continue;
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

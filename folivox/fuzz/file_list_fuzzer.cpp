// Reads arbitrary bytes as the server's file list and rebuilds the archive of a small test
// installation from it, as the delta update does. A list it accepts never names a path
// outside the installation's parent folder.
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstddef>
#include <cstdint>

#include "QuietQt.h"
#include "services/update/FileList.h"
#include "services/update/TarCreator.h"

namespace {

// A folder "app" with a file, a subfolder and a link, and the list file the archive reads.
struct Installation {
  QString parent = QDir::tempPath() + "/folivox-fuzz-file-list-" + QString::number(getpid());
  QString list = parent + "/file_list.txt";
  Installation() {
    QDir().mkpath(parent + "/app/sub");
    QFile a(parent + "/app/a.txt");
    a.open(QIODevice::WriteOnly);
    a.write("contents");
    QFile b(parent + "/app/sub/b.bin");
    b.open(QIODevice::WriteOnly);
    b.write(QByteArray(700, 'b'));
    QFile::link("a.txt", parent + "/app/link");
  }
  ~Installation() { QDir(parent).removeRecursively(); }
};

bool climbs(const QString& path) {
  return path.startsWith('/') || path.startsWith('\\') ||
         path.split(QRegularExpression(QStringLiteral("[/\\\\]"))).contains(QStringLiteral(".."));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folivox::fuzz::silenceQtMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Installation installation;
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<int>(size));
  Quendal::FileList list;
  if (!Quendal::FileList::parse(text, list)) return 0;
  for (const QString& line : list.lines) {
    if (climbs(line) || climbs(list.localPath(line, QStringLiteral("app")))) __builtin_trap();
  }
  QFile file(installation.list);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
    __builtin_trap();
  }
  file.close();
  if (!Quendal::TarCreator::create(QStringLiteral("/dev/null"), installation.list,
                                   installation.parent, QStringLiteral("app"))) {
    __builtin_trap();
  }
  return 0;
}

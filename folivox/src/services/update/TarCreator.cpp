#include "services/update/TarCreator.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <filesystem>

#include "services/update/FileList.h"

namespace Quendal {
namespace {

constexpr int kBlock = 512;
constexpr int kRecord = 10240;
constexpr qint64 kCopyPiece = 65536;
// 2000-01-01 00:00:00 UTC: every entry carries it, so the archive depends on contents only.
const char kFixedTime[] = "07033241600";
const char kLongLinkName[] = "././@LongLink";
// Every entry is 0644, except that programs keep their execute bits: unpacked without them
// the installation could not start.
const char kPlainMode[] = "0000644";
const char kProgramMode[] = "0000755";

void putOctal(char* field, int digits, qint64 value) {
  std::snprintf(field, static_cast<std::size_t>(digits) + 1, "%0*llo", digits,
                static_cast<unsigned long long>(value));
}

QByteArray header(const QByteArray& name, char type, qint64 size, const char* time,
                  const QByteArray& linkTarget = {}, const char* mode = kPlainMode) {
  char h[kBlock] = {};
  std::memcpy(h, name.constData(), static_cast<std::size_t>(std::min<qsizetype>(name.size(), 100)));
  std::memcpy(h + 100, mode, 7);
  std::memcpy(h + 108, "0000000", 7);
  std::memcpy(h + 116, "0000000", 7);
  putOctal(h + 124, 11, size);
  std::memcpy(h + 136, time, 11);
  h[156] = type;
  std::memcpy(h + 157, linkTarget.constData(),
              static_cast<std::size_t>(std::min<qsizetype>(linkTarget.size(), 100)));
  std::memcpy(h + 257, "ustar ", 6);
  std::memcpy(h + 263, " ", 2);
  std::memset(h + 148, ' ', 8);
  unsigned sum = 0;
  for (int i = 0; i < kBlock; ++i) sum += static_cast<unsigned char>(h[i]);
  std::snprintf(h + 148, 7, "%06o", sum);
  h[154] = '\0';
  h[155] = ' ';
  return QByteArray(h, kBlock);
}

QByteArray padding(qint64 length) {
  return QByteArray(static_cast<int>((kBlock - length % kBlock) % kBlock), '\0');
}

// A name longer than the header's 100 bytes goes first into its own record.
QByteArray longNameRecord(const QByteArray& text) {
  QByteArray record = header(kLongLinkName, 'L', text.size() + 1, "00000000000");
  record += text;
  record += '\0';
  record += padding(text.size() + 1);
  return record;
}

}  // namespace

bool TarCreator::create(const QString& outputPath, const QString& fileListPath,
                        const QString& parentDir, const QString& bundleName) {
  QFile listFile(fileListPath);
  if (!listFile.open(QIODevice::ReadOnly)) {
    qWarning() << "[TarCreator]"
               << "Cannot open file_list:" << fileListPath;
    return false;
  }
  FileList list;
  QString unsafeLine;
  if (!FileList::parse(listFile.readAll(), list, &unsafeLine)) {
    qWarning() << "[TarCreator]"
               << "Unsafe path in file_list:" << unsafeLine;
    return false;
  }
  listFile.close();

  QFile output(outputPath);
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    qWarning() << "[TarCreator]"
               << "Cannot create output:" << outputPath;
    return false;
  }
  if (!list.root.isEmpty() && list.root != bundleName) {
    qDebug() << "[TarCreator]"
             << "Path remap:" << list.root << "->" << bundleName;
  }
  qint64 written = 0;
  bool failed = false;
  const auto put = [&](const QByteArray& bytes) {
    if (output.write(bytes) != bytes.size()) failed = true;
    written += bytes.size();
  };

  int skipped = 0;
  for (const QString& line : list.lines) {
    const QString path = parentDir + "/" + list.localPath(line, bundleName);
    const QByteArray name = line.toUtf8();
    const QFileInfo info(path);
    if (info.isSymLink()) {
      QString target =
          QString::fromStdString(std::filesystem::read_symlink(path.toStdString()).string());
      const QString ownFolder = info.absolutePath() + "/";
      if (target.startsWith(ownFolder)) target = target.mid(ownFolder.size());
      const QByteArray targetBytes = target.toUtf8();
      if (name.size() > 100) put(longNameRecord(name));
      if (targetBytes.size() > 100) put(longNameRecord(targetBytes));
      put(header(name, '2', 0, kFixedTime, targetBytes));
      continue;
    }
    QFile file(path);
    if (info.exists() && info.isFile() && file.open(QIODevice::ReadOnly)) {
      const qint64 size = file.size();
      if (name.size() > 100) put(longNameRecord(name));
      const bool program = info.permissions() & QFileDevice::ExeOwner;
      put(header(name, '0', size, kFixedTime, {}, program ? kProgramMode : kPlainMode));
      qint64 copied = 0;
      while (copied < size) {
        const QByteArray piece = file.read(std::min(kCopyPiece, size - copied));
        if (piece.isEmpty()) break;
        put(piece);
        copied += piece.size();
      }
      // A file that shrank while it was read keeps its header's size: fill the gap.
      if (copied < size) put(QByteArray(static_cast<int>(size - copied), '\0'));
      put(padding(size));
    } else if (info.exists()) {
      qWarning() << "[TarCreator]"
                 << "Cannot read:" << path;
      ++skipped;
    } else {
      qWarning() << "[TarCreator]"
                 << "Missing:" << path;
      ++skipped;
    }
  }
  put(QByteArray(2 * kBlock, '\0'));
  if (written % kRecord) put(QByteArray(static_cast<int>(kRecord - written % kRecord), '\0'));
  output.close();
  if (failed) {
    qWarning() << "[TarCreator]"
               << "Cannot write output:" << outputPath;
    return false;
  }
  if (skipped) {
    qDebug() << "[TarCreator]"
             << "Skipped" << skipped << "missing files";
  }
  qDebug() << "[TarCreator]"
           << "Created:" << outputPath << "entries:" << list.lines.size() - skipped;
  return true;
}

}  // namespace Quendal

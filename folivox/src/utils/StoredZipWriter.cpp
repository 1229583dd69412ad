/*
 * Writes a ZIP in one forward run by reading each input twice: the first read yields checksum and
 * size, so the header is complete before the second read copies the bytes behind it. Each finished
 * entry joins a vector that remembers where its header began. The central directory is then
 * written from that vector, so its order and offsets match the data. zipDirectory only gathers
 * paths and passes them to writeArchive, which does the writing inside writeStaged's callback,
 * where a false from any step ends the run.
 */
#include "utils/StoredZipWriter.h"

#include <zlib.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "utils/StagedOutputFile.h"
#include "utils/ZipHeaderBytes.h"

namespace StoredZipWriter {
namespace {

constexpr qint64 kChunk = 1048576;
constexpr qint64 kLargest32 = 4294967295ll;
constexpr int kMostEntries = 65535;
constexpr int kLongestName = 65535;
constexpr std::uint16_t kVersion = 20;
// Bit 11 of the flags declares the name to be UTF-8, which holds because entryName ends in toUtf8.
constexpr std::uint16_t kUtf8NameFlag = 0x0800;

struct StoredZipEntry {
  QByteArray name;
  std::uint32_t crc32 = 0;
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
};

// A short write and the -1 of a failed one both differ from the size, so either counts as failure.
bool writeAll(QFile& archive, const QByteArray& bytes) {
  return archive.write(bytes) == bytes.size();
}

// The part of the header common to local and central headers, from the method on.
ZipHeaderBytes& entryFields(ZipHeaderBytes& header, const StoredZipEntry& entry) {
  // The size goes in twice, as compressed and uncompressed length, which are equal for stored
  // data.
  return header
      .u16(0)  // stored
      .u16(0)  // modification time
      .u16(0)  // modification date
      .u32(entry.crc32)
      .u32(entry.size)
      .u32(entry.size)
      .u16(std::uint16_t(entry.name.size()))
      .u16(0);  // extra field length
}

// With prefix "/a", "/a/b/c.txt" leaves "/b/c.txt" and loses one slash to become "b/c.txt"; prefix
// "/a/" gives the same. A path equal to the prefix gives an empty name, which writeEntry refuses.
QByteArray entryName(const QString& path, const QString& prefix) {
  QString name;
  if (!prefix.isEmpty() && path.startsWith(prefix)) {
    name = path.mid(prefix.size());
    if (name.startsWith('/') || name.startsWith('\\')) name.remove(0, 1);
  } else {
    name = QFileInfo(path).fileName();
  }
  name.replace('\\', '/');
  return name.toUtf8();
}

// First pass over a file: its CRC-32 and size, without holding it in memory.
bool measure(QFile& file, StoredZipEntry& entry) {
  // An empty file never enters the loop and is recorded with checksum 0 and size 0.
  uLong crc = crc32(0, nullptr, 0);
  qint64 total = 0;
  QByteArray chunk;
  while (!file.atEnd()) {
    chunk = file.read(kChunk);
    // Nothing read before the end means a read error; going on would loop forever.
    if (chunk.isEmpty()) return false;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()));
    total += chunk.size();
    // Checked per chunk, before the total is narrowed to 32 bits below.
    if (total > kLargest32) return false;
  }
  if (file.error() != QFileDevice::NoError) return false;
  entry.crc32 = std::uint32_t(crc);
  entry.size = std::uint32_t(total);
  // copyInto reads from the current position, so the file must be rewound here.
  return file.seek(0);
}

// Second pass: the file's bytes into the archive; fails when the file changed in between.
bool copyInto(QFile& file, QFile& archive, std::uint32_t expectedSize) {
  qint64 total = 0;
  QByteArray chunk;
  while (!file.atEnd()) {
    chunk = file.read(kChunk);
    if (chunk.isEmpty() || !writeAll(archive, chunk)) return false;
    total += chunk.size();
  }
  return file.error() == QFileDevice::NoError && total == qint64(expectedSize);
}

bool writeEntry(QFile& archive, const QString& path, const QString& prefix,
                std::vector<StoredZipEntry>& entries) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  StoredZipEntry entry;
  if (!measure(file, entry)) return false;
  entry.name = entryName(path, prefix);
  if (entry.name.isEmpty() || entry.name.size() > kLongestName) return false;
  // Taken before the local header is written, because the central directory must point at that
  // header.
  const qint64 offset = archive.pos();
  if (offset < 0 || offset > kLargest32) return false;
  entry.offset = std::uint32_t(offset);

  ZipHeaderBytes local;
  local.u32(0x04034b50).u16(kVersion).u16(kUtf8NameFlag);
  entryFields(local, entry);
  if (!writeAll(archive, local.bytes()) || !writeAll(archive, entry.name)) return false;
  if (!copyInto(file, archive, entry.size)) return false;
  entries.push_back(std::move(entry));
  return true;
}

bool writeCentralDirectory(QFile& archive, const std::vector<StoredZipEntry>& entries) {
  const qint64 start = archive.pos();
  if (start < 0 || start > kLargest32) return false;
  for (const StoredZipEntry& entry : entries) {
    ZipHeaderBytes central;
    // A central record carries two versions, the writer's and the one needed to extract; a local
    // header has only the second.
    central.u32(0x02014b50).u16(kVersion).u16(kVersion).u16(kUtf8NameFlag);
    entryFields(central, entry)
        .u16(0)  // comment length
        .u16(0)  // disk number start
        .u16(0)  // internal attributes
        .u32(0)  // external attributes
        .u32(entry.offset);
    if (!writeAll(archive, central.bytes()) || !writeAll(archive, entry.name)) return false;
  }
  // For one 5-byte file named "a", starting at position 0, the local part takes 30 + 1 + 5 bytes,
  // so start is 36 and size is 46 + 1 = 47.
  const qint64 size = archive.pos() - start;
  if (archive.pos() < 0 || size > kLargest32) return false;
  ZipHeaderBytes end;
  end.u32(0x06054b50)
      .u16(0)
      .u16(0)
      .u16(std::uint16_t(entries.size()))
      .u16(std::uint16_t(entries.size()))
      .u32(std::uint32_t(size))
      .u32(std::uint32_t(start))
      .u16(0);
  return writeAll(archive, end.bytes());
}

bool isRegularFile(const QString& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link to a file is not regular; a failed query also
  // gives false.
  return std::filesystem::is_regular_file(
      std::filesystem::symlink_status(QFile::encodeName(path).toStdString(), error));
}

}  // namespace

bool writeArchive(const QString& archivePath, const QStringList& filePaths,
                  const QString& namePrefix) {
  if (filePaths.isEmpty() || filePaths.size() > kMostEntries) return false;
  // A failed entry leaves without commit: nothing reaches the archive path.
  return writeStaged(archivePath, [&](QFile& archive) {
    std::vector<StoredZipEntry> entries;
    entries.reserve(size_t(filePaths.size()));
    for (const QString& path : filePaths) {
      if (!writeEntry(archive, path, namePrefix, entries)) return false;
    }
    return writeCentralDirectory(archive, entries);
  });
}

bool zipDirectory(const QString& archivePath, const QString& folderPath) {
  // cleanPath drops a trailing slash, so "/a/b/" and "/a/b" both lead to the prefix "/a/b/".
  const QString folder = QDir::cleanPath(folderPath);
  QStringList files;
  // Symbolic links and other non-regular entries are left out: an archive holds file contents.
  QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
  // The walk ends before writeArchive creates its staged file, so that file cannot end up in the
  // list.
  while (walk.hasNext()) {
    const QString path = walk.next();
    if (isRegularFile(path)) files.append(path);
  }
  if (files.isEmpty()) return false;
  return writeArchive(archivePath, files, folder + QLatin1Char('/'));
}

}  // namespace StoredZipWriter

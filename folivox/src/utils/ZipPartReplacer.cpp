/*
 * Copies a ZIP package while swapping the contents of named entries. The source is read whole and
 * its directory checked against the bytes; then the entries are written in directory order, copied
 * raw unless replaced. A replacement can change an entry's length, so each central record gets its
 * new offset as the output grows, and the directory and the patched end record follow behind the
 * entries. Extra fields and comments in the central records stay as they were.
 */
#include "utils/ZipPartReplacer.h"

#include <zlib.h>

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "utils/RegularFile.h"
#include "utils/ZipHeaderBytes.h"

namespace ZipPartReplacer {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kDescriptorSignature = 0x08074b50;
constexpr qint64 kLocalHeaderBytes = 30;
constexpr qint64 kCentralHeaderBytes = 46;
constexpr qint64 kEndBytes = 22;
constexpr qint64 kLongestComment = 65535;
constexpr std::uint16_t kEncryptedFlag = 0x0001;
constexpr std::uint16_t kDescriptorFlag = 0x0008;
constexpr std::uint16_t kUtf8NameFlag = 0x0800;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kVersionNeeded = 20;
// A 32-bit field with this value means that the real one is kept in a ZIP64 field.
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;
// Without ZIP64 no offset or size may reach 4 GiB; an office package is far smaller anyway.
constexpr qint64 kLargestPackage = qint64(1) << 30;

// Field offsets inside a central record.
constexpr int kCentralVersionNeeded = 6;
constexpr int kCentralFlags = 8;
constexpr int kCentralMethod = 10;
constexpr int kCentralTime = 12;
constexpr int kCentralDate = 14;
constexpr int kCentralCrc = 16;
constexpr int kCentralCompressedSize = 20;
constexpr int kCentralSize = 24;
constexpr int kCentralNameLength = 28;
constexpr int kCentralLocalOffset = 42;

struct Entry {
  QByteArray central;  // the record with its name, extra field and comment
  QByteArray name;
  // Both are positions in the source; replaceParts() copies the range between them as it is.
  qint64 localStart = 0;
  qint64 localEnd = 0;  // past the data and its descriptor
};

// Bounds-checked reads of the package bytes.
class Package {
 public:
  explicit Package(const QByteArray& bytes) : bytes_(bytes) {}
  qint64 size() const { return bytes_.size(); }
  // Compares by subtraction, so `at + length` is never formed and cannot overflow. The readers
  // below do not check: the range must be established before they are called.
  bool has(qint64 at, qint64 length) const {
    return at >= 0 && length >= 0 && at <= size() && length <= size() - at;
  }
  std::uint16_t u16(qint64 at) const { return ZipHeaderBytes::read16(data(at)); }
  std::uint32_t u32(qint64 at) const { return ZipHeaderBytes::read32(data(at)); }
  // The casts to int hold because replaceParts() passes kLargestPackage, 1 GiB, as the limit when
  // it reads the file.
  QByteArray slice(qint64 at, qint64 length) const { return bytes_.mid(int(at), int(length)); }

 private:
  const uchar* data(qint64 at) const {
    return reinterpret_cast<const uchar*>(bytes_.constData()) + at;
  }
  // A reference and not a copy: the bytes must outlive the Package.
  const QByteArray& bytes_;
};

struct Directory {
  std::vector<Entry> entries;
  QByteArray end;  // the end record with its comment
};

// Returns false so that a caller can set the reason and leave in one statement.
bool fail(QString* error, const QString& reason) {
  *error = reason;
  return false;
}

// The end record nearest the end of the file whose comment fits the file.
qint64 findEnd(const Package& package) {
  // The record is 22 bytes plus a comment of up to 65535, so nothing further back can qualify. For
  // a file shorter than 22 bytes the start is negative, the loop does not run and the result is
  // -1.
  const qint64 lowest = std::max<qint64>(0, package.size() - kEndBytes - kLongestComment);
  for (qint64 at = package.size() - kEndBytes; at >= lowest; --at) {
    // The signature's bytes may also turn up by chance, so the comment length at offset 20 has to
    // fit as well.
    if (package.u32(at) == kEndSignature && at + kEndBytes + package.u16(at + 20) <= package.size())
      return at;
  }
  return -1;
}

// Checks one central record and the local entry it points to. The order counts: a header's
// presence is confirmed before its fields are read. `directoryEnd` bounds the record, and
// `localLimit`, the start of the directory, bounds the entry's data.
bool readEntry(const Package& package, qint64 at, qint64 directoryEnd, qint64 localLimit,
               Entry* entry, qint64* next, QString* error) {
  if (!package.has(at, kCentralHeaderBytes) || package.u32(at) != kCentralSignature)
    return fail(error, QStringLiteral("broken central directory"));
  const std::uint16_t flags = package.u16(at + kCentralFlags);
  const std::uint32_t compressed = package.u32(at + kCentralCompressedSize);
  const std::uint32_t size = package.u32(at + kCentralSize);
  const std::uint32_t local = package.u32(at + kCentralLocalOffset);
  const qint64 nameLength = package.u16(at + kCentralNameLength);
  const qint64 recordLength =
      kCentralHeaderBytes + nameLength + package.u16(at + 30) + package.u16(at + 32);
  if (at + recordLength > directoryEnd)
    return fail(error, QStringLiteral("broken central directory"));
  if (flags & kEncryptedFlag) return fail(error, QStringLiteral("encrypted package"));
  if (compressed == kZip64Marker || size == kZip64Marker || local == kZip64Marker ||
      package.u16(at + 34) != 0) {
    return fail(error, QStringLiteral("ZIP64 or multi-disk package"));
  }
  entry->central = package.slice(at, recordLength);
  entry->name = package.slice(at + kCentralHeaderBytes, nameLength);
  entry->localStart = local;
  if (!package.has(local, kLocalHeaderBytes) || package.u32(local) != kLocalSignature)
    return fail(error,
                QStringLiteral("broken local header of %1").arg(QString::fromUtf8(entry->name)));
  // The lengths come from the local header, whose extra field may differ in size from the central
  // one.
  const qint64 dataStart =
      local + kLocalHeaderBytes + package.u16(local + 26) + package.u16(local + 28);
  // The size is the central record's, since a local header followed by a descriptor may hold
  // zeros.
  qint64 end = dataStart + compressed;
  if (flags & kDescriptorFlag) {
    const bool hasSignature = package.has(end, 4) && package.u32(end) == kDescriptorSignature;
    // A descriptor is a CRC and two sizes, 12 bytes, with an optional 4-byte signature in front:
    // data ending at 100 gives 116 or 112.
    end += hasSignature ? 16 : 12;
  }
  if (!package.has(dataStart, end - dataStart) || end > localLimit)
    return fail(error, QStringLiteral("broken data of %1").arg(QString::fromUtf8(entry->name)));
  entry->localEnd = end;
  *next = at + recordLength;
  return true;
}

bool readDirectory(const Package& package, Directory* directory, QString* error) {
  const qint64 end = findEnd(package);
  if (end < 0) return fail(error, QStringLiteral("not a ZIP package"));
  const int count = package.u16(end + 10);
  const qint64 directorySize = package.u32(end + 12);
  const qint64 directoryStart = package.u32(end + 16);
  // Both disk numbers must be 0 and the two entry counts equal, as in an archive held in one file.
  if (package.u16(end + 4) != 0 || package.u16(end + 6) != 0 || package.u16(end + 8) != count ||
      count == 0xFFFF || directorySize == kZip64Marker || directoryStart == kZip64Marker) {
    return fail(error, QStringLiteral("ZIP64 or multi-disk package"));
  }
  if (directoryStart + directorySize > end)
    return fail(error, QStringLiteral("broken central directory"));
  directory->end = package.slice(end, kEndBytes + package.u16(end + 20));
  qint64 at = directoryStart;
  for (int i = 0; i < count; ++i) {
    Entry entry;
    // `at` goes in by value and comes back through `next` as the start of the following record.
    if (!readEntry(package, at, directoryStart + directorySize, directoryStart, &entry, &at, error))
      return false;
    directory->entries.push_back(std::move(entry));
  }
  return true;
}

// Raw deflate (no zlib header), as ZIP stores it.
bool deflateRaw(const QByteArray& input, QByteArray* output) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  // deflateBound() gives the worst case, so one deflate() call with Z_FINISH has room to complete.
  // The buffer is then cut to the bytes produced.
  output->resize(int(deflateBound(&stream, uLong(input.size()))));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
  stream.avail_in = uInt(input.size());
  stream.next_out = reinterpret_cast<Bytef*>(output->data());
  stream.avail_out = uInt(output->size());
  const int status = deflate(&stream, Z_FINISH);
  output->resize(int(stream.total_out));
  deflateEnd(&stream);
  return status == Z_STREAM_END;
}

// The replaced part's local header and data; its central record is patched to match.
bool replacedEntry(Entry& entry, const QByteArray& contents, QByteArray* local) {
  QByteArray data;
  if (!deflateRaw(contents, &data)) return false;
  // ZIP stores the CRC of the uncompressed contents.
  const auto crc = std::uint32_t(
      crc32(0, reinterpret_cast<const Bytef*>(contents.constData()), uInt(contents.size())));
  // The name is kept, so the flag for its encoding is too. The descriptor flag must go: the new
  // header carries the CRC and sizes itself and no descriptor follows.
  const auto flags =
      std::uint16_t(ZipHeaderBytes::read16(
                        reinterpret_cast<const uchar*>(entry.central.constData()) + kCentralFlags) &
                    kUtf8NameFlag);
  const auto field16 = [&entry](int at) {
    return ZipHeaderBytes::read16(reinterpret_cast<const uchar*>(entry.central.constData()) + at);
  };
  ZipHeaderBytes header;
  header.u32(kLocalSignature)
      .u16(kVersionNeeded)
      .u16(flags)
      .u16(kDeflated)
      .u16(field16(kCentralTime))
      .u16(field16(kCentralDate))
      .u32(crc)
      .u32(std::uint32_t(data.size()))
      .u32(std::uint32_t(contents.size()))
      .u16(std::uint16_t(entry.name.size()))
      .u16(0);
  *local = header.bytes() + entry.name + data;
  // These fields must agree with the local header. Overwriting them leaves the record's length
  // unchanged; the local offset is filled in by replaceParts().
  ZipHeaderBytes::write16(entry.central, kCentralVersionNeeded, kVersionNeeded);
  ZipHeaderBytes::write16(entry.central, kCentralFlags, flags);
  ZipHeaderBytes::write16(entry.central, kCentralMethod, kDeflated);
  ZipHeaderBytes::write32(entry.central, kCentralCrc, crc);
  ZipHeaderBytes::write32(entry.central, kCentralCompressedSize, std::uint32_t(data.size()));
  ZipHeaderBytes::write32(entry.central, kCentralSize, std::uint32_t(contents.size()));
  return true;
}

// Remembers a failure and skips the writes after it, so replaceParts() can write on and ask once,
// in finish().
class Output {
 public:
  explicit Output(const QString& path) : file_(path) {
    ok_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
  }
  void write(const QByteArray& bytes) {
    if (ok_) ok_ = file_.write(bytes) == bytes.size();
  }
  qint64 position() const { return file_.pos(); }
  // False when any write, the flush or the close failed (a full disk shows here).
  bool finish() {
    // Flushed explicitly because QFile::close() ignores errors from its own flush.
    if (ok_) ok_ = file_.flush();
    file_.close();
    return ok_ && file_.error() == QFileDevice::NoError;
  }
  QString errorString() const { return file_.errorString(); }

 private:
  QFile file_;
  bool ok_ = false;
};

}  // namespace

bool replaceParts(const QString& source, const QString& destination,
                  const QHash<QString, QByteArray>& parts, QString* error) {
  QByteArray bytes;
  const RegularFile::ReadResult read = RegularFile::readWhole(source, kLargestPackage, &bytes);
  if (read != RegularFile::ReadResult::Read)
    return fail(error, QStringLiteral("package %1").arg(RegularFile::describe(read)));
  const Package package(bytes);
  Directory directory;
  if (!readDirectory(package, &directory, error)) return false;
  // Names are checked before the destination is opened, because opening truncates it. By then the
  // source is in memory and is not read again.
  QSet<QString> missing(parts.keyBegin(), parts.keyEnd());
  for (const Entry& entry : directory.entries) missing.remove(QString::fromUtf8(entry.name));
  if (!missing.isEmpty())
    return fail(error, QStringLiteral("%1 is not in the package").arg(*missing.begin()));

  Output output(destination);
  for (Entry& entry : directory.entries) {
    // Taken before the entry is written: this is where its local header will start.
    const qint64 offset = output.position();
    // Tested before the offset is narrowed to 32 bits below.
    if (offset >= kZip64Marker) return fail(error, QStringLiteral("package too large"));
    const auto replacement = parts.constFind(QString::fromUtf8(entry.name));
    if (replacement == parts.constEnd()) {
      output.write(package.slice(entry.localStart, entry.localEnd - entry.localStart));
    } else {
      QByteArray local;
      if (!replacedEntry(entry, *replacement, &local))
        return fail(error, QStringLiteral("cannot compress %1").arg(replacement.key()));
      output.write(local);
    }
    ZipHeaderBytes::write32(entry.central, kCentralLocalOffset, std::uint32_t(offset));
  }
  const qint64 directoryStart = output.position();
  for (const Entry& entry : directory.entries) output.write(entry.central);
  const qint64 directorySize = output.position() - directoryStart;
  if (output.position() >= kZip64Marker) return fail(error, QStringLiteral("package too large"));
  // Offsets 12 and 16 hold the directory's size and start. The entry counts stay valid, since
  // entries are neither added nor dropped.
  ZipHeaderBytes::write32(directory.end, 12, std::uint32_t(directorySize));
  ZipHeaderBytes::write32(directory.end, 16, std::uint32_t(directoryStart));
  output.write(directory.end);
  if (!output.finish()) return fail(error, output.errorString());
  return true;
}

}  // namespace ZipPartReplacer

#pragma once

// Reads back what a stored ZIP archive says about itself: the end record and each entry of its
// central directory, for checking archives field by field.

#include <QByteArray>
#include <QString>
#include <vector>

namespace folivox::testing {

inline quint32 le(const QByteArray& bytes, int at, int size) {
  quint32 value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | uchar(bytes[at + i]);
  return value;
}

struct ZipEntryRecord {
  QByteArray name;
  quint32 crc32;
  quint32 size;
  quint32 offset;
  quint16 method;
  quint16 time;
  quint16 date;
};

struct ZipDirectory {
  quint16 entriesOnDisk = 0;
  quint16 entriesTotal = 0;
  quint32 directorySize = 0;
  quint32 directoryOffset = 0;
  std::vector<ZipEntryRecord> entries;
};

// The archive has no comment, so its end record is its last 22 bytes.
inline ZipDirectory readZipDirectory(const QByteArray& zip) {
  ZipDirectory directory;
  const int end = zip.size() - 22;
  if (end < 0 || le(zip, end, 4) != 0x06054b50) return directory;
  directory.entriesOnDisk = quint16(le(zip, end + 8, 2));
  directory.entriesTotal = quint16(le(zip, end + 10, 2));
  directory.directorySize = le(zip, end + 12, 4);
  directory.directoryOffset = le(zip, end + 16, 4);
  int at = directory.directoryOffset;
  for (int i = 0; i < directory.entriesTotal && le(zip, at, 4) == 0x02014b50; ++i) {
    const quint32 nameLength = le(zip, at + 28, 2);
    directory.entries.push_back({zip.mid(at + 46, nameLength), le(zip, at + 16, 4),
                                 le(zip, at + 24, 4), le(zip, at + 42, 4),
                                 quint16(le(zip, at + 10, 2)), quint16(le(zip, at + 12, 2)),
                                 quint16(le(zip, at + 14, 2))});
    at += 46 + nameLength;
  }
  return directory;
}

}  // namespace folivox::testing

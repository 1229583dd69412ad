// The small files the application keeps for itself (settings, cache records) are read whole and
// written through a rename (`StagedOutputFile`); both steps only touch regular files. Pointed at a device, a pipe or
// something huge (a symbolic link to /dev/zero), a reader would block or fill the memory, and a
// rename would replace the device node. Stateless; any thread.
#pragma once

#include <QByteArray>
#include <QString>

namespace RegularFile {

enum class ReadResult {
  Read,
  Missing,     // nothing there, or it cannot be opened
  NotRegular,  // a folder, device, pipe or socket
  TooLarge,
  Failed,  // a read error
};

// The whole file, when it is a regular file of at most `maxBytes` (below 2 GiB; symbolic links
// followed).
ReadResult readWhole(const QString& path, qint64 maxBytes, QByteArray* bytes);

// A short English text for the log.
const char* describe(ReadResult result);

}  // namespace RegularFile

// File identity as the application records it: the SHA-256 of a file's bytes. Update packages,
// kept originals and book side-car records all name files by it. Stateless; any thread.
#pragma once

#include <QByteArray>
#include <QString>

namespace Sha256Digest {

// The 32-byte SHA-256 of the file, read 1 MiB at a time; empty when it cannot be read.
QByteArray ofFile(const QString& path);

}  // namespace Sha256Digest

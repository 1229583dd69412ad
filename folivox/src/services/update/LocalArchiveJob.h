// The background job behind a delta update: rebuilds the installed version's archive from the
// installed files and proves it identical to the server's by its SHA-256.
#pragma once

#include <QString>

namespace Quendal {

// Archives the running installation (the folder of the executable) along `fileListPath`.
bool createLocalArchive(const QString& fileListPath, const QString& archivePath);
// createLocalArchive, then the digest check against `expectedSha256` (skipped when empty).
bool buildLocalArchive(const QString& fileListPath, const QString& archivePath,
                       const QString& expectedSha256);

}  // namespace Quendal

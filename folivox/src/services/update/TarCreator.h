// Rebuilds the installation archive of the installed version from its files, byte for byte as
// the update server built it, following the server's file list for that version.
#pragma once

#include <QString>

namespace Quendal {

class TarCreator {
 public:
  // Writes `outputPath` from the lines of `fileListPath`, reading the files under `parentDir`
  // (the list's top folder stands for `bundleName`). Missing files are skipped; a list line
  // that is absolute or climbs with ".." fails the whole archive.
  static bool create(const QString& outputPath, const QString& fileListPath,
                     const QString& parentDir, const QString& bundleName);
};

}  // namespace Quendal

// Keeps the installed version's archive for the next delta update: one archive per cache,
// named after its version.
#pragma once

#include <string>

namespace tindrel {

// Removes the cache's other archives and moves (or copies) `archivePath` in as
// "<version>.tar". Failures are logged as warnings only.
void cacheArchive(const std::string& archivePath, const std::string& cacheDir,
                  const std::string& version);

}  // namespace tindrel

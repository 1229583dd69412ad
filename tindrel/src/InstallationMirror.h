// The backup folder: the previous installation, kept after an update for going back to it.
#pragma once

#include <string>

namespace tindrel {

// Makes the tree at `previousTree` the backup in `backupDir`: moved there when the two share a
// file system, copied otherwise (and then removed). The earlier backup is replaced only once
// the new one is whole. False, with `error` set, when that fails; the earlier backup then
// stays as it was.
bool replaceBackup(const std::string& previousTree, const std::string& backupDir,
                   std::string* error = nullptr);

}  // namespace tindrel

// The backup folder: a copy of the installation as it was before an update, kept for going
// back to it.
#pragma once

#include <string>

namespace tindrel {

// Makes a copy of the tree at `installation` the backup in `backupDir`. The earlier backup is
// replaced only once the new copy is whole. False, with `error` set, when the copy cannot be
// made (no folder can be created there, the disk is full, the backup would lie inside the
// installation); the earlier backup then stays as it was.
bool replaceBackup(const std::string& installation, const std::string& backupDir,
                   std::string* error = nullptr);

}  // namespace tindrel

// Copies of the installation folder, done in-process with std::filesystem: the backup before
// an update and the restore from it.
#pragma once

#include <string>

namespace tindrel {

// Makes `backupDir` an exact copy of `targetDir` (earlier contents are removed first).
// False, with `error` set, when the copy is incomplete.
bool backupTarget(const std::string& targetDir, const std::string& backupDir,
                  std::string* error = nullptr);

// Puts the installation back as the backup holds it: the entries of `targetDir` are removed
// and the backup's copied in. False, with `error` set, when that did not fully succeed.
bool rollBack(const std::string& backupDir, const std::string& targetDir,
              std::string* error = nullptr);

}  // namespace tindrel

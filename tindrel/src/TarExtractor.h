// Unpacking the new installation archive with GNU tar, started with an argument vector.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace tindrel {

// Extracts the archive open as `archiveDescriptor` (read from its start) into `targetDir`,
// dropping the archive's top folder, as a package installer would: the files belong to the
// helper's user and get their modes without set-user or set-group bits, under the usual
// umask 022. `started` learns tar's process id. Logs the command and tar's exit code; returns
// that code (0 success).
int extractTar(int archiveDescriptor, const std::string& targetDir,
               const std::function<void(pid_t)>& started);

}  // namespace tindrel

#include "TarExtractor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "HelperLog.h"
#include "process/ProcessSpawner.h"

namespace tindrel {
namespace {

// The system's own tar, by its full path: an elevated helper does not trust PATH.
std::string tarProgram() {
  for (const char* candidate : {"/usr/bin/tar", "/bin/tar"}) {
    if (access(candidate, X_OK) == 0) return candidate;
  }
  return "/usr/bin/tar";
}

}  // namespace

int extractTar(int archiveDescriptor, const std::string& targetDir,
               const std::function<void(pid_t)>& started) {
  // Run as root, tar would keep the archive's owners and set-user bits.
  const std::vector<std::string> argv{tarProgram(),
                                      "-xmf",
                                      "-",
                                      "-C",
                                      targetDir,
                                      "--strip-components=1",
                                      "--no-same-owner",
                                      "--no-same-permissions"};
  std::string command;
  for (const std::string& arg : argv) command += (command.empty() ? "" : " ") + arg;
  logMessage("  cmd: %s", command.c_str());
  if (lseek(archiveDescriptor, 0, SEEK_SET) != 0) {
    logMessage("  tar exit code: %d", -1);
    return -1;
  }
  platform::process::SpawnOptions options;
  options.standardInput = archiveDescriptor;
  std::string error;
  const mode_t umaskBefore = umask(022);
  const pid_t child = platform::process::spawnProgram(argv, options, &error);
  umask(umaskBefore);
  if (child < 0) {
    logMessage("  cannot start tar: %s", error.c_str());
    return -1;
  }
  if (started) started(child);
  const int status = platform::process::waitForChild(child);
  logMessage("  tar exit code: %d", status);
  return status;
}

}  // namespace tindrel

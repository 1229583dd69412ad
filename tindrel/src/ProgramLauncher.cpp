#include "ProgramLauncher.h"

#include <cstdlib>
#include <vector>

#include "process/ProcessSpawner.h"
#include "users/UserAccounts.h"

namespace tindrel {
namespace {

// The user pkexec elevated us for, or -1 when we run as ourselves.
long elevatingUser() {
  if (platform::users::effectiveUserId() != 0) return -1;
  const char* uid = std::getenv("PKEXEC_UID");
  if (!uid || !*uid) return -1;
  char* end = nullptr;
  const long value = std::strtol(uid, &end, 10);
  return (*end == '\0' && value > 0) ? value : -1;
}

}  // namespace

bool launchProgram(const std::string& program, const std::string& argument) {
  std::vector<std::string> argv{program};
  if (!argument.empty()) argv.push_back(argument);
  if (const long uid = elevatingUser(); uid > 0) {
    return platform::process::spawnProgramAsUser(static_cast<uid_t>(uid), argv) > 0;
  }
  platform::process::SpawnOptions options;
  options.detached = true;
  return platform::process::spawnProgram(argv, options) > 0;
}

}  // namespace tindrel

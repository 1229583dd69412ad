#include "ProgramLauncher.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "process/ProcessSpawner.h"

namespace tindrel {
namespace {

// The user pkexec elevated us for, or -1 when we run as ourselves.
long elevatingUser() {
  if (geteuid() != 0) return -1;
  const char* uid = std::getenv("PKEXEC_UID");
  if (!uid || !*uid) return -1;
  char* end = nullptr;
  const long value = std::strtol(uid, &end, 10);
  return (*end == '\0' && value > 0) ? value : -1;
}

bool launchAsUser(uid_t uid, const std::vector<std::string>& argv) {
  const passwd* account = getpwuid(uid);
  if (!account) return false;
  const gid_t group = account->pw_gid;
  const std::string name = account->pw_name;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // Drops every right of the administrator before the program runs, then detaches.
    if (initgroups(name.c_str(), group) != 0 || setgid(group) != 0 || setuid(uid) != 0) _exit(127);
    setsid();
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return true;
}

}  // namespace

bool launchProgram(const std::string& program, const std::string& argument) {
  std::vector<std::string> argv{program};
  if (!argument.empty()) argv.push_back(argument);
  if (const long uid = elevatingUser(); uid > 0) return launchAsUser(static_cast<uid_t>(uid), argv);
  platform::process::SpawnOptions options;
  options.detached = true;
  return platform::process::spawnProgram(argv, options) > 0;
}

}  // namespace tindrel

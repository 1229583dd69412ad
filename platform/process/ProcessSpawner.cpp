#include "process/ProcessSpawner.h"

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "users/UserAccounts.h"

extern char** environ;

namespace platform::process {

pid_t spawnProgram(const std::vector<std::string>& argv, const SpawnOptions& options,
                   std::string* error) {
  if (argv.empty()) {
    if (error) *error = "empty argument vector";
    return -1;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  if (options.standardInput >= 0) {
    posix_spawn_file_actions_adddup2(&actions, options.standardInput, STDIN_FILENO);
  }
  if (options.detached) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    if (options.standardInput < 0) {
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t child = -1;
  const int result = posix_spawn(&child, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (result != 0) {
    if (error) *error = std::strerror(result);
    return -1;
  }
  return child;
}

pid_t spawnProgramAsUser(uid_t user, const std::vector<std::string>& argv, std::string* error) {
  if (argv.empty()) {
    if (error) *error = "empty argument vector";
    return -1;
  }
  const auto account = platform::users::userAccount(user);
  if (!account) {
    if (error) *error = "no account for user " + std::to_string(user);
    return -1;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    if (error) *error = std::strerror(errno);
    return -1;
  }
  if (child == 0) {
    // Drops every right of the administrator before the program runs, then detaches.
    if (initgroups(account->name.c_str(), account->group) != 0 || setgid(account->group) != 0 ||
        setuid(user) != 0) {
      _exit(127);
    }
    setsid();
    execv(args[0], args.data());
    _exit(127);
  }
  return child;
}

int waitForChild(pid_t child) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(child, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done != child) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace platform::process

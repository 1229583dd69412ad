// Starts programs from an argument vector with posix_spawn: no shell ever parses a path, so
// blanks, quotes, '&' or '%' in it reach the program as they are.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform::process {

struct SpawnOptions {
  int standardInput = -1;  // descriptor to hand the child as its standard input; -1 keeps ours
  bool detached = false;   // own session, standard streams on /dev/null: outlives the caller
};

// Starts argv[0] (a path; it is not looked up in PATH) and returns the child's id, or -1 with
// `error` set.
pid_t spawnProgram(const std::vector<std::string>& argv, const SpawnOptions& options,
                   std::string* error = nullptr);

// Starts argv[0] as `user`: with that account's groups, and none of the caller's rights left
// when the program runs, in a session of its own. Only an administrator can. The child's id, or
// -1 with `error` set when the account is unknown or no child could be made.
pid_t spawnProgramAsUser(uid_t user, const std::vector<std::string>& argv,
                         std::string* error = nullptr);

// Waits for a child started by spawnProgram. Returns its exit code; 128 + signal when a signal
// ended it; -1 when it cannot be waited for.
int waitForChild(pid_t child);

}  // namespace platform::process

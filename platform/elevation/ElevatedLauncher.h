// Starts a program with the rights it needs to change the installation folder, detached from
// the caller. Always an argument vector: no shell ever parses the arguments.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::elevation {

class ElevatedLauncher {
 public:
  virtual ~ElevatedLauncher() = default;
  // Starts `program` with `arguments` so that it may write `installFolder`. False, with
  // `error` set, when it could not be started (elevation refused or unavailable).
  virtual bool launch(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& installFolder, std::string* error) = 0;
};

// The system's launcher: the program runs as the user when the user may write the
// installation folder and the folder that holds it, else through pkexec when it is installed.
std::unique_ptr<ElevatedLauncher> makeSystemLauncher();

}  // namespace platform::elevation

#include "elevation/ElevatedLauncher.h"

#include <unistd.h>

#include <filesystem>

#include "process/ProcessSpawner.h"

namespace platform::elevation {
namespace {

class SystemLauncher : public ElevatedLauncher {
 public:
  bool launch(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& installFolder, std::string* error) override {
    std::vector<std::string> argv;
    // The new installation is staged beside the folder and renamed into its place: the user
    // must be able to write the folder that holds it too.
    const std::string holder = std::filesystem::path(installFolder).parent_path().string();
    if (access(installFolder.c_str(), W_OK) != 0 || access(holder.c_str(), W_OK) != 0) {
      static const char* const kPkexec[] = {"/usr/bin/pkexec", "/bin/pkexec"};
      for (const char* candidate : kPkexec) {
        if (access(candidate, X_OK) == 0) {
          argv.push_back(candidate);
          break;
        }
      }
      if (argv.empty()) {
        if (error) *error = "pkexec is not installed";
        return false;
      }
    }
    argv.push_back(program);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    platform::process::SpawnOptions options;
    options.detached = true;
    return platform::process::spawnProgram(argv, options, error) > 0;
  }
};

}  // namespace

std::unique_ptr<ElevatedLauncher> makeSystemLauncher() {
  return std::make_unique<SystemLauncher>();
}

}  // namespace platform::elevation

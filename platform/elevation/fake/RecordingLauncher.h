// Test launcher: records what would have been started, and answers as it is told.
#pragma once

#include <string>
#include <vector>

#include "elevation/ElevatedLauncher.h"

namespace platform::elevation {

class RecordingLauncher : public ElevatedLauncher {
 public:
  struct Call {
    std::string program;
    std::vector<std::string> arguments;
    std::string installFolder;
  };

  bool launch(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& installFolder, std::string* error) override {
    calls.push_back({program, arguments, installFolder});
    if (!succeed && error) *error = "elevation refused";
    return succeed;
  }

  bool succeed = true;
  std::vector<Call> calls;
};

}  // namespace platform::elevation

#pragma once

#include <string>
#include <vector>

#include "archive/ZipUnpacker.h"

namespace platform::archive {

// An unpacker that answers with a scripted result and records what it was asked.
class ScriptedZipUnpacker : public ZipUnpacker {
 public:
  explicit ScriptedZipUnpacker(int result) : result_(result) {}
  int unpack(const std::string& archivePath, const std::string& destination) override {
    calls.push_back({archivePath, destination});
    return result_;
  }
  struct Call {
    std::string archivePath;
    std::string destination;
  };
  std::vector<Call> calls;

 private:
  int result_;
};

}  // namespace platform::archive

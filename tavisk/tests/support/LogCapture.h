#pragma once

// Collects the SDK's log lines for the lifetime of the object (one at a time per process).

#include <string>
#include <vector>

#include "tavisk/tavisk_core.h"

namespace tavisk::testing {

struct LogLine {
  int level;
  std::string module;
  std::string message;
};

struct LogCapture {
  std::vector<LogLine> lines;

  static void callback(tavisk_log_level level, const char* module, const char* message,
                       void* userData) {
    static_cast<LogCapture*>(userData)->lines.push_back({level, module, message});
  }
  LogCapture() { tavisk_set_log_callback(&LogCapture::callback, this); }
  ~LogCapture() { tavisk_set_log_callback(nullptr, nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> messages() const {
    std::vector<std::string> all;
    for (const LogLine& line : lines) all.push_back(line.message);
    return all;
  }
  std::vector<std::string> messages(const std::string& module) const {
    std::vector<std::string> selected;
    for (const LogLine& line : lines) {
      if (line.module == module) selected.push_back(line.message);
    }
    return selected;
  }
};

}  // namespace tavisk::testing

#pragma once

// Collects the SDK's log lines while it lives (one capture at a time per process).

#include <string>
#include <vector>

#include "tavisk/tavisk_core.h"

namespace tavisk::testing {

struct LogLine {
  tavisk_log_level level;
  std::string module;
  std::string message;
};

class LogCapture {
 public:
  LogCapture() { tavisk_set_log_callback(&LogCapture::record, this); }
  ~LogCapture() { tavisk_set_log_callback(nullptr, nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

  // The messages of one module tag, in order.
  std::vector<std::string> messages(const std::string& module) const {
    std::vector<std::string> selected;
    for (const LogLine& line : lines_) {
      if (line.module == module) selected.push_back(line.message);
    }
    return selected;
  }

  // The messages that begin with the prefix, of any module, in order.
  std::vector<std::string> messagesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const LogLine& line : lines_) {
      if (line.message.rfind(prefix, 0) == 0) found.push_back(line.message);
    }
    return found;
  }

 private:
  static void record(tavisk_log_level level, const char* module, const char* message, void* self) {
    static_cast<LogCapture*>(self)->lines_.push_back({level, module, message});
  }

  std::vector<LogLine> lines_;
};

}  // namespace tavisk::testing

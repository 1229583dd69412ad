#pragma once

#include <string>
#include <vector>

#include "tavisk/tavisk_core.h"

namespace tavisk {

// The one log sink of the SDK: formats into a 1024-byte line and hands it to the callback set
// with tavisk_set_log_callback, on the calling thread. Without a callback nothing is formatted.
void writeLog(tavisk_log_level level, const char* module, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void setLogCallback(tavisk_log_callback callback, void* userData);

struct HeldLogLine {
  tavisk_log_level level;
  std::string module;
  std::string text;
};

// While it lives, the lines its thread logs are held here instead of reaching the callback: work
// done ahead of need logs only once it is known to count, and then in its own order.
class ScopedLogHold {
 public:
  ScopedLogHold();
  ~ScopedLogHold();
  ScopedLogHold(const ScopedLogHold&) = delete;
  ScopedLogHold& operator=(const ScopedLogHold&) = delete;

  std::vector<HeldLogLine> take() { return std::move(lines_); }
  void add(HeldLogLine line) { lines_.push_back(std::move(line)); }

 private:
  ScopedLogHold* outer_;
  std::vector<HeldLogLine> lines_;
};

// Hands held lines to the callback (or to the hold of this thread), in order.
void writeHeldLog(const std::vector<HeldLogLine>& lines);

}  // namespace tavisk

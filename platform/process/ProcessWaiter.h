// Waits for any process (not only our children) to end, through a process descriptor
// (pidfd_open) polled with a time-out, so a reused process id is never mistaken for it.
#pragma once

#include <sys/types.h>

namespace platform::process {

class ProcessWaiter {
 public:
  // Opens the process; a process that does not exist (or cannot be opened) counts as ended.
  explicit ProcessWaiter(pid_t pid);
  ~ProcessWaiter();
  ProcessWaiter(const ProcessWaiter&) = delete;
  ProcessWaiter& operator=(const ProcessWaiter&) = delete;

  bool opened() const { return descriptor_ >= 0; }
  // True when the process has ended within `timeoutMs` (a negative time-out waits for ever).
  bool waitForExit(int timeoutMs);
  // Sends SIGKILL to exactly this process; false when it is gone or cannot be signalled.
  bool kill();

 private:
  int descriptor_ = -1;
};

}  // namespace platform::process

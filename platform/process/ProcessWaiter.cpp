#include "process/ProcessWaiter.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform::process {

ProcessWaiter::ProcessWaiter(pid_t pid) {
  if (pid > 0) descriptor_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

ProcessWaiter::~ProcessWaiter() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool ProcessWaiter::waitForExit(int timeoutMs) {
  if (descriptor_ < 0) return true;
  pollfd entry{descriptor_, POLLIN, 0};
  int ready;
  do {
    ready = poll(&entry, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

bool ProcessWaiter::kill() {
  if (descriptor_ < 0) return false;
  return syscall(SYS_pidfd_send_signal, descriptor_, SIGKILL, nullptr, 0) == 0;
}

}  // namespace platform::process

// The extra peak resident memory of one call, measured in a forked child.
#pragma once

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace bench {

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:").
inline long statusKilobytes(const char* field) {
  long value = -1;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
      if (std::strncmp(line, field, length) == 0) {
        value = std::atol(line + length);
        break;
      }
    }
    std::fclose(status);
  }
  return value;
}

// Extra peak resident memory of one call, in MB, measured in a child process whose peak
// mark is reset first (writing 5 to clear_refs) after the free heap pages went back.
inline double peakMegabytes(const std::function<void()>& call) {
  int fds[2];
  if (pipe(fds) != 0) {
    return -1;
  }
  const pid_t child = fork();
  if (child == 0) {
    // Free heap pages kept from earlier runs would hide the call's own allocations.
    malloc_trim(0);
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", clear);
      std::fclose(clear);
    }
    const long before = statusKilobytes("VmRSS:");
    call();
    const double extra = double(statusKilobytes("VmHWM:") - before) / 1024.0;
    [[maybe_unused]] ssize_t written = write(fds[1], &extra, sizeof extra);
    _exit(0);
  }
  close(fds[1]);
  double extra = -1;
  if (read(fds[0], &extra, sizeof extra) != sizeof extra) {
    extra = -1;
  }
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return extra;
}

}  // namespace bench

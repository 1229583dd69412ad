// Durations on the steady clock as the log lines and timing records give them.
#pragma once

#include <chrono>

namespace tavisk {

inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace tavisk

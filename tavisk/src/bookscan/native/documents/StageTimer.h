#pragma once

// Per-stage timing of a spread run: laps of named stages, in order, written into a run document
// as a mapping of lap names to seconds.

#include <cstdint>
#include <opencv2/core/persistence.hpp>
#include <utility>
#include <vector>

namespace quendal::bookscan::native_spread {

// Seconds from a steady-clock mark (nanoseconds) to now.
double secondsSince(int64_t markNs);

struct StageTimer {
  StageTimer();

  // Appends (name, seconds since `mark`) and restarts the mark. `name` is not copied: the caller
  // passes a text that outlives the timer.
  void lap(const char* name);
  // Writes `key`, then every lap as name and seconds, in order.
  void write(cv::FileStorage& document, const char* key) const;

  int64_t mark;
  std::vector<std::pair<const char*, double>> laps;
};

}  // namespace quendal::bookscan::native_spread

#pragma once

// The timing helpers the benchmarks share: the wall milliseconds of a step or since a moment, and
// the median of a run's figures that their counters report.

#include <algorithm>
#include <chrono>
#include <vector>

namespace tavisk::bench {

// The value at index size / 2 once sorted: the upper of the two middle values for an even
// count, never their mean. The values must not be empty.
inline double medianOf(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Wall milliseconds of one call.
template <typename Step>
double millisecondsOf(Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Wall milliseconds from start to now.
inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace tavisk::bench

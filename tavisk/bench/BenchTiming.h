#pragma once

// The timing helpers the benchmarks share: the median of a run's times that their counters report.

#include <algorithm>
#include <vector>

namespace tavisk::bench {

// The value at index size / 2 once sorted: the upper of the two middle values for an even
// count, never their mean. The values must not be empty.
inline double medianOf(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace tavisk::bench

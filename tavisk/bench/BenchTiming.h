#pragma once

// The timing helpers the benchmarks share: the wall milliseconds of a step or since a moment, the
// median of a run's figures that their counters report, and a stage timed beside its floor.

#include <benchmark/benchmark.h>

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

// Times the stage and then its floor in every iteration (the iteration's time is the stage's) and
// reports the medians of both and their ratio as "project_ms", "floor_ms" and "vs_floor".
template <typename Stage, typename Floor>
void runBesideFloor(benchmark::State& state, Stage&& stage, Floor&& floor) {
  std::vector<double> stageTimes, floorTimes;
  for (auto _ : state) {
    const double time = millisecondsOf(stage);
    floorTimes.push_back(millisecondsOf(floor));
    stageTimes.push_back(time);
    state.SetIterationTime(time / 1000.0);
  }
  state.counters["project_ms"] = medianOf(stageTimes);
  state.counters["floor_ms"] = medianOf(floorTimes);
  state.counters["vs_floor"] = medianOf(stageTimes) / medianOf(floorTimes);
}

}  // namespace tavisk::bench

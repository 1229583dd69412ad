#pragma once

// The wall-clock figures every deliverable's benchmarks report: the milliseconds of a step or
// since a moment, the median of a run's times, and a step timed beside its peer in turns, so that
// both see the same load.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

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

// Runs ours, then the peer, in every iteration; the iteration's time is ours (use with
// UseManualTime()). The counters hold ours as "project_ms", the peer's median under peerCounter
// and ours over the peer's under ratioCounter (below 1: ours is faster).
template <typename Ours, typename Peer>
void runInTurns(benchmark::State& state, const std::string& peerCounter,
                const std::string& ratioCounter, Ours&& ours, Peer&& peer) {
  std::vector<double> project, other;
  for (auto _ : state) {
    const double time = millisecondsOf(ours);
    other.push_back(millisecondsOf(peer));
    project.push_back(time);
    state.SetIterationTime(time / 1000.0);
  }
  state.counters["project_ms"] = medianOf(project);
  state.counters[peerCounter] = medianOf(other);
  state.counters[ratioCounter] = medianOf(project) / medianOf(other);
}

}  // namespace bench

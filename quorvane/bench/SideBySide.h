// Timing ours and a peer in turns within one benchmark, so that both see the same load.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

inline double medianOf(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Wall milliseconds of one call.
template <typename Step>
double timedMs(Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Runs ours, then the peer, every iteration; the iteration time is ours. The counters hold
// both medians and their ratio (below 1: ours is faster). Use with UseManualTime().
template <typename Ours, typename Peer>
void runBesidePeer(benchmark::State& state, const char* peerName, Ours&& ours, Peer&& peer) {
  std::vector<double> project, other;
  for (auto _ : state) {
    const double ms = timedMs(ours);
    other.push_back(timedMs(peer));
    project.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  const double a = medianOf(project);
  const double b = medianOf(other);
  state.counters["project_ms"] = a;
  state.counters[std::string(peerName) + "_ms"] = b;
  state.counters["ratio"] = a / b;
}

}  // namespace bench

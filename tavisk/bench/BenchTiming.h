#pragma once

// The timing helpers the SDK's benchmarks share: the deliverables' common clock figures, and a
// stage timed beside its floor.

#include "BenchClock.h"

namespace tavisk::bench {

using ::bench::medianOf;
using ::bench::millisecondsOf;
using ::bench::millisecondsSince;

// Times the stage and then its floor in every iteration (the iteration's time is the stage's) and
// reports the medians of both and their ratio as "project_ms", "floor_ms" and "vs_floor".
template <typename Stage, typename Floor>
void runBesideFloor(benchmark::State& state, Stage&& stage, Floor&& floor) {
  ::bench::runInTurns(state, "floor_ms", "vs_floor", stage, floor);
}

}  // namespace tavisk::bench

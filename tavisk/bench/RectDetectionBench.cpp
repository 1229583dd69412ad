// Time per frame of the classical document detection, as a live preview calls it.

#include <benchmark/benchmark.h>

#include "SheetDetection.h"

namespace {

using namespace tavisk::testing;

void BM_DetectRects1080p(benchmark::State& state) { detectSheet(state, {1920, 1080}, false); }
void BM_DetectRects1080pRefined(benchmark::State& state) { detectSheet(state, {1920, 1080}, true); }
void BM_DetectRects4000x3000(benchmark::State& state) { detectSheet(state, {4000, 3000}, false); }
void BM_DetectRects4000x3000Refined(benchmark::State& state) {
  detectSheet(state, {4000, 3000}, true);
}

BENCHMARK(BM_DetectRects1080p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectRects1080pRefined)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectRects4000x3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectRects4000x3000Refined)->Unit(benchmark::kMillisecond);

}  // namespace

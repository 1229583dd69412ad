// Time per frame of the classical document detection, as a live preview calls it, beside a
// plain OpenCV contour detector on the same frame. Argument: OpenCV threads (1, or 0 for all).

#include <benchmark/benchmark.h>

#include "SheetDetection.h"

namespace {

using namespace tavisk::testing;

const cv::Size kHd{1920, 1080};
const cv::Size kPhoto{4000, 3000};

void BM_DetectRects1080p(benchmark::State& state) { detectSheet(state, kHd, false, Desk::Wooden); }
void BM_DetectRects1080pRefined(benchmark::State& state) {
  detectSheet(state, kHd, true, Desk::Wooden);
}
void BM_DetectRects1080pPlainDesk(benchmark::State& state) {
  detectSheet(state, kHd, false, Desk::Plain);
}
void BM_DetectRects4000x3000(benchmark::State& state) {
  detectSheet(state, kPhoto, false, Desk::Wooden);
}
void BM_DetectRects4000x3000Refined(benchmark::State& state) {
  detectSheet(state, kPhoto, true, Desk::Wooden);
}
void BM_DetectRects4000x3000PlainDesk(benchmark::State& state) {
  detectSheet(state, kPhoto, false, Desk::Plain);
}

#define DETECTION_BENCHMARK(name)                                             \
  BENCHMARK(name)->ArgName("threads")->Arg(1)->Arg(0)->UseManualTime()->Unit( \
      benchmark::kMillisecond)

DETECTION_BENCHMARK(BM_DetectRects1080p);
DETECTION_BENCHMARK(BM_DetectRects1080pRefined);
DETECTION_BENCHMARK(BM_DetectRects1080pPlainDesk);
DETECTION_BENCHMARK(BM_DetectRects4000x3000);
DETECTION_BENCHMARK(BM_DetectRects4000x3000Refined);
DETECTION_BENCHMARK(BM_DetectRects4000x3000PlainDesk);

}  // namespace

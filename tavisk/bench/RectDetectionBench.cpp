// Time per frame of the classical document detection, as a live preview calls it.

#include <benchmark/benchmark.h>

#include "DeskScene.h"
#include "TestImages.h"
#include "tavisk/tavisk_imageops.h"

namespace {

using namespace tavisk::testing;

void detectSheet(benchmark::State& state, cv::Size size, bool refine) {
  const cv::Point2f centre(size.width * 0.5f, size.height * 0.5f);
  const Corners sheet = sheetCorners(centre, size.height * 0.62f, size.height * 0.82f, 7);
  ImagePtr frame = imageOf(deskScene(size, {sheet}));
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.refine_edges = refine ? 1 : 0;
  int found = 0;
  for (auto _ : state) {
    tavisk_detection_result* result = tavisk_detect_rects(frame.get(), &config);
    found = result != nullptr ? result->count : -1;
    tavisk_free_detection_result(result);
  }
  state.counters["quads"] = found;
}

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

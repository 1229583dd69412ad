// Time per frame of document detection through the document-corner model (the generated test
// model that follows a sheet's corners), beside the classical detector's figures.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "DeskScene.h"
#include "TestImages.h"
#include "tavisk/tavisk_imageops.h"

namespace {

using namespace tavisk::testing;

void detectSheetWithModel(benchmark::State& state, cv::Size size, bool refine) {
  const std::string model = std::string(TAVISK_TEST_MODEL_DIR) + "/doc_follow.onnx";
  setenv("TAVISK_DOCALIGNER_MODEL", model.c_str(), 1);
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
  unsetenv("TAVISK_DOCALIGNER_MODEL");
  state.counters["quads"] = found;
}

void BM_DetectRectsModel1080p(benchmark::State& state) {
  detectSheetWithModel(state, {1920, 1080}, false);
}
void BM_DetectRectsModel1080pRefined(benchmark::State& state) {
  detectSheetWithModel(state, {1920, 1080}, true);
}

BENCHMARK(BM_DetectRectsModel1080p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectRectsModel1080pRefined)->Unit(benchmark::kMillisecond);

}  // namespace

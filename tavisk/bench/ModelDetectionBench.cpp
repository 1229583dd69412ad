// Time per frame of document detection through the document-corner model (the generated test
// model that follows a sheet's corners), beside the classical detector's figures.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "SheetDetection.h"

namespace {

using namespace tavisk::testing;

void detectSheetWithModel(benchmark::State& state, cv::Size size, bool refine) {
  const std::string model = std::string(TAVISK_TEST_MODEL_DIR) + "/doc_follow.onnx";
  setenv("TAVISK_DOCALIGNER_MODEL", model.c_str(), 1);
  detectSheet(state, size, refine, Desk::Plain);
  unsetenv("TAVISK_DOCALIGNER_MODEL");
}

void BM_DetectRectsModel1080p(benchmark::State& state) {
  detectSheetWithModel(state, {1920, 1080}, false);
}
void BM_DetectRectsModel1080pRefined(benchmark::State& state) {
  detectSheetWithModel(state, {1920, 1080}, true);
}

BENCHMARK(BM_DetectRectsModel1080p)
    ->ArgName("threads")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectRectsModel1080pRefined)
    ->ArgName("threads")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

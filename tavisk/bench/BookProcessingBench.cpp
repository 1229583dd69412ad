// BookPipeline::process on the 4000 x 3000 spread photo with its two true pages (the reviewed
// detection), beside the same call with its left page alone, in the same iteration: the second
// page runs beside the first, so a spread should cost little more than one page. Argument 0:
// no model files (both pages flattened from their edges); 1: the identity test grid model as
// the model folder's grid model, so both pages go through the grid pass.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "BookSpreads.h"
#include "bookscan/pipeline/BookPipeline.h"
#include "core/onnx/OnnxRuntimeLoader.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::medianOf;
using tavisk::bench::millisecondsOf;

void BM_ProcessSpreadAgainstLeftPage4000x3000(benchmark::State& state) {
  const testing::SpreadTruth truth = testing::loadSpread(TAVISK_BENCH_SPREAD_DIR, 0);
  if (truth.photo.empty()) {
    state.SkipWithError("the benchmark spread photo is missing");
    return;
  }
  const DetectionResult spread = testing::trueSpreadDetection(truth);
  DetectionResult leftPage = spread;
  leftPage.pages.pop_back();
  leftPage.spine.clear();

  PipelineConfig config;
  config.threads = 4;
  config.textRefinement = false;
  namespace fs = std::filesystem;
  const fs::path modelFolder = fs::temp_directory_path() / "tavisk-bench-grid-model";
  if (state.range(0) == 1) {
    std::string why;
    if (!tavisk::ensureOnnxRuntime(why)) {
      state.SkipWithError(("no ONNX Runtime: " + why).c_str());
      return;
    }
    fs::create_directories(modelFolder);
    fs::copy_file(fs::path(TAVISK_TEST_MODEL_DIR) / "uvdoc_v1.onnx",
                  modelFolder / "uvdoc_grid.onnx", fs::copy_options::overwrite_existing);
    config.modelDirectory = modelFolder.string();
  }
  BookPipeline pipeline(config);
  const auto timed = [&](const DetectionResult& given, ProcessResult& result) {
    return millisecondsOf(
        [&] { result = pipeline.process(truth.photo, Layout::TwoPageSpread, &given); });
  };
  std::vector<double> spreadMs, leftMs;
  ProcessResult spreadResult, leftResult;
  for (auto _ : state) {
    spreadMs.push_back(timed(spread, spreadResult));
    leftMs.push_back(timed(leftPage, leftResult));
    benchmark::DoNotOptimize(spreadResult.pages.data());
    benchmark::DoNotOptimize(leftResult.pages.data());
  }
  if (state.range(0) == 1) fs::remove_all(modelFolder);
  if (!spreadResult.success || !leftResult.success) {
    state.SkipWithError(
        ("processing failed: " + spreadResult.message + " / " + leftResult.message).c_str());
    return;
  }
  const double spreadMedian = medianOf(spreadMs);
  const double leftMedian = medianOf(leftMs);
  state.counters["spreadMs"] = spreadMedian;
  state.counters["leftPageMs"] = leftMedian;
  state.counters["ratio"] = spreadMedian / leftMedian;
  state.counters["gridPages"] =
      static_cast<double>(std::count_if(spreadResult.pages.begin(), spreadResult.pages.end(),
                                        [](const UVDocResult& page) { return page.usedModel; }));
}
BENCHMARK(BM_ProcessSpreadAgainstLeftPage4000x3000)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

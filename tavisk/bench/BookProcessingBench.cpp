// BookPipeline::process on the 4000 x 3000 spread photo with its two true pages (the reviewed
// detection), beside the same call with its left page alone, in the same iteration: the second
// page runs beside the first, so a spread should cost little more than one page.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BookSpreads.h"
#include "bookscan/BookPipeline.h"

namespace {

using namespace quendal::bookscan;

double medianOfProcessingTimes(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void BM_ProcessSpreadAgainstLeftPage4000x3000(benchmark::State& state) {
  const testing::SpreadTruth truth =
      testing::loadSpread(TAVISK_BENCH_SPREAD_DIR, 0);
  if (truth.photo.empty()) {
    state.SkipWithError("the benchmark spread photo is missing");
    return;
  }
  DetectionResult spread;
  spread.valid = true;
  spread.sourceWidth = truth.photo.cols;
  spread.sourceHeight = truth.photo.rows;
  for (int page = 0; page < 2; ++page) spread.pages.push_back(testing::truePageGeometry(truth, page));
  spread.spine = truth.spine;
  DetectionResult leftPage = spread;
  leftPage.pages.pop_back();
  leftPage.spine.clear();

  PipelineConfig config;
  config.threads = 4;
  config.textRefinement = false;
  BookPipeline pipeline(config);
  const auto timed = [&](const DetectionResult& given, ProcessResult& result) {
    const auto start = std::chrono::steady_clock::now();
    result = pipeline.process(truth.photo, Layout::TwoPageSpread, &given);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  std::vector<double> spreadMs, leftMs;
  ProcessResult spreadResult, leftResult;
  for (auto _ : state) {
    spreadMs.push_back(timed(spread, spreadResult));
    leftMs.push_back(timed(leftPage, leftResult));
    benchmark::DoNotOptimize(spreadResult.pages.data());
    benchmark::DoNotOptimize(leftResult.pages.data());
  }
  if (!spreadResult.success || !leftResult.success) {
    state.SkipWithError(("processing failed: " + spreadResult.message + " / " + leftResult.message)
                            .c_str());
    return;
  }
  const double spreadMedian = medianOfProcessingTimes(spreadMs);
  const double leftMedian = medianOfProcessingTimes(leftMs);
  state.counters["spreadMs"] = spreadMedian;
  state.counters["leftPageMs"] = leftMedian;
  state.counters["ratio"] = spreadMedian / leftMedian;
}
BENCHMARK(BM_ProcessSpreadAgainstLeftPage4000x3000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

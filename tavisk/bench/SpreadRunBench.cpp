// The spread run of the 4000 x 3000 Chinese benchmark spread with its reviewed pages, against
// the same run of each page alone in turn, in the same iteration: what running page 2 beside
// page 1 (and sharing the preparation) saves. Beside them, in the same iteration,
// BookPipeline::process of the same spread and reviewed pages (four threads, no model files).
// QUENDAL_BOOKSCAN_PROFILE set prints each run's process document with its laps.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchTiming.h"
#include "BookSpreads.h"
#include "bookscan/native/spread/SpreadRun.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::medianOf;
using tavisk::bench::millisecondsOf;

// Milliseconds of one run over the reviewed pages, no folder, no pictures.
double timedRun(const cv::Mat& photo, const DetectionResult& reviewed) {
  qd_bookscan_picture_options options;
  options.use_regions = true;
  options.detection = &reviewed;
  native_spread::SpreadResult result;
  return millisecondsOf([&] {
    native_spread::processSpread(result, photo, {}, TAVISK_RECOGNIZER_MODEL, 2, {}, {}, false,
                                 std::make_unique<native_spread::StageTimer>(), "", &options,
                                 nullptr, "");
    benchmark::DoNotOptimize(result.outputPages[0].tone.data);
  });
}

// Milliseconds of BookPipeline::process over the same reviewed pages.
double timedBookPipeline(BookPipeline& pipeline, const cv::Mat& photo,
                         const DetectionResult& reviewed, ProcessResult& result) {
  return millisecondsOf([&] {
    result = pipeline.process(photo, Layout::TwoPageSpread, &reviewed);
    benchmark::DoNotOptimize(result.pages.data());
  });
}

void BM_ProcessSpreadAgainstItsPages(benchmark::State& state) {
  const testing::SpreadTruth truth = testing::loadSpread(TAVISK_CJK_BENCH_SPREAD_DIR, 0);
  if (truth.photo.empty()) {
    state.SkipWithError("the Chinese benchmark spread is missing");
    return;
  }
  const DetectionResult spread = testing::trueSpreadDetection(truth);
  DetectionResult left = spread, right = spread;
  left.pages = {spread.pages[0]};
  right.pages = {spread.pages[1]};
  PipelineConfig config;
  config.threads = 4;
  BookPipeline pipeline(config);
  ProcessResult pipelineResult;
  std::vector<double> spreadMs, pagesMs, pipelineMs;
  for (auto _ : state) {
    const double both = timedRun(truth.photo, spread);
    pagesMs.push_back(timedRun(truth.photo, left) + timedRun(truth.photo, right));
    pipelineMs.push_back(timedBookPipeline(pipeline, truth.photo, spread, pipelineResult));
    spreadMs.push_back(both);
    state.SetIterationTime(both / 1000.0);
  }
  if (!pipelineResult.success) {
    state.SkipWithError(("BookPipeline::process failed: " + pipelineResult.message).c_str());
    return;
  }
  state.counters["spread_ms"] = medianOf(spreadMs);
  state.counters["pages_ms"] = medianOf(pagesMs);
  state.counters["book_pipeline_ms"] = medianOf(pipelineMs);
  state.counters["vs_pages"] = medianOf(spreadMs) / medianOf(pagesMs);
}

BENCHMARK(BM_ProcessSpreadAgainstItsPages)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

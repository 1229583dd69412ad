// The automatic book scan of the 4000 x 3000 Chinese benchmark spread beside the reviewed road,
// in one program run: qd_bookscan_process_spread (automatic detection, the recognition model in
// the model folder, binary scale 2) and BookPipeline::process of the same photo with its true
// pages as a review gives them (four threads, no model files). Each road runs in a fresh process
// of this program (the same pinning), twice, the first and the second spread of that process,
// and reports each call's seconds and processor seconds and the process's peak memory; every
// iteration runs both roads, in turns first, so that both see the same load.
// Run pinned to four cores, e.g. taskset -c 0-3 build/bin/tavisk_bench
//   --benchmark_filter=SpreadProcessAgainstBookPipeline

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "BookSpreads.h"
#include "FreshProcess.h"
#include "bookscan/pipeline/BookPipeline.h"
#include "core/ImageMat.h"
#include "tavisk/tavisk_bookscan_spread.hpp"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::medianOf;

constexpr const char* kResultVariable = "TAVISK_BENCH_SPREAD_ROAD_RESULT";
constexpr const char* kSpreadRoad = "SpreadProcessFreshProcess";
constexpr const char* kPipelineRoad = "BookPipelineProcessFreshProcess";

// One road's figures in its fresh process.
struct RoadFigures {
  double firstSeconds = 0.0;
  double firstProcessorSeconds = 0.0;
  double secondSeconds = 0.0;
  double secondProcessorSeconds = 0.0;
  double peakMiB = 0.0;
};

// Seconds and processor seconds of one call.
void timeCall(const std::function<void()>& call, double& seconds, double& processorSeconds) {
  const double processorStart = tavisk::bench::processorSeconds();
  const auto start = std::chrono::steady_clock::now();
  call();
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  processorSeconds = tavisk::bench::processorSeconds() - processorStart;
}

// Runs the call as the process's first and second spread and writes the figures for the parent.
void reportTwoSpreads(benchmark::State& state, const std::function<void()>& call) {
  RoadFigures figures;
  for (auto _ : state) {
    timeCall(call, figures.firstSeconds, figures.firstProcessorSeconds);
    timeCall(call, figures.secondSeconds, figures.secondProcessorSeconds);
  }
  figures.peakMiB = tavisk::bench::peakResidentMiB();
  std::ofstream(std::getenv(kResultVariable))
      << figures.firstSeconds << ' ' << figures.firstProcessorSeconds << ' '
      << figures.secondSeconds << ' ' << figures.secondProcessorSeconds << ' ' << figures.peakMiB
      << '\n';
}

void BM_SpreadProcessFreshProcess(benchmark::State& state) {
  // The photo only as the interface's image, as the pipeline's process holds it once.
  tavisk_image* image = tavisk::copyMatToImage(
      cv::imread(std::string(TAVISK_CJK_BENCH_SPREAD_DIR) + "/spread_00.jpg", cv::IMREAD_COLOR));
  const std::string models = std::filesystem::path(TAVISK_RECOGNIZER_MODEL).parent_path().string();
  bool failed = false;
  reportTwoSpreads(state, [&] {
    qd_bookscan_result* result = nullptr;
    char error[512];
    failed |= qd_bookscan_process_spread(image, models.c_str(), TAVISK_RECOGNIZER_MODEL, 2, &result,
                                         error, sizeof error) != 0;
    tavisk_bookscan_release(result);
  });
  tavisk_image_release(image);
  if (failed) state.SkipWithError("qd_bookscan_process_spread failed");
}

void BM_BookPipelineProcessFreshProcess(benchmark::State& state) {
  const testing::SpreadTruth truth = testing::loadSpread(TAVISK_CJK_BENCH_SPREAD_DIR, 0);
  const DetectionResult reviewed = testing::trueSpreadDetection(truth);
  PipelineConfig config;
  config.threads = 4;
  BookPipeline pipeline(config);
  bool failed = false;
  reportTwoSpreads(state, [&] {
    const ProcessResult result = pipeline.process(truth.photo, Layout::TwoPageSpread, &reviewed);
    failed |= !result.success;
  });
  if (failed) state.SkipWithError("BookPipeline::process failed");
}

// Registered only in the fresh processes, which are told where to write their figures.
const bool freshProcessesRegistered =
    std::getenv(kResultVariable) != nullptr &&
    benchmark::RegisterBenchmark(kSpreadRoad, BM_SpreadProcessFreshProcess)->Iterations(1) &&
    benchmark::RegisterBenchmark(kPipelineRoad, BM_BookPipelineProcessFreshProcess)->Iterations(1);

bool runRoad(const char* road, const std::filesystem::path& resultFile, RoadFigures& figures) {
  if (!tavisk::bench::runFreshBenchmark(road, kResultVariable, resultFile)) return false;
  std::ifstream result(resultFile);
  return static_cast<bool>(result >> figures.firstSeconds >> figures.firstProcessorSeconds >>
                           figures.secondSeconds >> figures.secondProcessorSeconds >>
                           figures.peakMiB);
}

// The medians of the roads' figures under the counters' prefix.
void reportRoad(benchmark::State& state, const std::string& prefix,
                const std::vector<RoadFigures>& runs) {
  const auto median = [&](double RoadFigures::*field) {
    std::vector<double> values;
    for (const RoadFigures& run : runs) values.push_back(run.*field);
    return medianOf(values);
  };
  state.counters[prefix + "_first_s"] = median(&RoadFigures::firstSeconds);
  state.counters[prefix + "_second_s"] = median(&RoadFigures::secondSeconds);
  state.counters[prefix + "_first_cpu_s"] = median(&RoadFigures::firstProcessorSeconds);
  state.counters[prefix + "_second_cpu_s"] = median(&RoadFigures::secondProcessorSeconds);
  state.counters[prefix + "_peak_MiB"] = median(&RoadFigures::peakMiB);
}

void BM_SpreadProcessAgainstBookPipeline(benchmark::State& state) {
  const std::filesystem::path resultFile =
      std::filesystem::temp_directory_path() /
      ("tavisk-bench-spread-road-" + std::to_string(getpid()) + ".txt");
  std::vector<RoadFigures> spreadRuns, pipelineRuns;
  for (auto _ : state) {
    RoadFigures spread, pipeline;
    const bool spreadFirst = spreadRuns.size() % 2 == 0;
    const bool ran = spreadFirst ? runRoad(kSpreadRoad, resultFile, spread) &&
                                       runRoad(kPipelineRoad, resultFile, pipeline)
                                 : runRoad(kPipelineRoad, resultFile, pipeline) &&
                                       runRoad(kSpreadRoad, resultFile, spread);
    if (!ran) {
      state.SkipWithError("a fresh process failed");
      break;
    }
    spreadRuns.push_back(spread);
    pipelineRuns.push_back(pipeline);
    state.SetIterationTime(spread.firstSeconds);
  }
  std::filesystem::remove(resultFile);
  if (spreadRuns.empty()) return;
  reportRoad(state, "spread", spreadRuns);
  reportRoad(state, "pipeline", pipelineRuns);
  state.counters["vs_pipeline"] =
      state.counters["spread_second_s"] / state.counters["pipeline_second_s"];
  state.counters["peak_vs_pipeline"] =
      state.counters["spread_peak_MiB"] / state.counters["pipeline_peak_MiB"];
}
BENCHMARK(BM_SpreadProcessAgainstBookPipeline)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

// The book pipeline's first spread in a fresh process beside its second spread in the same
// process: BookPipeline::detect then process of the 4000 x 3000 spread photo (its pages carry
// Latin text), the default configuration without model files. Each iteration starts this
// program again as a fresh process (the same pinning), which runs only the spread pair and
// writes its times and peak memory to a file; the figures are the medians of the iterations.
// Run: build/bin/tavisk_bench --benchmark_filter=BookFirstSpread

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "BookSpreads.h"
#include "FreshProcess.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::medianOf;
using tavisk::bench::millisecondsSince;

constexpr const char* kFreshProcessResultVariable = "TAVISK_BENCH_FIRST_SPREAD_RESULT";
constexpr const char* kFreshProcessBenchmark = "BookFirstSpreadFreshProcess";

// Milliseconds of each spread's process call, and of its detect and process together.
struct SpreadPairTimes {
  double firstMs = 0.0;
  double secondMs = 0.0;
  double firstWithDetectionMs = 0.0;
  double secondWithDetectionMs = 0.0;
  double peakMiB = 0.0;
};

// The fresh process's work: two spreads, each detected then processed.
void BM_BookFirstSpreadFreshProcess(benchmark::State& state) {
  const testing::SpreadTruth truth = testing::loadSpread(TAVISK_BENCH_SPREAD_DIR, 0);
  BookPipeline pipeline{PipelineConfig{}};
  using Clock = std::chrono::steady_clock;
  const auto spread = [&](double& processMs, double& wholeMs) {
    const auto start = Clock::now();
    const DetectionResult detection = pipeline.detect(truth.photo, Layout::TwoPageSpread);
    const auto processStart = Clock::now();
    const ProcessResult result = pipeline.process(truth.photo, Layout::TwoPageSpread, &detection);
    processMs = millisecondsSince(processStart);
    wholeMs = millisecondsSince(start);
    benchmark::DoNotOptimize(result.pages.data());
  };
  SpreadPairTimes times;
  for (auto _ : state) {
    spread(times.firstMs, times.firstWithDetectionMs);
    spread(times.secondMs, times.secondWithDetectionMs);
  }
  times.peakMiB = tavisk::bench::peakResidentMiB();
  std::ofstream(std::getenv(kFreshProcessResultVariable))
      << times.firstMs << ' ' << times.secondMs << ' ' << times.firstWithDetectionMs << ' '
      << times.secondWithDetectionMs << ' ' << times.peakMiB << '\n';
}

// Registered only in the fresh process, which is told where to write its figures.
const bool freshProcessRegistered =
    std::getenv(kFreshProcessResultVariable) != nullptr &&
    benchmark::RegisterBenchmark(kFreshProcessBenchmark, BM_BookFirstSpreadFreshProcess)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

// Runs the spread pair in a fresh process; false when it failed.
bool runFreshProcess(const std::filesystem::path& resultFile, SpreadPairTimes& times) {
  if (!tavisk::bench::runFreshBenchmark(kFreshProcessBenchmark, kFreshProcessResultVariable,
                                        resultFile))
    return false;
  std::ifstream result(resultFile);
  return static_cast<bool>(result >> times.firstMs >> times.secondMs >>
                           times.firstWithDetectionMs >> times.secondWithDetectionMs >>
                           times.peakMiB);
}

void BM_BookFirstSpreadAgainstSecond(benchmark::State& state) {
  const std::filesystem::path resultFile =
      std::filesystem::temp_directory_path() /
      ("tavisk-bench-first-spread-" + std::to_string(getpid()) + ".txt");
  std::vector<double> first, second, firstWhole, secondWhole, peak;
  for (auto _ : state) {
    SpreadPairTimes times;
    if (!runFreshProcess(resultFile, times)) {
      state.SkipWithError("the fresh process failed");
      break;
    }
    first.push_back(times.firstMs);
    second.push_back(times.secondMs);
    firstWhole.push_back(times.firstWithDetectionMs);
    secondWhole.push_back(times.secondWithDetectionMs);
    peak.push_back(times.peakMiB);
  }
  std::filesystem::remove(resultFile);
  if (first.empty()) return;
  state.counters["firstMs"] = medianOf(first);
  state.counters["secondMs"] = medianOf(second);
  state.counters["ratio"] = medianOf(first) / medianOf(second);
  state.counters["firstWithDetectionMs"] = medianOf(firstWhole);
  state.counters["secondWithDetectionMs"] = medianOf(secondWhole);
  state.counters["peakMiB"] = medianOf(peak);
}
BENCHMARK(BM_BookFirstSpreadAgainstSecond)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

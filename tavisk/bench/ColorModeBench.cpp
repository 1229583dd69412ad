// Colour modes on a full document-camera page, alone and beside OpenCV contrib's Sauvola
// threshold (block 51) on the same page in the same run, and stamp detection around eight ink
// blobs.
// Run: build/bin/tavisk_bench --benchmark_filter='ColorMode|StampDetection'

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <opencv2/ximgproc.hpp>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "bookscan/tone/SealDetector.h"
#include "bookscan/tone/SealDetectorCache.h"
#include "bookscan/tone/StampDetection.h"
#include "core/ImageMat.h"
#include "tavisk/tavisk.h"

namespace {

using tavisk::bench::medianOf;
using tavisk::bench::millisecondsOf;

std::string fixtureModel(const char* name) {
  return (std::filesystem::path(TAVISK_TEST_MODEL_DIR) / (std::string(name) + ".onnx")).string();
}

// Text lines, a printed picture and a red stamp.
cv::Mat documentPage(int width, int height) {
  cv::Mat page(height, width, CV_8UC3, cv::Scalar(228, 232, 235));
  for (int y = 200; y < height - 100; y += 90)
    cv::putText(page, "The quick brown fox jumps over the lazy dog 0123456789", {150, y},
                cv::FONT_HERSHEY_SIMPLEX, 1.8, cv::Scalar(25, 25, 25), 3);
  cv::rectangle(page, {300, 900, 1200, 900}, cv::Scalar(90, 130, 160), cv::FILLED);
  cv::circle(page, {width * 2 / 3, height / 2}, 220, cv::Scalar(50, 40, 200), 22);
  return page;
}

void BM_ColorMode(benchmark::State& state) {
  const cv::Mat page = documentPage(3000, 4000);
  tavisk_image* input = tavisk::copyMatToImage(page);
  setenv("TAVISK_SEAL_MODEL", fixtureModel("seal_red").c_str(), 1);
  const auto mode = static_cast<tavisk_color_mode>(state.range(0));
  for (auto _ : state) {
    tavisk_image* out = nullptr;
    if (tavisk_apply_color_mode(input, mode, &out) != 0) state.SkipWithError("colour mode failed");
    tavisk_image_release(out);
  }
  tavisk_image_release(input);
  quendal::bookscan::releaseSealDetectorCache();
}
BENCHMARK(BM_ColorMode)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration runs the mode and then Sauvola on the grey of the same page; the reported time
// is the mode's, the counters give both medians and their ratio. range(1) is the thread count
// (0: all of OpenCV's), applied to OpenCV and to our banded passes alike.
void BM_ColorModeBesideSauvola(benchmark::State& state) {
  const cv::Mat page = documentPage(3000, 4000);
  cv::Mat gray;
  cv::cvtColor(page, gray, cv::COLOR_BGR2GRAY);
  tavisk_image* input = tavisk::copyMatToImage(page);
  setenv("TAVISK_SEAL_MODEL", fixtureModel("seal_red").c_str(), 1);
  const auto mode = static_cast<tavisk_color_mode>(state.range(0));
  const int threadsBefore = cv::getNumThreads();
  cv::setNumThreads(state.range(1) == 0 ? -1 : static_cast<int>(state.range(1)));
  std::vector<double> modeMs;
  std::vector<double> sauvolaMs;
  for (auto _ : state) {
    const double project = millisecondsOf([&] {
      tavisk_image* out = nullptr;
      if (tavisk_apply_color_mode(input, mode, &out) != 0)
        state.SkipWithError("colour mode failed");
      tavisk_image_release(out);
    });
    sauvolaMs.push_back(millisecondsOf([&] {
      cv::Mat binary;
      cv::ximgproc::niBlackThreshold(gray, binary, 255, cv::THRESH_BINARY, 51, 0.18,
                                     cv::ximgproc::BINARIZATION_SAUVOLA, 128);
      benchmark::DoNotOptimize(binary.data);
    }));
    modeMs.push_back(project);
    state.SetIterationTime(project / 1000.0);
  }
  cv::setNumThreads(threadsBefore);
  tavisk_image_release(input);
  quendal::bookscan::releaseSealDetectorCache();
  state.counters["mode_ms"] = medianOf(modeMs);
  state.counters["sauvola_ms"] = medianOf(sauvolaMs);
  state.counters["ratio"] = medianOf(modeMs) / medianOf(sauvolaMs);
}
BENCHMARK(BM_ColorModeBesideSauvola)
    ->ArgsProduct({{1, 2, 3}, {1, 0}})
    ->ArgNames({"mode", "threads"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_StampDetectionEightBlobs(benchmark::State& state) {
  cv::Mat page(1800, 2400, CV_8UC3, cv::Scalar(235, 235, 235));
  for (int i = 0; i < 8; ++i) {
    const cv::Scalar ink = i % 2 == 0 ? cv::Scalar(50, 40, 200) : cv::Scalar(200, 70, 40);
    cv::circle(page, {300 + (i % 4) * 580, 450 + (i / 4) * 900}, 110, ink, 12);
  }
  const std::string model = fixtureModel("seal_red");
  quendal::bookscan::preloadSealDetector(model);
  uint64_t runs = 0;
  for (auto _ : state) {
    const uint64_t before = quendal::bookscan::detail::sealDetectorRunCount();
    benchmark::DoNotOptimize(quendal::bookscan::detectStamps(page, cv::Mat(), model));
    runs += quendal::bookscan::detail::sealDetectorRunCount() - before;
  }
  state.counters["detector_runs"] =
      benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kAvgIterations);
  quendal::bookscan::releaseSealDetectorCache();
}
BENCHMARK(BM_StampDetectionEightBlobs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

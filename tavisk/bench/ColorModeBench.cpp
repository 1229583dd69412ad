// Colour modes on a full document-camera page, and stamp detection around eight ink blobs.
// Run: build/bin/tavisk_bench --benchmark_filter='ColorMode|StampDetection'

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/SealDetector.h"
#include "bookscan/SealDetectorCache.h"
#include "bookscan/StampDetection.h"
#include "core/ImageMat.h"
#include "tavisk/tavisk.h"

namespace {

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

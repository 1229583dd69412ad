// Where the default effort's time goes on the rendered images that no stage reads: each further
// stage's image step, its library read (all formats, and all but PDF417) and its scanline
// fallback, as milliseconds an image. The library reads are the part the stages cannot shed.
// Run: taskset -c 6 build/bin/tavisk_bench --benchmark_filter=BarcodeStageCost

#include <benchmark/benchmark.h>

#include <functional>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "RenderedBarcodeSet.h"
#include "barcode/BarcodeImageSteps.h"
#include "barcode/ScanlineFallback.h"
#include "barcode/ZXingAdapter.h"

namespace {

using tavisk::bench::millisecondsOf;

constexpr int kStageCostLimit = 1280;

struct StageCostImage {
  std::string name;
  std::function<cv::Mat(const cv::Mat&)> make;
};

// The images no read finds anything on: the default effort runs every further stage on them.
std::vector<cv::Mat> unreadRenderedImages() {
  std::vector<cv::Mat> unread;
  tavisk::BarcodeReaderOptions options;
  options.tryHarder = true;
  options.minLineCount = 1;
  for (const auto& code : tavisk::bench::renderedBarcodeSet()) {
    int attempts = 0;
    const auto view = tavisk::viewOfGray(code.gray);
    if (tavisk::readBarcodes(view, options).empty() &&
        tavisk::scanlineFallback(view, options, attempts).empty()) {
      unread.push_back(code.gray);
    }
  }
  return unread;
}

void BM_BarcodeStageCost(benchmark::State& state) {
  const std::vector<cv::Mat> images = unreadRenderedImages();
  const std::vector<StageCostImage> stages = {
      {"quiet", [](const cv::Mat& g) { return tavisk::padQuietZone(g); }},
      {"contrast", [](const cv::Mat& g) { return tavisk::stretchContrast(g); }},
      {"scale150",
       [](const cv::Mat& g) { return tavisk::upscaleLimited(g, 1.5, kStageCostLimit); }},
      {"scale200",
       [](const cv::Mat& g) { return tavisk::upscaleLimited(g, 2.0, kStageCostLimit); }},
      {"rotate3",
       [](const cv::Mat& g) {
         return tavisk::rotateExpanded(tavisk::upscaleLimited(g, 2.0, kStageCostLimit), 3,
                                       kStageCostLimit);
       }},
      {"soften", [](const cv::Mat& g) { return tavisk::softenImage(g); }},
  };
  tavisk::BarcodeReaderOptions options;
  options.tryHarder = true;
  options.minLineCount = 1;
  tavisk::BarcodeReaderOptions withoutPdf417 = options;
  withoutPdf417.formats &= ~tavisk::kPdf417;
  std::vector<double> step(stages.size()), all(stages.size()), rest(stages.size()),
      scanline(stages.size());
  for (auto _ : state) {
    for (const cv::Mat& gray : images) {
      for (std::size_t s = 0; s < stages.size(); ++s) {
        cv::Mat made;
        step[s] += millisecondsOf([&] { made = stages[s].make(gray); });
        const auto view = tavisk::viewOfGray(made);
        all[s] +=
            millisecondsOf([&] { benchmark::DoNotOptimize(tavisk::readBarcodes(view, options)); });
        rest[s] += millisecondsOf(
            [&] { benchmark::DoNotOptimize(tavisk::readBarcodes(view, withoutPdf417)); });
        int attempts = 0;
        scanline[s] += millisecondsOf(
            [&] { benchmark::DoNotOptimize(tavisk::scanlineFallback(view, options, attempts)); });
      }
    }
  }
  const double per = static_cast<double>(images.size()) * static_cast<double>(state.iterations());
  for (std::size_t s = 0; s < stages.size(); ++s) {
    state.counters[stages[s].name + "_step"] = step[s] / per;
    state.counters[stages[s].name + "_read"] = all[s] / per;
    state.counters[stages[s].name + "_nopdf"] = rest[s] / per;
    state.counters[stages[s].name + "_scan"] = scanline[s] / per;
  }
  state.counters["images"] = static_cast<double>(images.size());
}
BENCHMARK(BM_BarcodeStageCost)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The spread interface's own work. tavisk_bookscan_process of a 4000 x 3000 Chinese spread
// beside processSpread of the same photo with the same inputs, in the same iteration; and the
// bi-level page with stamp colours (output mode 3, scale 8) of an A4 page at 300 dpi
// (2480 x 3508, a 19840 x 28064 BGR image of 1.67 GB) beside OpenCV's nearest-neighbour resize
// of the colour page by 8 to the same size.
// Run: TAVISK_BOOKSCAN_MODELS=<book model folder> build/bin/tavisk_bench
//        --benchmark_filter=SpreadInterfaceProcess
//      (the folder holds bookscan_ctc.onnx and, unless one is found the usual way,
//      seal_detector.onnx: tavisk_bookscan_process refuses to run without a seal model)
//      build/bin/tavisk_bench --benchmark_filter='SpreadStampPage' (alone: it reads the peak
//      memory), then --benchmark_filter='NearestTimesEight'

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "ScriptedSpreadEngine.h"
#include "bookscan/native/spread/SpreadRun.h"
#include "bookscan/pipeline/ModelFolders.h"
#include "bookscan/pipeline/SpreadResultObject.h"
#include "core/ImageMat.h"

namespace {

using tavisk::bench::medianOf;

constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;

// The process's peak resident memory so far, in bytes.
double peakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// One page with a red ring stamp, its native bi-level plane at scale 8 in lines of ink.
qd_bookscan_result& stampedResult() {
  static qd_bookscan_result result;
  static const bool filled = [] {
    result.assignSpreadResult(quendal::bookscan::testing::scriptedSpread(1, 0));
    result.outputMode = 3;
    auto& page = result.spread.outputPages[0];
    page.pageImage = cv::Mat(kPageHeight, kPageWidth, CV_8UC3, cv::Scalar(235, 238, 240));
    cv::circle(page.pageImage, {1800, 2900}, 220, cv::Scalar(40, 40, 200), 14);
    page.tone = cv::Mat(kPageHeight, kPageWidth, CV_8UC1, cv::Scalar(236));
    page.coverage = cv::Mat(kPageHeight, kPageWidth, CV_8UC1, cv::Scalar(255));
    page.bilevel = cv::Mat(kPageHeight * 8, kPageWidth, CV_8UC1, cv::Scalar(0xff));
    for (int y = 0; y < page.bilevel.rows; y += 3) page.bilevel.row(y).setTo(0x0f);
    page.stamps.mask = cv::Mat::zeros(kPageHeight, kPageWidth, CV_8UC1);
    cv::rectangle(page.stamps.mask, cv::Rect(1540, 2640, 520, 520), cv::Scalar(255), cv::FILLED);
    return true;
  }();
  (void)filled;
  return result;
}

void BM_SpreadStampPageImage(benchmark::State& state) {
  qd_bookscan_result& result = stampedResult();
  const double before = peakResidentBytes();
  for (auto _ : state) {
    tavisk_image* image = result.buildPageImage(0);
    if (image == nullptr) state.SkipWithError("no page image");
    benchmark::DoNotOptimize(image);
    tavisk_image_release(image);
  }
  // Run on its own (the filter), so that no earlier benchmark set the peak.
  state.counters["added_GB"] = (peakResidentBytes() - before) / 1e9;
}
BENCHMARK(BM_SpreadStampPageImage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_NearestTimesEight(benchmark::State& state) {
  const cv::Mat& page = stampedResult().spread.outputPages[0].pageImage;
  const double before = peakResidentBytes();
  for (auto _ : state) {
    cv::Mat scaled;
    cv::resize(page, scaled, {}, 8, 8, cv::INTER_NEAREST);
    benchmark::DoNotOptimize(scaled.data);
  }
  state.counters["added_GB"] = (peakResidentBytes() - before) / 1e9;
}
BENCHMARK(BM_NearestTimesEight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

const cv::Mat& chineseSpread() {
  static const cv::Mat photo =
      cv::imread(std::string(TAVISK_CJK_BENCH_SPREAD_DIR) + "/spread_00.jpg", cv::IMREAD_COLOR);
  return photo;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds of tavisk_bookscan_process in output mode 0, or a negative status.
double timedInterfaceRun(tavisk_image* image) {
  tavisk_bookscan_options options{};
  options.struct_size = sizeof options;
  qd_bookscan_result* result = nullptr;
  const auto start = std::chrono::steady_clock::now();
  const int32_t status = tavisk_bookscan_process(image, &options, &result);
  const double seconds = secondsSince(start);
  tavisk_bookscan_release(result);
  return status == 0 ? seconds : status;
}

// Seconds of processSpread with what tavisk_bookscan_process hands it in output mode 0.
double timedEngineRun(const std::filesystem::path& folder,
                      const qd_bookscan_picture_options& pictures) {
  quendal::bookscan::native_spread::SpreadResult result;
  const auto start = std::chrono::steady_clock::now();
  quendal::bookscan::native_spread::processSpread(
      result, chineseSpread(), folder, folder / "bookscan_ctc.onnx", 0, {}, {}, false,
      std::make_unique<quendal::bookscan::native_spread::StageTimer>(), "", &pictures, nullptr, "");
  const double seconds = secondsSince(start);
  benchmark::DoNotOptimize(result.detection.valid);
  return seconds;
}

// Each iteration times both calls, in turns first, so that the pair sees the same load; the
// figure is the median of the pairs' ratios.
void BM_SpreadInterfaceProcessBesideEngine(benchmark::State& state) {
  const std::filesystem::path folder = quendal::bookscan::bookscanModelDirectory();
  if (folder.empty()) {
    state.SkipWithError("no book model folder (TAVISK_BOOKSCAN_MODELS)");
    return;
  }
  std::filesystem::path detector = folder / "seal_detector.onnx";
  if (!std::filesystem::is_regular_file(detector))
    detector = quendal::bookscan::sealDetectorModelPath();
  qd_bookscan_picture_options pictures;
  pictures.detector_model = detector.string();
  tavisk_image* image = tavisk::copyMatToImage(chineseSpread());
  std::vector<double> interfaceSeconds, engineSeconds, ratios;
  try {
    for (auto _ : state) {
      double interfaceRun = 0, engineRun = 0;
      if (ratios.size() % 2 == 0) {
        interfaceRun = timedInterfaceRun(image);
        engineRun = timedEngineRun(folder, pictures);
      } else {
        engineRun = timedEngineRun(folder, pictures);
        interfaceRun = timedInterfaceRun(image);
      }
      if (interfaceRun < 0) {
        state.SkipWithError(("status " + std::to_string(static_cast<int>(interfaceRun))).c_str());
        break;
      }
      interfaceSeconds.push_back(interfaceRun);
      engineSeconds.push_back(engineRun);
      ratios.push_back(interfaceRun / engineRun);
      state.SetIterationTime(interfaceRun);
    }
  } catch (const std::exception& failure) {
    state.SkipWithError(failure.what());
  }
  tavisk_image_release(image);
  if (ratios.empty()) return;
  state.counters["interface_s"] = medianOf(interfaceSeconds);
  state.counters["engine_s"] = medianOf(engineSeconds);
  state.counters["vs_engine"] = medianOf(ratios);
}
BENCHMARK(BM_SpreadInterfaceProcessBesideEngine)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(6);

}  // namespace

// The spread interface's own work. tavisk_bookscan_process of a 4000 x 3000 Chinese spread
// beside processSpread of the same photo with the same inputs, in the same run; and the
// bi-level page with stamp colours (output mode 3, scale 8) of an A4 page at 300 dpi
// (2480 x 3508, a 19840 x 28064 BGR image of 1.67 GB) beside OpenCV's nearest-neighbour resize
// of the colour page by 8 to the same size.
// Run: TAVISK_BOOKSCAN_MODELS=<book model folder> build/bin/tavisk_bench
//        --benchmark_filter='SpreadInterfaceProcess|SpreadEngineProcess'
//      (the folder holds bookscan_ctc.onnx and, unless one is found the usual way,
//      seal_detector.onnx: tavisk_bookscan_process refuses to run without a seal model)
//      build/bin/tavisk_bench --benchmark_filter='SpreadStampPage' (alone: it reads the peak
//      memory), then --benchmark_filter='NearestTimesEight'

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "ScriptedSpreadEngine.h"
#include "bookscan/native/SpreadRun.h"
#include "bookscan/pipeline/ModelFolders.h"
#include "bookscan/pipeline/SpreadResultObject.h"
#include "core/ImageMat.h"

namespace {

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

void BM_SpreadInterfaceProcess(benchmark::State& state) {
  if (quendal::bookscan::bookscanModelDirectory().empty()) {
    state.SkipWithError("no book model folder (TAVISK_BOOKSCAN_MODELS)");
    return;
  }
  tavisk_image* image = tavisk::copyMatToImage(chineseSpread());
  tavisk_bookscan_options options{};
  options.struct_size = sizeof options;
  for (auto _ : state) {
    qd_bookscan_result* result = nullptr;
    const int32_t status = tavisk_bookscan_process(image, &options, &result);
    if (status != 0) state.SkipWithError(("status " + std::to_string(status)).c_str());
    tavisk_bookscan_release(result);
  }
  tavisk_image_release(image);
}
BENCHMARK(BM_SpreadInterfaceProcess)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

// What tavisk_bookscan_process hands the engine in output mode 0.
void BM_SpreadEngineProcess(benchmark::State& state) {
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
  for (auto _ : state) {
    quendal::bookscan::native_spread::SpreadResult result;
    try {
      quendal::bookscan::native_spread::processSpread(
          result, chineseSpread(), folder, folder / "bookscan_ctc.onnx", 0, {}, {}, false,
          std::make_unique<quendal::bookscan::native_spread::StageTimer>(), "", &pictures, nullptr,
          "");
    } catch (const std::exception& failure) {
      state.SkipWithError(failure.what());
    }
    benchmark::DoNotOptimize(result.detection.valid);
  }
}
BENCHMARK(BM_SpreadEngineProcess)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

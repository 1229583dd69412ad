// Every book effect preset on a 3000 x 4000 camera page, beside OpenCV contrib's Sauvola
// threshold (block 51) on the same page in the same run.
// Run: build/bin/tavisk_bench --benchmark_filter='BookEffect|Sauvola'

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <opencv2/ximgproc.hpp>

#include "SyntheticTextPage.h"
#include "tavisk/tavisk_bookscan_effect.hpp"

namespace {

// Book type photographed at about 400 dpi: letters some 60 pixels high.
const textpage::TextPage& largePage() {
  static const textpage::TextPage page = [] {
    textpage::TextPageOptions options;
    options.width = 3000;
    options.height = 4000;
    options.fontScale = 2.4;
    options.thickness = 6;
    options.lineSpacing = 105;
    options.blurSigma = 1.2;
    return textpage::drawTextPage(options);
  }();
  return page;
}

cv::Mat grayPage() {
  cv::Mat gray;
  cv::cvtColor(largePage().photo, gray, cv::COLOR_BGR2GRAY);
  return gray;
}

void BM_BookEffect(benchmark::State& state) {
  const int preset = static_cast<int>(state.range(0));
  qd_bookscan_effect_request request;
  request.preset = preset;
  request.page = preset == 5 || preset == 6 ? grayPage() : largePage().photo;
  if (preset == 7 || preset == 8) {
    // Stamps found earlier, so the finishing alone is timed.
    request.stamp_support.mask = cv::Mat::zeros(request.page.size(), CV_8UC1);
    request.stamp_support.mask(cv::Rect(1800, 1500, 800, 800)).setTo(255);
  }
  for (auto _ : state) {
    qd_bookscan_effect_result result;
    if (qd_bookscan_render_effect(&request, &result) != 0) state.SkipWithError("effect failed");
    benchmark::DoNotOptimize(result.image.data);
  }
}
BENCHMARK(BM_BookEffect)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCvSauvola(benchmark::State& state) {
  const cv::Mat gray = grayPage();
  for (auto _ : state) {
    cv::Mat binary;
    cv::ximgproc::niBlackThreshold(gray, binary, 255, cv::THRESH_BINARY, 51, 0.18,
                                   cv::ximgproc::BINARIZATION_SAUVOLA, 128);
    benchmark::DoNotOptimize(binary.data);
  }
}
BENCHMARK(BM_OpenCvSauvola)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

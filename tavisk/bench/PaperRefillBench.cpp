// The paper refill of finger removal against OpenCV's inpainting of the same region, on a
// 1024 x 683 analysis frame of a grained page with a thumb over its left edge.
// Run: build/bin/tavisk_bench --benchmark_filter='PaperTextureRefill|InpaintFingerRegion'

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include "bookscan/fingers/PaperTextureRefill.h"

namespace {

struct RefillBenchScene {
  cv::Mat rgb, region, page, content, fingers;
};

const RefillBenchScene& refillBenchScene() {
  static const RefillBenchScene scene = [] {
    RefillBenchScene s;
    const cv::Size size(1024, 683);
    s.rgb = cv::Mat(size, CV_8UC3, cv::Scalar(50, 50, 50));
    const cv::Rect page(100, 40, 880, 600);
    // A fixed seed gives the same paper grain on every run, so timings of different runs refer to
    // the same pixels.
    cv::setRNGSeed(11);
    cv::randu(s.rgb(page), cv::Scalar(220, 222, 218), cv::Scalar(230, 232, 228));
    s.page = cv::Mat::zeros(size, CV_8UC1);
    s.page(page).setTo(255);
    s.content = cv::Mat::zeros(size, CV_8UC1);
    // Each 8 x 12 mark gets a content box 4 pixels larger on every side. At a step of 14 the
    // 16-wide boxes overlap by 2, so each text row becomes one unbroken band, with 8 free rows
    // between bands.
    for (int y = 100; y + 12 <= 600; y += 28)
      for (int x = 260; x + 8 <= 940; x += 14) {
        s.rgb(cv::Rect(x, y, 8, 12)).setTo(cv::Scalar(30, 30, 30));
        s.content(cv::Rect(x - 4, y - 4, 16, 20)).setTo(255);
      }
    s.fingers = cv::Mat::zeros(size, CV_8UC1);
    // The thumb spans x 40 to 200 and the page starts at 100, so it lies partly on the desk.
    cv::ellipse(s.fingers, {120, 330}, {80, 24}, 0, 0, 360, cv::Scalar(255), cv::FILLED);
    s.rgb.setTo(cv::Scalar(215, 160, 120), s.fingers);
    cv::Mat grown;
    // A 57-pixel square grows the thumb by 28 on each side, to about x = 228. Content starts at
    // 256, so the region holds no text; the mask below cuts away the desk.
    cv::dilate(s.fingers, grown, cv::getStructuringElement(cv::MORPH_RECT, {57, 57}));
    cv::bitwise_and(grown, s.page, s.region);
    return s;
  }();
  return scene;
}

void BM_PaperTextureRefill(benchmark::State& state) {
  const RefillBenchScene& s = refillBenchScene();
  for (auto _ : state) {
    cv::Mat result =
        quendal::bookscan::refillPaperTexture(s.rgb, s.region, s.page, s.content, s.fingers);
    benchmark::DoNotOptimize(result.data);
  }
  state.counters["region_pixels"] = cv::countNonZero(s.region);
}
BENCHMARK(BM_PaperTextureRefill)->Unit(benchmark::kMillisecond);

void BM_InpaintFingerRegion(benchmark::State& state) {
  const RefillBenchScene& s = refillBenchScene();
  for (auto _ : state) {
    cv::Mat result;
    cv::inpaint(s.rgb, s.region, result, 3, cv::INPAINT_TELEA);
    benchmark::DoNotOptimize(result.data);
  }
}
BENCHMARK(BM_InpaintFingerRegion)->Unit(benchmark::kMillisecond);

}  // namespace

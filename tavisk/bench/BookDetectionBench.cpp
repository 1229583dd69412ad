// Classical book detection of a 4000 x 3000 spread photo at analysis size 960 (the detector
// without a model), beside a one-mask OpenCV page finder on the same photo in the same
// iteration; and the book pipeline's whole detection (detector, page preparation, common
// sampling, gutter and border checks) beside the detector alone. Argument: OpenCV threads (1,
// or 0 for all).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "bookscan/BookDetector.h"
#include "bookscan/BookPipeline.h"

namespace {

using namespace quendal::bookscan;

// The peer: area reduction to 960 on the longer side, grey, Otsu, one elliptic closing and the
// largest external contour's minimum-area rectangle, in photo pixels.
cv::RotatedRect oneMaskPageFinder(const cv::Mat& photo) {
  const double scale = 960.0 / std::max(photo.cols, photo.rows);
  cv::Mat reduced, grey, mask;
  cv::resize(photo, reduced, cv::Size(), scale, scale, cv::INTER_AREA);
  cv::cvtColor(reduced, grey, cv::COLOR_BGR2GRAY);
  cv::threshold(grey, mask, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  const int side = std::max(3, (std::min(grey.rows, grey.cols) / 45) | 1);
  cv::morphologyEx(mask, mask, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, {side, side}));
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  const auto largest = std::max_element(contours.begin(), contours.end(), [](auto& a, auto& b) {
    return cv::contourArea(a) < cv::contourArea(b);
  });
  if (largest == contours.end()) return {};
  cv::RotatedRect page = cv::minAreaRect(*largest);
  page.center /= scale;
  page.size.width = float(page.size.width / scale);
  page.size.height = float(page.size.height / scale);
  return page;
}

double medianOf(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void BM_ClassicalBookDetection4000x3000(benchmark::State& state) {
  const cv::Mat photo = cv::imread(std::string(TAVISK_BENCH_SPREAD_DIR) + "/spread_00.jpg");
  if (photo.empty()) {
    state.SkipWithError("the benchmark spread photo is missing");
    return;
  }
  cv::setNumThreads(state.range(0) == 1 ? 1 : -1);
  const BookDetector detector(BookDetectorConfig{960, "", 1, false});
  const auto timed = [](auto&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  std::vector<double> project, peer;
  int pages = 0;
  for (auto _ : state) {
    const double time =
        timed([&] { pages = int(detector.detect(photo, Layout::Automatic).pages.size()); });
    peer.push_back(timed([&] { benchmark::DoNotOptimize(oneMaskPageFinder(photo)); }));
    project.push_back(time);
    state.SetIterationTime(time / 1000.0);
  }
  cv::setNumThreads(-1);
  state.counters["project_ms"] = medianOf(project);
  state.counters["peer_ms"] = medianOf(peer);
  state.counters["vs_peer"] = medianOf(project) / medianOf(peer);
  state.counters["pages"] = pages;
}

BENCHMARK(BM_ClassicalBookDetection4000x3000)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PipelineDetection4000x3000(benchmark::State& state) {
  const cv::Mat photo = cv::imread(std::string(TAVISK_BENCH_SPREAD_DIR) + "/spread_00.jpg");
  if (photo.empty()) {
    state.SkipWithError("the benchmark spread photo is missing");
    return;
  }
  cv::setNumThreads(state.range(0) == 1 ? 1 : -1);
  const BookDetector detector(BookDetectorConfig{960, "", 1, false});
  BookPipeline pipeline;  // the same detector settings, no model folder
  std::vector<double> project, peer;
  int pages = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    pages = int(pipeline.detect(photo, Layout::Automatic).pages.size());
    const double time =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(detector.detect(photo, Layout::Automatic));
    peer.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    project.push_back(time);
    state.SetIterationTime(time / 1000.0);
  }
  cv::setNumThreads(-1);
  state.counters["project_ms"] = medianOf(project);
  state.counters["detector_ms"] = medianOf(peer);
  state.counters["vs_detector"] = medianOf(project) / medianOf(peer);
  state.counters["pages"] = pages;
}

BENCHMARK(BM_PipelineDetection4000x3000)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Classical book detection of a 4000 x 3000 spread photo at analysis size 960 (the detector
// without a model), beside a one-mask OpenCV page finder on the same photo in the same
// iteration; and the book pipeline's whole detection (detector, page preparation, common
// sampling, gutter and border checks) beside the detector alone. Argument: OpenCV threads (1,
// or 0 for all).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "bookscan/detection/BookDetector.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::medianOf;
using tavisk::bench::millisecondsOf;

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

// Times a detection and its peer in turns on the benchmark spread (the argument: OpenCV
// threads, 1 or 0 for all); the iteration time is the detection's. `detect` returns the pages.
void timeBesidePeer(benchmark::State& state, const std::string& peerName,
                    const std::function<int(const cv::Mat&)>& detect,
                    const std::function<void(const cv::Mat&)>& peer) {
  const cv::Mat photo = cv::imread(std::string(TAVISK_BENCH_SPREAD_DIR) + "/spread_00.jpg");
  if (photo.empty()) {
    state.SkipWithError("the benchmark spread photo is missing");
    return;
  }
  cv::setNumThreads(state.range(0) == 1 ? 1 : -1);
  std::vector<double> project, peers;
  int pages = 0;
  for (auto _ : state) {
    const double time = millisecondsOf([&] { pages = detect(photo); });
    peers.push_back(millisecondsOf([&] { peer(photo); }));
    project.push_back(time);
    state.SetIterationTime(time / 1000.0);
  }
  cv::setNumThreads(-1);
  state.counters["project_ms"] = medianOf(project);
  state.counters[peerName + "_ms"] = medianOf(peers);
  state.counters["vs_" + peerName] = medianOf(project) / medianOf(peers);
  state.counters["pages"] = pages;
}

void BM_ClassicalBookDetection4000x3000(benchmark::State& state) {
  const BookDetector detector(BookDetectorConfig{960, "", 1, false});
  timeBesidePeer(
      state, "peer",
      [&](const cv::Mat& photo) {
        return int(detector.detect(photo, Layout::Automatic).pages.size());
      },
      [](const cv::Mat& photo) { benchmark::DoNotOptimize(oneMaskPageFinder(photo)); });
}

BENCHMARK(BM_ClassicalBookDetection4000x3000)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PipelineDetection4000x3000(benchmark::State& state) {
  const BookDetector detector(BookDetectorConfig{960, "", 1, false});
  BookPipeline pipeline;  // the same detector settings, no model folder
  timeBesidePeer(
      state, "detector",
      [&](const cv::Mat& photo) {
        return int(pipeline.detect(photo, Layout::Automatic).pages.size());
      },
      [&](const cv::Mat& photo) {
        benchmark::DoNotOptimize(detector.detect(photo, Layout::Automatic));
      });
}

BENCHMARK(BM_PipelineDetection4000x3000)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

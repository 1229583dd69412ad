// The document detection's illumination blur (sigma 25) of a 1280 x 720 grey desk photo, the
// size the detection analyses, on one thread, beside OpenCV's own GaussianBlur of the same image
// in the same iteration (the same pixels, bit for bit). The copy timed is the widest the
// processor runs (AVX-512, AVX2 or the baseline).

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include "BenchTiming.h"
#include "SheetDetection.h"
#include "imageops/WideGaussianBlur.h"

namespace {

void BM_WideGaussianBlur720p(benchmark::State& state) {
  const tavisk::testing::SheetScene scene =
      tavisk::testing::loadSheetScenes(TAVISK_DESK_PHOTO_DIR, 1).front();
  cv::Mat reduced, grey;
  cv::resize(scene.photo, reduced, cv::Size(1280, 720), 0, 0, cv::INTER_AREA);
  cv::cvtColor(reduced, grey, cv::COLOR_BGR2GRAY);
  cv::setNumThreads(1);
  tavisk::WideGaussianBlur blur(25);
  cv::Mat ours, theirs;
  ::bench::runInTurns(
      state, "opencv_ms", "vs_opencv", [&] { blur.apply(grey, ours); },
      [&] { cv::GaussianBlur(grey, theirs, cv::Size(), 25); });
  cv::setNumThreads(-1);
  if (cv::norm(ours, theirs, cv::NORM_INF) != 0) state.SkipWithError("the blurs differ");
}

BENCHMARK(BM_WideGaussianBlur720p)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

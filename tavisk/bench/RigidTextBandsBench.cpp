// The rigid text bands of a bowed 1600 x 2240 text page beside the OpenCV floor of their
// evidence: three Otsu thresholds with labellings (the three candidate row sets) and one line
// segment detection, in the same iteration.

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <vector>

#include "BenchTiming.h"
#include "WarpedTextPage.h"
#include "bookscan/textbands/RigidTextBands.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::runBesideFloor;

void BM_RigidTextBandsBesideOtsuAndLsd(benchmark::State& state) {
  textpage::TextPageOptions options;
  options.width = 1600;
  options.height = 2240;
  options.xHeightOnly = true;
  const cv::Mat page = textpage::drawWarpedTextPage({5, 11}, options).photo;
  runBesideFloor(
      state, [&] { benchmark::DoNotOptimize(applyRigidTextBands(page).applied); },
      [&] {
        cv::Mat grey, ink, labels, stats, centroids;
        cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
        for (int set = 0; set < 3; ++set) {
          cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
          benchmark::DoNotOptimize(
              cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S));
        }
        std::vector<cv::Vec4f> segments;
        cv::createLineSegmentDetector(cv::LSD_REFINE_STD)->detect(grey, segments);
        benchmark::DoNotOptimize(segments.data());
      });
}

BENCHMARK(BM_RigidTextBandsBesideOtsuAndLsd)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

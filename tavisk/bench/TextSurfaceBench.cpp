// The joint text surface and the native envelope row repair of a 1600 x 2240 bowed text page,
// each beside the OpenCV floor of its evidence in the same iteration: one extraction of the
// page's native text rows for the joint surface, an adaptive threshold plus a labelling of the
// page for the row repair.

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <vector>

#include "BenchTiming.h"
#include "WarpedTextPage.h"
#include "bookscan/textbands/JointTextSurface.h"
#include "bookscan/textrows/NativeEnvelopeRowRepair.h"
#include "bookscan/textrows/NativeTextRows.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::runBesideFloor;

const cv::Mat& bowedSurfacePage() {
  static const cv::Mat page = [] {
    textpage::TextPageOptions options;
    options.width = 1600;
    options.height = 2240;
    options.fontScale = 1.76;
    options.thickness = 5;
    options.lineSpacing = 77;
    return textpage::drawWarpedTextPage({.bowTop = 6, .bowBottom = 12}, options).photo;
  }();
  return page;
}

void BM_JointTextSurfaceBesideNativeRows(benchmark::State& state) {
  const cv::Mat& page = bowedSurfacePage();
  runBesideFloor(
      state, [&] { benchmark::DoNotOptimize(fitJointTextSurface(page).applied); },
      [&] { benchmark::DoNotOptimize(extractNativeTextRows(page).rows.size()); });
}

BENCHMARK(BM_JointTextSurfaceBesideNativeRows)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_NativeRowRepairBesideAdaptiveLabelling(benchmark::State& state) {
  const cv::Mat& page = bowedSurfacePage();
  runBesideFloor(
      state, [&] { benchmark::DoNotOptimize(repairNativeEnvelopeRows(page).applied); },
      [&] {
        cv::Mat grey, ink, labels, stats, centroids;
        cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
        cv::adaptiveThreshold(grey, ink, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                              63, 12);
        benchmark::DoNotOptimize(
            cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S));
      });
}

BENCHMARK(BM_NativeRowRepairBesideAdaptiveLabelling)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

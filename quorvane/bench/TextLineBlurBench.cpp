// The text-line finder's page-sized grid work on the working size of a 300 dpi page
// (1700 x 2200): the derivative, the recursive blur, the derivative blurred as the snakes take
// it, and the whole line tracing.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <cstdint>

#include "dewarping/FloatGrid.h"
#include "dewarping/TextLineFinder.h"

namespace {

using dewarping::FloatGrid;
using dewarping::TextLineFinder;

// The page is built on the first call and shared by every benchmark here. Each one fetches it
// before its timing loop, so building it is never part of a measurement.
const QImage& blurBenchPage() {
  static const QImage page = [] {
    QImage gray(1700, 2200, QImage::Format_Grayscale8);
    uint32_t state = 7;
    for (int y = 0; y < gray.height(); ++y) {
      for (int x = 0; x < gray.width(); ++x) {
        state = state * 1103515245u + 12345u;
        // Bands of 30 rows alternate between light and dark, which gives the derivative strong
        // edges. The top 4 or 5 bits of the generator add noise: rows 0 to 29 hold 205 to 220,
        // rows 30 to 59 hold 40 to 71. The fixed seed gives the same page on every run.
        gray.scanLine(y)[x] = uint8_t((y / 30) % 2 ? 40 + (state >> 27) : 220 - (state >> 28));
      }
    }
    return gray;
  }();
  return page;
}

// A unit vector pointing mostly down, one pixel right for every ten down.
const QPointF kBlurBenchDown(0.0995037, 0.995037);

void BM_FirstDerivativePage(benchmark::State& state) {
  const QImage& page = blurBenchPage();
  FloatGrid grid(page.size(), FloatGrid::Unfilled());
  for (auto _ : state) {
    TextLineFinder::firstDerivativeAlong(page, kBlurBenchDown, grid);
    benchmark::DoNotOptimize(grid.data());
  }
}
BENCHMARK(BM_FirstDerivativePage)->Unit(benchmark::kMillisecond);

void BM_RecursiveGaussianBlurPage(benchmark::State& state) {
  const QImage& page = blurBenchPage();
  FloatGrid grid(page.size(), FloatGrid::Unfilled());
  // Filled once and not reset between iterations, so from the second one on the blur starts from
  // whatever the previous pass left in the grid.
  TextLineFinder::firstDerivativeAlong(page, kBlurBenchDown, grid);
  for (auto _ : state) {
    TextLineFinder::recursiveGaussianBlur(grid, 6.0f, 6.0f);
    benchmark::DoNotOptimize(grid.data());
  }
}
BENCHMARK(BM_RecursiveGaussianBlurPage)->Unit(benchmark::kMillisecond);

void BM_FirstDerivativeBlurredPage(benchmark::State& state) {
  const QImage& page = blurBenchPage();
  FloatGrid grid(page.size(), FloatGrid::Unfilled());
  for (auto _ : state) {
    // Unlike in the blur-only benchmark, the derivative is taken afresh here, so every blur has
    // the same input.
    TextLineFinder::firstDerivativeAlong(page, kBlurBenchDown, grid);
    TextLineFinder::recursiveGaussianBlur(grid, 4.0f, 4.0f);
    benchmark::DoNotOptimize(grid.data());
  }
}
BENCHMARK(BM_FirstDerivativeBlurredPage)->Unit(benchmark::kMillisecond);

void BM_TraceLinesPage(benchmark::State& state) {
  const QImage& page = blurBenchPage();
  // Both bounds lean 20 pixels to the right over the page's 2200 rows.
  const TextLineFinder::Bounds bounds(QLineF(100, 0, 120, 2200), QLineF(1600, 0, 1620, 2200));
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextLineFinder::traceLines(page, bounds, nullptr).size());
  }
}
BENCHMARK(BM_TraceLinesPage)->Unit(benchmark::kMillisecond);

}  // namespace

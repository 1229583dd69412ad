// Speed of the bi-level and grey foundations on an A4 page at 600 dpi.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstring>
#include <opencv2/core.hpp>
#include <random>
#include <vector>

#include "SideBySide.h"
#include "imaging/BinaryImage.h"
#include "imaging/GrayImage.h"
#include "imaging/RasterOp.h"
#include "imaging/ReduceThreshold.h"

namespace {

using namespace imageproc;

// The width is 155 whole 32-bit words, or 620 bytes, so dividing it by 8 for the throughput figure
// loses nothing.
constexpr int kPageWidth = 4960;
constexpr int kPageHeight = 7016;

// The generator is seeded afresh in each call, so every call returns the same bits and runs can be
// compared with each other.
BinaryImage randomPage() {
  BinaryImage page(kPageWidth, kPageHeight);
  std::mt19937 random(7);
  uint32_t* words = page.data();
  // The loop fills the storage word by word, any padding at the row ends included. The cast comes
  // before the product so that the count is computed as size_t.
  for (size_t i = 0; i < size_t(page.height()) * page.wordsPerLine(); ++i) {
    words[i] = random();
  }
  return page;
}

QImage colorPage() {
  QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
  for (int y = 0; y < kPageHeight; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(page.scanLine(y));
    for (int x = 0; x < kPageWidth; ++x) {
      // Each channel wraps at 256, so the colour changes from pixel to pixel: x = 200, y = 100
      // gives red 200, green 100 and blue 300 & 255 = 44.
      line[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    }
  }
  return page;
}

void BM_RasterOpOrWholePage(benchmark::State& state) {
  const BinaryImage src = randomPage();
  BinaryImage dst = randomPage();
  for (auto _ : state) {
    rasterOp<RopOr<RopSrc, RopDst>>(dst, src);
    benchmark::DoNotOptimize(dst.data());
  }
  // One pass covers 620 * 7016 = 4,349,920 bytes. The 64-bit cast has to come first, as the total
  // passes the int range from 494 iterations on.
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageWidth / 8 * kPageHeight);
}
BENCHMARK(BM_RasterOpOrWholePage)->Unit(benchmark::kMillisecond);

// The same whole-page OR beside its peers in one run, each step timed on the same page bytes:
// a plain copy of the bytes (the floor: OR reads one page more than a copy) and OpenCV's
// bitwise_or on the page seen as bytes. The counters hold the medians and the ratios.
void BM_RasterOpOrBesidePeers(benchmark::State& state) {
  // OpenCV is held to one thread, so that bitwise_or does not win by spreading the page over
  // several cores.
  cv::setNumThreads(1);
  const BinaryImage src = randomPage();
  BinaryImage dst = randomPage();
  const size_t bytes = size_t(kPageHeight) * src.wordsPerLine() * sizeof(uint32_t);
  const int bytesPerLine = src.wordsPerLine() * int(sizeof(uint32_t));
  // This header borrows the words of src without copying them, so src must outlive it. The
  // const_cast is only for the constructor's signature; bitwise_or reads this operand and writes
  // to orTarget.
  const cv::Mat srcBytes(kPageHeight, bytesPerLine, CV_8UC1, const_cast<uint32_t*>(src.data()));
  std::vector<uint8_t> copyTarget(bytes);
  cv::Mat orTarget(kPageHeight, bytesPerLine, CV_8UC1);
  // The upper bound is exclusive, so bytes run from 0 to 255. Filling the matrix also touches its
  // memory before the first timed step.
  cv::randu(orTarget, 0, 256);
  std::vector<double> project, copy, opencv;
  using bench::medianOf;
  const auto timed = [](auto&& step) { return bench::millisecondsOf(step); };
  for (auto _ : state) {
    // The three steps take turns within each iteration, so a change in machine load falls on all
    // of them.
    const double ours = timed([&] { rasterOp<RopOr<RopSrc, RopDst>>(dst, src); });
    benchmark::DoNotOptimize(dst.data());
    copy.push_back(timed([&] { std::memcpy(copyTarget.data(), src.data(), bytes); }));
    benchmark::DoNotOptimize(copyTarget.data());
    opencv.push_back(timed([&] { cv::bitwise_or(orTarget, srcBytes, orTarget); }));
    benchmark::DoNotOptimize(orTarget.data);
    project.push_back(ours);
    // Only the project's own step counts as iteration time, converted from milliseconds to
    // seconds; the peers appear in the counters alone.
    state.SetIterationTime(ours / 1000.0);
  }
  const double ours = medianOf(project);
  state.counters["project_ms"] = ours;
  state.counters["memcpy_ms"] = medianOf(copy);
  state.counters["bitwise_or_ms"] = medianOf(opencv);
  // A ratio above 1 means the project is slower: 3 ms against 2 ms gives 1.5.
  state.counters["vs_memcpy"] = ours / medianOf(copy);
  state.counters["vs_bitwise_or"] = ours / medianOf(opencv);
}
BENCHMARK(BM_RasterOpOrBesidePeers)->UseManualTime()->Unit(benchmark::kMillisecond);

// Different bit offsets: every word is realigned with two shifts.
void BM_RasterOpShiftedCopy(benchmark::State& state) {
  const BinaryImage src = randomPage();
  BinaryImage dst = randomPage();
  // Column 5 of the target takes column 2 of the source, a shift of 3 bits. The area ends at
  // column 4955 in the target and 4952 in the source, inside both pages.
  const QRect area(5, 3, kPageWidth - 10, kPageHeight - 6);
  for (auto _ : state) {
    rasterOp<RopSrc>(dst, area, src, QPoint(2, 1));
    benchmark::DoNotOptimize(dst.data());
  }
}
BENCHMARK(BM_RasterOpShiftedCopy)->Unit(benchmark::kMillisecond);

void BM_GrayConversion(benchmark::State& state) {
  const QImage page = colorPage();
  for (auto _ : state) {
    // The grey image is built anew each time, so its construction is part of the measured cost.
    GrayImage gray(page);
    benchmark::DoNotOptimize(gray.data());
  }
}
BENCHMARK(BM_GrayConversion)->Unit(benchmark::kMillisecond);

void BM_ReduceThreshold(benchmark::State& state) {
  const BinaryImage page = randomPage();
  for (auto _ : state) {
    // A new reduction starts each iteration from the full page; reusing one would reduce a result
    // that was already reduced.
    ReduceThreshold reduction(page);
    reduction.reduce(int(state.range(0)));
    benchmark::DoNotOptimize(reduction.image().data());
  }
}
BENCHMARK(BM_ReduceThreshold)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

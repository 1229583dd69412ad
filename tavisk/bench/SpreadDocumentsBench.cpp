// The spread engine's shared routines beside their plain counterparts in the same run: the
// NaN-last index sort beside std::sort of the same indices by the same order, and a camera
// model document taken through the re-escaping filter beside OpenCV's own text of it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "bookscan/native/documents/IndexSort.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/gcs/GcsDocuments.h"

namespace {

using namespace quendal::bookscan;

const std::vector<double>& sortValues() {
  static const std::vector<double> values = [] {
    // The fixed seed gives both sort benchmarks the same input on every run. About one value in a
    // hundred becomes NaN; the others take a second draw, so the 0.01 test does not cut off their
    // low end.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> uniform(0, 1);
    std::vector<double> v(1000000);
    for (double& x : v)
      x = uniform(random) < 0.01 ? std::numeric_limits<double>::quiet_NaN() : uniform(random);
    return v;
  }();
  return values;
}

void BM_SortIndicesByValue(benchmark::State& state) {
  const std::vector<double>& values = sortValues();
  for (auto _ : state) benchmark::DoNotOptimize(native_spread::sortedIndicesByValue(values));
}
BENCHMARK(BM_SortIndicesByValue)->Unit(benchmark::kMillisecond);

void BM_StdSortIndicesNaNLast(benchmark::State& state) {
  const std::vector<double>& values = sortValues();
  for (auto _ : state) {
    // Rebuilt in each iteration, since sorting indices left in order by the previous one would
    // time a different case. Allocation and filling therefore count towards the time.
    std::vector<int32_t> index(values.size());
    std::iota(index.begin(), index.end(), 0);
    // A comparison with NaN is false, so the second clause is what puts numbers first: 0.5 goes
    // before NaN, NaN not before 0.5, and two NaNs tie. With < alone, NaN would tie with every
    // number, which breaks the strict weak ordering std::sort requires.
    std::sort(index.begin(), index.end(), [&](int32_t a, int32_t b) {
      return values[a] < values[b] || (!std::isnan(values[a]) && std::isnan(values[b]));
    });
    benchmark::DoNotOptimize(index.data());
  }
}
BENCHMARK(BM_StdSortIndicesNaNLast)->Unit(benchmark::kMillisecond);

// 2 000 lines of 50 points, as a page's camera model input document.
void writeLargeGcsDocument(cv::FileStorage& storage) {
  // Built on the first call and then shared by both document benchmarks, so later iterations time
  // the writing and not the making of 100 000 points.
  static const native_gcs::GcsLayout layout = [] {
    native_gcs::GcsLayout l;
    l.width = 1600;
    l.height = 1200;
    l.alignment = {"none"};
    for (int line = 0; line < 2000; ++line) {
      native_gcs::GcsLine g;
      for (int k = 0; k < 50; ++k)
        g.points.emplace_back(k * 31.3 + 0.17 * line, line * 0.6 + k * 0.01);
      l.lines.push_back(std::move(g));
    }
    return l;
  }();
  native_gcs::GcsPose pose;
  pose.cx = 800;
  pose.cy = 600;
  pose.scale = 1600;
  const std::array<std::vector<cv::Point2d>, 4> boundary;
  native_gcs::writeGcsInput(storage, {layout, pose, 0, 1, {}, boundary});
}

cv::FileStorage memoryWriter() {
  // With MEMORY no file is created; the name only selects JSON through its extension.
  return cv::FileStorage("memory.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
}

void BM_GcsDocumentFinishedJsonText(benchmark::State& state) {
  for (auto _ : state) {
    cv::FileStorage storage = memoryWriter();
    writeLargeGcsDocument(storage);
    benchmark::DoNotOptimize(native_spread::finishJsonText(storage));
  }
}
BENCHMARK(BM_GcsDocumentFinishedJsonText)->Unit(benchmark::kMillisecond);

void BM_GcsDocumentOpenCvText(benchmark::State& state) {
  for (auto _ : state) {
    cv::FileStorage storage = memoryWriter();
    writeLargeGcsDocument(storage);
    // Releasing closes the storage, so each iteration needs a new writer. The writing steps match
    // those of the benchmark above, which leaves the final call as the difference between the two
    // times.
    benchmark::DoNotOptimize(storage.releaseAndGetString());
  }
}
BENCHMARK(BM_GcsDocumentOpenCvText)->Unit(benchmark::kMillisecond);

}  // namespace

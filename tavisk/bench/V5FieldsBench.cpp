// The V5 fields' two heavy steps: the vertical field's four quadratic-program passes on a
// 1600 x 2000 page of 14 bent rows, and the composition of a 4000 x 6000 camera map with both
// fields (counter peak_added_mb: the resident growth over the call, against the 192 MB result).

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>

#include "bookscan/native/V5Composition.h"
#include "bookscan/native/V5FieldBasis.h"
#include "bookscan/native/V5VerticalField.h"

namespace {

using namespace quendal::bookscan;

void V5VerticalFieldPasses(benchmark::State& state) {
  const int w = 1600, h = 2000;
  V5GlyphGroups groups;
  for (int i = 0; i < 14; ++i) {
    const double y = 120.0 + i * 135.0;
    for (int j = 0; j < 40; ++j) {
      const double x = 90.0 + 36.0 * j;
      const double u = x / (w - 1);
      groups[i].push_back(
          {i, j, x, y + 40.0 * u * (1 - u) * std::sin(CV_PI * y / (h - 1)), (2 * i + j) % 5 == 0});
    }
  }
  const std::vector<double> xk = clampedUniformKnots(9), yk = clampedUniformKnots(17);
  for (auto _ : state) benchmark::DoNotOptimize(fitV5VerticalField(groups, w, h, xk, yk));
}
BENCHMARK(V5VerticalFieldPasses)->Unit(benchmark::kMillisecond);

long residentPeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

void ComposeV5Fields4000x6000(benchmark::State& state) {
  const int w = 4000, h = 6000;
  cv::FileStorage out("compose.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  auto list = [&](const char* key, const std::vector<double>& v) {
    out << key << "[";
    for (double d : v) out << d;
    out << "]";
  };
  std::vector<double> x = {0, 20, -15, 10, 25, -10, 5, -20, 0}, y;
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 17; ++j) y.push_back(10.0 * std::sin(0.7 * i + 0.4 * j));
  }
  out << "width" << w << "height" << h;
  list("x_knots", scaledKnots(clampedUniformKnots(9), w - 1.0));
  list("y_knots", scaledKnots(clampedUniformKnots(17), h - 1.0));
  list("x", x);
  list("y", y);
  list("gain_knots", {0, 300, 5700, 5999});
  list("gain_values", {0, 1, 1, 0});
  cv::FileStorage doc(out.releaseAndGetString(), cv::FileStorage::READ | cv::FileStorage::MEMORY);
  cv::Mat map(h, w, CV_32FC2);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) map.at<cv::Vec2f>(r, c) = {float(c), float(r)};
  }
  const long before = residentPeakKb();
  for (auto _ : state) benchmark::DoNotOptimize(composeV5Fields(doc.root(), map));
  state.counters["peak_added_mb"] = (residentPeakKb() - before) / 1024.0;
}
BENCHMARK(ComposeV5Fields4000x6000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

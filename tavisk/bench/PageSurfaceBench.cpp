// The surface of a fitted page in a 6000 x 4000 photo (the 4000 x 3000 benchmark spread
// enlarged), beside its floor in the same iteration: the full-size grey conversion and the area
// reduction to 1200 that any surface fit must pay.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::runBesideFloor;

void BM_PageSurface6000x4000(benchmark::State& state) {
  const std::string folder = TAVISK_BENCH_SPREAD_DIR;
  const cv::Mat spread = cv::imread(folder + "/spread_00.jpg");
  std::ifstream file(folder + "/spread_00.json");
  if (spread.empty() || !file) {
    state.SkipWithError("the benchmark spread is missing");
    return;
  }
  const nlohmann::json record = nlohmann::json::parse(file);
  cv::Mat photo;
  cv::resize(spread, photo, {6000, 4000}, 0, 0, cv::INTER_LINEAR);
  const double sx = 6000.0 / spread.cols, sy = 4000.0 / spread.rows;
  PageGeometry page;
  const auto& left = record["pages"][0];
  for (int i = 0; i < 4; ++i)
    page.quad[i] = cv::Point2f(float(left["quad"][i][0].get<double>() * sx),
                               float(left["quad"][i][1].get<double>() * sy));
  for (const auto& p : left["outline"])
    page.outline.emplace_back(std::round(p[0].get<double>() * sx),
                              std::round(p[1].get<double>() * sy));
  page.analysisInnerEdgeIndex = 1;

  runBesideFloor(
      state, [&] { benchmark::DoNotOptimize(buildPageSurface(photo, page)); },
      [&] {
        cv::Mat grey, reduced;
        cv::cvtColor(photo, grey, cv::COLOR_BGR2GRAY);
        cv::resize(photo, reduced, {1200, 800}, 0, 0, cv::INTER_AREA);
        benchmark::DoNotOptimize(grey.data);
        benchmark::DoNotOptimize(reduced.data);
      });
}

BENCHMARK(BM_PageSurface6000x4000)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

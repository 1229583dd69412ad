// The raster dewarper on a 600 dpi page beside cv::remap over maps from the same mapping, the
// two in turns within one benchmark so that both see the same load.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <utility>

#include "DewarpBenchPage.h"
#include "SideBySide.h"

namespace {

// The maps at pixel centres, from the same generatrices, built once.
const std::pair<cv::Mat, cv::Mat>& remapMaps() {
  static const std::pair<cv::Mat, cv::Mat> maps = [] {
    cv::Mat mapX(bench::kDewarpPageHeight, bench::kDewarpPageWidth, CV_32FC1);
    cv::Mat mapY(bench::kDewarpPageHeight, bench::kDewarpPageWidth, CV_32FC1);
    dewarping::CylindricalMapper::Hints hints;
    for (int x = 0; x < bench::kDewarpPageWidth; ++x) {
      const dewarping::GeneratrixLine g = bench::dewarpBenchMapper().mapGeneratrix(
          (x + 0.5 - bench::kDewarpDomain.left()) / bench::kDewarpDomain.width(), hints);
      for (int y = 0; y < bench::kDewarpPageHeight; ++y) {
        const QPointF p = g.line.pointAt(
            g.yToLineParam((y + 0.5 - bench::kDewarpDomain.top()) / bench::kDewarpDomain.height()));
        mapX.at<float>(y, x) = float(p.x() - 0.5);
        mapY.at<float>(y, x) = float(p.y() - 0.5);
      }
    }
    return std::pair{mapX, mapY};
  }();
  return maps;
}

void BM_RasterDewarper(benchmark::State& state) {
  const QImage& source = bench::dewarpBenchSource(state.range(0) != 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench::dewarpBenchPage(source).constBits());
  }
}
BENCHMARK(BM_RasterDewarper)->Arg(0)->Arg(1)->ArgName("rgb")->Unit(benchmark::kMillisecond);

// Ours, then bilinear cv::remap on one thread (the dewarper runs on one), into an output it
// keeps between calls (its best case) or, with fresh:1, into a new one each call as ours.
void BM_RasterDewarperBesideRemap(benchmark::State& state) {
  const bool rgb = state.range(0) != 0;
  const bool fresh = state.range(1) != 0;
  const QImage& source = bench::dewarpBenchSource(rgb);
  const cv::Mat src(bench::kDewarpPageHeight, bench::kDewarpPageWidth, rgb ? CV_8UC4 : CV_8UC1,
                    const_cast<uchar*>(source.constBits()), size_t(source.bytesPerLine()));
  const auto& [mapX, mapY] = remapMaps();
  cv::setNumThreads(1);
  cv::Mat kept;
  bench::runBesidePeer(
      state, "remap", [&] { benchmark::DoNotOptimize(bench::dewarpBenchPage(source).constBits()); },
      [&] {
        cv::Mat fresher;
        cv::Mat& dst = fresh ? fresher : kept;
        cv::remap(src, dst, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                  cv::Scalar::all(255));
        benchmark::DoNotOptimize(dst.data);
      });
}
BENCHMARK(BM_RasterDewarperBesideRemap)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"rgb", "fresh"})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

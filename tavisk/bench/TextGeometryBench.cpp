// The text-row scan of a 1000 x 1400 analysis page beside its floor (the Otsu threshold and the
// labelling of the page that any component-based row finder pays), and the source map of a
// 4000 x 3000 page beside the resize of its grid plus a perspective transform of every pixel,
// each pair in the same iteration.

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "SyntheticTextPage.h"
#include "bookscan/gridpass/UVDocSourceMap.h"
#include "bookscan/textrows/TextRows.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::runBesideFloor;

void BM_ExtractTextRowsBesideLabelling(benchmark::State& state) {
  const cv::Mat page = textpage::drawTextPage().photo;
  runBesideFloor(
      state,
      [&] {
        std::string message;
        benchmark::DoNotOptimize(extractTextRows(page, message, true));
      },
      [&] {
        cv::Mat grey, ink, labels, stats, centroids;
        cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
        cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
        benchmark::DoNotOptimize(
            cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S));
      });
}

BENCHMARK(BM_ExtractTextRowsBesideLabelling)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_UVDocSourceMapBesideResize(benchmark::State& state) {
  const cv::Size output(4000, 3000);
  UVDocResult result;
  result.success = result.usedModel = true;
  result.grid.create(45, 31, CV_32FC2);
  for (int r = 0; r < 45; ++r)
    for (int c = 0; c < 31; ++c)
      result.grid.at<cv::Vec2f>(r, c) = {c / 15.0f - 1 + 0.02f * (r / 44.0f),
                                         r / 22.0f - 1 + 0.03f * (c / 30.0f) * (1 - c / 30.0f)};
  PageGeometry page;
  page.quad = {cv::Point2f(210, 160), cv::Point2f(3890, 120), cv::Point2f(3950, 2900),
               cv::Point2f(160, 2860)};
  const cv::Point2f modelQuad[4] = {
      {19.48f, 28.44f}, {467.52f, 28.44f}, {467.52f, 682.56f}, {19.48f, 682.56f}};
  // Normalised grid values to model pixels, then to the page: one transform for the floor.
  const cv::Mat toModel = (cv::Mat_<double>(3, 3) << 243.5, 0, 243.5, 0, 355.5, 355.5, 0, 0, 1);
  const cv::Mat transform = cv::getPerspectiveTransform(modelQuad, page.quad.data()) * toModel;
  runBesideFloor(
      state, [&] { benchmark::DoNotOptimize(composeUVDocSourceMap(result, page, output).data); },
      [&] {
        cv::Mat dense, mapped;
        cv::resize(result.grid, dense, output, 0, 0, cv::INTER_LINEAR);
        cv::perspectiveTransform(dense.reshape(2, 1), mapped, transform);
        benchmark::DoNotOptimize(mapped.data);
      });
}

BENCHMARK(BM_UVDocSourceMapBesideResize)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

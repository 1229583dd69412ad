// Finishing the source paper of a spread of two 3000 x 4000 pages (gutter clean-up, bottom crop,
// native selection and matting) beside the geometry-only flattening of the same two pages, both
// in the same iteration. The label names the first page's crop outcome.

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "bookscan/finishing/SourcePaperSelection.h"
#include "bookscan/gridpass/GeometryOnlyPage.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::medianOf;
using tavisk::bench::millisecondsOf;

Polyline finishingBenchEdge(cv::Point2f a, cv::Point2f b, int points) {
  Polyline edge;
  for (int i = 0; i < points; ++i) edge.push_back(a + (b - a) * (float(i) / (points - 1)));
  return edge;
}

// A page whose bottom edge lies at `bottom`; the paper ends at row 4050, the table follows.
PageGeometry finishingBenchPage(float left, float bottom) {
  const std::array<cv::Point2f, 4> corners{
      cv::Point2f(left, 50), {left + 2999, 50}, {left + 2999, bottom}, {left, bottom}};
  PageGeometry geometry;
  geometry.quad = corners;
  geometry.outputWidth = 3000;
  geometry.outputHeight = 4000;
  for (int side = 0; side < 4; ++side) {
    geometry.boundaries[size_t(side)] =
        finishingBenchEdge(corners[size_t(side)], corners[size_t((side + 1) % 4)], 65);
    const Polyline& edge = geometry.boundaries[size_t(side)];
    geometry.outline.insert(geometry.outline.end(), edge.begin(), edge.end() - 1);
  }
  return geometry;
}

// With `slanted`, each page's paper ends up to 12 rows higher towards its right side, so
// the crop finds no straight footer and goes on to validate a cut.
cv::Mat finishingBenchPhoto(bool slanted) {
  cv::Mat photo(4300, 6100, CV_8UC3, cv::Scalar(80, 95, 110));
  cv::Mat paper(4000, 6000, CV_8UC3, cv::Scalar::all(228));
  for (int i = 0; i < 3000; ++i) {  // text-sized glyphs over both pages
    const int x = 150 + (i % 100) * 57, y = 200 + (i / 100) * 120;
    cv::rectangle(paper, cv::Rect(x, y, 20, 30), cv::Scalar::all(40), cv::FILLED);
  }
  paper.copyTo(photo(cv::Rect(50, 50, 6000, 4000)));
  for (int x = 0; x < photo.cols; ++x) {
    const int top = 4050 - (slanted && x >= 50 && x < 6050 ? (x - 50) % 3000 * 12 / 3000 : 0);
    cv::Mat table = photo(cv::Rect(x, top, 1, photo.rows - top));
    table.setTo(cv::Scalar(80, 95, 110));
    if (x % 3 == 0) table += cv::Scalar::all(8);
  }
  return photo;
}

void BM_SelectSourcePaperSpread(benchmark::State& state) {
  const cv::Mat photo = finishingBenchPhoto(state.range(0) != 0);
  DetectionResult detection;
  detection.valid = true;
  detection.method = "onnx-page-spine";
  detection.sourceWidth = photo.cols;
  detection.sourceHeight = photo.rows;
  // As a model grid does, the flattened pages reach 40 rows past the detected outline, which
  // itself runs 19 rows onto the table.
  detection.pages = {finishingBenchPage(50, 4069), finishingBenchPage(3050, 4069)};
  const PageGeometry flattened[2] = {finishingBenchPage(50, 4109), finishingBenchPage(3050, 4109)};
  std::vector<double> ours, peer;
  std::string outcome;
  for (auto _ : state) {
    std::vector<UVDocResult> pages(2);
    peer.push_back(millisecondsOf([&] {
      for (size_t i = 0; i < 2; ++i) pages[i] = geometryOnlyPage(photo, flattened[i], 30000000, 0);
    }));
    ours.push_back(millisecondsOf([&] { selectSourcePaper(pages, {}, photo, detection); }));
    benchmark::DoNotOptimize(pages[0].image.data);
    const size_t at = pages[0].message.find("source-paper-bottom-crop-v5 ");
    outcome = at == std::string::npos ? "no crop" : pages[0].message.substr(at + 28, 40);
  }
  state.SetLabel(outcome);
  const double oursMs = medianOf(ours), peerMs = medianOf(peer);
  state.counters["oursMs"] = oursMs;
  state.counters["geometryOnlyMs"] = peerMs;
  state.counters["ratio"] = oursMs / peerMs;
}
BENCHMARK(BM_SelectSourcePaperSpread)
    ->ArgName("slanted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

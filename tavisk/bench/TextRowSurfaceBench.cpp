// The whole text-row surface solve of the bowed 1600 x 2240 text page beside OpenCV's closing
// with a 51 x 51 ellipse plus a sigma 18 Gaussian blur of the same grey: the background the
// solve's frame needs, done the plain way, in the same iteration.

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>
#include <vector>

#include "BenchTiming.h"
#include "V3SurfaceInput.h"
#include "WarpedTextPage.h"
#include "bookscan/native/v3/V3SurfaceSolver.h"

namespace {

using namespace quendal::bookscan::native_spread;
using tavisk::bench::runBesideFloor;

// Everything both halves share, from the drawn page to the ellipse, is built once ahead of
// runBesideFloor, so neither half's time includes it.
void BM_TextRowSurfaceBesideClosingAndBlur(benchmark::State& state) {
  textpage::TextPageOptions options;
  options.width = 1600;
  options.height = 2240;
  options.xHeightOnly = true;
  const textpage::WarpedTextPage page = textpage::drawWarpedTextPage({5, 8}, options);
  cv::Mat gray;
  cv::cvtColor(page.photo, gray, cv::COLOR_BGR2GRAY);
  std::vector<double> guides;
  // Each guide is the baseline's mean y less 8 pixels, above it since y grows downwards: a mean of
  // 400 gives 392. The bow is averaged away, leaving one height per row.
  for (const auto& baseline : page.baselines) {
    double mean = 0;
    for (const cv::Point2d& p : baseline) mean += p.y / baseline.size();
    guides.push_back(mean - 8);
  }
  v3test::SurfaceInput input;
  input.em = 26;
  input.rows = v3test::observeRows(page.inkMask, guides, input.em);
  const std::string text = v3test::surfaceInputText(input);
  // An identity map: the pixel at row 3, column 7 holds (7, 3), x first.
  cv::Mat map(gray.size(), CV_32FC2);
  for (int y = 0; y < map.rows; ++y)
    for (int x = 0; x < map.cols; ++x) map.at<cv::Vec2f>(y, x) = {float(x), float(y)};
  const cv::Mat coverage(gray.size(), CV_8UC1, cv::Scalar(255));
  const cv::Mat ellipse = cv::getStructuringElement(cv::MORPH_ELLIPSE, {51, 51});

  runBesideFloor(
      state,
      [&] {
        // A fresh reader and writer each time, so parsing the input text and writing the JSON
        // count towards the solve.
        cv::FileStorage reader(text, cv::FileStorage::READ | cv::FileStorage::MEMORY);
        cv::FileStorage output(".json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
        solveV3Surface(reader, map, gray, coverage, output);
        benchmark::DoNotOptimize(output.releaseAndGetString().size());
      },
      [&] {
        cv::Mat closed, background;
        cv::morphologyEx(gray, closed, cv::MORPH_CLOSE, ellipse);
        // Float before the blur, so that its result is not rounded to whole grey levels.
        closed.convertTo(background, CV_32F);
        // With size {0, 0} OpenCV derives the kernel from sigma: for float data, 18 * 4 * 2 + 1 =
        // 145 pixels.
        cv::GaussianBlur(background, background, {0, 0}, 18);
        benchmark::DoNotOptimize(background.data);
      });
}

BENCHMARK(BM_TextRowSurfaceBesideClosingAndBlur)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

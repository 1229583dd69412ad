// The spread engine's camera-map steps at 12 MP on 4 threads each side, beside the OpenCV calls
// that do the nearest plain work in the same iteration: the support-weighted sampler beside
// bilinear cv::remap of the photo and of the float support plus the grey and coverage
// conversions, and the map of a text surface's spline controls beside cv::resize of a lattice.

#include <benchmark/benchmark.h>

#include <cmath>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>
#include <vector>

#include "BenchTiming.h"
#include "bookscan/native/camera_map/PageMapConversions.h"
#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/camera_map/SurfaceControlsMap.h"

namespace {

using namespace quendal::bookscan::native_spread;
using tavisk::bench::medianOf;
using tavisk::bench::millisecondsOf;

// A normalised 97-row, 65-column lattice over most of the photo, its rows bowed by 1 %.
cv::Mat bowedLattice() {
  cv::Mat lattice(97, 65, CV_32FC2);
  for (int r = 0; r < lattice.rows; ++r)
    for (int c = 0; c < lattice.cols; ++c) {
      const float u = c / 64.0f, v = r / 96.0f;
      const float bow = 0.02f * (1 - (2 * u - 1) * (2 * u - 1));
      lattice.at<cv::Vec2f>(r, c) = {-0.97f + 1.94f * u, -0.97f + 1.94f * v + bow};
    }
  return lattice;
}

void reportRatio(benchmark::State& state, const std::vector<double>& ours,
                 const std::vector<double>& peer) {
  const double oursMs = medianOf(ours), peerMs = medianOf(peer);
  state.counters["oursMs"] = oursMs;
  state.counters["peerMs"] = peerMs;
  state.counters["ratio"] = oursMs / peerMs;
}

void BM_SpreadPageSampler12MP(benchmark::State& state) {
  const cv::Size size(4000, 3000);
  cv::Mat photo(size, CV_8UC3);
  cv::randu(photo, 0, 255);
  cv::GaussianBlur(photo, photo, {0, 0}, 1.2);  // print-like edges, not pure noise
  // Full support with a soft rim, as a page's support is.
  cv::Mat support(size, CV_8U, cv::Scalar(0));
  cv::rectangle(support, cv::Rect(120, 90, 3760, 2820), cv::Scalar(255), cv::FILLED);
  cv::GaussianBlur(support, support, {0, 0}, 3);
  const cv::Mat map = pixelCameraMap(bowedLattice(), size, size);
  cv::Mat mapXY[2], supportFloat;
  cv::split(map, mapXY);
  support.convertTo(supportFloat, CV_32F, 1.0 / 255);

  const int threads = cv::getNumThreads();
  cv::setNumThreads(4);
  std::vector<double> ours, peer;
  for (auto _ : state) {
    // Fresh planes on both sides, as every page call makes them.
    SampledPage sampled;
    cv::Mat page, weight, gray, coverage;
    ours.push_back(millisecondsOf([&] { sampled = samplePageThroughMap(photo, support, map); }));
    peer.push_back(millisecondsOf([&] {
      cv::remap(photo, page, mapXY[0], mapXY[1], cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                cv::Scalar::all(255));
      cv::remap(supportFloat, weight, mapXY[0], mapXY[1], cv::INTER_LINEAR);
      cv::cvtColor(page, gray, cv::COLOR_BGR2GRAY);
      weight.convertTo(coverage, CV_8U, 255);
    }));
    benchmark::DoNotOptimize(sampled.page.data);
    benchmark::DoNotOptimize(coverage.data);
  }
  cv::setNumThreads(threads);
  reportRatio(state, ours, peer);
}
BENCHMARK(BM_SpreadPageSampler12MP)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

// A surface document as the text surface solver writes one: 13 control points a row (17 open
// knots), 80 row breakpoints over a 4000 x 3000 page, each control a gently bowed cubic.
std::string surfaceDocument() {
  const int width = 4000, height = 3000, n = 13, breakpoints = 80;
  std::vector<double> knots = {0, 0, 0, 0};
  for (int k = 1; k <= n - 4; ++k) knots.push_back(k / double(n - 3));
  knots.insert(knots.end(), {1, 1, 1, 1});
  std::vector<double> rows;
  for (int s = 0; s < breakpoints; ++s)
    rows.push_back(std::round(s * (height - 1.0) / (breakpoints - 1)));
  const size_t plane = 2 * size_t(breakpoints - 1) * n;
  std::vector<double> a(4 * plane);
  for (int s = 0; s + 1 < breakpoints; ++s)
    for (int j = 0; j < n; ++j) {
      const double greville = (knots[j + 1] + knots[j + 2] + knots[j + 3]) / 3;
      const size_t x = 2 * (size_t(s) * n + j);
      a[0 * plane + x + 1] = 1e-9 * j;
      a[2 * plane + x] = 0.01;
      a[3 * plane + x] = 200 + 3600 * greville + 0.01 * rows[s];
      a[2 * plane + x + 1] = 1;
      a[3 * plane + x + 1] = rows[s] + 20 * std::sin(CV_PI * greville);
    }
  std::ostringstream text;
  text.precision(17);
  const auto list = [&](const std::vector<double>& values) {
    text << "[";
    for (size_t k = 0; k < values.size(); ++k) text << (k ? ", " : "") << values[k];
    text << "]";
  };
  text << "{\"width\": " << width << ", \"height\": " << height
       << ", \"left\": 150.0, \"span\": 3700.0, \"knots\": ";
  list(knots);
  text << ", \"rows\": ";
  list(rows);
  text << ", \"coefficients\": ";
  list(a);
  text << "}";
  return text.str();
}

void BM_SurfaceControlsMap12MP(benchmark::State& state) {
  const cv::FileStorage document(surfaceDocument(), cv::FileStorage::READ |
                                                        cv::FileStorage::MEMORY |
                                                        cv::FileStorage::FORMAT_JSON);
  const cv::Mat lattice = bowedLattice();
  const int threads = cv::getNumThreads();
  cv::setNumThreads(4);
  std::vector<double> ours, peer;
  for (auto _ : state) {
    cv::Mat map, resized;
    ours.push_back(millisecondsOf([&] { map = surfaceControlsMap(document); }));
    peer.push_back(millisecondsOf([&] {
      cv::resize(lattice, resized, {4000, 3000}, 0, 0, cv::INTER_LINEAR);
    }));
    benchmark::DoNotOptimize(map.data);
    benchmark::DoNotOptimize(resized.data);
  }
  cv::setNumThreads(threads);
  reportRatio(state, ours, peer);
}
BENCHMARK(BM_SurfaceControlsMap12MP)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

}  // namespace

// The grid pass over the left page of the 4000 x 3000 benchmark spread (identity test grid
// model, text geometry off) beside geometryOnlyPage of the same page in the same iteration; how
// long a cancel set during its final sampling takes to end the pass; and the crease refill of
// the flattened page (the drawn crease core) beside cv::inpaint of the same refilled pixels.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#include <string>
#include <thread>
#include <vector>

#include "BenchTiming.h"
#include "BookSpreads.h"
#include "bookscan/gridpass/GeometryOnlyPage.h"
#include "bookscan/gridpass/UVDoc.h"
#include "bookscan/gridpass/VerifiedCreaseSampling.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace {

using namespace quendal::bookscan;
using Clock = std::chrono::steady_clock;
using tavisk::bench::medianOf;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

struct BenchPage {
  testing::SpreadTruth truth;
  DetectionResult spread;
  PageGeometry left;
};

// The detection is built from the spread's recorded truth instead of run on the photo, so detector
// time and detector error stay out of the figures. Callers test truth.photo for emptiness before
// they sample anything.
BenchPage benchPage() {
  BenchPage page;
  page.truth = testing::loadSpread(TAVISK_BENCH_SPREAD_DIR, 0);
  page.spread = testing::trueSpreadDetection(page.truth);
  page.left = page.spread.pages[0];
  return page;
}

UVDocConfig benchGridConfig() {
  UVDocConfig config;
  config.modelPath = (std::filesystem::path(TAVISK_TEST_MODEL_DIR) / "uvdoc_v1.onnx").string();
  config.textGeometry = false;
  return config;
}

// The engine is created once ahead of the loop, so loading the model is not part of passMs. Each
// iteration times both calls back to back on the same page, which exposes them to the same machine
// load before the medians are compared.
void BM_GridPassBesideGeometryOnlyPage(benchmark::State& state) {
  const BenchPage page = benchPage();
  if (page.truth.photo.empty()) {
    state.SkipWithError("the benchmark spread photo is missing");
    return;
  }
  UVDoc engine(benchGridConfig());
  if (!engine.hasSession()) {
    state.SkipWithError(engine.status().c_str());
    return;
  }
  std::vector<double> passMs, geometryMs;
  UVDocResult pass, geometry;
  for (auto _ : state) {
    const auto start = Clock::now();
    pass = engine.processPage(page.truth.photo, page.left);
    const auto middle = Clock::now();
    geometry = geometryOnlyPage(page.truth.photo, page.left, 12000000, 0);
    passMs.push_back(msBetween(start, middle));
    geometryMs.push_back(msBetween(middle, Clock::now()));
  }
  // Both results are overwritten on each iteration, so this test and the inferenceMs and
  // samplingMs counters describe the last iteration, while the medians cover all five.
  if (!pass.success || !geometry.success) {
    state.SkipWithError((pass.status + " / " + geometry.status).c_str());
    return;
  }
  state.counters["passMs"] = medianOf(passMs);
  state.counters["geometryOnlyMs"] = medianOf(geometryMs);
  // Above 1 the grid pass is the slower one: medians of 300 ms and 100 ms give 3.
  state.counters["ratio"] = medianOf(passMs) / medianOf(geometryMs);
  state.counters["inferenceMs"] = pass.inferenceMs;
  state.counters["samplingMs"] = pass.samplingMs;
}
BENCHMARK(BM_GridPassBesideGeometryOnlyPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// The cancel is set by another thread 5 ms after the pass reports its final sampling.
struct CancelProbe {
  // A plain byte, because its address is what installProcessingControl receives. The cancelling
  // thread therefore writes it through the __atomic builtin.
  uint8_t cancel = 0;
  std::atomic<bool> sampling{false};
  // Static so that it converts to a plain function pointer; the probe comes back through user. The
  // flag it sets is atomic because another thread polls it.
  static void progress(const char* stage, void* user) {
    if (std::string(stage) == "final-sampling")
      static_cast<CancelProbe*>(user)->sampling.store(true);
  }
};

void BM_GridPassCancelLatency(benchmark::State& state) {
  const BenchPage page = benchPage();
  UVDoc engine(benchGridConfig());
  if (page.truth.photo.empty() || !engine.hasSession()) {
    state.SkipWithError("the benchmark spread or the test grid model is missing");
    return;
  }
  std::vector<double> latencies;
  bool cancelled = true;
  for (auto _ : state) {
    // A new probe for each iteration starts with both flags cleared. The installed control keeps
    // pointing at it, so the control has to be removed before the probe goes out of scope.
    CancelProbe probe;
    installProcessingControl(&probe.cancel, 0, &CancelProbe::progress, &probe);
    Clock::time_point setAt;
    std::thread canceller([&probe, &setAt] {
      while (!probe.sampling.load()) std::this_thread::sleep_for(std::chrono::microseconds(200));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      // The time is taken just before the store. Taken after it, the pass could already have seen
      // the cancel and part of the latency would be lost.
      setAt = Clock::now();
      __atomic_store_n(&probe.cancel, 1, __ATOMIC_SEQ_CST);
    });
    const UVDocResult result = engine.processPage(page.truth.photo, page.left);
    const auto returnedAt = Clock::now();
    // The join comes before setAt is read, since setAt is not atomic and the join is what makes
    // the other thread's write visible. It also ends that thread's use of the probe.
    canceller.join();
    removeProcessingControl();
    // One pass that finishes with another status spoils the whole run. If it returned 3 ms after
    // the sampling report and the cancel came at 5 ms, its latency would be -2 ms, which measures
    // nothing.
    cancelled = cancelled && result.status == kCancelledMessage;
    latencies.push_back(msBetween(setAt, returnedAt));
  }
  if (!cancelled) {
    state.SkipWithError("the pass ended before the cancel");
    return;
  }
  state.counters["latencyMs"] = medianOf(latencies);
  state.counters["worstMs"] = *std::max_element(latencies.begin(), latencies.end());
}
BENCHMARK(BM_GridPassCancelLatency)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_CreaseSamplingBesideInpaint(benchmark::State& state) {
  const BenchPage page = benchPage();
  if (page.truth.photo.empty()) {
    state.SkipWithError("the benchmark spread photo is missing");
    return;
  }
  // The drawn crease core: within its half width of the spine, as the crease analysis would
  // verify it on a photo where it finds one.
  cv::Mat spine(page.truth.photo.size(), CV_8U, cv::Scalar(255));
  // The spine is drawn as 0 on 255 because distanceTransform measures the distance to the nearest
  // zero pixel. Points are rounded since the polyline is given integer coordinates.
  std::vector<cv::Point> line;
  for (const cv::Point2f& p : page.truth.spine) line.emplace_back(cvRound(p.x), cvRound(p.y));
  cv::polylines(spine, std::vector<std::vector<cv::Point>>{line}, false, cv::Scalar(0));
  cv::Mat distance;
  cv::distanceTransform(spine, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
  // The floor of 2 pixels keeps a thin crease from vanishing: a half width of 1.2 becomes 2, one
  // of 3.5 stays 3.5. The comparison yields a mask of 255 and 0.
  const cv::Mat crease = distance <= std::max(2.0, page.truth.creaseHalfWidth);
  const UVDocResult flattened = geometryOnlyPage(page.truth.photo, page.left, 12000000, 0);
  if (!flattened.success) {
    state.SkipWithError(flattened.status.c_str());
    return;
  }
  // What the refill spends on the page surface it must rebuild (edges and page mask).
  const auto surfaceStart = Clock::now();
  // Timed once, outside the loop, so surfaceMs is a single reading and not a median like creaseMs.
  benchmark::DoNotOptimize(buildPageSurface(page.truth.photo, page.left).supportMask.data);
  state.counters["surfaceMs"] = msBetween(surfaceStart, Clock::now());
  std::vector<double> creaseMs, inpaintMs;
  int refilledPixels = 0;
  for (auto _ : state) {
    UVDocResult refilled = flattened;
    // Copying the result copies only the cv::Mat headers, which share their pixels. Without these
    // clones a refill could write into flattened and the next iteration would start from a filled
    // crease. The cloning happens before the clock starts.
    refilled.image = flattened.image.clone();
    refilled.coverage = flattened.coverage.clone();
    cv::Mat support;
    const auto start = Clock::now();
    sampleVerifiedCrease(page.truth.photo, crease, page.left, refilled, support);
    const auto middle = Clock::now();
    // Keeps the support pixels whose coverage is zero after the refill, and gives inpaint exactly
    // those. It is computed between the two timed spans and is charged to neither.
    const cv::Mat strip = support & (refilled.coverage == 0);
    const auto inpaintStart = Clock::now();
    cv::Mat inpainted;
    // Reads flattened.image, not refilled.image, so inpainting does not start from pixels the
    // refill has already written.
    cv::inpaint(flattened.image, strip, inpainted, 3, cv::INPAINT_TELEA);
    const auto end = Clock::now();
    creaseMs.push_back(msBetween(start, middle));
    inpaintMs.push_back(msBetween(inpaintStart, end));
    refilledPixels = cv::countNonZero(strip);
    benchmark::DoNotOptimize(inpainted.data);
  }
  state.counters["creaseMs"] = medianOf(creaseMs);
  state.counters["inpaintMs"] = medianOf(inpaintMs);
  state.counters["ratio"] = medianOf(creaseMs) / medianOf(inpaintMs);
  state.counters["refilled"] = refilledPixels;
}
BENCHMARK(BM_CreaseSamplingBesideInpaint)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

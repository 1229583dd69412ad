// The page camera model's whole prediction on the benchmark spread's upright left page beside the
// same page area-scaled to its working size, both at the working-size output, in one iteration:
// only the feature pass's resize may grow with the photo. Beside it the prediction's phases.

#include <benchmark/benchmark.h>

#include <chrono>
#include <opencv2/imgproc.hpp>

#include "BenchTiming.h"
#include "BookSpreads.h"
#include "bookscan/native/gcs/GcsCameraMapPrediction.h"
#include "bookscan/native/gcs/GcsPoseSearch.h"
#include "bookscan/native/gcs/GcsResidualFit.h"

namespace {

using namespace quendal::bookscan;
using namespace quendal::bookscan::native_gcs;
using tavisk::bench::medianOf;
using tavisk::bench::millisecondsOf;
using tavisk::bench::millisecondsSince;

struct PredictionPages {
  cv::Mat page;     // the upright crop at the photo's resolution
  cv::Mat working;  // the same crop area-scaled to the feature pass's working size
};

const PredictionPages& predictionPages() {
  static const PredictionPages pages = [] {
    PredictionPages p;
    const testing::SpreadTruth truth = testing::loadSpread(TAVISK_BENCH_SPREAD_DIR, 0);
    if (truth.photo.empty()) return p;
    p.page = testing::uprightPageCrop(truth, 0).image;
    const cv::Size size = extractFeatures(p.page, cv::Mat()).image.size();
    cv::resize(p.page, p.working, size, 0, 0, cv::INTER_AREA);
    return p;
  }();
  return pages;
}

double predictionMs(const cv::Mat& page, cv::Size output) {
  return millisecondsOf([&] {
    cv::FileStorage report("gcs.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
    benchmark::DoNotOptimize(predictCameraMap(page, output, report, cv::Mat()).data);
  });
}

void BM_GcsPredictionAgainstWorkingSizePage(benchmark::State& state) {
  const PredictionPages& pages = predictionPages();
  if (pages.page.empty()) {
    state.SkipWithError("the benchmark spread photo is missing");
    return;
  }
  std::vector<double> pageMs, workingMs;
  for (auto _ : state) {
    pageMs.push_back(predictionMs(pages.page, pages.working.size()));
    workingMs.push_back(predictionMs(pages.working, pages.working.size()));
  }
  state.counters["pageMs"] = medianOf(pageMs);
  state.counters["workingMs"] = medianOf(workingMs);
  state.counters["ratio"] = medianOf(pageMs) / medianOf(workingMs);
}
BENCHMARK(BM_GcsPredictionAgainstWorkingSizePage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The prediction's steps one by one on the full-resolution page, with the solves and residual
// evaluations of the pose search and the boundary-weight search (the coarse scores count as value
// evaluations); the frame, inverse grid and upsampling are what remains of the whole.
void BM_GcsPredictionPhases(benchmark::State& state) {
  const PredictionPages& pages = predictionPages();
  if (pages.page.empty()) {
    state.SkipWithError("the benchmark spread photo is missing");
    return;
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> features, pose, residual, boundary;
  GcsSolveWork poseWork, boundaryWork;
  for (auto _ : state) {
    poseWork = boundaryWork = {};
    auto start = Clock::now();
    const GcsFeatures found = extractFeatures(pages.page, cv::Mat());
    features.push_back(millisecondsSince(start));
    start = Clock::now();
    cv::FileStorage report("gcs.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
    const GcsPoseFit poseFit = searchPose(found, report, &poseWork);
    pose.push_back(millisecondsSince(start));
    start = Clock::now();
    GcsSurfaceFit fit = fitResidual(poseFit, found.scale);
    residual.push_back(millisecondsSince(start));
    start = Clock::now();
    benchmark::DoNotOptimize(searchBoundaryWeight(found, poseFit, fit, &boundaryWork));
    boundary.push_back(millisecondsSince(start));
  }
  state.counters["featuresMs"] = medianOf(features);
  state.counters["poseSearchMs"] = medianOf(pose);
  state.counters["residualFitMs"] = medianOf(residual);
  state.counters["boundaryMs"] = medianOf(boundary);
  state.counters["poseSolves"] = poseWork.solves;
  state.counters["poseValues"] = poseWork.valueEvaluations;
  state.counters["poseJacobians"] = poseWork.jacobianEvaluations;
  state.counters["boundarySolves"] = boundaryWork.solves;
  state.counters["boundaryValues"] = boundaryWork.valueEvaluations;
  state.counters["boundaryJacobians"] = boundaryWork.jacobianEvaluations;
}
BENCHMARK(BM_GcsPredictionPhases)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

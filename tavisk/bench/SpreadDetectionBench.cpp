// The book-detection stage of a spread run on the 4000 x 3000 benchmark spread with a reviewed
// detection, beside the source evidence it cannot do without in the same iteration: the crease
// evidence, each page's surface and its ink audit, called directly under one evidence cache.

#include <benchmark/benchmark.h>

#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/evidence/SpreadCreaseEvidence.h"
#include "bookscan/native/spread/SpreadDetection.h"
#include "bookscan/surface/PageSurfaceModel.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace {

using namespace quendal::bookscan;
using tavisk::bench::runBesideFloor;

void BM_SpreadDetectionReviewed4000x3000(benchmark::State& state) {
  const cv::Mat photo = cv::imread(std::string(TAVISK_BENCH_SPREAD_DIR) + "/spread_00.jpg");
  if (photo.empty()) {
    state.SkipWithError("the benchmark spread is missing");
    return;
  }
  const DetectionResult reviewed =
      BookPipeline(PipelineConfig{}).detect(photo, Layout::TwoPageSpread);
  if (!reviewed.valid || reviewed.pages.size() != 2) {
    state.SkipWithError(("the benchmark spread is not detected: " + reviewed.message).c_str());
    return;
  }
  runBesideFloor(
      state,
      [&] {
        native_spread::StageTimer timer;
        DetectionResult detection;
        benchmark::DoNotOptimize(native_spread::detectSpread(
            native_spread::landedSpreadStageServices(), "spread_00.jpg", photo, {}, {}, false,
            timer, detection, &reviewed, cv::Mat()));
      },
      [&] {
        const SourceEvidenceCache cache(photo);
        DetectionResult detection = reviewed;
        const SpreadCreaseEvidence crease = analyzeSpreadCrease(photo, detection);
        for (PageGeometry& page : detection.pages) {
          page.creaseMask = crease.found ? crease.creaseMask : cv::Mat();
          const BookPageSurface surface = buildPageSurface(photo, page);
          benchmark::DoNotOptimize(auditSourceInk(photo, page, surface));
        }
      });
}

BENCHMARK(BM_SpreadDetectionReviewed4000x3000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

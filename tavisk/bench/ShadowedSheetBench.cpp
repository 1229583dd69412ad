// Accuracy of the classical document detection on hard 1080p desk scenes (a shadow across the
// sheet, lamp fall-off, pale desks, a second object), beside the same detection steps on
// OpenCV's own kernels and a plain OpenCV contour detector. Argument: corner refinement (0/1).
// Counters: worst and median corner error in frame pixels over all scenes; a scene where nothing
// is found counts as the frame's diagonal.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchTiming.h"
#include "ReferenceLegacyAnalysis.h"
#include "SheetDetection.h"
#include "imageops/LegacyQuadDetector.h"

namespace {

using namespace tavisk::testing;
using tavisk::bench::medianOf;

using Scene = SheetScene;

const std::vector<Scene>& shadowedScenes() {
  static const std::vector<Scene> scenes =
      loadSheetScenes(TAVISK_BENCH_SCENE_DIR, TAVISK_BENCH_SCENE_COUNT);
  return scenes;
}

double sceneError(const std::optional<Corners>& found, const Scene& scene) {
  const double error = cornerError(found, scene.truth);
  return error < 0 ? std::hypot(scene.photo.cols, scene.photo.rows) : error;
}

double sceneError(const tavisk::DetectionResultPtr& result, const Scene& scene) {
  return sceneError(firstQuad(result.get()), scene);
}

void reportErrors(benchmark::State& state, const char* name, const std::vector<double>& errors) {
  state.counters[std::string(name) + "_worst_px"] = *std::max_element(errors.begin(), errors.end());
  state.counters[std::string(name) + "_median_px"] = medianOf(errors);
}

void BM_DetectRectsShadowedScenes(benchmark::State& state) {
  const auto& scenes = shadowedScenes();
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.refine_edges = static_cast<int32_t>(state.range(0));
  std::vector<double> ours;
  std::vector<double> reference;
  std::vector<double> contour;
  for (auto _ : state) {
    ours.clear();
    reference.clear();
    contour.clear();
    for (const Scene& scene : scenes) {
      ImagePtr frame = imageOf(scene.photo);
      ours.push_back(sceneError(tavisk::detectLegacyQuads(frame.get(), &config, false), scene));
      reference.push_back(sceneError(
          tavisk::detectLegacyQuadsIn(referenceLegacyAnalysis(scene.photo, config), config, false),
          scene));
      contour.push_back(sceneError(plainContourDetector(scene.photo), scene));
    }
  }
  reportErrors(state, "project", ours);
  reportErrors(state, "opencv_steps", reference);
  reportErrors(state, "contour", contour);
}

BENCHMARK(BM_DetectRectsShadowedScenes)
    ->ArgName("refine")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

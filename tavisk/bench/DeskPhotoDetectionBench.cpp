// Document detection (`tavisk_detect_rects`) beside the plain OpenCV contour detector on the desk
// photos of tools/make_desk_photos.py (dark wood, granite, fabric and light oak desks, lamp
// fall-off, the sheet's drop shadow and an occluder's cast shadow), on one thread, both on every
// photo in turn within each iteration. Argument: corner refinement (0/1).
//
// Counters, for each of "project" and "contour": the mean over the photos of each photo's median
// time ("_ms"), the median corner error over all corners in per cent of the photo's diagonal
// ("_median_pct"), the photos whose worst corner lies more than 1 % of the diagonal off
// ("_over_1pct") and the sheets missed ("_missed": nothing found, or a quad with a corner more
// than 10 % of the diagonal off, which is not the sheet); "vs_contour" is our time over the
// contour detector's and "missed_found_by_contour" the sheets we miss that it finds. Step by
// step, the photos where a candidate with every corner within 1 % of the diagonal came from
// the edge map's contours ("edge_candidate_within_1pct") and from the bright-paper mask
// ("mask_candidate_within_1pct"), before scoring and filtering choose.

#include <benchmark/benchmark.h>

#include <numeric>
#include <string>

#include "BenchTiming.h"
#include "SheetDetection.h"
#include "imageops/LegacyQuadDetector.h"

namespace {

using namespace tavisk::testing;
using tavisk::bench::medianOf;
using tavisk::bench::millisecondsOf;

const std::vector<SheetScene>& deskPhotos() {
  static const std::vector<SheetScene> scenes =
      loadSheetScenes(TAVISK_DESK_PHOTO_DIR, TAVISK_DESK_PHOTO_COUNT);
  return scenes;
}

// The photos as the SDK's images, made once for the whole program: freeing them between the
// benchmarks would change how the heap serves the contour detector's fresh buffers.
const std::vector<ImagePtr>& deskPhotoImages() {
  static const std::vector<ImagePtr> images = [] {
    std::vector<ImagePtr> made;
    for (const SheetScene& scene : deskPhotos()) made.push_back(imageOf(scene.photo));
    return made;
  }();
  return images;
}

// Each corner's distance from the true one, the found corners taken in the cyclic order that
// fits best (a detector may call another corner the first); empty when nothing was found.
std::vector<double> cornerErrors(const std::optional<Corners>& found, const Corners& truth) {
  if (!found) return {};
  std::vector<double> best;
  double bestWorst = 0;
  for (int shift = 0; shift < 4; ++shift) {
    std::vector<double> errors;
    for (int i = 0; i < 4; ++i) errors.push_back(cv::norm((*found)[(i + shift) % 4] - truth[i]));
    const double worst = *std::max_element(errors.begin(), errors.end());
    if (best.empty() || worst < bestWorst) best = errors, bestWorst = worst;
  }
  return best;
}

// Whether one of the candidates has every corner within 1 % of the diagonal (analysed pixels
// brought back to the photo's).
bool anyWithinOnePercent(const tavisk::LegacyQuadList& candidates, size_t from, size_t to,
                         double scale, const Corners& truth, double diagonal) {
  for (size_t i = from; i < to; ++i) {
    std::vector<cv::Point> quad = candidates[i].quad;
    tavisk::orderQuadCorners(quad);
    Corners corners;
    for (int k = 0; k < 4; ++k) corners[k] = cv::Point2f(quad[k]) * static_cast<float>(1 / scale);
    const std::vector<double> errors = cornerErrors(corners, truth);
    if (*std::max_element(errors.begin(), errors.end()) <= 0.01 * diagonal) return true;
  }
  return false;
}

struct Tally {
  std::vector<std::vector<double>> times;  // per photo, one a iteration
  std::vector<double> corners;             // every corner's error over the diagonal
  std::vector<bool> missed;
  int overOnePercent = 0;

  void add(const std::vector<double>& errors, double diagonal) {
    const double worst =
        errors.empty() ? 1.0 : *std::max_element(errors.begin(), errors.end()) / diagonal;
    missed.push_back(worst > 0.1);
    overOnePercent += worst > 0.01;
    for (double error : errors) corners.push_back(error / diagonal);
    for (int i = static_cast<int>(errors.size()); i < 4; ++i) corners.push_back(1.0);
  }

  double meanMilliseconds() const {
    double sum = 0;
    for (const auto& photo : times) sum += medianOf(photo);
    return sum / static_cast<double>(times.size());
  }

  void report(benchmark::State& state, const std::string& name) const {
    state.counters[name + "_ms"] = meanMilliseconds();
    state.counters[name + "_median_pct"] = 100 * medianOf(corners);
    state.counters[name + "_over_1pct"] = overOnePercent;
    state.counters[name + "_missed"] =
        static_cast<double>(std::count(missed.begin(), missed.end(), true));
  }
};

void BM_DetectRectsDeskPhotos(benchmark::State& state) {
  const auto& scenes = deskPhotos();
  cv::setNumThreads(1);
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.refine_edges = static_cast<int32_t>(state.range(0));
  const auto& frames = deskPhotoImages();
  Tally ours, contour;
  ours.times.resize(scenes.size());
  contour.times.resize(scenes.size());
  std::vector<std::optional<Corners>> oursFound(scenes.size()), contourFound(scenes.size());
  // One pass untimed first: both detectors' buffers and the photos' pages are then warm.
  for (size_t n = 0; n < scenes.size(); ++n) {
    tavisk_free_detection_result(tavisk_detect_rects(frames[n].get(), &config));
    plainContourDetector(scenes[n].photo);
  }
  for (auto _ : state) {
    double iteration = 0;
    for (size_t n = 0; n < scenes.size(); ++n) {
      const double time = millisecondsOf([&] {
        tavisk_detection_result* result = tavisk_detect_rects(frames[n].get(), &config);
        oursFound[n] = firstQuad(result);
        tavisk_free_detection_result(result);
      });
      ours.times[n].push_back(time);
      iteration += time;
      contour.times[n].push_back(
          millisecondsOf([&] { contourFound[n] = plainContourDetector(scenes[n].photo); }));
    }
    state.SetIterationTime(iteration / 1000.0);
  }
  cv::setNumThreads(-1);
  int missedFoundByContour = 0;
  int edgeCandidates = 0;
  int maskCandidates = 0;
  for (size_t n = 0; n < scenes.size(); ++n) {
    const double diagonal = std::hypot(scenes[n].photo.cols, scenes[n].photo.rows);
    const tavisk::LegacyAnalysis analysis = tavisk::prepareLegacyAnalysis(scenes[n].photo, config);
    tavisk::LegacyQuadList candidates;
    tavisk::collectContourQuads(analysis, config.max_corner_cosine, candidates);
    const size_t fromEdges = candidates.size();
    tavisk::collectMaskQuads(analysis, analysis.otsu, config.max_corner_cosine, candidates);
    edgeCandidates +=
        anyWithinOnePercent(candidates, 0, fromEdges, analysis.scale, scenes[n].truth, diagonal);
    maskCandidates += anyWithinOnePercent(candidates, fromEdges, candidates.size(), analysis.scale,
                                          scenes[n].truth, diagonal);
    ours.add(cornerErrors(oursFound[n], scenes[n].truth), diagonal);
    contour.add(cornerErrors(contourFound[n], scenes[n].truth), diagonal);
    missedFoundByContour += ours.missed[n] && !contour.missed[n];
  }
  ours.report(state, "project");
  contour.report(state, "contour");
  state.counters["vs_contour"] = ours.meanMilliseconds() / contour.meanMilliseconds();
  state.counters["missed_found_by_contour"] = missedFoundByContour;
  state.counters["edge_candidate_within_1pct"] = edgeCandidates;
  state.counters["mask_candidate_within_1pct"] = maskCandidates;
}

BENCHMARK(BM_DetectRectsDeskPhotos)
    ->ArgName("refine")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

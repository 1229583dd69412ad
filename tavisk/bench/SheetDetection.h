#pragma once

// One sheet on a synthetic desk, detected once per benchmark iteration by the project and, in
// the same iteration, by a plain OpenCV contour detector on the same frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <opencv2/core/persistence.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "DeskScene.h"
#include "TestImages.h"
#include "imageops/QuadRefinement.h"
#include "tavisk/tavisk_imageops.h"

namespace tavisk::testing {

enum class Desk { Plain, Wooden };

// The peer: the frame reduced by the project's own rule (at most 1280 x 720, area
// interpolation), grey, a 5 x 5 Gaussian, Canny, every contour, polygon approximation, and the
// largest convex quadrilateral, in frame coordinates.
inline std::optional<Corners> plainContourDetector(const cv::Mat& frame) {
  cv::Mat reduced = frame;
  double scale = 1.0;
  if (frame.cols > 1280 || frame.rows > 720) {
    scale = std::min(1280.0 / frame.cols, 720.0 / frame.rows);
    cv::resize(frame, reduced, cv::Size(), scale, scale, cv::INTER_AREA);
  }
  cv::Mat grey;
  cv::cvtColor(reduced, grey, cv::COLOR_BGR2GRAY);
  cv::GaussianBlur(grey, grey, cv::Size(5, 5), 0);
  cv::Mat edges;
  cv::Canny(grey, edges, 50, 150);
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(edges, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
  std::vector<cv::Point> best;
  double bestArea = 0;
  for (const auto& contour : contours) {
    std::vector<cv::Point> polygon;
    cv::approxPolyDP(contour, polygon, 0.02 * cv::arcLength(contour, true), true);
    const double area = std::abs(cv::contourArea(polygon));
    if (polygon.size() == 4 && cv::isContourConvex(polygon) && area > bestArea) {
      best = polygon;
      bestArea = area;
    }
  }
  if (best.empty()) return std::nullopt;
  orderQuadCorners(best);
  Corners corners;
  for (int i = 0; i < 4; ++i) corners[i] = cv::Point2f(best[i]) * static_cast<float>(1 / scale);
  return corners;
}

// The largest distance of a found corner from the drawn one; -1 when nothing was found.
inline double cornerError(const std::optional<Corners>& found, const Corners& truth) {
  if (!found) return -1;
  double worst = 0;
  for (int i = 0; i < 4; ++i) worst = std::max(worst, cv::norm((*found)[i] - truth[i]));
  return worst;
}

// A photo of a sheet and the sheet's true corners, as the scene generators under tools/ write
// them: DIR/scene_NN.jpg beside DIR/scene_NN.json, whose "corners" hold four (x, y) pairs.
struct SheetScene {
  cv::Mat photo;
  Corners truth;
};

inline std::vector<SheetScene> loadSheetScenes(const std::string& dir, int count) {
  std::vector<SheetScene> scenes;
  for (int n = 0; n < count; ++n) {
    const std::string name = cv::format("%s/scene_%02d", dir.c_str(), n);
    SheetScene scene{cv::imread(name + ".jpg"), {}};
    const cv::FileStorage record(name + ".json", cv::FileStorage::READ);
    const cv::FileNode corners = record["corners"];
    for (int i = 0; i < 4; ++i) {
      scene.truth[i] = {static_cast<float>(corners[i][0]), static_cast<float>(corners[i][1])};
    }
    scenes.push_back(scene);
  }
  return scenes;
}

inline std::optional<Corners> firstQuad(const tavisk_detection_result* result) {
  if (result == nullptr || result->count < 1 || result->quads[0].point_count != 4) {
    return std::nullopt;
  }
  Corners corners;
  for (int i = 0; i < 4; ++i) {
    corners[i] = {result->quads[0].corners[i].x, result->quads[0].corners[i].y};
  }
  return corners;
}

// state.range(0): OpenCV's thread count (1, or 0 for all cores). The iteration time is the
// project's; the counters hold both medians, their ratio, the project's share of a 30 fps frame
// interval and both corner errors in frame pixels.
inline void detectSheet(benchmark::State& state, cv::Size size, bool refine, Desk desk) {
  cv::setNumThreads(state.range(0) == 1 ? 1 : -1);
  const cv::Point2f centre(size.width * 0.5f, size.height * 0.5f);
  const Corners sheet = sheetCorners(centre, size.height * 0.62f, size.height * 0.82f, 7);
  const cv::Mat scene =
      desk == Desk::Plain ? deskScene(size, {sheet}) : texturedDeskScene(size, {sheet});
  ImagePtr frame = imageOf(scene);
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.refine_edges = refine ? 1 : 0;
  std::vector<double> project;
  std::vector<double> peer;
  std::optional<Corners> ours;
  std::optional<Corners> theirs;
  for (auto _ : state) {
    const double time = bench::millisecondsOf([&] {
      tavisk_detection_result* result = tavisk_detect_rects(frame.get(), &config);
      ours = firstQuad(result);
      tavisk_free_detection_result(result);
    });
    peer.push_back(bench::millisecondsOf([&] { theirs = plainContourDetector(scene); }));
    project.push_back(time);
    state.SetIterationTime(time / 1000.0);
  }
  cv::setNumThreads(-1);
  const double projectMs = bench::medianOf(project);
  state.counters["project_ms"] = projectMs;
  state.counters["peer_ms"] = bench::medianOf(peer);
  state.counters["vs_peer"] = projectMs / bench::medianOf(peer);
  state.counters["vs_frame"] = projectMs / (1000.0 / 30);
  state.counters["project_err_px"] = cornerError(ours, sheet);
  state.counters["peer_err_px"] = cornerError(theirs, sheet);
}

}  // namespace tavisk::testing

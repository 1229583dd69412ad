#pragma once

// One sheet on a synthetic desk, detected once per benchmark iteration.

#include <benchmark/benchmark.h>

#include "DeskScene.h"
#include "TestImages.h"
#include "tavisk/tavisk_imageops.h"

namespace tavisk::testing {

inline void detectSheet(benchmark::State& state, cv::Size size, bool refine) {
  const cv::Point2f centre(size.width * 0.5f, size.height * 0.5f);
  const Corners sheet = sheetCorners(centre, size.height * 0.62f, size.height * 0.82f, 7);
  ImagePtr frame = imageOf(deskScene(size, {sheet}));
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.refine_edges = refine ? 1 : 0;
  int found = 0;
  for (auto _ : state) {
    tavisk_detection_result* result = tavisk_detect_rects(frame.get(), &config);
    found = result != nullptr ? result->count : -1;
    tavisk_free_detection_result(result);
  }
  state.counters["quads"] = found;
}

}  // namespace tavisk::testing

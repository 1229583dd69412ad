// One constrained drag step of the page-geometry editor on a two-page spread: the side handle
// is pulled across the spine, so every step runs the full bisection with its polygon checks.
// Run: build/bin/tavisk_bench --benchmark_filter=GeometryEditor

#include <benchmark/benchmark.h>

#include "tavisk/tavisk_bookscan_geometry_editor.hpp"

namespace {

qd_bookscan_polyline line(qd_bookscan_point from, qd_bookscan_point to, int points) {
  qd_bookscan_polyline result;
  for (int i = 0; i < points; ++i) {
    const double f = i / double(points - 1);
    result.push_back({from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)});
  }
  return result;
}

// A 4000 x 3000 spread whose detected boundaries have 256 samples each.
qd_bookscan_edited_geometry detectedSpread() {
  qd_bookscan_edited_geometry g;
  g.page_count = 2;
  g.valid = 1;
  g.source_width = 4000;
  g.source_height = 3000;
  const qd_bookscan_polyline quads[2] = {{{200, 200}, {2000, 220}, {2000, 2780}, {200, 2800}},
                                         {{2000, 220}, {3800, 200}, {3800, 2800}, {2000, 2780}}};
  for (int page = 0; page < 2; ++page) {
    g.quad[page] = quads[page];
    for (int j = 0; j < 4; ++j) {
      g.boundaries[page].push_back(line(quads[page][j], quads[page][(j + 1) % 4], 256));
    }
    for (const auto& boundary : g.boundaries[page]) {
      g.outline[page].insert(g.outline[page].end(), boundary.begin(), boundary.end() - 1);
    }
  }
  return g;
}

void BM_GeometryEditorConstrainedSpreadStep(benchmark::State& state) {
  const qd_bookscan_edited_geometry source = detectedSpread();
  qd_bookscan_edit_context start;
  qd_bookscan_edit_output output;
  qd_bookscan_geometry_edit reset;
  reset.kind = 0;
  reset.source = &source;
  reset.image_width = 4000;
  reset.image_height = 3000;
  qd_bookscan_edit_geometry(&start, &reset, &output);
  qd_bookscan_geometry_edit drag;
  drag.kind = 3;
  drag.handle = static_cast<int32_t>(start.spine_handles.size()) + 8;  // left side handle
  drag.x = 2600;  // across the spine: the geometry fails and the move is bisected
  drag.y = 1500;
  for (auto _ : state) {
    qd_bookscan_edit_context context = start;
    qd_bookscan_edit_geometry(&context, &drag, &output);
    benchmark::DoNotOptimize(context.constrained);
  }
}
BENCHMARK(BM_GeometryEditorConstrainedSpreadStep)->Unit(benchmark::kMillisecond);

}  // namespace

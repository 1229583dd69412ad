// The automatic distortion model of a curved 300 dpi page (tools/make_curved_page.py): text
// lines, page edges and the choice of the model, as the output stage runs them; alone, and in
// turns with one 600 dpi RGB32 dewarp so that both see the same load.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QString>

#include "DewarpBenchPage.h"
#include "SideBySide.h"
#include "core/Dpi.h"
#include "core/TaskStatus.h"
#include "dewarping/DistortionModelBuilder.h"
#include "dewarping/TextLineFinder.h"
#include "dewarping/TopBottomEdgeFinder.h"
#include "imaging/GrayImage.h"

namespace {

// The page is made grey once and both finders take it, as the output stage hands both finders
// grey images it has made already.
void buildAutomaticModel(const QImage& photo) {
  const SimpleTaskStatus status;
  const QImage gray = imageproc::GrayImage(photo).toQImage();
  dewarping::DistortionModelBuilder builder(QPointF(0, 1));
  dewarping::TextLineFinder::trace(gray, Dpi(300, 300), gray.rect(), builder, status);
  dewarping::TopBottomEdgeFinder::trace(gray, builder.verticalBounds(), builder, status);
  const dewarping::DistortionModel model = builder.buildModel();
  benchmark::DoNotOptimize(model.isValid());
}

const QImage& curvedPagePhoto() {
  static const QImage photo(QString(QUORVANE_CURVED_PAGE_DIR) + "/curved_page.png");
  return photo;
}

void BM_AutomaticModel300Dpi(benchmark::State& state) {
  const QImage& photo = curvedPagePhoto();
  if (photo.isNull()) {
    state.SkipWithError("the curved page is missing: build quorvane_curved_page");
    return;
  }
  for (auto _ : state) {
    buildAutomaticModel(photo);
  }
}
BENCHMARK(BM_AutomaticModel300Dpi)->Unit(benchmark::kMillisecond);

// The choice of the model alone, from the curves and bounds both finders found on the page.
void BM_AutomaticModelChoice(benchmark::State& state) {
  const QImage& photo = curvedPagePhoto();
  if (photo.isNull()) {
    state.SkipWithError("the curved page is missing: build quorvane_curved_page");
    return;
  }
  const SimpleTaskStatus status;
  const QImage gray = imageproc::GrayImage(photo).toQImage();
  dewarping::DistortionModelBuilder builder(QPointF(0, 1));
  dewarping::TextLineFinder::trace(gray, Dpi(300, 300), gray.rect(), builder, status);
  dewarping::TopBottomEdgeFinder::trace(gray, builder.verticalBounds(), builder, status);
  for (auto _ : state) {
    benchmark::DoNotOptimize(builder.buildModel().isValid());
  }
  state.counters["curves"] = double(builder.curves().size());
}
BENCHMARK(BM_AutomaticModelChoice)->Unit(benchmark::kMillisecond);

void BM_AutomaticModelBesideRgbDewarp(benchmark::State& state) {
  const QImage& photo = curvedPagePhoto();
  if (photo.isNull()) {
    state.SkipWithError("the curved page is missing: build quorvane_curved_page");
    return;
  }
  const QImage& page = bench::dewarpBenchSource(true);
  bench::runBesidePeer(
      state, "rgb_dewarp", [&] { buildAutomaticModel(photo); },
      [&] { benchmark::DoNotOptimize(bench::dewarpBenchPage(page).constBits()); });
}
BENCHMARK(BM_AutomaticModelBesideRgbDewarp)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The output stage's cheap paths beside the rendering they save, on one A4 page scene at 600 dpi
// in black and white: the task's first run (render and write), a second run that reuses the
// written files, and the despeckle view's work for a new level (the page despeckled again from
// its snapshot and the preview painted), and a repaint of the dewarping view.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>

#include "BenchApplication.h"
#include "PageScene.h"
#include "core/FileNameDisambiguator.h"
#include "core/FilterData.h"
#include "core/OutputFileNamer.h"
#include "core/PageSequence.h"
#include "core/SimplePageSelectionProvider.h"
#include "core/TaskStatus.h"
#include "imaging/BinaryThreshold.h"
#include "output/DewarpingView.h"
#include "output/Filter.h"
#include "output/Task.h"

namespace {

void BM_OutputReuseAndDespeckleBesideRender(benchmark::State& state) {
  bench::benchApplication();
  QTemporaryDir dir;
  const page_scenes::PageScene scene = page_scenes::makePageScene(3, 600);
  const QString source = dir.filePath("page.png");
  if (!scene.image.save(source)) {
    state.SkipWithError("cannot write the page");
    return;
  }
  const FilterData loaded(scene.image);
  const FilterData data(loaded, ImageSettings::PageParams(imageproc::BinaryThreshold(128), true));
  const QPolygonF content = scene.turn.map(QPolygonF(scene.sheetRect));
  const PageId page(ImageId(source, 0), PageId::Single);
  const auto filter = std::make_shared<output::Filter>(
      PageSelectionAccessor(std::make_shared<SimplePageSelectionProvider>(PageSequence())));
  output::Params params;
  params.dpi = Dpi(600, 600);
  filter->settings()->setParams(page, params);
  const OutputFileNamer namer(std::make_shared<FileNameDisambiguator>(), dir.filePath("out"), 0);
  SimpleTaskStatus status;
  const auto run = [&](bool batch) {
    QElapsedTimer timer;
    timer.start();
    const auto result =
        filter->createTask(page, nullptr, namer, batch, false)->process(status, data, content);
    return std::pair(timer.nsecsElapsed() * 1e-9, result);
  };
  for (auto _ : state) {
    filter->settings()->removeOutputParams(page);
    const double render = run(true).first;
    const double batchReuse = run(true).first;
    const auto [reuse, result] = run(false);
    const auto& snapshot = static_cast<output::Task::UiUpdater&>(*result).views().despeckleSnapshot;
    QElapsedTimer timer;
    timer.start();
    const output::DespeckleSnapshot changed = snapshot.redespeckle(2.5, status, nullptr);
    const double redespeckle = timer.nsecsElapsed() * 1e-9;
    benchmark::DoNotOptimize(changed.visualize());
    const double despeckle = timer.nsecsElapsed() * 1e-9;
    state.SetIterationTime(render);
    state.counters["reuse_x"] = reuse / render;
    state.counters["despeckle_x"] = despeckle / render;
    state.counters["render_s"] = render;
    state.counters["reuse_s"] = reuse;
    state.counters["batch_reuse_s"] = batchReuse;
    state.counters["redespeckle_s"] = redespeckle;
    state.counters["despeckle_s"] = despeckle;
  }
}
BENCHMARK(BM_OutputReuseAndDespeckleBesideRender)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A repaint of the dewarping view of the same page in a 1280 x 800 view, its curves bowed by
// 60 pixels: the image, the grid of 30 generatrices and 30 rows, and the control points.
void BM_DewarpingViewRepaintBesideAFrame(benchmark::State& state) {
  bench::benchApplication();
  const page_scenes::PageScene scene = page_scenes::makePageScene(3, 600);
  const QRectF content = scene.turn.map(QPolygonF(scene.sheetRect)).boundingRect();
  std::vector<QPointF> top, bottom;
  for (int i = 0; i <= 20; ++i) {
    const double x = content.left() + content.width() * i / 20;
    const double bow = 60 * std::sin(M_PI * i / 20);
    top.emplace_back(x, content.top() + bow);
    bottom.emplace_back(x, content.bottom() - bow);
  }
  dewarping::DistortionModel model;
  model.setTopCurve(dewarping::Curve(top));
  model.setBottomCurve(dewarping::Curve(bottom));
  output::DewarpingView view(scene.image, ImageViewBase::createDownscaledImage(scene.image),
                             QTransform(), QPolygonF(QRectF(scene.image.rect())), content,
                             PageId(ImageId("bench.png", 0), PageId::Single),
                             output::DewarpingOptions(output::DewarpingOptions::Manual, true),
                             model, output::DepthPerception(2.0));
  view.resize(1280, 800);
  view.show();
  QCoreApplication::processEvents();
  constexpr double kFrameSeconds = 1.0 / 60;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    view.viewport()->repaint();
    const double seconds = timer.nsecsElapsed() * 1e-9;
    state.SetIterationTime(seconds);
    state.counters["frame_x"] = seconds / kFrameSeconds;
  }
}
BENCHMARK(BM_DewarpingViewRepaintBesideAFrame)
    ->Repetitions(1)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

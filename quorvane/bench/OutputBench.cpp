// The output stage's renderer on a whole page, side by side with Debian's unpaper on the same
// page in the same run: black and white by Otsu and by Sauvola, a mixed page and an
// automatically dewarped one, at 300 and 600 dpi. unpaper runs its default cleaning of the page
// as a PGM file, process start-up included.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "PageScene.h"
#include "SideBySide.h"
#include "core/FilterData.h"
#include "core/TaskStatus.h"
#include "imaging/BinaryThreshold.h"
#include "output/OutputImage.h"
#include "output/OutputProcessor.h"
#include "output/Settings.h"
#include "zones/ZoneSet.h"

namespace {

// The values travel as plain integers through the benchmark arguments and show up as the "case"
// number in the result names.
enum OutputBenchCase : int { BenchOtsu = 0, BenchSauvola = 1, BenchMixed = 2, BenchDewarped = 3 };

// The content outline is in pixels of the image beside it, so it has to scale with the image.
struct OutputBenchPage {
  QImage image;
  QPolygonF content;
};

OutputBenchPage outputBenchPage(int benchCase, int dpi) {
  if (benchCase == BenchDewarped) {
    // The curved page is photographed at 300 dpi; 600 dpi doubles it.
    QImage photo(QString(QUORVANE_CURVED_PAGE_DIR) + "/curved_page.png");
    // The factor is 1 at 300 dpi, where the photo is used as loaded, and 2 at 600 dpi.
    const double scale = dpi / 300.0;
    if (scale != 1.0)
      photo = photo.scaled(photo.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Dots per metre follow from the inch of 0.0254 m: 300 dpi gives 11811 and 600 dpi gives
    // 23622. They are set after scaling, so the stated resolution matches the new pixel count.
    const int dpm = int(std::lround(dpi / 0.0254));
    photo.setDotsPerMeterX(dpm);
    photo.setDotsPerMeterY(dpm);
    // The insets are given for 300 dpi and grow with the photo: the left one is 200 pixels there
    // and 400 at 600 dpi.
    return {
        photo,
        QPolygonF(
            QRectF(photo.rect()).adjusted(200 * scale, 300 * scale, -200 * scale, -400 * scale))};
  }
  const page_scenes::PageScene scene = page_scenes::makePageScene(3, dpi);
  // The sheet's rectangle is mapped through the scene's turn as a polygon, which keeps its corners
  // exact where a bounding rectangle would grow.
  return {scene.image, scene.turn.map(QPolygonF(scene.sheetRect))};
}

// Otsu has no branch here: that case runs on the default parameters, with only the resolution set.
output::Params outputBenchParams(int benchCase, int dpi) {
  output::Params params;
  params.dpi = Dpi(dpi, dpi);
  if (benchCase == BenchSauvola) {
    params.colorParams.blackWhiteOptions.binarizationMethod = output::BlackWhiteOptions::Sauvola;
  }
  if (benchCase == BenchMixed) params.colorParams.colorMode = output::ColorParams::Mixed;
  if (benchCase == BenchDewarped) {
    params.dewarpingOptions = output::DewarpingOptions(output::DewarpingOptions::Auto, true);
  }
  return params;
}

void BM_RenderOutputPageBesideUnpaper(benchmark::State& state) {
  const int benchCase = int(state.range(0));
  const int dpi = int(state.range(1));
  const QString unpaper = QStandardPaths::findExecutable("unpaper");
  QTemporaryDir dir;
  if (unpaper.isEmpty() || !dir.isValid()) {
    state.SkipWithError("unpaper is not installed");
    return;
  }
  const OutputBenchPage page = outputBenchPage(benchCase, dpi);
  const QString input = dir.filePath("page.pgm");
  // The peer's input is written once, before any timing. It is a grey copy, while the renderer
  // gets the image as it was made.
  page.image.convertToFormat(QImage::Format_Grayscale8).save(input, "PGM");
  const FilterData loaded(page.image);
  const FilterData data(loaded, ImageSettings::PageParams(imageproc::BinaryThreshold(128), true));
  const PageId pageId(ImageId("bench.png", 0), PageId::Single);
  const output::Params params = outputBenchParams(benchCase, dpi);
  ImageTransformation xform = data.xform();
  // The transformation must be scaled to the output resolution before the geometry is built from
  // it.
  xform.scaleResultToDpi(params.dpi);
  const output::OutputGeometry geometry(xform, page.content);
  // Every run writes to the same output path, which is why --overwrite is passed.
  const QStringList args = {"--quiet", "--overwrite",          "--dpi", QString::number(dpi),
                            input,     dir.filePath("out.pgm")};
  // A failure inside the peer's step is only noted here and reported after the runs, since the
  // lambda cannot end the benchmark function.
  bool peerFailed = false;
  bench::runBesidePeer(
      state, "unpaper",
      [&] {
        // Settings, zones and model are created anew for each run, so nothing that one rendering
        // leaves in them can shorten the next.
        auto settings = std::make_shared<output::Settings>();
        settings->setParams(pageId, params);
        ZoneSet pictureZones;
        dewarping::DistortionModel model;
        SimpleTaskStatus status;
        benchmark::DoNotOptimize(output::renderOutputPage(geometry, status, data, pictureZones,
                                                          ZoneSet(), model, 2.0, nullptr, nullptr,
                                                          nullptr, pageId, params, settings));
      },
      [&] {
        QProcess process;
        process.start(unpaper, args);
        // The wait has no time limit. A process that fails to start makes it return false, and |=
        // keeps an earlier failure when later runs succeed.
        peerFailed |= !process.waitForFinished(-1) || process.exitCode() != 0;
      });
  // One failed run is enough to mark the whole result as an error.
  if (peerFailed) state.SkipWithError("unpaper failed");
}
// Four cases at two resolutions give eight benchmarks of three iterations each. The times are
// manual, and the body sets none itself: that is left to runBesidePeer.
BENCHMARK(BM_RenderOutputPageBesideUnpaper)
    ->ArgNames({"case", "dpi"})
    ->ArgsProduct({{BenchOtsu, BenchSauvola, BenchMixed, BenchDewarped}, {300, 600}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

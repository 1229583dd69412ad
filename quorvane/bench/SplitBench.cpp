// Layout detection of a two-page spread (no gutter line, so the content columns decide) beside
// unpaper's two-page pass (--layout double --output-pages 2, its other filters at their
// defaults, process start and file writing included) on the same image, in one run: a 24 MP
// spread scanned at 300 dpi, and a 13 MP camera frame tagged 72 dpi. Peak memory: ours as the
// extra resident memory of one detection (forked child), unpaper's as its process's peak.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <random>
#include <vector>

#include "PeakMemory.h"
#include "SideBySide.h"
#include "SplitScene.h"
#include "core/Dpi.h"
#include "core/ImageTransformation.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/GrayImage.h"
#include "page_split/LayoutDetector.h"

extern char** environ;

namespace {

struct SplitBenchCase {
  const char* name;
  QSize size;
  int dpi;
};

// 0: a 24 MP spread at 300 dpi (two 245 x 350 mm pages); 1: a 13 MP camera frame tagged
// 72 dpi, the spread filling it.
const SplitBenchCase kSplitBenchCases[] = {{"spread_300dpi_24MP", {5788, 4134}, 300},
                                           {"camera_72dpi_13MP", {4416, 2944}, 72}};

const QImage& splitBenchSpread(int index) {
  static QImage spreads[2];
  QImage& spread = spreads[index];
  if (spread.isNull()) {
    const SplitBenchCase& c = kSplitBenchCases[index];
    QImage image(c.size, QImage::Format_RGB32);
    image.fill(QColor(238, 236, 230));
    // Text as on a 300-dpi scan of the spread, whatever the tag says.
    const double pxPerMM = c.size.width() / 490.0;
    std::mt19937 random(11);
    QPainter painter(&image);
    const double gutter = c.size.width() / 2.0;
    const double top = 25 * pxPerMM;
    const double height = c.size.height() - 50 * pxPerMM;
    page_scenes::detail::drawSplitSceneText(
        painter, QRectF(20 * pxPerMM, top, gutter - 40 * pxPerMM, height), pxPerMM, random);
    page_scenes::detail::drawSplitSceneText(
        painter, QRectF(gutter + 20 * pxPerMM, top, gutter - 40 * pxPerMM, height), pxPerMM,
        random);
    painter.end();
    spread = imageproc::GrayImage(image).toQImage();
    const int dpm = int(c.dpi / 0.0254 + 0.5);
    spread.setDotsPerMeterX(dpm);
    spread.setDotsPerMeterY(dpm);
  }
  return spread;
}

page_split::PageLayout splitBenchDetect(const QImage& spread) {
  const ImageTransformation xform(QRectF(spread.rect()), Dpi(DotsPerMeter(spread)));
  return page_split::LayoutDetector::detectLayout(
      page_split::AUTO_LAYOUT_TYPE, spread, xform,
      imageproc::BinaryThreshold::otsuThreshold(spread), nullptr);
}

// One unpaper run; its peak resident memory in MB, or -1 when it failed.
double splitBenchRunUnpaper(const QByteArray& unpaper, const QStringList& arguments) {
  std::vector<QByteArray> storage{unpaper};
  for (const QString& argument : arguments) storage.push_back(argument.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& argument : storage) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return -1;
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  return usage.ru_maxrss / 1024.0;
}

void BM_LayoutDetectionBesideUnpaper(benchmark::State& state) {
  const int index = int(state.range(0));
  const QString unpaper = QStandardPaths::findExecutable("unpaper");
  QTemporaryDir dir;
  if (unpaper.isEmpty() || !dir.isValid()) {
    state.SkipWithError("unpaper is not installed");
    return;
  }
  const QImage& spread = splitBenchSpread(index);
  const QString input = dir.filePath("spread.pgm");
  if (!spread.save(input, "PGM")) {
    state.SkipWithError("cannot write the spread");
    return;
  }
  const QStringList arguments = {"--overwrite", "--dpi", QString::number(kSplitBenchCases[index].dpi),
                                 "--layout", "double", "--output-pages", "2", input,
                                 dir.filePath("page%d.pgm")};
  double unpaperPeak = -1;
  page_split::PageLayout layout;
  bench::runBesidePeer(
      state, "unpaper", [&] { layout = splitBenchDetect(spread); },
      [&] { unpaperPeak = splitBenchRunUnpaper(QFile::encodeName(unpaper), arguments); });
  if (unpaperPeak < 0) {
    state.SkipWithError("unpaper failed");
    return;
  }
  state.counters["unpaper_peak_MB"] = unpaperPeak;
  state.counters["peak_MB"] = bench::peakMegabytes([&] { splitBenchDetect(spread); });
  state.counters["split_error_px"] =
      layout.type() == page_split::PageLayout::TWO_PAGES
          ? std::abs(layout.cutterLine(0).x1() - spread.width() / 2.0)
          : -1;
  state.SetLabel(kSplitBenchCases[index].name);
}
BENCHMARK(BM_LayoutDetectionBesideUnpaper)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

// Whole-page filters of the output and content stages, side by side with their peers in the
// same run: despeckling of a 300-dpi A4 page against unpaper's noise filter on the same page,
// content binarization, and a deskew rotation against OpenCV's warpAffine.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <opencv2/imgproc.hpp>
#include <random>
#include <vector>

#include "SideBySide.h"
#include "core/Dpi.h"
#include "core/ImageTransformation.h"
#include "core/TaskStatus.h"
#include "imaging/BinaryContentImage.h"
#include "imaging/BinaryImage.h"
#include "imaging/Despeckle.h"
#include "imaging/Grayscale.h"
#include "imaging/Transform.h"

namespace {

using namespace imageproc;
using bench::runBesidePeer;

constexpr int kA4Width300 = 2480;
constexpr int kA4Height300 = 3508;

// Text-like lines of glyph blocks with dust sprinkled over the whole sheet. The glyph blocks
// and the planted specks are kept, to count what a despeckler removed and what text it lost.
struct ScannedPage {
  QImage image;
  std::vector<QRect> glyphs;
  std::vector<QRect> specks;
};

ScannedPage makeScannedPage() {
  ScannedPage scanned;
  QImage& page = scanned.image;
  page = QImage(kA4Width300, kA4Height300, QImage::Format_Indexed8);
  page.setColorTable(grayPalette());
  page.setDotsPerMeterX(11811);
  page.setDotsPerMeterY(11811);
  page.fill(235);
  std::mt19937 random(11);
  for (int top = 300; top + 40 < kA4Height300 - 300; top += 60) {
    for (int left = 250; left + 30 < kA4Width300 - 250; left += 36) {
      const int h = 20 + int(random() % 20), w = 14 + int(random() % 16);
      scanned.glyphs.emplace_back(left, top, w, h);
      for (int y = top; y < top + h; ++y) {
        uchar* line = page.scanLine(y);
        for (int x = left; x < left + w; ++x) line[x] = uchar(25 + random() % 30);
      }
    }
  }
  for (int i = 0; i < 20000; ++i) {
    const int x = int(random() % (kA4Width300 - 2)), y = int(random() % (kA4Height300 - 2));
    page.scanLine(y)[x] = 20;
    if (i % 3 == 0) page.scanLine(y + 1)[x + 1] = 20;
    scanned.specks.emplace_back(x, y, i % 3 == 0 ? 2 : 1, i % 3 == 0 ? 2 : 1);
  }
  return scanned;
}

const ScannedPage& scannedPage() {
  static const ScannedPage page = makeScannedPage();
  return page;
}

const QImage& grayPage() { return scannedPage().image; }

const BinaryImage& bilevelPage() {
  static const BinaryImage page(grayPage(), BinaryThreshold(128));
  return page;
}

void BM_DespeckleMedium300Dpi(benchmark::State& state) {
  const SimpleTaskStatus status;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        despeckle(bilevelPage(), Dpi(300, 300), DespeckleLevel::medium, status).data());
  }
}
BENCHMARK(BM_DespeckleMedium300Dpi)->Unit(benchmark::kMillisecond);

void BM_ContentBinarization300Dpi(benchmark::State& state) {
  const SimpleTaskStatus status;
  const ImageTransformation xform(QRectF(grayPage().rect()), Dpi(300, 300));
  for (auto _ : state) {
    const BinaryContentImage content(grayPage(), xform, status);
    benchmark::DoNotOptimize(content.image().data());
  }
}
BENCHMARK(BM_ContentBinarization300Dpi)->Unit(benchmark::kMillisecond);

// unpaper with only its noise filter, from a PBM file to a PBM file: the whole process.
QStringList unpaperNoiseFilterArgs(const QString& input, const QString& output) {
  return {"--quiet",
          "--dpi",
          "300",
          "--overwrite",
          "--no-blackfilter",
          "--no-grayfilter",
          "--no-blurfilter",
          "--no-mask-scan",
          "--no-mask-center",
          "--no-deskew",
          "--no-wipe",
          "--no-border",
          "--no-border-scan",
          "--no-border-align",
          input,
          output};
}

// Planted specks lying clear of the text (so removing them is right), the share of them a
// cleaned page no longer has, the same for specks beyond 10 pixels from any text (out of
// reach of every despeckle level at 300 dpi), and the text pixels it lost.
struct Removal {
  double speckShare = 0;
  double farSpeckShare = 0;
  int lostTextPixels = 0;
};

Removal removalOf(const BinaryImage& cleaned) {
  const ScannedPage& page = scannedPage();
  const BinaryImage& before = bilevelPage();
  BinaryImage text(before.size(), WHITE);
  for (const QRect& glyph : page.glyphs) text.fill(glyph, BLACK);
  Removal removal;
  int clear = 0, removed = 0, far = 0, farRemoved = 0;
  for (const QRect& speck : page.specks) {
    if (text.countBlackPixels(speck.adjusted(-2, -2, 2, 2)) != 0) continue;
    const bool gone = cleaned.countBlackPixels(speck) == 0;
    ++clear;
    removed += gone;
    if (text.countBlackPixels(speck.adjusted(-10, -10, 10, 10)) == 0) {
      ++far;
      farRemoved += gone;
    }
  }
  removal.speckShare = clear ? double(removed) / clear : 0;
  removal.farSpeckShare = far ? double(farRemoved) / far : 0;
  for (const QRect& glyph : page.glyphs) {
    removal.lostTextPixels += before.countBlackPixels(glyph) - cleaned.countBlackPixels(glyph);
  }
  return removal;
}

// Despeckling (args[0]: 1 medium, 2 strong) beside unpaper's noise filter alone on the same
// page, one after the other every iteration. Counters: both medians, their ratio, and what each
// removed.
void BM_DespeckleBesideUnpaperNoiseFilter300Dpi(benchmark::State& state) {
  const QString unpaper = QStandardPaths::findExecutable("unpaper");
  QTemporaryDir dir;
  if (unpaper.isEmpty() || !dir.isValid()) {
    state.SkipWithError("unpaper is not installed");
    return;
  }
  const QString input = dir.filePath("page.pbm");
  const QString output = dir.filePath("out.pbm");
  bilevelPage().toQImage().save(input, "PBM");
  const QStringList args = unpaperNoiseFilterArgs(input, output);
  const SimpleTaskStatus status;
  const auto level = static_cast<DespeckleLevel>(state.range(0));
  BinaryImage ours;
  bool unpaperFailed = false;
  runBesidePeer(
      state, "unpaper", [&] { ours = despeckle(bilevelPage(), Dpi(300, 300), level, status); },
      [&] {
        QProcess process;
        process.start(unpaper, args);
        unpaperFailed |= !process.waitForFinished(-1) || process.exitCode() != 0;
      });
  if (unpaperFailed) {
    state.SkipWithError("unpaper failed");
    return;
  }
  const Removal project = removalOf(ours);
  const Removal peer = removalOf(BinaryImage(QImage(output), BinaryThreshold(128)));
  state.counters["project_removed"] = project.speckShare;
  state.counters["unpaper_removed"] = peer.speckShare;
  state.counters["project_removed_far"] = project.farSpeckShare;
  state.counters["unpaper_removed_far"] = peer.farSpeckShare;
  state.counters["project_text_lost"] = project.lostTextPixels;
  state.counters["unpaper_text_lost"] = peer.lostTextPixels;
}
BENCHMARK(BM_DespeckleBesideUnpaperNoiseFilter300Dpi)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

constexpr int kA4Width600 = 4960;
constexpr int kA4Height600 = 7016;
constexpr double kDeskewDegrees = 1.5;

const QImage& colorPage600() {
  static const QImage page = [] {
    QImage image(kA4Width600, kA4Height600, QImage::Format_RGB32);
    for (int y = 0; y < kA4Height600; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < kA4Width600; ++x) line[x] = qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff);
    }
    return image;
  }();
  return page;
}

QTransform deskewAboutCentre() {
  const QPointF c(kA4Width600 / 2.0, kA4Height600 / 2.0);
  return QTransform::fromTranslate(-c.x(), -c.y()) * QTransform().rotate(kDeskewDegrees) *
         QTransform::fromTranslate(c.x(), c.y());
}

void BM_TransformRotateRgb32At600Dpi(benchmark::State& state) {
  const QTransform rotation = deskewAboutCentre();
  for (auto _ : state) {
    const QImage rotated = transform(colorPage600(), rotation, colorPage600().rect(),
                                     OutsideFill(OutsideFill::Color, 0xffffffffu));
    benchmark::DoNotOptimize(rotated.constBits());
  }
}
BENCHMARK(BM_TransformRotateRgb32At600Dpi)->Unit(benchmark::kMillisecond);

void BM_OpenCvWarpAffineRgb32At600Dpi(benchmark::State& state) {
  const QImage& page = colorPage600();
  const cv::Mat src(page.height(), page.width(), CV_8UC4, const_cast<uchar*>(page.constBits()),
                    size_t(page.bytesPerLine()));
  const cv::Mat rotation = cv::getRotationMatrix2D(
      cv::Point2f(kA4Width600 / 2.0f, kA4Height600 / 2.0f), -kDeskewDegrees, 1.0);
  cv::Mat dst;
  cv::setNumThreads(1);  // Our resampler runs on one thread.
  for (auto _ : state) {
    cv::warpAffine(src, dst, rotation, src.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                   cv::Scalar(255, 255, 255, 255));
    benchmark::DoNotOptimize(dst.data);
  }
}
BENCHMARK(BM_OpenCvWarpAffineRgb32At600Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

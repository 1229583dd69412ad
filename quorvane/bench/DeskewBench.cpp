// Deskew of a 300-dpi A4 text page skewed by 3 degrees: the deskew stage's measurement beside a
// brute-force projection search (0.05 degree steps over +-7 degrees, on the same bi-level
// page) and unpaper's deskew of the same page, in one run. Each reports its angle error.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <vector>

#include "core/Dpi.h"
#include "core/TaskStatus.h"
#include "deskew/Task.h"
#include "imaging/BinaryImage.h"
#include "imaging/SkewFinder.h"

namespace {

using imageproc::BinaryImage;

constexpr double kSkewDegrees = 3.0;

// Rows of word blocks turned clockwise by the skew, at 300 dpi.
const BinaryImage& skewedPage() {
  static const BinaryImage page = [] {
    QImage image(2480, 3508, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(1240, 1754);
    painter.rotate(kSkewDegrees);
    painter.translate(-1240, -1754);
    std::mt19937 random(5);
    for (int top = 350; top < 3150; top += 60) {
      for (int left = 300; left < 2180;) {
        const int width = 40 + int(random() % 120);
        painter.fillRect(QRect(left, top, std::min(width, 2180 - left), 26), Qt::black);
        left += width + 18;
      }
    }
    painter.end();
    return BinaryImage(image, imageproc::BinaryThreshold(128));
  }();
  return page;
}

// The post-rotation that levels the page is the skew's opposite.
double errorOf(double levellingAngle) { return std::abs(levellingAngle + kSkewDegrees); }

void BM_DeskewStage300Dpi(benchmark::State& state) {
  const SimpleTaskStatus status;
  double angle = 0;
  for (auto _ : state) {
    BinaryImage page = skewedPage();
    deskew::Task::cleanup(status, page, Dpi(300, 300));
    angle = deskew::Task::levellingAngle(imageproc::SkewFinder().findSkew(page));
  }
  state.counters["error_deg"] = errorOf(angle);
}
BENCHMARK(BM_DeskewStage300Dpi)->Unit(benchmark::kMillisecond);

// Every angle's row profile of every black pixel; the sharpest profile (largest sum of
// squared row counts) wins.
void BM_BruteForceProjectionSearch300Dpi(benchmark::State& state) {
  const BinaryImage& page = skewedPage();
  const QImage bits = page.toQImage();
  double angle = 0;
  for (auto _ : state) {
    std::vector<int> xs;
    std::vector<int> ys;
    for (int y = 0; y < bits.height(); ++y) {
      const uchar* line = bits.constScanLine(y);
      for (int x = 0; x < bits.width(); ++x) {
        if (line[x >> 3] & (0x80 >> (x & 7))) {
          xs.push_back(x);
          ys.push_back(y);
        }
      }
    }
    double best = -1;
    std::vector<int> rows(bits.height() * 2);
    for (int step = -140; step <= 140; ++step) {
      const double degrees = step * 0.05;
      const double slope = std::tan(degrees * M_PI / 180);
      std::fill(rows.begin(), rows.end(), 0);
      for (size_t i = 0; i < xs.size(); ++i) {
        const int row = int(ys[i] - xs[i] * slope) + bits.height() / 2;
        if (row >= 0 && row < int(rows.size())) ++rows[row];
      }
      double score = 0;
      for (const int count : rows) score += double(count) * count;
      if (score > best) {
        best = score;
        angle = -degrees;
      }
    }
  }
  state.counters["error_deg"] = errorOf(angle);
}
BENCHMARK(BM_BruteForceProjectionSearch300Dpi)->Unit(benchmark::kMillisecond);

// unpaper with only its deskew (and the mask scan it deskews), from a PBM file to a PBM file,
// process start included.
void BM_UnpaperDeskew300Dpi(benchmark::State& state) {
  const QString unpaper = QStandardPaths::findExecutable("unpaper");
  QTemporaryDir dir;
  if (unpaper.isEmpty() || !dir.isValid()) {
    state.SkipWithError("unpaper is not installed");
    return;
  }
  const QString input = dir.filePath("page.pbm");
  skewedPage().toQImage().save(input, "PBM");
  const QStringList args = {"-vv",
                            "--dpi",
                            "300",
                            "--overwrite",
                            "--no-blackfilter",
                            "--no-grayfilter",
                            "--no-noisefilter",
                            "--no-blurfilter",
                            "--no-mask-center",
                            "--no-wipe",
                            "--no-border",
                            "--no-border-scan",
                            "--no-border-align",
                            "--deskew-scan-range",
                            "7",
                            input,
                            dir.filePath("out.pbm")};
  QString output;
  for (auto _ : state) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(unpaper, args);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
      state.SkipWithError("unpaper failed");
      return;
    }
    output = QString::fromLocal8Bit(process.readAll());
  }
  // Its verbose report names the rotation it applied.
  const QRegularExpressionMatch match =
      QRegularExpression("rotate \\([0-9]+,[0-9]+\\): (-?[0-9.]+)").match(output);
  if (match.hasMatch())
    state.counters["error_deg"] = std::abs(std::abs(match.captured(1).toDouble()) - kSkewDegrees);
}
BENCHMARK(BM_UnpaperDeskew300Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

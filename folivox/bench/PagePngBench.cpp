// PNG encoding of A4 pages at 600 dpi (4960 x 7016): libpng compressing on one thread, against
// the parallel band compressor with the writer's own band count and with one band per core, at
// the same settings (level 1, run-length strategy, no row filter). The file size is reported
// beside the time, since bands restart deflate's window.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>

#include "utils/PageImageKinds.h"
#include "utils/StampDeflate.h"
#include "utils/TonePngWriter.h"

namespace {

using namespace BinaryImageEncoding;

constexpr int kWidth = 4960;
constexpr int kHeight = 7016;

// A page of text lines on white with a photograph in its middle third, as picture-tone pages
// look: long white runs, black strokes, and noisy tone where the picture is.
QImage makePage(QImage::Format format) {
  QImage page(kWidth, kHeight, format);
  const int channels = format == QImage::Format_Grayscale8 ? 1 : 3;
  std::uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    uchar* row = page.scanLine(y);
    const bool picture = y > kHeight / 3 && y < 2 * kHeight / 3;
    const bool textLine = (y / 12) % 6 < 2;
    for (int x = 0; x < kWidth; ++x) {
      uchar* pixel = row + x * channels;
      if (picture && x > 400 && x < kWidth - 400) {
        noise = noise * 1664525u + 1013904223u;
        const int base = (x / 20 + y / 30) % 200;
        for (int c = 0; c < channels; ++c)
          pixel[c] = uchar(base + ((noise >> (24 + c)) & 15) + c * 20);
      } else {
        const bool ink = textLine && x > 300 && x < kWidth - 300 && ((x / 9) * 7 + y) % 5 == 0;
        for (int c = 0; c < channels; ++c) pixel[c] = ink ? 0 : 255;
      }
    }
  }
  page.setText(kPictureToneKey, "1");
  page.setDotsPerMeterX(23622);
  page.setDotsPerMeterY(23622);
  return page;
}

const QImage& page(QImage::Format format) {
  static const QImage grey = makePage(QImage::Format_Grayscale8);
  static const QImage rgb = makePage(QImage::Format_RGB888);
  return format == QImage::Format_Grayscale8 ? grey : rgb;
}

QString outputFolder() {
  // Memory-backed when the machine has it, so the disk does not set the pace.
  static QTemporaryDir folder(QDir("/dev/shm").exists()
                                  ? "/dev/shm/folivox-bench-XXXXXX"
                                  : QDir::tempPath() + "/folivox-bench-XXXXXX");
  return folder.path();
}

// bands: 0 libpng on this thread; -1 the writer's band count; -2 one band per core.
void encode(benchmark::State& state, QImage::Format format, int bands) {
  const QImage& image = page(format);
  const unsigned cores = std::thread::hardware_concurrency();
  const int bandCount = bands == -1 ? stampBandCount(cores) : bands == -2 ? int(cores) : bands;
  const QString path = outputFolder() + QStringLiteral("/page-%1.png").arg(bandCount);
  for (auto _ : state) {
    QString error;
    if (!writeTonePngInBands(image, path, &error, bandCount)) {
      state.SkipWithError(error.toStdString().c_str());
      return;
    }
  }
  const qint64 rawBytes =
      qint64(image.width()) * image.height() * (format == QImage::Format_Grayscale8 ? 1 : 3);
  state.SetBytesProcessed(state.iterations() * rawBytes);
  state.counters["bands"] = bandCount;
  state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

void configure(benchmark::internal::Benchmark* bench) {
  // CPU time of the whole process, so the band threads count: real against CPU shows how many
  // cores the bands actually had.
  bench->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
}

}  // namespace

BENCHMARK_CAPTURE(encode, grey_libpng_one_thread, QImage::Format_Grayscale8, 0)->Apply(configure);
BENCHMARK_CAPTURE(encode, grey_writer_bands, QImage::Format_Grayscale8, -1)->Apply(configure);
BENCHMARK_CAPTURE(encode, grey_band_per_core, QImage::Format_Grayscale8, -2)->Apply(configure);
BENCHMARK_CAPTURE(encode, rgb_libpng_one_thread, QImage::Format_RGB888, 0)->Apply(configure);
BENCHMARK_CAPTURE(encode, rgb_writer_bands, QImage::Format_RGB888, -1)->Apply(configure);
BENCHMARK_CAPTURE(encode, rgb_band_per_core, QImage::Format_RGB888, -2)->Apply(configure);

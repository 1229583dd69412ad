// Two steps of a book capture at their real sizes:
// - pasting the pictures back into a fine bi-level page (scale 8 of a 1250 x 1750 page, a picture
//   over the middle third) against OpenCV doing the same with resize and a masked copy;
// - writing a 4000 x 3000 photo as its PNG original against libpng at the same zlib level 1.

#include <benchmark/benchmark.h>
#include <png.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <opencv2/imgproc.hpp>

#include "services/OutputParams.h"
#include "viewmodels/modules/BookPageComposition.h"
#include "viewmodels/modules/BookViewModel.h"

namespace {

// Times two steps of book page output, each beside a peer that does comparable work through a
// plain library call. The composition pair reads one PictureScene, while the PNG pair encodes one
// noisy photo into one temporary folder. These inputs are function-local statics, built on first
// use and kept until the program ends, so both sides of a pair see the same pixels. Since the
// images are shared, a benchmark must not write into them.
constexpr int kToneWidth = 1250;
constexpr int kToneHeight = 1750;
constexpr int kScale = 8;

// The fixed seed gives the same picture on each run. x counts bytes, not pixels, so the three
// channels of a pixel get different noise. The sum peaks at 199 + 31 = 230 and so never wraps in a
// uchar.
QImage noisyRgb(int width, int height) {
  QImage image(width, height, QImage::Format_RGB888);
  std::uint32_t noise = 987654u;
  for (int y = 0; y < height; ++y) {
    uchar* row = image.scanLine(y);
    for (int x = 0; x < width * 3; ++x) {
      noise = noise * 1664525u + 1013904223u;
      row[x] = uchar((x / 7 + y / 5) % 200 + ((noise >> 24) & 31));
    }
  }
  return image;
}

struct PictureScene {
  QImage base{kToneWidth * kScale, kToneHeight* kScale, QImage::Format_Grayscale8};
  QImage tone = noisyRgb(kToneWidth, kToneHeight);
  QImage mask{kToneWidth, kToneHeight, QImage::Format_Grayscale8};
  // QImage leaves new pixels uninitialised, so the page and the mask must be filled before use.
  PictureScene() {
    base.fill(255);
    mask.fill(0);
    // Integer division sets rows 583 to 1165; the memset covers columns 100 to 1149 of each.
    for (int y = kToneHeight / 3; y < 2 * kToneHeight / 3; ++y)
      std::memset(mask.scanLine(y) + 100, 255, kToneWidth - 200);
  }
};

const PictureScene& scene() {
  static const PictureScene built;
  return built;
}

// Wraps the pixels without copying, so the image must outlive the Mat. The stride has to be passed
// because QImage pads rows to four bytes: a mask row of 1250 pixels takes 1252.
cv::Mat wrap(const QImage& image, int type) {
  return cv::Mat(image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
                 size_t(image.bytesPerLine()));
}

void ComposePictureTone(benchmark::State& state) {
  const PictureScene& s = scene();
  for (auto _ : state)
    benchmark::DoNotOptimize(BookPageComposition::composePictureTone(s.base, s.tone, s.mask, true));
}

// The same work in OpenCV: grey tone, resized to the page, copied where the resized mask is set.
void ResizeAndMaskedCopy(benchmark::State& state) {
  const PictureScene& s = scene();
  const cv::Mat tone = wrap(s.tone, CV_8UC3);
  const cv::Mat mask = wrap(s.mask, CV_8UC1);
  const cv::Mat base = wrap(s.base, CV_8UC1);
  for (auto _ : state) {
    // The masked copy writes into its target, so each pass needs a fresh page; otherwise it would
    // alter the shared scene.
    cv::Mat page = base.clone();
    cv::Mat grey, big, bigMask;
    cv::cvtColor(tone, grey, cv::COLOR_RGB2GRAY);
    cv::resize(grey, big, page.size(), 0, 0, cv::INTER_LINEAR);
    // Nearest neighbour keeps the mask at 0 or 255. Linear blending would leave small non-zero
    // values at the border, which copyTo also counts as set.
    cv::resize(mask, bigMask, page.size(), 0, 0, cv::INTER_NEAREST);
    big.copyTo(page, bigMask);
    benchmark::DoNotOptimize(page.data);
  }
}

QString outputFolder() {
  static QTemporaryDir folder(QDir("/dev/shm").exists()
                                  ? "/dev/shm/folivox-bench-XXXXXX"
                                  : QDir::tempPath() + "/folivox-bench-XXXXXX");
  return folder.path();
}

const QImage& photo() {
  static const QImage built = noisyRgb(4000, 3000);
  return built;
}

void PreserveBookOriginal(benchmark::State& state) {
  ImageProcessParams output;
  output.savePath = outputFolder();
  for (auto _ : state) {
    const QString path = preserveBookOriginal(photo(), output, QString());
    if (path.isEmpty()) {
      state.SkipWithError("original not written");
      return;
    }
    // Keeps originals from piling up in the folder; the removal is part of the measured time.
    QFile::remove(path);
  }
}

void LibpngLevelOne(benchmark::State& state) {
  const QImage& image = photo();
  const QByteArray path = (outputFolder() + "/libpng.png").toLocal8Bit();
  for (auto _ : state) {
    FILE* file = std::fopen(path.constData(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so the jump point is set again for each new
    // write struct. The file is closed separately, as png_init_io does not hand it over to libpng.
    if (setjmp(png_jmpbuf(png))) {
      state.SkipWithError("libpng failed");
      png_destroy_write_struct(&png, &info);
      std::fclose(file);
      return;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y)
      png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
  }
}

}  // namespace

// Wall time also counts waiting for work on other threads, which the calling thread's CPU time
// would miss.
BENCHMARK(ComposePictureTone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ResizeAndMaskedCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PreserveBookOriginal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(LibpngLevelOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Morphology, local binarization, surface fitting and skew finding on an A4 page at 300 and
// 600 dpi, with OpenCV's equivalent beside ours in the same run. OpenCV runs on one thread,
// as ours does. Peak memory is measured once per case in a forked child: the extra resident
// memory the call needs over what was resident before it.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/ximgproc.hpp>
#include <random>

#include "PeakMemory.h"
#include "SideBySide.h"
#include "imaging/Binarize.h"
#include "imaging/BinaryImage.h"
#include "imaging/GrayImage.h"
#include "imaging/GrayMorphology.h"
#include "imaging/Grayscale.h"
#include "imaging/Morphology.h"
#include "imaging/PolynomialSurface.h"
#include "imaging/ScaleToGray.h"
#include "imaging/SkewFinder.h"

namespace {

using namespace imageproc;
using bench::peakMegabytes;
using bench::runBesidePeer;

// Multiplying before dividing keeps whole pixels exact: 600 * 2480 / 300 is 4960, while 2480 / 300
// taken first would truncate to 8 and give 4800.
QSize pageSize(int dpi) { return QSize(dpi * 2480 / 300, dpi * 3508 / 300); }

// A photographed text page: rows of dark word blocks on paper lit unevenly, with noise.
const QImage& grayPage(int dpi) {
  // Each page is built on first use and kept for the whole run, so the returned reference stays
  // valid. Slot 1 belongs to 600 dpi and any other value lands in slot 0, so a third resolution
  // would need a slot of its own.
  static QImage pages[2];
  QImage& page = pages[dpi == 600 ? 1 : 0];
  if (!page.isNull()) {
    return page;
  }
  const QSize size = pageSize(dpi);
  QImage canvas(size, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  // Moving the origin to the centre and back makes the 1.5 degree turn pivot on the middle of the
  // sheet, not its corner. This tilt is the skew that BM_SkewFinder has to find.
  painter.translate(size.width() / 2.0, size.height() / 2.0);
  painter.rotate(1.5);
  painter.translate(-size.width() / 2.0, -size.height() / 2.0);
  const double scale = dpi / 300.0;
  // The fixed seed gives the same page in every run. The words and the noise draw from this one
  // generator in turn, so a change to the layout also changes the noise.
  std::mt19937 random(3);
  // All lengths scale with dpi, so both resolutions hold the same words: rows 50 pixels apart and
  // 24 high at 300 dpi, 100 and 48 at 600.
  for (double y = 200 * scale; y < size.height() - 200 * scale; y += 50 * scale) {
    for (double x = 200 * scale; x < size.width() - 300 * scale;) {
      // A word is 40 to 159 pixels wide at 300 dpi. The last one in a row starts before x = 2180
      // and so ends before 2339, inside the 2480 pixel sheet before the turn.
      const double word = (40 + random() % 120) * scale;
      painter.fillRect(QRectF(x, y, word, 24 * scale), QColor(30, 30, 30));
      x += word + 20 * scale;
    }
  }
  // The painter is still in scope here, so painting is ended explicitly before the canvas is read.
  painter.end();
  page = toGrayscale(canvas);
  for (int y = 0; y < page.height(); ++y) {
    uint8_t* line = page.scanLine(y);
    for (int x = 0; x < page.width(); ++x) {
      // The sine's argument runs from 0 to nearly 5, past both its peak and its trough, so the
      // light factor swings between about 1.0 and 0.5. White paper falls to about 127 in the
      // darkest parts.
      const double light = 0.75 + 0.25 * std::sin(x * 3.0 / page.width() + y * 2.0 / page.height());
      // The noise is -8 to 8. Clamping happens on the int, before narrowing: 255 + 8 = 263 would
      // otherwise wrap to 7 and put a black dot on bright paper.
      line[x] = uint8_t(std::clamp(int(line[x] * light) + int(random() % 17) - 8, 0, 255));
    }
  }
  return page;
}

// Cached under the same slot rule as grayPage. Callers fetch the page before their timed loop, so
// neither drawing nor thresholding is measured.
const BinaryImage& binaryPage(int dpi) {
  static BinaryImage pages[2];
  BinaryImage& page = pages[dpi == 600 ? 1 : 0];
  if (page.isNull()) {
    page = binarizeOtsu(grayPage(dpi));
  }
  return page;
}

// Ink as 255, so that OpenCV's dilation (a maximum) spreads ink as ours does.
cv::Mat inkMat(int dpi) {
  const BinaryImage& page = binaryPage(dpi);
  cv::Mat mat(page.height(), page.width(), CV_8UC1);
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      mat.at<uint8_t>(y, x) = page.getPixel(x, y) == BLACK ? 255 : 0;
    }
  }
  return mat;
}

cv::Mat grayMat(int dpi) {
  const QImage& page = grayPage(dpi);
  cv::Mat mat(page.height(), page.width(), CV_8UC1);
  for (int y = 0; y < page.height(); ++y) {
    // Copied row by row because a QImage may pad its lines to four bytes, while this matrix is
    // packed.
    std::copy(page.constScanLine(y), page.constScanLine(y) + page.width(), mat.ptr(y));
  }
  return mat;
}

// Times the call in the ordinary loop, then runs it once more for peak_MB after the loop, so the
// fork stays out of the timing. The counter is -1 if the child reports nothing. Inputs must be
// built before this is called, or their cost would count as the call's.
void measure(benchmark::State& state, const std::function<void()>& call) {
  cv::setNumThreads(1);
  for (auto _ : state) {
    call();
  }
  state.counters["peak_MB"] = peakMegabytes(call);
}

void BM_CloseBrick200(benchmark::State& state) {
  const BinaryImage& page = binaryPage(int(state.range(0)));
  measure(state, [&] { benchmark::DoNotOptimize(closeBrick(page, QSize(200, 200), WHITE)); });
}

void BM_OpenCvClose200(benchmark::State& state) {
  const cv::Mat page = inkMat(int(state.range(0)));
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(200, 200));
  measure(state, [&] {
    // A new matrix for each call makes OpenCV pay for its allocation and lets the result show in
    // the peak memory. One kept outside the lambda would be reused.
    cv::Mat result;
    // The border of 0 is paper in inkMat's terms, the counterpart of WHITE in BM_CloseBrick200.
    cv::morphologyEx(page, result, cv::MORPH_CLOSE, kernel, cv::Point(-1, -1), 1,
                     cv::BORDER_CONSTANT, cv::Scalar(0));
    benchmark::DoNotOptimize(result.data);
  });
}

void BM_DilateBrick30(benchmark::State& state) {
  const BinaryImage& page = binaryPage(int(state.range(0)));
  measure(state, [&] { benchmark::DoNotOptimize(dilateBrick(page, Brick(QSize(30, 30)), WHITE)); });
}

void BM_OpenCvDilate30(benchmark::State& state) {
  const cv::Mat page = inkMat(int(state.range(0)));
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(30, 30));
  measure(state, [&] {
    cv::Mat result;
    cv::morphologyEx(page, result, cv::MORPH_DILATE, kernel, cv::Point(-1, -1), 1,
                     cv::BORDER_CONSTANT, cv::Scalar(0));
    benchmark::DoNotOptimize(result.data);
  });
}

// OpenCV's niBlackThreshold accepts only odd window sizes, so this must stay odd. Both sides share
// it to keep the windows equal.
constexpr int kWindow = 201;

void BM_Sauvola(benchmark::State& state) {
  const QImage& page = grayPage(int(state.range(0)));
  measure(state,
          [&] { benchmark::DoNotOptimize(binarizeSauvola(page, QSize(kWindow, kWindow), 0.34)); });
}

void BM_OpenCvSauvola(benchmark::State& state) {
  const cv::Mat page = grayMat(int(state.range(0)));
  measure(state, [&] {
    cv::Mat result;
    // The threshold is mean * (1 + k * (deviation / r - 1)) with k = 0.34 and r = 128. On flat
    // paper of mean 200 and deviation 0 that is 132, so the paper stays white. THRESH_BINARY
    // writes 255 for paper, the reverse of inkMat.
    cv::ximgproc::niBlackThreshold(page, result, 255, cv::THRESH_BINARY, kWindow, 0.34,
                                   cv::ximgproc::BINARIZATION_SAUVOLA, 128);
    benchmark::DoNotOptimize(result.data);
  });
}

void BM_Wolf(benchmark::State& state) {
  const QImage& page = grayPage(int(state.range(0)));
  measure(state, [&] {
    // The 0.3 matches the k given to OpenCV in BM_OpenCvWolf; 1 and 254 have no counterpart in
    // that call.
    benchmark::DoNotOptimize(binarizeWolf(page, QSize(kWindow, kWindow), 1, 254, 0.3));
  });
}

// The text-line finder's window, whose sums run in 32 bits.
void BM_WolfSmallWindow(benchmark::State& state) {
  const QImage& page = grayPage(int(state.range(0)));
  measure(state, [&] { benchmark::DoNotOptimize(binarizeWolf(page, QSize(31, 31), 1, 254, 0.3)); });
}

void BM_OpenCvWolf(benchmark::State& state) {
  const cv::Mat page = grayMat(int(state.range(0)));
  measure(state, [&] {
    cv::Mat result;
    // Wolf's threshold also uses the darkest grey and the largest window deviation of the whole
    // image, so no pixel can be decided until the full page has been scanned.
    cv::ximgproc::niBlackThreshold(page, result, 255, cv::THRESH_BINARY, kWindow, 0.3,
                                   cv::ximgproc::BINARIZATION_WOLF);
    benchmark::DoNotOptimize(result.data);
  });
}

void BM_PolynomialSurface85(benchmark::State& state) {
  // The page is reduced once, outside the measurement; fitting the surface and rendering it are
  // both timed. The first 300 is a resolution, the others are a size in pixels.
  const GrayImage small = scaleToGray(GrayImage(grayPage(300)), QSize(300, 300));
  measure(state, [&] {
    const PolynomialSurface surface(8, 5, small);
    benchmark::DoNotOptimize(surface.render(small.size()));
  });
}

void BM_SkewFinder(benchmark::State& state) {
  const BinaryImage& page = binaryPage(300);
  // A new SkewFinder is made for every call, so its construction is part of the time. The angle
  // found is not checked.
  measure(state, [&] { benchmark::DoNotOptimize(SkewFinder().findSkew(page)); });
}

// Grey minimum and maximum filters of side args[1] beside cv::erode / cv::dilate (OpenCV's
// names are the other way round: its dilation spreads light); the border is the same constant
// white. With args[2] = 0 both make a fresh result every call; with 1 both write into the
// same result every time, so that neither pays the first touch of fresh pages.
template <bool kMinimum>
void grayFilterBesideOpenCv(benchmark::State& state) {
  // Set here because this path goes through runBesidePeer, not measure, which otherwise does it.
  cv::setNumThreads(1);
  const int dpi = int(state.range(0));
  const int side = int(state.range(1));
  const QImage& page = grayPage(dpi);
  const cv::Mat mat = grayMat(dpi);
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side));
  const Brick brick(QSize(side, side));
  GrayImage reusedResult;
  runBesidePeer(
      state, "opencv",
      [&] {
        GrayImage fresh;
        // The untouched GrayImage costs next to nothing in reuse mode; reusedResult outlives the
        // lambda call and so carries its buffer to the next iteration.
        GrayImage& result = state.range(2) ? reusedResult : fresh;
        if (kMinimum) {
          dilateGray(page, brick, page.rect(), 255, result);
        } else {
          erodeGray(page, brick, page.rect(), 255, result);
        }
        benchmark::DoNotOptimize(result.data());
      },
      [&, reused = cv::Mat()]() mutable {
        // The reused matrix is a member of the closure, which is why the lambda has to be mutable.
        cv::Mat fresh;
        cv::Mat& result = state.range(2) ? reused : fresh;
        if (kMinimum) {
          // A border of 255 can never win a minimum, so the outside leaves this result unchanged.
          cv::erode(mat, result, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                    cv::Scalar(255));
        } else {
          // In a maximum the white border does win: with side 15 the window reaches 7 pixels each
          // way, so the outer 7 pixels of the result turn white.
          cv::dilate(mat, result, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                     cv::Scalar(255));
        }
        benchmark::DoNotOptimize(result.data);
      });
}

void BM_DilateGrayBesideOpenCv(benchmark::State& state) { grayFilterBesideOpenCv<true>(state); }
void BM_ErodeGrayBesideOpenCv(benchmark::State& state) { grayFilterBesideOpenCv<false>(state); }

// Bi-level dilation and erosion of side args[1] beside OpenCV's on the page as bytes (ink 255).
// Ours always makes a fresh result; OpenCV too with args[2] = 0, and with 1 it writes into the
// same matrix every time (its best case).
template <bool kDilate>
void brickBesideOpenCv(benchmark::State& state) {
  cv::setNumThreads(1);
  const int dpi = int(state.range(0));
  const int side = int(state.range(1));
  const BinaryImage& page = binaryPage(dpi);
  const cv::Mat mat = inkMat(dpi);
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side));
  const Brick brick(QSize(side, side));
  runBesidePeer(
      state, "opencv",
      [&] {
        // The result is created and released inside the call, so both costs count in our time
        // whatever args[2] says.
        const BinaryImage result =
            kDilate ? dilateBrick(page, brick, WHITE) : erodeBrick(page, brick, WHITE);
        benchmark::DoNotOptimize(result.data());
      },
      [&, reused = cv::Mat()]() mutable {
        cv::Mat fresh;
        cv::Mat& result = state.range(2) ? reused : fresh;
        if (kDilate) {
          cv::dilate(mat, result, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::Scalar(0));
        } else {
          // Outside the page counts as paper, so erosion also eats ink at the edge: up to 15
          // pixels deep for side 31.
          cv::erode(mat, result, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::Scalar(0));
        }
        benchmark::DoNotOptimize(result.data);
      });
}

// True maps straight to cv::dilate here because ink is 255. In the grey pair above, ink is dark
// and true maps to cv::erode.
void BM_DilateBrickBesideOpenCv(benchmark::State& state) { brickBesideOpenCv<true>(state); }
void BM_ErodeBrickBesideOpenCv(benchmark::State& state) { brickBesideOpenCv<false>(state); }

// The argument is the dpi read through state.range(0). Ours and OpenCV's are separate benchmarks
// down to BM_OpenCvWolf, run one after the other and without a ratio counter.
BENCHMARK(BM_CloseBrick200)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvClose200)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DilateBrick30)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvDilate30)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sauvola)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvSauvola)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wolf)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WolfSmallWindow)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvWolf)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
// This and BM_SkewFinder take no argument because they fix the page at 300 dpi and never read
// state.range.
BENCHMARK(BM_PolynomialSurface85)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkewFinder)->Unit(benchmark::kMillisecond);
// The product gives 2 * 2 * 2 = 8 cases, in the order dpi, side, reuse that the function reads.
// Manual time is required because runBesidePeer reports our share of each iteration itself.
BENCHMARK(BM_DilateGrayBesideOpenCv)
    ->ArgsProduct({{300, 600}, {3, 15}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ErodeGrayBesideOpenCv)
    ->ArgsProduct({{300, 600}, {3, 15}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// These are 2 * 3 * 2 = 12 cases. The sides are odd, so OpenCV's default anchor sits on the exact
// middle pixel.
BENCHMARK(BM_DilateBrickBesideOpenCv)
    ->ArgsProduct({{300, 600}, {3, 9, 31}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ErodeBrickBesideOpenCv)
    ->ArgsProduct({{300, 600}, {3, 9, 31}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

#include "imaging/BackgroundEstimation.h"

#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/DebugImages.h"
#include "core/TaskStatus.h"
#include "imaging/BinaryImage.h"
#include "imaging/Brick.h"
#include "imaging/GrayMorphology.h"
#include "imaging/Grayscale.h"
#include "imaging/GrayscaleHistogram.h"
#include "imaging/Morphology.h"
#include "imaging/PolygonRasterizer.h"
#include "imaging/PolynomialLine.h"
#include "imaging/ScaleToGray.h"
#include "imaging/SeedFill.h"

namespace imageproc {
namespace {

// Pixels darker than the fitted line by more than this are not paper.
constexpr int kDarkerThanPaper = 30;

void addDebug(DebugImages* dbg, const GrayImage& image, const char* label) {
  if (dbg) dbg->add(image.toQImage(), label);
}

void addDebug(DebugImages* dbg, const BinaryImage& image, const char* label) {
  if (dbg) dbg->add(image, label);
}

void setWhite(BinaryImage& image, int x, int y) {
  image.data()[ptrdiff_t(y) * image.wordsPerLine() + (x >> 5)] &= ~(uint32_t{1} << (31 - (x & 31)));
}

// Method 2: per column, dark runs with lighter pixels above and below rise to the lower of
// the two surrounding maxima.
void raiseDarkRunsPerColumn(GrayImage& image) {
  const int w = image.width(), h = image.height(), stride = image.stride();
  uint8_t* data = image.data();
  std::vector<uint8_t> maxAbove(size_t(h), 0);
  for (int x = 0; x < w; ++x) {
    uint8_t running = 0;
    for (int y = 0; y < h; ++y) {
      running = std::max(running, data[ptrdiff_t(y) * stride + x]);
      maxAbove[size_t(y)] = running;
    }
    uint8_t carried = 0;
    for (int y = h - 1; y >= 0; --y) {
      uint8_t& pixel = data[ptrdiff_t(y) * stride + x];
      carried = std::max(pixel, std::min(carried, maxAbove[size_t(y)]));
      pixel = carried;
    }
  }
}

// Two candidate clean-ups of text; the seed-fill one wins unless it leaves more than 1% of the
// page clearly off its smooth approximation.
void removeText(GrayImage& d, DebugImages* dbg) {
  QImage filled = framedImage(d.size(), 255, 0).toQImage();
  seedFillGrayInPlace(filled, d.toQImage(), EightConnected);
  const GrayImage f = openGray(filled, QSize(1, 20), 0);
  addDebug(dbg, f, "preproc_method1");

  raiseDarkRunsPerColumn(d);
  addDebug(dbg, d, "preproc_method2");

  // Saturating, not wrapping: where method 1 comes out a level or two brighter, a wrapped
  // difference would read as a near-white outlier and throw the comparison.
  GrayImage diff(d.size());
  const int w = d.width(), h = d.height();
  for (int y = 0; y < h; ++y) {
    const uint8_t* dl = d.data() + ptrdiff_t(y) * d.stride();
    const uint8_t* fl = f.data() + ptrdiff_t(y) * f.stride();
    uint8_t* out = diff.data() + ptrdiff_t(y) * diff.stride();
    for (int x = 0; x < w; ++x) out[x] = uint8_t(std::max(0, dl[x] - fl[x]));
  }
  addDebug(dbg, diff, "raw_diff");

  const GrayImage approx = PolynomialSurface(3, 3, diff).render(diff.size());
  addDebug(dbg, approx, "approx_diff");
  for (int y = 0; y < h; ++y) {
    const uint8_t* al = approx.data() + ptrdiff_t(y) * approx.stride();
    uint8_t* out = diff.data() + ptrdiff_t(y) * diff.stride();
    for (int x = 0; x < w; ++x) out[x] = uint8_t(std::abs(al[x] - out[x]));
  }
  addDebug(dbg, diff, "raw_vs_approx_diff");

  const GrayscaleHistogram histogram(diff.toQImage());
  int offPixels = 0;
  for (int level = 11; level < 256; ++level) offPixels += histogram[level];
  if (w * h * 0.01 > offPixels) {
    d = f;
    addDebug(dbg, d, "use_method1");
  } else {
    addDebug(dbg, d, "use_method2");
  }
}

// Clears the mask where a pixel is clearly darker than a low-degree fit of its line.
void dropDarkerThanLine(const GrayImage& d, BinaryImage& mask, int degree, bool columns) {
  const int w = d.width(), h = d.height(), stride = d.stride();
  const int lines = columns ? w : h;
  const int length = columns ? h : w;
  const int step = columns ? stride : 1;
  std::vector<uint8_t> fitted(static_cast<size_t>(length));
  for (int i = 0; i < lines; ++i) {
    const uint8_t* first = d.data() + (columns ? i : ptrdiff_t(i) * stride);
    PolynomialLine(degree, first, length, step).output(fitted.data(), length, 1);
    for (int j = 0; j < length; ++j) {
      if (first[ptrdiff_t(j) * step] + kDarkerThanPaper < fitted[size_t(j)]) {
        if (columns) {
          setWhite(mask, i, j);
        } else {
          setWhite(mask, j, i);
        }
      }
    }
  }
}

// Rows, then columns, with under a quarter of candidates are dropped whole.
void dropSparseLines(BinaryImage& mask) {
  const int w = mask.width(), h = mask.height();
  for (int y = 0; y < h; ++y) {
    if (mask.countBlackPixels(QRect(0, y, w, 1)) < w / 4) mask.fill(QRect(0, y, w, 1), WHITE);
  }
  for (int x = 0; x < w; ++x) {
    if (mask.countBlackPixels(QRect(x, 0, 1, h)) < h / 4) mask.fill(QRect(x, 0, 1, h), WHITE);
  }
}

}  // namespace

PolynomialSurface estimateBackground(const GrayImage& image, const QPolygonF& areaToConsider,
                                     const TaskStatus& status, DebugImages* dbg) {
  const QSize reduced = image.size().scaled(300, 300, Qt::KeepAspectRatio);
  GrayImage d = scaleToGray(image, reduced);
  addDebug(dbg, d, "downscaled");

  status.throwIfCancelled();
  removeText(d, dbg);
  status.throwIfCancelled();

  BinaryImage mask(d.size(), BLACK);
  if (!areaToConsider.isEmpty()) {
    const QTransform toReduced = QTransform::fromScale(double(d.width()) / image.width(),
                                                       double(d.height()) / image.height());
    PolygonRasterizer::fillExcept(mask, WHITE, toReduced.map(areaToConsider), Qt::WindingFill);
  }
  addDebug(dbg, mask, "areaToConsider");

  status.throwIfCancelled();
  dropDarkerThanLine(d, mask, 2, true);
  status.throwIfCancelled();
  dropDarkerThanLine(d, mask, 4, false);
  addDebug(dbg, mask, "mask");

  status.throwIfCancelled();
  mask = erodeBrick(mask, Brick(QSize(3, 3)), BLACK);
  addDebug(dbg, mask, "eroded");

  status.throwIfCancelled();
  dropSparseLines(mask);
  addDebug(dbg, mask, "lines_extended");

  status.throwIfCancelled();
  return PolynomialSurface(8, 5, d, mask);
}

}  // namespace imageproc

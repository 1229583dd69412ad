#include "imaging/GrayscaleHistogram.h"

#include <QImage>
#include <QtEndian>
#include <array>
#include <stdexcept>

#include "imaging/BinaryImage.h"
#include "imaging/BitOps.h"
#include "imaging/GrayLevel.h"
#include "imaging/Grayscale.h"
#include "imaging/ImageFormats.h"

namespace imageproc {

namespace {

// Bins of palette entries 0 and 1; without a palette 0 counts as white and 1 as black.
std::pair<int, int> monoBins(const QImage& image) {
  if (image.colorCount() < 2) {
    return {255, 0};
  }
  return {grayLevel(image.color(0)), grayLevel(image.color(1))};
}

}  // namespace

GrayscaleHistogram::GrayscaleHistogram(const QImage& image) {
  if (image.isNull()) {
    return;
  }
  if (isMono(image)) {
    countMono(image);
    return;
  }
  // Every other format counts the level its grey conversion gives the pixel. Paper is mostly
  // one level, and each count of a bin would wait for the one before it: four sets of bins,
  // one per pixel of four, summed at the end.
  const QImage gray = toGrayscale(image);
  const int width = gray.width();
  std::array<std::array<int, 256>, 4> bins{};
  for (int y = 0; y < gray.height(); ++y) {
    const uchar* line = gray.constScanLine(y);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
      ++bins[0][line[x]];
      ++bins[1][line[x + 1]];
      ++bins[2][line[x + 2]];
      ++bins[3][line[x + 3]];
    }
    for (; x < width; ++x) {
      ++bins[0][line[x]];
    }
  }
  for (int level = 0; level < 256; ++level) {
    m_bins[size_t(level)] = bins[0][size_t(level)] + bins[1][size_t(level)] +
                            bins[2][size_t(level)] + bins[3][size_t(level)];
  }
}

GrayscaleHistogram::GrayscaleHistogram(const QImage& image, const BinaryImage& mask) {
  if (image.isNull()) {
    return;
  }
  if (mask.size() != image.size()) {
    throw std::invalid_argument("GrayscaleHistogram: img and mask have different sizes");
  }
  if (isMono(image)) {
    countMono(image.convertToFormat(QImage::Format_Mono), mask);
    return;
  }
  const QImage gray = toGrayscale(image);
  for (int y = 0; y < gray.height(); ++y) {
    const uchar* line = gray.constScanLine(y);
    for (int x = 0; x < gray.width(); ++x) {
      if (mask.getPixel(x, y) == BLACK) {
        ++m_bins[line[x]];
      }
    }
  }
}

void GrayscaleHistogram::countMono(const QImage& image) {
  const int width = image.width();
  const int wholeBytes = width / 8;
  const int rest = width % 8;
  // The valid bits of a partial last byte: high ones most significant first, low ones else.
  const uint8_t lastMask = image.format() == QImage::Format_Mono ? uint8_t(0xFF << (8 - rest))
                                                                 : uint8_t((1 << rest) - 1);
  int64_t ones = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int i = 0; i < wholeBytes; ++i) {
      ones += kBitCounts[line[i]];
    }
    if (rest) {
      ones += kBitCounts[line[wholeBytes] & lastMask];
    }
  }
  const auto [zeroBin, oneBin] = monoBins(image);
  m_bins[zeroBin] += int(int64_t(width) * image.height() - ones);
  m_bins[oneBin] += int(ones);
}

void GrayscaleHistogram::countMono(const QImage& image, const BinaryImage& mask) {
  const int wpl = mask.wordsPerLine();
  const uint32_t lastMask = maskUpToBit((mask.width() - 1) & 31);
  const uint32_t* maskLine = mask.data();
  int64_t ones = 0;
  int64_t zeros = 0;
  for (int y = 0; y < image.height(); ++y, maskLine += wpl) {
    const uchar* line = image.constScanLine(y);
    for (int i = 0; i < wpl; ++i) {
      const uint32_t selected = maskLine[i] & (i == wpl - 1 ? lastMask : ~uint32_t{0});
      const int set = countBits(qFromBigEndian<uint32_t>(line + 4 * i) & selected);
      ones += set;
      zeros += countBits(selected) - set;
    }
  }
  const auto [zeroBin, oneBin] = monoBins(image);
  m_bins[zeroBin] += int(zeros);
  m_bins[oneBin] += int(ones);
}

}  // namespace imageproc

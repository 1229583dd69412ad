#include "imaging/GrayMorphology.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/Grayscale.h"
#include "imaging/MorphologyArguments.h"
#include "imaging/RunningExtremeColumns.h"

namespace imageproc {

namespace {

struct Darker {
  static uint8_t pick(uint8_t a, uint8_t b) { return std::min(a, b); }
};

struct Lighter {
  static uint8_t pick(uint8_t a, uint8_t b) { return std::max(a, b); }
};

// out[x] = Pick over line[x .. x + length - 1] for x < n; line holds n + length - 1 values.
// Each pass doubles the span every value covers (k -> 2k) in two ping-pong buffers, and the
// last one joins two overlapping spans, so a window of any length costs about log2(length)
// vectorised passes over a row that stays in cache.
template <typename Pick>
void filterGrayLine(const uint8_t* line, uint8_t* out, int n, int length, uint8_t* scratchA,
                    uint8_t* scratchB) {
  if (length == 3) {
    combineRows<uint8_t, Pick>(line, line + 1, line + 2, out, n);
    return;
  }
  const uint8_t* a = line;
  int covered = 1;
  int values = n + length - 1;
  uint8_t* next = scratchA;
  for (; 2 * covered <= length; covered *= 2) {
    values -= covered;
    combineRows<uint8_t, Pick>(a, a + covered, next, values);
    a = next;
    next = next == scratchA ? scratchB : scratchA;
  }
  if (covered < length) {
    combineRows<uint8_t, Pick>(a, a + (length - covered), out, n);
  } else {
    std::copy(a, a + n, out);
  }
}

template <typename Pick>
void filterGray(const char* name, const QImage& srcImage, const Brick& brick, const QRect& dstArea,
                uint8_t srcSurroundings, GrayImage& result) {
  checkMorphologyArguments(name, srcImage.isNull(), brick.isEmpty(), &dstArea);
  const QImage src = toGrayscale(srcImage);
  if (result.size() != dstArea.size()) {
    result = GrayImage(dstArea.size());
  }
  const int w = dstArea.width();
  const int h = dstArea.height();
  uint8_t* out = result.data();
  const ptrdiff_t outStride = result.stride();
  const QRect reach = src.rect().adjusted(brick.minX(), brick.minY(), brick.maxX(), brick.maxY());
  if (!reach.intersects(dstArea)) {
    for (int y = 0; y < h; ++y) {
      std::fill(out + y * outStride, out + y * outStride + w, srcSurroundings);
    }
    return;
  }

  // Every source position any output reads, in source coordinates: output (x, y) reads
  // needed columns x .. x + brick width - 1 of needed rows y .. y + brick height - 1.
  const QRect needed = dstArea.adjusted(-brick.maxX(), -brick.maxY(), -brick.minX(), -brick.minY());
  const QRect inside = needed.intersected(src.rect());
  const int lineLength = needed.width();
  // Outputs [x0, x1) read only source columns and are filtered straight from the source row;
  // the few at the sides whose window reaches past the source go through a padded line that
  // keeps the surroundings wherever there is no source.
  const int length = brick.width();
  const int innerFirst = inside.left() - needed.left();
  const int innerLast = inside.right() - needed.left();
  const int x0 = std::min(innerFirst, w);
  const int x1 = std::max(x0, std::min(w, innerLast - length + 2));
  std::vector<uint8_t> padded(size_t(lineLength), srcSurroundings);
  std::vector<uint8_t> scratch(2 * size_t(lineLength));
  uint8_t* const scratchA = scratch.data();
  uint8_t* const scratchB = scratch.data() + lineLength;
  // Copies the source part of needed columns [from, to) into the padded line.
  auto pad = [&](const uint8_t* srcRow, int from, int to) {
    const int a = std::max(from, innerFirst);
    const int b = std::min(to, innerLast + 1);
    if (a < b) {
      std::copy(srcRow + (a - innerFirst), srcRow + (b - innerFirst), padded.data() + a);
    }
  };
  auto produceRow = [&](int r, uint8_t* row) {
    const int sy = needed.top() + r;
    if (sy < inside.top() || sy > inside.bottom()) {
      std::fill(row, row + w, srcSurroundings);
      return;
    }
    const uint8_t* srcRow = src.constScanLine(sy) + inside.left();
    if (x1 > x0) {
      filterGrayLine<Pick>(srcRow + (x0 - innerFirst), row + x0, x1 - x0, length, scratchA,
                           scratchB);
    }
    if (x0 > 0) {
      pad(srcRow, 0, x0 + length - 1);
      filterGrayLine<Pick>(padded.data(), row, x0, length, scratchA, scratchB);
    }
    if (x1 < w) {
      pad(srcRow, x1, lineLength);
      filterGrayLine<Pick>(padded.data() + x1, row + x1, w - x1, length, scratchA, scratchB);
    }
  };
  runningExtremeColumns<uint8_t, Pick>(w, h, brick.height(), produceRow,
                                       [&](int y) { return out + y * outStride; });
}

template <typename Pick>
GrayImage filterGray(const char* name, const QImage& src, const Brick& brick, const QRect& dstArea,
                     uint8_t srcSurroundings) {
  GrayImage result;
  filterGray<Pick>(name, src, brick, dstArea, srcSurroundings, result);
  return result;
}

}  // namespace

GrayImage dilateGray(const QImage& src, const Brick& brick, const QRect& dstArea,
                     unsigned char srcSurroundings) {
  return filterGray<Darker>("dilateGray", src, brick, dstArea, srcSurroundings);
}

void dilateGray(const QImage& src, const Brick& brick, const QRect& dstArea,
                unsigned char srcSurroundings, GrayImage& result) {
  filterGray<Darker>("dilateGray", src, brick, dstArea, srcSurroundings, result);
}

GrayImage dilateGray(const QImage& src, const Brick& brick, unsigned char srcSurroundings) {
  return dilateGray(src, brick, src.rect(), srcSurroundings);
}

GrayImage erodeGray(const QImage& src, const Brick& brick, const QRect& dstArea,
                    unsigned char srcSurroundings) {
  return filterGray<Lighter>("erodeGray", src, brick, dstArea, srcSurroundings);
}

void erodeGray(const QImage& src, const Brick& brick, const QRect& dstArea,
               unsigned char srcSurroundings, GrayImage& result) {
  filterGray<Lighter>("erodeGray", src, brick, dstArea, srcSurroundings, result);
}

GrayImage erodeGray(const QImage& src, const Brick& brick, unsigned char srcSurroundings) {
  return erodeGray(src, brick, src.rect(), srcSurroundings);
}

namespace {

template <typename First, typename Second>
GrayImage openOrCloseGray(const char* name, const QImage& src, const QSize& brickSize,
                          const QRect& dstArea, uint8_t srcSurroundings) {
  checkMorphologyArguments(name, src.isNull(), brickSize.isEmpty(), &dstArea);
  const Brick brick(brickSize);
  // Exactly the positions the second step reads.
  const QRect firstArea = dstArea.adjusted(brick.minX(), brick.minY(), brick.maxX(), brick.maxY());
  const GrayImage intermediate = filterGray<First>(name, src, brick, firstArea, srcSurroundings);
  return filterGray<Second>(name, intermediate.toQImage(), brick.flipped(),
                            dstArea.translated(-firstArea.topLeft()), srcSurroundings);
}

}  // namespace

GrayImage openGray(const QImage& src, const QSize& brickSize, const QRect& dstArea,
                   unsigned char srcSurroundings) {
  return openOrCloseGray<Lighter, Darker>("openGray", src, brickSize, dstArea, srcSurroundings);
}

GrayImage openGray(const QImage& src, const QSize& brickSize, unsigned char srcSurroundings) {
  return openGray(src, brickSize, src.rect(), srcSurroundings);
}

GrayImage closeGray(const QImage& src, const QSize& brickSize, const QRect& dstArea,
                    unsigned char srcSurroundings) {
  return openOrCloseGray<Darker, Lighter>("closeGray", src, brickSize, dstArea, srcSurroundings);
}

GrayImage closeGray(const QImage& src, const QSize& brickSize, unsigned char srcSurroundings) {
  return closeGray(src, brickSize, src.rect(), srcSurroundings);
}

}  // namespace imageproc

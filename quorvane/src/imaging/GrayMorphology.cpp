#include "imaging/GrayMorphology.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "imaging/Grayscale.h"
#include "imaging/MorphologyArguments.h"

namespace imageproc {

namespace {

struct Darker {
  static uint8_t pick(uint8_t a, uint8_t b) { return std::min(a, b); }
};

struct Lighter {
  static uint8_t pick(uint8_t a, uint8_t b) { return std::max(a, b); }
};

// A read-only window on grey bytes: row r, column c at data[r * stride + c].
struct GrayView {
  const uint8_t* data;
  ptrdiff_t stride;
};

// Output x (0 .. n - 1) of one line = Pick over line[x + lo .. x + hi]. Outputs come in
// blocks of L = hi - lo + 1: every window of a block holds the middle c of the block's source
// span, so running extremes from c leftward and rightward give each output with one more
// comparison, whatever the window length.
template <typename Pick>
void filterLine(const uint8_t* line, uint8_t* out, int n, int lo, int hi, uint8_t* scratch) {
  const int length = hi - lo + 1;
  for (int b0 = 0; b0 < n; b0 += length) {
    const int b1 = std::min(b0 + length, n) - 1;
    const int first = b0 + lo;
    const int last = b1 + hi;
    const int c = (first + last) >> 1;
    // ext[i - first] holds the extreme of line[i .. c] left of c and of line[c .. i] from c on.
    uint8_t* ext = scratch;
    ext[c - first] = line[c];
    for (int i = c - 1; i >= first; --i) {
      ext[i - first] = Pick::pick(line[i], ext[i + 1 - first]);
    }
    for (int i = c + 1; i <= last; ++i) {
      ext[i - first] = Pick::pick(line[i], ext[i - 1 - first]);
    }
    for (int x = b0; x <= b1; ++x) {
      out[x] = Pick::pick(ext[x + lo - first], ext[x + hi - first]);
    }
  }
}

// The same along columns, whole rows at a time (contiguous, so the row loops vectorise).
// Output row y = Pick over source rows y + lo .. y + hi.
template <typename Pick>
void filterColumns(const GrayView& src, int width, uint8_t* out, ptrdiff_t outStride, int n, int lo,
                   int hi) {
  const int length = hi - lo + 1;
  std::vector<uint8_t> scratch(size_t(2 * (length - 1) + 1) * size_t(width));
  for (int b0 = 0; b0 < n; b0 += length) {
    const int b1 = std::min(b0 + length, n) - 1;
    const int first = b0 + lo;
    const int last = b1 + hi;
    const int c = (first + last) >> 1;
    auto ext = [&](int r) { return scratch.data() + size_t(r - first) * size_t(width); };
    auto row = [&](int r) { return src.data + r * src.stride; };
    std::copy(row(c), row(c) + width, ext(c));
    for (int r = c - 1; r >= first; --r) {
      uint8_t* __restrict e = ext(r);
      const uint8_t* __restrict s = row(r);
      const uint8_t* __restrict next = ext(r + 1);
      for (int x = 0; x < width; ++x) {
        e[x] = Pick::pick(s[x], next[x]);
      }
    }
    for (int r = c + 1; r <= last; ++r) {
      uint8_t* __restrict e = ext(r);
      const uint8_t* __restrict s = row(r);
      const uint8_t* __restrict prev = ext(r - 1);
      for (int x = 0; x < width; ++x) {
        e[x] = Pick::pick(s[x], prev[x]);
      }
    }
    for (int y = b0; y <= b1; ++y) {
      uint8_t* __restrict o = out + y * outStride;
      const uint8_t* __restrict a = ext(y + lo);
      const uint8_t* __restrict b = ext(y + hi);
      for (int x = 0; x < width; ++x) {
        o[x] = Pick::pick(a[x], b[x]);
      }
    }
  }
}

template <typename Pick>
GrayImage filterGray(const char* name, const QImage& srcImage, const Brick& brick,
                     const QRect& dstArea, uint8_t srcSurroundings) {
  checkMorphologyArguments(name, srcImage.isNull(), brick.isEmpty(), &dstArea);
  const QImage src = toGrayscale(srcImage);
  GrayImage result(dstArea.size());
  const int w = dstArea.width();
  const int h = dstArea.height();
  const QRect reach = src.rect().adjusted(brick.minX(), brick.minY(), brick.maxX(), brick.maxY());
  if (!reach.intersects(dstArea)) {
    for (int y = 0; y < h; ++y) {
      std::fill(result.data() + y * result.stride(), result.data() + y * result.stride() + w,
                srcSurroundings);
    }
    return result;
  }

  // Every source position any output reads, in source coordinates.
  const QRect needed = dstArea.adjusted(-brick.maxX(), -brick.maxY(), -brick.minX(), -brick.minY());
  QImage padded;
  GrayView view;
  if (src.rect().contains(needed)) {
    view = GrayView{src.constBits() + needed.top() * src.bytesPerLine() + needed.left(),
                    src.bytesPerLine()};
  } else {
    padded = QImage(needed.size(), QImage::Format_Indexed8);
    if (padded.isNull()) {
      throw std::bad_alloc();
    }
    padded.fill(srcSurroundings);
    const QRect inside = needed.intersected(src.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      const uint8_t* from = src.constScanLine(y) + inside.left();
      std::copy(from, from + inside.width(),
                padded.scanLine(y - needed.top()) + (inside.left() - needed.left()));
    }
    view = GrayView{padded.constBits(), padded.bytesPerLine()};
  }

  // In the view, output (x, y) reads columns x + lo .. x + hi with lo = 0 at the left edge of
  // `needed`: the window of dst column x is needed columns x .. x + width - 1.
  const int loX = 0;
  const int hiX = brick.width() - 1;
  const int loY = 0;
  const int hiY = brick.height() - 1;
  std::vector<uint8_t> lineScratch(size_t(2 * (brick.width() - 1) + 1));
  uint8_t* out = result.data();
  const ptrdiff_t outStride = result.stride();
  if (brick.height() == 1) {
    for (int y = 0; y < h; ++y) {
      filterLine<Pick>(view.data + y * view.stride, out + y * outStride, w, loX, hiX,
                       lineScratch.data());
    }
  } else if (brick.width() == 1) {
    filterColumns<Pick>(view, w, out, outStride, h, loY, hiY);
  } else {
    // Rows first over every source row the column pass reads.
    const int rows = h + brick.height() - 1;
    std::vector<uint8_t> intermediate(size_t(rows) * size_t(w));
    for (int y = 0; y < rows; ++y) {
      filterLine<Pick>(view.data + y * view.stride, intermediate.data() + size_t(y) * w, w, loX,
                       hiX, lineScratch.data());
    }
    filterColumns<Pick>(GrayView{intermediate.data(), w}, w, out, outStride, h, loY, hiY);
  }
  return result;
}

}  // namespace

GrayImage dilateGray(const QImage& src, const Brick& brick, const QRect& dstArea,
                     unsigned char srcSurroundings) {
  return filterGray<Darker>("dilateGray", src, brick, dstArea, srcSurroundings);
}

GrayImage dilateGray(const QImage& src, const Brick& brick, unsigned char srcSurroundings) {
  return dilateGray(src, brick, src.rect(), srcSurroundings);
}

GrayImage erodeGray(const QImage& src, const Brick& brick, const QRect& dstArea,
                    unsigned char srcSurroundings) {
  return filterGray<Lighter>("erodeGray", src, brick, dstArea, srcSurroundings);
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

#include "imaging/Morphology.h"

#include <algorithm>
#include <vector>

#include "imaging/BitOps.h"
#include "imaging/MorphologyArguments.h"
#include "imaging/RasterOp.h"
#include "imaging/RunningExtremeColumns.h"

namespace imageproc {

namespace {

struct WordOr {
  static uint32_t pick(uint32_t a, uint32_t b) { return a | b; }
};

struct WordAnd {
  static uint32_t pick(uint32_t a, uint32_t b) { return a & b; }
};

// How one spreading combines pixels and the colour it spreads.
struct Spreading {
  const char* name;
  BWColor spreadColor;
};

const Spreading kDilate{"dilateBrick", BLACK};
const Spreading kErode{"erodeBrick", WHITE};

uint32_t wordOf(BWColor color) { return color == BLACK ? ~uint32_t{0} : 0; }

// to[i] = Combine(from[i], the 32 bits of `bits` starting at bit 32 * i + shift), for i < words
// (leftmost pixel in the MSB); just those bits when `from` is null. The shift
// is the same for every word, so the loops vectorise.
template <typename Combine>
void combineShiftedBits(const uint32_t* __restrict from, const uint32_t* __restrict bits, int shift,
                        uint32_t* __restrict to, int words) {
  const uint32_t* __restrict ahead = bits + (shift >> 5);
  const int s = shift & 31;
  if (s == 0) {
    for (int i = 0; i < words; ++i) {
      to[i] = from ? Combine::pick(from[i], ahead[i]) : ahead[i];
    }
    return;
  }
  for (int i = 0; i < words; ++i) {
    const uint32_t shifted = (ahead[i] << s) | (ahead[i + 1] >> (32 - s));
    to[i] = from ? Combine::pick(from[i], shifted) : shifted;
  }
}

// One source row as a bit line over the needed columns, the surroundings outside the source.
// The row is copied word for word into a buffer whose word 0 starts at a multiple of 32 left
// of both the source and the needed columns; the guard words on both sides keep the
// surroundings, and the source's last word has its bits beyond the width set to them.
class PaddedBitRow {
 public:
  PaddedBitRow(int srcWidth, int neededLeft, int neededWidth, BWColor surroundings)
      : m_srcWords((srcWidth + 31) / 32),
        m_lastMask(maskUpToBit((srcWidth - 1) & 31)),
        m_surroundings(wordOf(surroundings)) {
    const int base = std::min(neededLeft, 0);
    m_baseWords = base >= 0 ? 0 : (-base + 31) / 32;
    const int end = std::max(neededLeft + neededWidth, srcWidth);
    m_offset = neededLeft + 32 * m_baseWords;
    m_words.assign(size_t(m_baseWords + (end + 31) / 32 + 2), m_surroundings);
  }

  // Fills line (whole words over the needed columns) from the source row.
  template <typename Combine>
  void extract(const uint32_t* srcRow, uint32_t* line, int lineWords) {
    uint32_t* inside = m_words.data() + m_baseWords;
    std::copy(srcRow, srcRow + m_srcWords, inside);
    uint32_t& last = inside[m_srcWords - 1];
    last = (last & m_lastMask) | (m_surroundings & ~m_lastMask);
    combineShiftedBits<Combine>(nullptr, m_words.data(), m_offset, line, lineWords);
  }

 private:
  int m_srcWords;
  uint32_t m_lastMask;
  uint32_t m_surroundings;
  int m_baseWords = 0;
  int m_offset = 0;
  std::vector<uint32_t> m_words;
};

// out bit x = Combine over line bits x .. x + length - 1, for the words of n bits; line holds
// n + length - 1 bits and two spare words. Each pass doubles the bits every value covers,
// the last one joins two overlapping spans.
template <typename Combine>
void spreadBitLine(uint32_t* line, uint32_t* out, int n, int length, uint32_t* scratch) {
  int covered = 1;
  int values = n + length - 1;
  uint32_t* a = line;
  uint32_t* next = scratch;
  auto pass = [](const uint32_t* from, int shift, uint32_t* to, int bits) {
    combineShiftedBits<Combine>(from, from, shift, to, (bits + 31) / 32);
  };
  for (; 2 * covered <= length; covered *= 2) {
    values -= covered;
    pass(a, covered, next, values);
    std::swap(a, next);
  }
  if (covered < length) {
    pass(a, length - covered, out, n);
  } else {
    std::copy(a, a + (n + 31) / 32, out);
  }
}

// Rows of the result are made one at a time: a source row through its padded bit line and
// the row pass into a ring of a few rows, which the column pass combines. Only the result
// is page-sized, so no fresh working buffer pays first-touch page faults.
template <typename Combine>
BinaryImage spread(const BinaryImage& src, const Brick& brick, const QRect& dstArea,
                   BWColor srcSurroundings, const Spreading& spreading) {
  checkMorphologyArguments(spreading.name, src.isNull(), brick.isEmpty(), &dstArea);
  BinaryImage result(dstArea.size());
  const QRect reach = src.rect().adjusted(brick.minX(), brick.minY(), brick.maxX(), brick.maxY());
  if (!reach.intersects(dstArea)) {
    result.fill(srcSurroundings);
    return result;
  }
  // Output (x, y) reads needed columns x .. x + brick width - 1 of needed rows
  // y .. y + brick height - 1, in source coordinates.
  const QRect needed = dstArea.adjusted(-brick.maxX(), -brick.maxY(), -brick.minX(), -brick.minY());
  const int w = dstArea.width();
  const int wpl = result.wordsPerLine();
  const int lineWords = (needed.width() + 31) / 32;
  PaddedBitRow padded(src.width(), needed.left(), needed.width(), srcSurroundings);
  std::vector<uint32_t> line(size_t(lineWords) + 2, 0);
  std::vector<uint32_t> scratch(size_t(lineWords) + 2, 0);
  const uint32_t surroundings = wordOf(srcSurroundings);
  const uint32_t* srcWords = src.data();
  const int srcWpl = src.wordsPerLine();
  auto produceRow = [&](int r, uint32_t* row) {
    const int sy = needed.top() + r;
    if (sy < 0 || sy >= src.height()) {
      std::fill(row, row + wpl, surroundings);
      return;
    }
    padded.template extract<Combine>(srcWords + ptrdiff_t(sy) * srcWpl, line.data(), lineWords);
    spreadBitLine<Combine>(line.data(), row, w, brick.width(), scratch.data());
  };
  uint32_t* out = result.data();
  runningExtremeColumns<uint32_t, Combine>(wpl, dstArea.height(), brick.height(), produceRow,
                                           [&](int y) { return out + ptrdiff_t(y) * wpl; });
  return result;
}

BinaryImage spread(const BinaryImage& src, const Brick& brick, const QRect& dstArea,
                   BWColor srcSurroundings, const Spreading& spreading) {
  return spreading.spreadColor == BLACK
             ? spread<WordOr>(src, brick, dstArea, srcSurroundings, spreading)
             : spread<WordAnd>(src, brick, dstArea, srcSurroundings, spreading);
}

}  // namespace

BinaryImage dilateBrick(const BinaryImage& src, const Brick& brick, const QRect& dstArea,
                        BWColor srcSurroundings) {
  return spread(src, brick, dstArea, srcSurroundings, kDilate);
}

BinaryImage dilateBrick(const BinaryImage& src, const Brick& brick, BWColor srcSurroundings) {
  return dilateBrick(src, brick, src.rect(), srcSurroundings);
}

BinaryImage erodeBrick(const BinaryImage& src, const Brick& brick, const QRect& dstArea,
                       BWColor srcSurroundings) {
  return spread(src, brick, dstArea, srcSurroundings, kErode);
}

BinaryImage erodeBrick(const BinaryImage& src, const Brick& brick, BWColor srcSurroundings) {
  return erodeBrick(src, brick, src.rect(), srcSurroundings);
}

namespace {

// Opening (erode first) or closing (dilate first). The intermediate holds only the
// positions where the first step can differ from the surroundings and that the second
// step reads.
BinaryImage openOrClose(const char* name, const BinaryImage& src, const QSize& brickSize,
                        const QRect& dstArea, BWColor srcSurroundings, const Spreading& first,
                        const Spreading& second) {
  checkMorphologyArguments(name, src.isNull(), brickSize.isEmpty());
  const Brick brick(brickSize);
  QRect needed;
  if (srcSurroundings == first.spreadColor) {
    needed = src.rect().adjusted(brick.maxX(), brick.maxY(), brick.minX(), brick.minY());
    if (needed.isEmpty()) {
      return BinaryImage(dstArea.size(), srcSurroundings);
    }
  } else {
    needed = src.rect().adjusted(brick.minX(), brick.minY(), brick.maxX(), brick.maxY());
  }
  const QRect intermediateArea =
      dstArea.adjusted(brick.minX(), brick.minY(), brick.maxX(), brick.maxY()).intersected(needed);
  const BinaryImage intermediate = spread(src, brick, intermediateArea, srcSurroundings, first);
  return spread(intermediate, brick.flipped(), dstArea.translated(-intermediateArea.topLeft()),
                srcSurroundings, second);
}

}  // namespace

BinaryImage openBrick(const BinaryImage& src, const QSize& brickSize, const QRect& dstArea,
                      BWColor srcSurroundings) {
  return openOrClose("openBrick", src, brickSize, dstArea, srcSurroundings, kErode, kDilate);
}

BinaryImage openBrick(const BinaryImage& src, const QSize& brickSize, BWColor srcSurroundings) {
  return openBrick(src, brickSize, src.rect(), srcSurroundings);
}

BinaryImage closeBrick(const BinaryImage& src, const QSize& brickSize, const QRect& dstArea,
                       BWColor srcSurroundings) {
  return openOrClose("closeBrick", src, brickSize, dstArea, srcSurroundings, kDilate, kErode);
}

BinaryImage closeBrick(const BinaryImage& src, const QSize& brickSize, BWColor srcSurroundings) {
  return closeBrick(src, brickSize, src.rect(), srcSurroundings);
}

namespace {

// src's part under dstArea, which must lie inside src.
BinaryImage sourcePart(const BinaryImage& src, const QRect& dstArea) {
  if (dstArea == src.rect()) {
    return src;
  }
  BinaryImage part(dstArea.size());
  rasterOp<RopSrc>(part, part.rect(), src, dstArea.topLeft());
  return part;
}

}  // namespace

BinaryImage whiteTopHatTransform(const BinaryImage& src, const QSize& brickSize,
                                 const QRect& dstArea, BWColor srcSurroundings) {
  checkMorphologyArguments("whiteTopHatTransform", src.isNull(), brickSize.isEmpty(), &dstArea);
  BinaryImage result = sourcePart(src, dstArea);
  rasterOp<RopAnd<RopComplement<RopSrc>, RopDst>>(
      result, openBrick(src, brickSize, dstArea, srcSurroundings));
  return result;
}

BinaryImage whiteTopHatTransform(const BinaryImage& src, const QSize& brickSize,
                                 BWColor srcSurroundings) {
  return whiteTopHatTransform(src, brickSize, src.rect(), srcSurroundings);
}

BinaryImage blackTopHatTransform(const BinaryImage& src, const QSize& brickSize,
                                 const QRect& dstArea, BWColor srcSurroundings) {
  checkMorphologyArguments("blackTopHatTransform", src.isNull(), brickSize.isEmpty(), &dstArea);
  BinaryImage result = sourcePart(src, dstArea);
  rasterOp<RopAnd<RopSrc, RopComplement<RopDst>>>(
      result, closeBrick(src, brickSize, dstArea, srcSurroundings));
  return result;
}

BinaryImage blackTopHatTransform(const BinaryImage& src, const QSize& brickSize,
                                 BWColor srcSurroundings) {
  return blackTopHatTransform(src, brickSize, src.rect(), srcSurroundings);
}

}  // namespace imageproc

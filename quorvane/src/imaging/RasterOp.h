#pragma once

#include <QPoint>
#include <QRect>
#include <bit>
#include <cstdint>
#include <cstring>

#include "imaging/BinaryImage.h"
#include "imaging/BitOps.h"

namespace imageproc {

// Operator algebra: each type turns (source word, destination word) into the result word, a
// whole word of pixels at once (32 or 64 bits: the operators are bitwise). Composed at compile
// time so every combination is its own tight loop.
struct RopSrc {
  template <typename Word>
  static Word transform(Word src, Word) {
    return src;
  }
};

struct RopDst {
  template <typename Word>
  static Word transform(Word, Word dst) {
    return dst;
  }
};

template <typename Arg>
struct RopComplement {
  template <typename Word>
  static Word transform(Word src, Word dst) {
    return ~Arg::transform(src, dst);
  }
};

template <typename Arg1, typename Arg2>
struct RopAnd {
  template <typename Word>
  static Word transform(Word src, Word dst) {
    return Arg1::transform(src, dst) & Arg2::transform(src, dst);
  }
};

template <typename Arg1, typename Arg2>
struct RopOr {
  template <typename Word>
  static Word transform(Word src, Word dst) {
    return Arg1::transform(src, dst) | Arg2::transform(src, dst);
  }
};

template <typename Arg1, typename Arg2>
struct RopExclusiveOr {
  template <typename Word>
  static Word transform(Word src, Word dst) {
    return Arg1::transform(src, dst) ^ Arg2::transform(src, dst);
  }
};

namespace detail {

// Argument checks of the rectangle form; false for an empty rectangle (nothing to do).
bool checkRasterOpArea(const BinaryImage& dst, const QRect& dstRect, const BinaryImage& src,
                       const QPoint& srcPos);
void checkRasterOpImages(const BinaryImage& dst, const BinaryImage& src);

template <typename Rop>
inline uint32_t combineMasked(uint32_t src, uint32_t dst, uint32_t mask) {
  return (dst & ~mask) | (Rop::transform(src, dst) & mask);
}

// Two neighbouring 32-bit words of a row as one 64-bit word, leftmost pixel in the most
// significant bit, and back. The middle of a row is done 64 pixels a step this way.
inline uint64_t loadPair(const uint32_t* words) {
  uint64_t pair;
  std::memcpy(&pair, words, sizeof(pair));
  if constexpr (std::endian::native == std::endian::little) {
    pair = std::rotl(pair, 32);
  }
  return pair;
}

inline void storePair(uint32_t* words, uint64_t pair) {
  if constexpr (std::endian::native == std::endian::little) {
    pair = std::rotl(pair, 32);
  }
  std::memcpy(words, &pair, sizeof(pair));
}

// One row, source and destination at the same bit offset. Same-row moves within one image go
// in the direction that reads every source word before it is overwritten; a 64-bit step reads
// both its source words before it stores.
template <typename Rop>
void rasterRowAligned(uint32_t* dst, const uint32_t* src, int lastWord, uint32_t leftMask,
                      uint32_t rightMask, bool rightToLeft) {
  if (lastWord == 0) {
    dst[0] = combineMasked<Rop>(src[0], dst[0], leftMask & rightMask);
    return;
  }
  if (rightToLeft) {
    dst[lastWord] = combineMasked<Rop>(src[lastWord], dst[lastWord], rightMask);
    int k = lastWord - 1;
    for (; k > 1; k -= 2) {
      storePair(dst + k - 1, Rop::transform(loadPair(src + k - 1), loadPair(dst + k - 1)));
    }
    if (k == 1) {
      dst[1] = Rop::transform(src[1], dst[1]);
    }
    dst[0] = combineMasked<Rop>(src[0], dst[0], leftMask);
  } else {
    dst[0] = combineMasked<Rop>(src[0], dst[0], leftMask);
    int k = 1;
    for (; k + 1 < lastWord; k += 2) {
      storePair(dst + k, Rop::transform(loadPair(src + k), loadPair(dst + k)));
    }
    if (k < lastWord) {
      dst[k] = Rop::transform(src[k], dst[k]);
    }
    dst[lastWord] = combineMasked<Rop>(src[lastWord], dst[lastWord], rightMask);
  }
}

// One row with the source shifted by `shift` bits (1..31): destination word k takes
// (S[k] << shift) | (S[k + 1] >> (32 - shift)), two destination words a step as one 64-bit
// word. At the two ends a source word is read only when the mask needs its bits, so nothing
// outside the source span is touched, and every source word is read before the destination
// word that may alias it is stored.
template <typename Rop>
void rasterRowShifted(uint32_t* dst, const uint32_t* src, int lastWord, uint32_t leftMask,
                      uint32_t rightMask, int shift, bool rightToLeft) {
  const uint32_t fromFirst = ~uint32_t{0} << shift;
  const uint32_t fromSecond = ~uint32_t{0} >> (32 - shift);
  auto aligned = [shift](uint32_t first, uint32_t second) {
    return (first << shift) | (second >> (32 - shift));
  };
  // Destination words k and k + 1 from S[k], S[k + 1] (as one pair) and S[k + 2].
  auto alignedPair = [shift](uint64_t firstPair, uint32_t third) {
    return (firstPair << shift) | (third >> (32 - shift));
  };
  if (lastWord == 0) {
    const uint32_t mask = leftMask & rightMask;
    const uint32_t first = (mask & fromFirst) ? src[0] : 0;
    const uint32_t second = (mask & fromSecond) ? src[1] : 0;
    dst[0] = combineMasked<Rop>(aligned(first, second), dst[0], mask);
    return;
  }
  if (rightToLeft) {
    uint32_t second = (rightMask & fromSecond) ? src[lastWord + 1] : 0;
    uint32_t first = src[lastWord];
    dst[lastWord] = combineMasked<Rop>(aligned(first, second), dst[lastWord], rightMask);
    int k = lastWord - 1;
    for (; k > 1; k -= 2) {
      const uint64_t pair = loadPair(src + k - 1);
      storePair(dst + k - 1, Rop::transform(alignedPair(pair, first), loadPair(dst + k - 1)));
      first = uint32_t(pair >> 32);
    }
    if (k == 1) {
      second = first;
      first = src[1];
      dst[1] = Rop::transform(aligned(first, second), dst[1]);
    }
    second = first;
    first = (leftMask & fromFirst) ? src[0] : 0;
    dst[0] = combineMasked<Rop>(aligned(first, second), dst[0], leftMask);
  } else {
    uint32_t first = (leftMask & fromFirst) ? src[0] : 0;
    uint32_t second = src[1];
    dst[0] = combineMasked<Rop>(aligned(first, second), dst[0], leftMask);
    int k = 1;
    for (; k + 1 < lastWord; k += 2) {
      const uint64_t next = loadPair(src + k + 1);
      const uint64_t pair = (uint64_t(second) << 32) | (next >> 32);
      second = uint32_t(next);
      storePair(dst + k, Rop::transform(alignedPair(pair, second), loadPair(dst + k)));
    }
    if (k < lastWord) {
      first = second;
      second = src[k + 1];
      dst[k] = Rop::transform(aligned(first, second), dst[k]);
    }
    first = second;
    second = (rightMask & fromSecond) ? src[lastWord + 1] : 0;
    dst[lastWord] = combineMasked<Rop>(aligned(first, second), dst[lastWord], rightMask);
  }
}

template <typename Rop>
void rasterOpWords(BinaryImage& dst, const QRect& dstRect, const BinaryImage& src,
                   const QPoint& srcPos, bool bottomUp, bool rightToLeft) {
  // Destination first: it may detach, and when both are one object the source must be
  // read from the buffer the destination now owns.
  uint32_t* dstWords = dst.data();
  const uint32_t* srcWords = src.data();
  const int dstWpl = dst.wordsPerLine();
  const int srcWpl = src.wordsPerLine();
  const int dstBit = dstRect.x() & 31;
  const int srcBit = srcPos.x() & 31;
  const int firstWord = dstRect.x() >> 5;
  const int lastWord = (dstRect.right() >> 5) - firstWord;
  const uint32_t leftMask = maskFromBit(dstBit);
  const uint32_t rightMask = maskUpToBit(dstRect.right() & 31);
  const int shift = (srcBit - dstBit) & 31;
  // With the source further right within its word, the first aligned word starts one word
  // earlier in the source row.
  const int srcFirstWord = (srcPos.x() >> 5) - (dstBit > srcBit ? 1 : 0);

  const int rows = dstRect.height();
  const int firstDstRow = bottomUp ? dstRect.y() + rows - 1 : dstRect.y();
  const int firstSrcRow = bottomUp ? srcPos.y() + rows - 1 : srcPos.y();
  const ptrdiff_t dstStride = bottomUp ? -dstWpl : dstWpl;
  const ptrdiff_t srcStride = bottomUp ? -srcWpl : srcWpl;
  uint32_t* dstLine = dstWords + ptrdiff_t(firstDstRow) * dstWpl + firstWord;
  const uint32_t* srcLine = srcWords + ptrdiff_t(firstSrcRow) * srcWpl + srcFirstWord;
  for (int i = 0; i < rows; ++i, dstLine += dstStride, srcLine += srcStride) {
    if (shift == 0) {
      rasterRowAligned<Rop>(dstLine, srcLine, lastWord, leftMask, rightMask, rightToLeft);
    } else {
      rasterRowShifted<Rop>(dstLine, srcLine, lastWord, leftMask, rightMask, shift, rightToLeft);
    }
  }
}

}  // namespace detail

// Every pixel p of dstRect becomes Rop(src(srcPos + p - dstRect.topLeft()), dst(p)); dst and
// src may be one image, overlapping areas included.
template <typename Rop>
void rasterOp(BinaryImage& dst, const QRect& dstRect, const BinaryImage& src,
              const QPoint& srcPos) {
  if (!detail::checkRasterOpArea(dst, dstRect, src, srcPos)) {
    return;
  }
  const bool sameImage = &dst == &src;
  const bool bottomUp = sameImage && srcPos.y() < dstRect.y();
  const bool rightToLeft = sameImage && srcPos.y() == dstRect.y() && srcPos.x() < dstRect.x();
  detail::rasterOpWords<Rop>(dst, dstRect, src, srcPos, bottomUp, rightToLeft);
}

// Both images of one size, combined pixel by pixel.
template <typename Rop>
void rasterOp(BinaryImage& dst, const BinaryImage& src) {
  detail::checkRasterOpImages(dst, src);
  detail::rasterOpWords<Rop>(dst, dst.rect(), src, QPoint(0, 0), false, false);
}

// Lets a caller choose the operator at run time (one virtual call per rectangle).
class AbstractRasterOp {
 public:
  virtual ~AbstractRasterOp() = default;

  virtual void operator()(BinaryImage& dst, const QRect& dstRect, const BinaryImage& src,
                          const QPoint& srcPos) const = 0;
};

template <typename Rop>
class TemplateRasterOp : public AbstractRasterOp {
 public:
  void operator()(BinaryImage& dst, const QRect& dstRect, const BinaryImage& src,
                  const QPoint& srcPos) const override {
    rasterOp<Rop>(dst, dstRect, src, srcPos);
  }
};

}  // namespace imageproc

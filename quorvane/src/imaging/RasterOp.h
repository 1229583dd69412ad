#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>

#include "imaging/BinaryImage.h"
#include "imaging/BitOps.h"

namespace imageproc {

// Operator algebra: each type turns (source word, destination word) into the result word,
// 32 pixels at once. Composed at compile time so every combination is its own tight loop.
struct RopSrc {
  static uint32_t transform(uint32_t src, uint32_t) { return src; }
};

struct RopDst {
  static uint32_t transform(uint32_t, uint32_t dst) { return dst; }
};

template <typename Arg>
struct RopComplement {
  static uint32_t transform(uint32_t src, uint32_t dst) { return ~Arg::transform(src, dst); }
};

template <typename Arg1, typename Arg2>
struct RopAnd {
  static uint32_t transform(uint32_t src, uint32_t dst) {
    return Arg1::transform(src, dst) & Arg2::transform(src, dst);
  }
};

template <typename Arg1, typename Arg2>
struct RopOr {
  static uint32_t transform(uint32_t src, uint32_t dst) {
    return Arg1::transform(src, dst) | Arg2::transform(src, dst);
  }
};

template <typename Arg1, typename Arg2>
struct RopExclusiveOr {
  static uint32_t transform(uint32_t src, uint32_t dst) {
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

// One row, source and destination at the same bit offset.
template <typename Rop>
void rasterRowAligned(uint32_t* dst, const uint32_t* src, int lastWord, uint32_t leftMask,
                      uint32_t rightMask, bool rightToLeft) {
  if (lastWord == 0) {
    dst[0] = combineMasked<Rop>(src[0], dst[0], leftMask & rightMask);
    return;
  }
  if (rightToLeft) {
    dst[lastWord] = combineMasked<Rop>(src[lastWord], dst[lastWord], rightMask);
    for (int k = lastWord - 1; k > 0; --k) {
      dst[k] = Rop::transform(src[k], dst[k]);
    }
    dst[0] = combineMasked<Rop>(src[0], dst[0], leftMask);
  } else {
    dst[0] = combineMasked<Rop>(src[0], dst[0], leftMask);
    for (int k = 1; k < lastWord; ++k) {
      dst[k] = Rop::transform(src[k], dst[k]);
    }
    dst[lastWord] = combineMasked<Rop>(src[lastWord], dst[lastWord], rightMask);
  }
}

// One row with the source shifted by `shift` bits (1..31): destination word k takes
// (S[k] << shift) | (S[k + 1] >> (32 - shift)). At the two ends a source word is read only
// when the mask needs its bits, so nothing outside the source span is touched, and every
// source word is read before the destination word that may alias it is stored.
template <typename Rop>
void rasterRowShifted(uint32_t* dst, const uint32_t* src, int lastWord, uint32_t leftMask,
                      uint32_t rightMask, int shift, bool rightToLeft) {
  const uint32_t fromFirst = ~uint32_t{0} << shift;
  const uint32_t fromSecond = ~uint32_t{0} >> (32 - shift);
  auto aligned = [shift](uint32_t first, uint32_t second) {
    return (first << shift) | (second >> (32 - shift));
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
    for (int k = lastWord - 1; k > 0; --k) {
      second = first;
      first = src[k];
      dst[k] = Rop::transform(aligned(first, second), dst[k]);
    }
    second = first;
    first = (leftMask & fromFirst) ? src[0] : 0;
    dst[0] = combineMasked<Rop>(aligned(first, second), dst[0], leftMask);
  } else {
    uint32_t first = (leftMask & fromFirst) ? src[0] : 0;
    uint32_t second = src[1];
    dst[0] = combineMasked<Rop>(aligned(first, second), dst[0], leftMask);
    for (int k = 1; k < lastWord; ++k) {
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

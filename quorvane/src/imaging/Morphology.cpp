#include "imaging/Morphology.h"

#include "imaging/MorphologyArguments.h"
#include "imaging/RasterOp.h"

namespace imageproc {

namespace {

using Dilation = TemplateRasterOp<RopOr<RopSrc, RopDst>>;
using Erosion = TemplateRasterOp<RopAnd<RopSrc, RopDst>>;

// How one spreading combines pixels: the operator, the colour it spreads and the colour that
// leaves a combination unchanged.
struct Spreading {
  const char* name;
  const AbstractRasterOp& op;
  BWColor spreadColor;
  BWColor neutralColor;
};

const Dilation kDilation;
const Erosion kErosion;
const Spreading kDilate{"dilateBrick", kDilation, BLACK, WHITE};
const Spreading kErode{"erodeBrick", kErosion, WHITE, BLACK};

// An image placed in source coordinates: pixel (0, 0) stands for position origin.
struct Placed {
  BinaryImage image;
  QPoint origin;
};

// One pass along a line direction: for every position q of area (source coordinates),
// OP over the offsets o = lo .. hi of src(q - o * direction), where src is taken to be the
// neutral colour outside its own rectangle. The work image reaches hi - lo positions
// further in the negative direction than area, so that doubling the covered offsets in
// place (k -> 2k with one raster operation) stays exact over area; the positions in front
// of area hold partial results that nobody reads.
Placed spreadLine(const Placed& src, const QRect& area, bool horizontal, int lo, int hi,
                  const Spreading& spreading) {
  const int n = hi - lo + 1;
  const QRect workArea =
      horizontal ? area.adjusted(-(n - 1), 0, 0, 0) : area.adjusted(0, -(n - 1), 0, 0);
  const QPoint loShift = horizontal ? QPoint(lo, 0) : QPoint(0, lo);
  Placed work{BinaryImage(workArea.size()), workArea.topLeft()};

  // work(p) = src(p - lo * direction) where that exists, the neutral colour elsewhere.
  const QPoint toSrc = workArea.topLeft() - loShift - src.origin;
  const QRect covered = src.image.rect().translated(-toSrc).intersected(work.image.rect());
  if (covered.isEmpty()) {
    work.image.fill(spreading.neutralColor);
    return work;
  }
  rasterOp<RopSrc>(work.image, covered, src.image, covered.topLeft() + toSrc);
  work.image.fillFrame(work.image.rect(), covered, spreading.neutralColor);

  // work(q) OP= work(q - k * direction) doubles the offsets each value covers.
  auto combineShifted = [&](int k) {
    const QRect target = horizontal ? work.image.rect().adjusted(k, 0, 0, 0)
                                    : work.image.rect().adjusted(0, k, 0, 0);
    spreading.op(work.image, target, work.image, QPoint(0, 0));
  };
  int k = 1;
  for (; 2 * k <= n; k *= 2) {
    combineShifted(k);
  }
  if (k < n) {
    // The windows [0, k) and [n - k, n) overlap and together cover all n offsets.
    combineShifted(n - k);
  }
  return work;
}

BinaryImage cropped(const Placed& placed, const QRect& area) {
  if (placed.origin == area.topLeft() && placed.image.size() == area.size()) {
    return placed.image;
  }
  BinaryImage result(area.size());
  rasterOp<RopSrc>(result, result.rect(), placed.image, area.topLeft() - placed.origin);
  return result;
}

BinaryImage spread(const BinaryImage& src, const Brick& brick, const QRect& dstArea,
                   BWColor srcSurroundings, const Spreading& spreading) {
  checkMorphologyArguments(spreading.name, src.isNull(), brick.isEmpty(), &dstArea);
  BinaryImage result(dstArea.size());
  const QRect reach = src.rect().adjusted(brick.minX(), brick.minY(), brick.maxX(), brick.maxY());
  if (!reach.intersects(dstArea)) {
    result.fill(srcSurroundings);
    return result;
  }
  // Where the surroundings spread themselves, only positions whose whole neighbourhood lies
  // inside the source can differ from them.
  QRect area = dstArea;
  if (srcSurroundings == spreading.spreadColor) {
    // Checked before intersecting: QRect::intersected would turn an inverted (empty) shrunk
    // rectangle the right way round.
    const QRect inner = src.rect().adjusted(brick.maxX(), brick.maxY(), brick.minX(), brick.minY());
    area = inner.isEmpty() ? QRect() : inner.intersected(dstArea);
    if (area.isEmpty()) {
      result.fill(srcSurroundings);
      return result;
    }
  }

  const Placed source{src, QPoint(0, 0)};
  Placed computed;
  if (brick.height() == 1) {
    // A one-row brick reads row y - minY: the vertical offset goes into the source origin.
    computed = spreadLine(Placed{src, QPoint(0, brick.minY())}, area, true, brick.minX(),
                          brick.maxX(), spreading);
  } else if (brick.width() == 1) {
    computed = spreadLine(Placed{src, QPoint(brick.minX(), 0)}, area, false, brick.minY(),
                          brick.maxY(), spreading);
  } else {
    // Rows first over every row the vertical pass reads, then columns.
    const QRect rows = area.adjusted(0, -brick.maxY(), 0, -brick.minY());
    const Placed horizontal = spreadLine(source, rows, true, brick.minX(), brick.maxX(), spreading);
    computed = spreadLine(horizontal, area, false, brick.minY(), brick.maxY(), spreading);
  }

  const BinaryImage inner = cropped(computed, area);
  if (area == dstArea) {
    return inner;
  }
  const QRect innerRect = area.translated(-dstArea.topLeft());
  rasterOp<RopSrc>(result, innerRect, inner, QPoint(0, 0));
  result.fillExcept(innerRect, srcSurroundings);
  return result;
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

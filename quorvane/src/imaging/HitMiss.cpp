/*
 * Finds where a pattern of black and white pixels occurs in a binary image, and edits the image at
 * those places. hitMissMatches handles one pattern cell at a time over the whole image, combining
 * shifted copies of the source by raster operations. hitMissReplace turns a text pattern into
 * offsets from its origin, gets the match image from hitMissMatches, then stamps it back shifted
 * by each cell that changes colour.
 */
#include "imaging/HitMiss.h"

#include <cstring>
#include <stdexcept>

#include "imaging/RasterOp.h"

namespace imageproc {

namespace {

// The positions Q of the image for which Q + offset lies inside it.
QRect shiftedArea(const BinaryImage& image, const QPoint& offset) {
  // In a 10-pixel-wide image, offset (2, 0) leaves columns 0 to 7. An offset as large as the image
  // leaves nothing.
  return image.rect().translated(-offset).intersected(image.rect());
}

}  // namespace

BinaryImage hitMissMatches(const BinaryImage& src, BWColor srcSurroundings,
                           const std::vector<QPoint>& hits, const std::vector<QPoint>& misses) {
  if (src.isNull()) {
    return BinaryImage();
  }
  BinaryImage result(src.size());
  // No conditions means no match, not a match everywhere. hitMissReplace never gets here, as its
  // origin cell is itself a hit or a miss.
  if (hits.empty() && misses.empty()) {
    result.fill(WHITE);
    return result;
  }
  bool first = true;
  // One condition: src(Q + offset) must be `wanted`.
  auto apply = [&](const QPoint& offset, BWColor wanted) {
    const QRect area = shiftedArea(src, offset);
    const bool surroundingsSatisfy = srcSurroundings == wanted;
    // The first condition writes every pixel of result instead of combining, so the starting
    // contents don't matter.
    if (first) {
      first = false;
      if (!area.isEmpty()) {
        if (wanted == BLACK) {
          rasterOp<RopSrc>(result, area, src, area.topLeft() + offset);
        } else {
          rasterOp<RopComplement<RopSrc>>(result, area, src, area.topLeft() + offset);
        }
      }
      result.fillExcept(area, surroundingsSatisfy ? BLACK : WHITE);
      return;
    }
    if (!area.isEmpty()) {
      if (wanted == BLACK) {
        rasterOp<RopAnd<RopSrc, RopDst>>(result, area, src, area.topLeft() + offset);
      } else {
        rasterOp<RopAnd<RopComplement<RopSrc>, RopDst>>(result, area, src, area.topLeft() + offset);
      }
    }
    // Outside the area the surroundings decide. If they satisfy the condition, the earlier verdict
    // there must stand, so nothing is written.
    if (!surroundingsSatisfy) {
      result.fillExcept(area, WHITE);
    }
  };
  for (const QPoint& h : hits) {
    apply(h, BLACK);
  }
  for (const QPoint& m : misses) {
    apply(m, WHITE);
  }
  return result;
}

void hitMissReplace(BinaryImage& image, BWColor imageSurroundings, const char* pattern,
                    int patternWidth, int patternHeight) {
  if (patternWidth <= 0 || patternHeight <= 0) {
    return;
  }
  const int cells = patternWidth * patternHeight;
  int origin = -1;
  for (int i = 0; i < cells; ++i) {
    if (pattern[i] == '+' || pattern[i] == '-') {
      origin = i;
      break;
    }
  }
  // A pattern that changes nothing ends here, before its characters are checked.
  if (origin < 0) {
    return;
  }
  // In a 3-wide pattern, origin index 4 is column 1, row 1, so the top left cell gets offset (-1,
  // -1).
  const int ox = origin % patternWidth;
  const int oy = origin / patternWidth;
  std::vector<QPoint> hits;
  std::vector<QPoint> misses;
  std::vector<QPoint> toBlack;
  std::vector<QPoint> toWhite;
  for (int r = 0; r < patternHeight; ++r) {
    for (int c = 0; c < patternWidth; ++c) {
      const QPoint offset(c - ox, r - oy);
      switch (pattern[r * patternWidth + c]) {
        case 'X':
          hits.push_back(offset);
          break;
        case '-':
          hits.push_back(offset);
          toWhite.push_back(offset);
          break;
        case ' ':
          misses.push_back(offset);
          break;
        case '+':
          misses.push_back(offset);
          toBlack.push_back(offset);
          break;
        case '?':
          break;
        default:
          throw std::invalid_argument("hitMissReplace: invalid character in pattern");
      }
    }
  }
  const BinaryImage matches = hitMissMatches(image, imageSurroundings, hits, misses);
  // Pixel P + o takes the verdict of match P.
  auto applyAt = [&](const QPoint& o, auto rop) {
    // Targets that fall outside the image are dropped by the intersection.
    const QRect area = image.rect().translated(o).intersected(image.rect());
    if (!area.isEmpty()) {
      rasterOp<decltype(rop)>(image, area, matches, area.topLeft() - o);
    }
  };
  // The two loops can't compete for a pixel: a '+' target was white in the matched image and a '-'
  // target black.
  for (const QPoint& o : toBlack) {
    applyAt(o, RopOr<RopSrc, RopDst>());
  }
  for (const QPoint& o : toWhite) {
    applyAt(o, RopAnd<RopComplement<RopSrc>, RopDst>());
  }
}

}  // namespace imageproc

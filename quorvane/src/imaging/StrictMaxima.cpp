/*
 * Finds the plateaus of a grid whose surrounding cells are all lower, and returns them as black
 * pixels of an image the size of the area. Cells equal to the maximum of their window become
 * candidates; then the cells around them are raised by one and the test is repeated. A candidate
 * that fails the second time had an equal neighbour that was no candidate, and seedFill removes
 * its whole plateau. The caller's grid keeps the raised values.
 */
#include "imaging/StrictMaxima.h"

#include <algorithm>
#include <vector>

#include "imaging/Morphology.h"
#include "imaging/RasterOp.h"
#include "imaging/SeedFill.h"

namespace imageproc {

namespace {

// The maximum of every clipped (2 radius + 1)-square window.
std::vector<uint32_t> maxFilter(const uint32_t* values, int width, int height, int radius) {
  // A square window's maximum is the maximum over its rows' maxima, so one horizontal and one
  // vertical pass suffice.
  const size_t cells = size_t(width) * size_t(height);
  std::vector<uint32_t> rows(cells);
  for (int y = 0; y < height; ++y) {
    const uint32_t* in = &values[size_t(y) * width];
    uint32_t* out = &rows[size_t(y) * width];
    for (int x = 0; x < width; ++x) {
      const int x0 = std::max(0, x - radius);
      const int x1 = std::min(width - 1, x + radius);
      out[x] = *std::max_element(in + x0, in + x1 + 1);
    }
  }
  std::vector<uint32_t> result(cells);
  for (int y = 0; y < height; ++y) {
    const int y0 = std::max(0, y - radius);
    const int y1 = std::min(height - 1, y + radius);
    uint32_t* out = &result[size_t(y) * width];
    // The window's top row is the starting value; the rows below it are merged in.
    std::copy(&rows[size_t(y0) * width], &rows[size_t(y0) * width] + width, out);
    for (int yy = y0 + 1; yy <= y1; ++yy) {
      const uint32_t* in = &rows[size_t(yy) * width];
      for (int x = 0; x < width; ++x) {
        out[x] = std::max(out[x], in[x]);
      }
    }
  }
  return result;
}

// Candidates as an image of the grid's size; cells outside `area` never are.
BinaryImage candidatesOf(const uint32_t* values, int width, int height, const QRect& area,
                         int radius, uint32_t lowerBound) {
  const std::vector<uint32_t> maxima = maxFilter(values, width, height, radius);
  BinaryImage candidates(width, height, WHITE);
  uint32_t* words = candidates.data();
  const int wpl = candidates.wordsPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const size_t i = size_t(y) * width + x;
      // The maximum also covers cells outside the area, so a higher one there rules out a
      // candidate at the area's edge.
      if (values[i] >= lowerBound && values[i] == maxima[i]) {
        words[y * wpl + (x >> 5)] |= uint32_t(1) << (31 - (x & 31));
      }
    }
  }
  return candidates;
}

}  // namespace

BinaryImage strictMaximaPlateaus(uint32_t* values, int gridWidth, int gridHeight, const QRect& area,
                                 int radius, uint32_t lowerBound) {
  BinaryImage candidates = candidatesOf(values, gridWidth, gridHeight, area, radius, lowerBound);

  // The ring around the candidates goes up by one.
  BinaryImage ring = dilateBrick(candidates, Brick(QSize(2 * radius + 1, 2 * radius + 1)), WHITE);
  // The dilation contains the candidates, so the exclusive or leaves just the cells around them.
  rasterOp<RopExclusiveOr<RopSrc, RopDst>>(ring, candidates);
  for (int y = 0; y < gridHeight; ++y) {
    for (int x = 0; x < gridWidth; ++x) {
      if (ring.getPixel(x, y) == BLACK) {
        // Each cell rises at most once, so SquaredDistanceMap::INF_DISTANCE, 0xFFFFFFFE, does not
        // wrap.
        ++values[size_t(y) * gridWidth + x];
      }
    }
  }

  // Plateaus with a cell that changed its status vanish whole.
  BinaryImage changed = candidatesOf(values, gridWidth, gridHeight, area, radius, lowerBound);
  // In a row 0 5 5 6 0 with radius 1, the first 5 and the 6 are candidates. Raising gives 1 5 6 6
  // 1: the first 5 fails and the raised 5 newly passes, so both are marked as changed.
  rasterOp<RopExclusiveOr<RopSrc, RopDst>>(changed, candidates);
  // Newly passing cells lie outside the mask and drop out here. Diagonal neighbours share a
  // window, hence eight-connectivity; touching candidates therefore have equal values and form one
  // plateau.
  const BinaryImage lost = seedFill(changed, candidates, EightConnected);
  rasterOp<RopExclusiveOr<RopSrc, RopDst>>(candidates, lost);

  if (area == candidates.rect()) {
    return candidates;
  }
  BinaryImage result(area.size());
  // The area's top-left cell becomes pixel (0, 0), which strips a frame such as the distance
  // map's.
  rasterOp<RopSrc>(result, result.rect(), candidates, area.topLeft());
  return result;
}

}  // namespace imageproc

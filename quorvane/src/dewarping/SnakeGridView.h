#pragma once

#include <algorithm>
#include <cstddef>

#include "dewarping/FloatGrid.h"

namespace dewarping {

// A blurred derivative grid as the snake refiner reads it, its bounds converted once.
struct SnakeGridView {
  explicit SnakeGridView(const FloatGrid& grid)
      : data(grid.data()),
        stride(size_t(grid.stride())),
        rows(size_t(grid.height())),
        xLimit(float(grid.width() - 1)),
        yLimit(float(grid.height() - 1)) {}

  // Bilinear, or the fallback where a corner lies outside. A point has its right and lower
  // neighbours when floor(x) + 1 < width, that is x < width - 1; below that bound the
  // truncation is the floor. NaN fails the test.
  float sample(float x, float y, float fallback) const {
    if (!(x >= 0.0f && y >= 0.0f && x < xLimit && y < yLimit)) {
      return fallback;
    }
    const int x0 = int(x);
    const int y0 = int(y);
    const float ax = x - float(x0);
    const float ay = y - float(y0);
    const float* row = data + size_t(y0) * stride + size_t(x0);
    const float top = row[0] * (1 - ax) + row[1] * ax;
    const float bottom = row[stride] * (1 - ax) + row[stride + 1] * ax;
    return top * (1 - ay) + bottom * ay;
  }

  // Dark above the upper rib's end and below the lower one's is cheap; (nx, ny) is the unit
  // normal towards the bottom of the text.
  float externalEnergy(float x, float y, float rib, float nx, float ny) const {
    const float ux = nx * rib;
    const float uy = ny * rib;
    const float above = sample(x - ux, y - uy, 0.0f);
    const float below = sample(x + ux, y + uy, 0.0f);
    return std::min(above, 0.0f) - std::max(below, 0.0f);
  }

  const float* data;
  size_t stride;
  size_t rows;
  float xLimit;
  float yLimit;
};

}  // namespace dewarping

#pragma once

#include <cstddef>

#include "dewarping/DewarpPixelTraits.h"

namespace dewarping {

// The raster dewarper's output rows eight pixels at a time with AVX2, bit for bit what its
// scalar rows give. Boxes inside the source within 2 x 2 pixels are summed in the vectors, the
// others through dewarpResamplePixel.
class DewarpVectorRows {
 public:
  // Whether the processor runs them.
  static bool available();

  // Pixels 0 .. end - 1 of output row `row` from its top and bottom vertex rows; end is a
  // multiple of 8, and the source's bytes index in 32 bits (grey), its pixels (RGB32).
  static void gray(const DewarpTarget<DewarpGrayPixel>& t, const DewarpVertexRow& topRow,
                   const DewarpVertexRow& bottomRow, int row, size_t end);
  static void rgb(const DewarpTarget<DewarpRgbPixel>& t, const DewarpVertexRow& topRow,
                  const DewarpVertexRow& bottomRow, int row, size_t end);
};

}  // namespace dewarping

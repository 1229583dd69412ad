#pragma once

#include "imaging/BinaryImage.h"

namespace imageproc {

// Halves width and height: an output pixel is black when at least `threshold` (1..4) of its
// 2x2 source block are black. An odd last column or row is dropped. The image handed in
// is never modified; reductions chain.
class ReduceThreshold {
 public:
  explicit ReduceThreshold(const BinaryImage& image) : m_image(image) {}

  ReduceThreshold& reduce(int threshold);

  const BinaryImage& image() const { return m_image; }

 private:
  BinaryImage m_image;
};

}  // namespace imageproc

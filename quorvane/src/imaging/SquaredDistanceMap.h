#pragma once

#include <QSize>
#include <cstdint>
#include <vector>

#include "imaging/BinaryImage.h"
#include "imaging/HugePages.h"

namespace imageproc {

// The exact squared Euclidean distance from every pixel to the nearest target pixel (of the
// chosen colour), optionally counting chosen image borders as targets just outside the image.
// The grid has a one-cell frame; pixel (x, y) is at data()[y * stride() + x].
class SquaredDistanceMap {
 public:
  static constexpr uint32_t INF_DISTANCE = 0xFFFFFFFE;

  enum DistanceTarget { TargetWhite = 0, TargetBlack = 1 };
  enum Borders { BorderTop = 1, BorderLeft = 2, BorderRight = 4, BorderBottom = 8 };

  SquaredDistanceMap() = default;
  // Distances are exact while the image's sides stay below 65535 pixels.
  SquaredDistanceMap(const BinaryImage& image, DistanceTarget target, int borders);

  QSize size() const { return m_size; }
  int stride() const { return m_stride; }
  uint32_t* data() { return m_cells.empty() ? nullptr : m_cells.data() + m_stride + 1; }
  const uint32_t* data() const { return m_cells.empty() ? nullptr : m_cells.data() + m_stride + 1; }

  // Black on every plateau that is a strict local maximum (the centres of target-free areas).
  // Raises the cells around the candidates by one, so call it last.
  BinaryImage extractPeaks();

 private:
  // Page-sized and fresh on every map; the map writes every cell itself.
  std::vector<uint32_t, UnsetHugePageAllocator<uint32_t>> m_cells;
  QSize m_size{0, 0};
  int m_stride = 0;
};

}  // namespace imageproc

#pragma once

#include <QSize>
#include <cstdint>
#include <vector>

#include "imaging/BinaryImage.h"
#include "imaging/ConnectivityMap.h"

namespace imageproc {

// Grows the labelled components of a connectivity map through the black pixels of a mask
// until they meet: every reachable pixel gets the label of the component whose pixel is
// nearest (squared Euclidean distance), the distance and the vector to that pixel. Ties go
// to the component that arrived first.
class InfluenceMap {
 public:
  struct Cell {
    uint32_t label;   // 0 = none
    uint32_t distSq;  // 0xFFFFFFFF: nothing arrived
    int16_t vecX;     // seed pixel = this cell + (vecX, vecY)
    int16_t vecY;
  };

  InfluenceMap() = default;
  InfluenceMap(const ConnectivityMap& cmap, const BinaryImage& mask);

  QSize size() const { return m_size; }
  int stride() const { return m_stride; }
  uint32_t maxLabel() const { return m_maxLabel; }
  Cell* data() { return m_cells.empty() ? nullptr : m_cells.data() + m_stride + 1; }
  const Cell* data() const { return m_cells.empty() ? nullptr : m_cells.data() + m_stride + 1; }

 private:
  std::vector<Cell> m_cells;
  QSize m_size{0, 0};
  int m_stride = 0;
  uint32_t m_maxLabel = 0;
};

}  // namespace imageproc

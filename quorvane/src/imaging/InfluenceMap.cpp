/*
 * Spreads labels outward from seed cells through a queue, each step passing on the vector and
 * squared distance to the seed pixel. A one-cell frame lets the neighbour loop run without bounds
 * tests. The cells are set up in full before growth starts, since their initial distances decide
 * where it may go.
 */
#include "imaging/InfluenceMap.h"

#include <stdexcept>

#include "imaging/BlockQueue.h"

namespace imageproc {

InfluenceMap::InfluenceMap(const ConnectivityMap& cmap, const BinaryImage& mask) {
  if (cmap.size().isEmpty()) {
    return;
  }
  if (mask.size() != cmap.size()) {
    throw std::invalid_argument("InfluenceMap: cmap and mask have different sizes");
  }
  m_size = cmap.size();
  m_stride = m_size.width() + 2;
  m_maxLabel = cmap.maxLabel();
  const ptrdiff_t s = m_stride;
  const size_t cellCount = size_t(m_stride) * size_t(m_size.height() + 2);
  m_cells.assign(cellCount, Cell{0, 0, 0, 0});

  // Labelled cells are seeds; the frame and white mask pixels stay at distance 0, walls the
  // growth cannot pass, since no candidate distance is below 0.
  const uint32_t* labels = cmap.data() - s - 1;
  BlockQueue<Cell*> queue;
  for (size_t i = 0; i < cellCount; ++i) {
    // Both grids share one index, which needs the connectivity map to have the same one-cell frame
    // and stride.
    m_cells[i].label = labels[i];
    if (labels[i] != 0) {
      queue.push(&m_cells[i]);
    }
  }
  Cell* const inner = data();
  for (int y = 0; y < m_size.height(); ++y) {
    for (int x = 0; x < m_size.width(); ++x) {
      Cell& cell = inner[y * s + x];
      if (cell.label == 0 && mask.getPixel(x, y) == BLACK) {
        cell.distSq = 0xFFFFFFFF;
      }
    }
  }

  struct Step {
    int dx;
    int dy;
  };
  static constexpr Step kSteps[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                    {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
  while (!queue.empty()) {
    Cell* c = queue.pop();
    const Cell from = *c;
    for (const Step& step : kSteps) {
      Cell* n = c + step.dy * s + step.dx;
      // |v - d|^2 = |v|^2 - 2 v.d + |d|^2, from the stored distance.
      const int vx = from.vecX - step.dx;
      const int vy = from.vecY - step.dy;
      // Unsigned wrap cancels out. One step right from a seed gives vector (-1, 0) and distance 1;
      // the next gives 1 + 2 + 1 = 4.
      const uint32_t distance = from.distSq - 2 * uint32_t(from.vecX * step.dx) -
                                2 * uint32_t(from.vecY * step.dy) +
                                uint32_t(step.dx * step.dx + step.dy * step.dy);
      // A cell's distance can only fall, so the queue drains, though a cell may be queued more
      // than once.
      if (distance < n->distSq) {
        *n = Cell{from.label, distance, int16_t(vx), int16_t(vy)};
        queue.push(n);
      }
    }
  }
}

}  // namespace imageproc

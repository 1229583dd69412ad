#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "imaging/BinaryImage.h"
#include "imaging/Connectivity.h"
#include "imaging/HugePages.h"

namespace imageproc {

class InfluenceMap;

// The label of the connected component of every black pixel (0 = background). Components are
// numbered 1, 2, .. in the raster order of their first pixel. The grid has a one-cell frame
// of zeros around the image, so neighbours of every pixel exist; pixel (x, y) is at
// data()[y * stride() + x].
class ConnectivityMap {
 public:
  ConnectivityMap() = default;
  // All cells 0; empty for an empty size.
  explicit ConnectivityMap(const QSize& size);
  // Labels the black pixels of the image; empty for a null image.
  ConnectivityMap(const BinaryImage& image, Connectivity connectivity);

  // Takes the influence map's size, stride, largest label and every cell's label.
  ConnectivityMap& operator=(const InfluenceMap& influenceMap);

  QSize size() const { return m_size; }
  int stride() const { return m_stride; }
  uint32_t maxLabel() const { return m_maxLabel; }
  uint32_t* data() { return m_cells.empty() ? nullptr : m_cells.data() + m_stride + 1; }
  const uint32_t* data() const { return m_cells.empty() ? nullptr : m_cells.data() + m_stride + 1; }

  // Every black pixel of the mask gets the next label (which is used even without one).
  void addComponent(const BinaryImage& mask);
  // The mask's components, each with its own label after the existing ones.
  void addComponents(const BinaryImage& mask, Connectivity connectivity);
  // The labels become 0; the others are renumbered 1, 2, .. in their old order.
  void removeComponents(const std::unordered_set<uint32_t>& labels);

  // Black where the label is not 0; null for an empty map.
  BinaryImage nonZeroMask() const;
  // Labels in far-apart hues over the background; null for an empty map.
  QImage toDebugImage(const QColor& background) const;

 private:
  void label(const BinaryImage& image, Connectivity connectivity);

  std::vector<uint32_t, HugePageAllocator<uint32_t>> m_cells;
  QSize m_size{0, 0};
  int m_stride = 0;
  uint32_t m_maxLabel = 0;
};

}  // namespace imageproc

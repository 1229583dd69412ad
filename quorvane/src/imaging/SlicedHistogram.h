#pragma once

#include <QRect>
#include <vector>

#include "imaging/BinaryImage.h"

namespace imageproc {

// The projection profile of a bi-level image: the black count of every row or column of an
// area, top to bottom or left to right.
class SlicedHistogram {
 public:
  enum Type { Rows = 0, Columns = 1 };

  SlicedHistogram() = default;
  // Throws std::invalid_argument when the area reaches beyond the image.
  SlicedHistogram(const BinaryImage& image, const QRect& area, Type type);
  SlicedHistogram(const BinaryImage& image, Type type);

  size_t size() const { return m_counts.size(); }
  int operator[](size_t i) const { return m_counts[i]; }
  const std::vector<int>& counts() const { return m_counts; }

 private:
  void count(const BinaryImage& image, const QRect& area, Type type);

  std::vector<int> m_counts;
};

}  // namespace imageproc

#pragma once

#include <QSize>
#include <vector>

#include "imaging/HugePages.h"

namespace dewarping {

// width x height floats, rows of `width` values. Page-sized grids are fresh memory on every
// call, so they take huge pages: their first write then faults once per 2 MiB. A grid that its
// maker writes whole can skip the fill, a pass over the page's memory of its own.
class FloatGrid {
 public:
  struct Unfilled {};

  FloatGrid(int width, int height, float fill = 0.0f)
      : m_width(width), m_height(height), m_values(size_t(width) * size_t(height), fill) {}
  explicit FloatGrid(QSize size, float fill = 0.0f)
      : FloatGrid(size.width(), size.height(), fill) {}
  FloatGrid(int width, int height, Unfilled)
      : m_width(width), m_height(height), m_values(size_t(width) * size_t(height)) {}
  FloatGrid(QSize size, Unfilled) : FloatGrid(size.width(), size.height(), Unfilled()) {}

  int width() const { return m_width; }
  int height() const { return m_height; }
  QSize size() const { return QSize(m_width, m_height); }
  int stride() const { return m_width; }
  float* data() { return m_values.data(); }
  const float* data() const { return m_values.data(); }
  float& at(int x, int y) { return m_values[size_t(y) * size_t(m_width) + size_t(x)]; }
  float at(int x, int y) const { return m_values[size_t(y) * size_t(m_width) + size_t(x)]; }

 private:
  int m_width;
  int m_height;
  std::vector<float, imageproc::UnsetHugePageAllocator<float>> m_values;
};

}  // namespace dewarping

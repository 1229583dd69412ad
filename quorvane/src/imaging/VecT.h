/*
 * Holds a run of doubles in a std::vector whose length comes from construction or assignment;
 * indexing is unchecked, so an index must stay below size().
 */
#pragma once

#include <cstddef>
#include <vector>

namespace imageproc {

// n doubles, zero-filled at construction.
class VecT {
 public:
  VecT() = default;
  explicit VecT(size_t n) : m_data(n, 0.0) {}

  size_t size() const { return m_data.size(); }
  double* data() { return m_data.data(); }
  const double* data() const { return m_data.data(); }
  double& operator[](size_t i) { return m_data[i]; }
  double operator[](size_t i) const { return m_data[i]; }

 private:
  std::vector<double> m_data;
};

}  // namespace imageproc

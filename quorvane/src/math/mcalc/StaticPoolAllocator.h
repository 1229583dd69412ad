#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "math/mcalc/AbstractAllocator.h"

namespace mcalc {

// Scratch for systems of a known size, held inside the object: no heap use. Callers size N
// values and M indices for exactly their work; asking for more throws and leaves the pool as it
// was.
template <typename T, size_t N, size_t M>
class StaticPoolAllocator final : public AbstractAllocator<T> {
 public:
  StaticPoolAllocator() = default;
  StaticPoolAllocator(const StaticPoolAllocator&) = delete;
  StaticPoolAllocator& operator=(const StaticPoolAllocator&) = delete;

  T* allocateValues(size_t n) override { return take(m_values, m_valuesUsed, N, n); }
  uint64_t* allocateIndices(size_t n) override { return take(m_indices, m_indicesUsed, M, n); }

 private:
  template <typename E>
  static E* take(E* pool, size_t& used, size_t capacity, size_t n) {
    if (n > capacity - used) {
      throw std::runtime_error("StaticPool overflow");
    }
    E* result = pool + used;
    used += n;
    return result;
  }

  size_t m_indicesUsed = 0;
  uint64_t m_indices[M > 0 ? M : 1];
  size_t m_valuesUsed = 0;
  T m_values[N > 0 ? N : 1];
};

}  // namespace mcalc

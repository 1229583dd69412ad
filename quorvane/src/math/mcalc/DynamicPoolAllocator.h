#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "math/mcalc/AbstractAllocator.h"

namespace mcalc {

// Scratch from growing chains of heap blocks, one for values and one for indices. A request
// that the newest block cannot hold starts a new block sized for a few such requests (4 n for
// n <= 64, fewer as n grows, n itself above 256); older blocks are never revisited.
template <typename T>
class DynamicPoolAllocator final : public AbstractAllocator<T> {
 public:
  DynamicPoolAllocator() = default;
  DynamicPoolAllocator(const DynamicPoolAllocator&) = delete;
  DynamicPoolAllocator& operator=(const DynamicPoolAllocator&) = delete;

  T* allocateValues(size_t n) override { return m_values.take(n); }
  uint64_t* allocateIndices(size_t n) override { return m_indices.take(n); }

 private:
  template <typename E>
  class Chain {
   public:
    E* take(size_t n) {
      if (m_blocks.empty() || m_free < n) {
        const size_t size = n * std::min<size_t>(4, 256 / n + 1);
        m_blocks.push_back(std::make_unique<E[]>(size));
        m_next = m_blocks.back().get();
        m_free = size;
      }
      E* result = m_next;
      m_next += n;
      m_free -= n;
      return result;
    }

   private:
    std::vector<std::unique_ptr<E[]>> m_blocks;
    E* m_next = nullptr;
    size_t m_free = 0;
  };

  Chain<uint64_t> m_indices;
  Chain<T> m_values;
};

}  // namespace mcalc

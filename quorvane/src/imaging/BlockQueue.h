#pragma once

#include <array>
#include <cstddef>
#include <list>

namespace imageproc {

// A first-in first-out queue kept in fixed blocks, so that queueing millions of cells costs
// one allocation per block, not per cell; blocks are freed as the head leaves them.
template <typename T, size_t BlockSize = 512>
class BlockQueue {
 public:
  // A block is freed as soon as its last entry leaves, so no block means no entry.
  bool empty() const { return m_blocks.empty(); }

  void push(const T& value) {
    if (m_blocks.empty() || m_tail == BlockSize) {
      m_blocks.emplace_back();
      m_tail = 0;
    }
    m_blocks.back()[m_tail++] = value;
  }

  // The oldest entry, removed. The queue must not be empty.
  T pop() {
    const T value = m_blocks.front()[m_head++];
    if (m_head == BlockSize || (m_blocks.size() == 1 && m_head == m_tail)) {
      m_blocks.pop_front();
      m_head = 0;
      if (m_blocks.empty()) {
        m_tail = 0;
      }
    }
    return value;
  }

 private:
  std::list<std::array<T, BlockSize>> m_blocks;
  size_t m_head = 0;  // next entry to pop in the front block
  size_t m_tail = 0;  // next free entry in the back block
};

}  // namespace imageproc

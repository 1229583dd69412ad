#pragma once

#include <QImage>
#include <cstddef>
#include <memory>

#include "memory/HugePages.h"

namespace imageproc {

// The huge-page blocks of the platform layer (memory/HugePages.h): page-sized buffers from
// 256 KiB on are mappings of their own, kept a while when released.
using platform::memory::adviseHugePages;
using platform::memory::allocateHugePageBlock;
using platform::memory::releaseHugePageBlock;

// A new image with unspecified pixels in a block as above; throws std::bad_alloc when it
// cannot be had.
QImage newHugePageImage(QSize size, QImage::Format format);

// An allocator for large working vectors that takes its blocks as above.
template <typename T>
struct HugePageAllocator {
  using value_type = T;

  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) {
      throw std::bad_alloc();
    }
    return static_cast<T*>(allocateHugePageBlock(n * sizeof(T)));
  }
  void deallocate(T* data, size_t n) { releaseHugePageBlock(data, n * sizeof(T)); }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }
};

}  // namespace imageproc

#pragma once

#include <QImage>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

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

// The same for vectors whose owner writes every value itself: resizing leaves new values
// unset (a fill still asks for its value), rather than zeroing them in a pass of its own.
template <typename T>
struct UnsetHugePageAllocator : HugePageAllocator<T> {
  template <typename U>
  struct rebind {
    using other = UnsetHugePageAllocator<U>;
  };
  UnsetHugePageAllocator() = default;
  template <typename U>
  UnsetHugePageAllocator(const UnsetHugePageAllocator<U>&) {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

}  // namespace imageproc

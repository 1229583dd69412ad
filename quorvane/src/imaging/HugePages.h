#pragma once

#include <QImage>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace imageproc {

// Asks the kernel to back the 2 MiB-aligned part of a fresh, not yet touched block with huge
// pages. A page-sized image or map then takes one page fault per 2 MiB on its first write
// instead of one per 4 KiB, which on virtual machines costs more than the pixel work. Only a
// hint: without transparent huge pages nothing changes.
void adviseHugePages(void* data, size_t bytes);

// A block of at least `bytes` for a page-sized buffer; throws std::bad_alloc when it cannot be
// had. From 256 KiB on it is a mapping of its own, and released it is kept a while (96 MiB at
// most) for the next request of its length; from 2 MiB on it starts on a 2 MiB boundary in
// whole huge pages, all of them hinted (a heap block's unaligned head and tail would fault per
// 4 KiB). Smaller blocks come from the heap. Give it back with the same `bytes`.
void* allocateHugePageBlock(size_t bytes);
void releaseHugePageBlock(void* data, size_t bytes) noexcept;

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

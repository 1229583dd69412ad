#pragma once

#include <QImage>
#include <cstddef>
#include <memory>

namespace imageproc {

// Asks the kernel to back the 2 MiB-aligned part of a fresh, not yet touched block with huge
// pages. A page-sized image or map then takes one page fault per 2 MiB on its first write
// instead of one per 4 KiB, which on virtual machines costs more than the pixel work. Only a
// hint: without transparent huge pages nothing changes.
void adviseHugePages(void* data, size_t bytes);

// A new image with unspecified pixels, hinted as above; throws std::bad_alloc when it cannot
// be had.
QImage newHugePageImage(QSize size, QImage::Format format);

// An allocator for large working vectors that gives the hint before the vector first writes.
template <typename T>
struct HugePageAllocator {
  using value_type = T;

  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(size_t n) {
    T* data = std::allocator<T>().allocate(n);
    adviseHugePages(data, n * sizeof(T));
    return data;
  }
  void deallocate(T* data, size_t n) { std::allocator<T>().deallocate(data, n); }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }
};

}  // namespace imageproc

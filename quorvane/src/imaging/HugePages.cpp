#include "imaging/HugePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace imageproc {

void adviseHugePages(void* data, size_t bytes) {
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
  if (end > begin) {
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
}

QImage newHugePageImage(QSize size, QImage::Format format) {
  QImage image(size, format);
  if (image.isNull()) {
    throw std::bad_alloc();
  }
  adviseHugePages(image.bits(), size_t(image.sizeInBytes()));
  return image;
}

}  // namespace imageproc

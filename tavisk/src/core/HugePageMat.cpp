#include "core/HugePageMat.h"

#include <sys/mman.h>

#include <cstdint>

namespace tavisk {

void adviseHugePages(void* data, size_t bytes) {
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  const uintptr_t start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void createHugePageMat(cv::Mat& mat, cv::Size size, int type) {
  const cv::UMatData* const before = mat.u;
  mat.create(size, type);
  if (mat.u != before && mat.data != nullptr)
    adviseHugePages(mat.data, static_cast<size_t>(mat.dataend - mat.datastart));
}

}  // namespace tavisk

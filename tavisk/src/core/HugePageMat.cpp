#include "core/HugePageMat.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace tavisk {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// Like OpenCV's own allocator, except that large buffers start on a huge page and are hinted.
class HugePageMatAllocator final : public cv::MatAllocator {
 public:
  cv::UMatData* allocate(int dims, const int* sizes, int type, void* data0, size_t* step,
                         cv::AccessFlag, cv::UMatUsageFlags) const override {
    size_t total = CV_ELEM_SIZE(type);
    for (int i = dims - 1; i >= 0; --i) {
      if (step != nullptr) {
        if (data0 != nullptr && step[i] != cv::Mat::AUTO_STEP) {
          CV_Assert(total <= step[i]);
          total = step[i];
        } else {
          step[i] = total;
        }
      }
      total *= sizes[i];
    }
    auto* data = static_cast<uchar*>(data0 != nullptr ? data0 : take(total));
    auto* u = new cv::UMatData(this);
    u->data = u->origdata = data;
    u->size = total;
    if (data0 != nullptr) u->flags |= cv::UMatData::USER_ALLOCATED;
    return u;
  }

  bool allocate(cv::UMatData* u, cv::AccessFlag, cv::UMatUsageFlags) const override {
    return u != nullptr;
  }

  void deallocate(cv::UMatData* u) const override {
    if (u == nullptr) return;
    CV_Assert(u->urefcount == 0 && u->refcount == 0);
    if (!(u->flags & cv::UMatData::USER_ALLOCATED)) {
      if (u->size >= kHugePage)
        std::free(u->origdata);
      else
        cv::fastFree(u->origdata);
    }
    delete u;
  }

 private:
  static void* take(size_t bytes) {
    if (bytes < kHugePage) return cv::fastMalloc(bytes);
    // Whole huge pages: aligned_alloc wants a multiple of the alignment, and the last one is
    // then one fault too.
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* data = std::aligned_alloc(kHugePage, rounded);
    if (data == nullptr) throw std::bad_alloc();
    adviseHugePages(data, rounded);
    return data;
  }
};

cv::MatAllocator* hugePageMatAllocator() {
  // Never destroyed: matrices may be released during static destruction.
  static auto* allocator = new HugePageMatAllocator;
  return allocator;
}

}  // namespace

void adviseHugePages(void* data, size_t bytes) {
  const uintptr_t start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void createHugePageMat(cv::Mat& mat, cv::Size size, int type) {
  if (!mat.empty() && mat.size() == size && mat.type() == CV_MAT_TYPE(type)) return;
  cv::Mat fresh;
  fresh.allocator = hugePageMatAllocator();
  fresh.create(size, type);
  mat = fresh;
}

}  // namespace tavisk

/*
 * Gives OpenCV matrices an allocator that keeps large freed buffers and hands them out again for
 * requests of exactly the same byte size. deallocate passes a buffer to give, which pools it, and
 * a later allocate gets it through take; one mutex guards the pool and its byte count.
 */
#include "core/RecycledMatAllocator.h"

#include <map>
#include <mutex>
#include <vector>

namespace tavisk {
namespace {

// Counts idle buffers only, not those in use.
constexpr size_t kPoolLimit = size_t{256} << 20;
constexpr size_t kSmallest = size_t{64} << 10;  // smaller buffers come from the heap's own bins

class RecycledMatAllocator final : public cv::MatAllocator {
 public:
  cv::UMatData* allocate(int dims, const int* sizes, int type, void* data0, size_t* step,
                         cv::AccessFlag, cv::UMatUsageFlags) const override {
    // Works from the innermost dimension outwards: 50 rows of 100 BGR pixels give steps 3 and 300
    // and a total of 15000 bytes.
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
    // Marks memory the caller owns, so deallocate leaves it alone.
    if (data0 != nullptr) u->flags |= cv::UMatData::USER_ALLOCATED;
    return u;
  }

  bool allocate(cv::UMatData* u, cv::AccessFlag, cv::UMatUsageFlags) const override {
    return u != nullptr;
  }

  void deallocate(cv::UMatData* u) const override {
    if (u == nullptr) return;
    CV_Assert(u->urefcount == 0 && u->refcount == 0);
    if (!(u->flags & cv::UMatData::USER_ALLOCATED)) give(u->origdata, u->size);
    delete u;
  }

 private:
  void* take(size_t bytes) const {
    if (bytes >= kSmallest) {
      std::lock_guard lock(poolMutex);
      const auto found = freeBuffers.find(bytes);
      if (found != freeBuffers.end() && !found->second.empty()) {
        // The buffer still holds its former contents.
        void* buffer = found->second.back();
        found->second.pop_back();
        pooledBytes -= bytes;
        return buffer;
      }
    }
    return cv::fastMalloc(bytes);
  }

  void give(void* buffer, size_t bytes) const {
    if (bytes >= kSmallest) {
      std::lock_guard lock(poolMutex);
      // Past the limit the buffer is freed rather than pooled; nothing older is evicted.
      if (pooledBytes + bytes <= kPoolLimit) {
        freeBuffers[bytes].push_back(buffer);
        pooledBytes += bytes;
        return;
      }
    }
    cv::fastFree(buffer);
  }

  mutable std::mutex poolMutex;
  mutable std::map<size_t, std::vector<void*>> freeBuffers;
  mutable size_t pooledBytes = 0;
};

}  // namespace

cv::MatAllocator* recycledMatAllocator() {
  // Never destroyed: matrices may be released during static destruction.
  static auto* allocator = new RecycledMatAllocator;
  return allocator;
}

cv::Mat recycledMat() {
  cv::Mat mat;
  // The matrix is still empty; its first allocation goes through the pool allocator.
  mat.allocator = recycledMatAllocator();
  return mat;
}

}  // namespace tavisk

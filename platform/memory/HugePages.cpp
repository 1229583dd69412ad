#include "memory/HugePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace platform::memory {

namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;

// Under AddressSanitizer large blocks stay aligned heap blocks, so overruns of page-sized
// buffers are still caught; mappings of our own would be unguarded.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnMappings = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnMappings = false;
#else
constexpr bool kOwnMappings = true;
#endif
#else
constexpr bool kOwnMappings = true;
#endif

// From here on a block is a mapping of its own, kept for reuse when released: a bi-level page
// or a mask is a few hundred KiB, and the heap hands such blocks back to the kernel and faults
// them in again per 4 KiB.
constexpr size_t kOwnMappingBytes = size_t{256} << 10;

size_t hugePageBlockLength(size_t bytes) {
  const size_t unit = bytes >= kHugePage ? kHugePage : 4096;
  return (bytes + unit - 1) & ~(unit - 1);
}

// Released blocks kept for the next request of the same length: a page's buffers come and go
// in the same few sizes, and a fresh mapping costs the kernel a zeroed page per 2 MiB on first
// write. Bounded, oldest given back first.
class HugePageBlockCache {
 public:
  HugePageBlockCache() { m_blocks.reserve(kMostHeld / kOwnMappingBytes); }

  void* take(size_t length) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = m_blocks.size(); i-- > 0;) {
      if (m_blocks[i].length == length) {
        void* data = m_blocks[i].data;
        m_blocks.erase(m_blocks.begin() + ptrdiff_t(i));
        m_held -= length;
        return data;
      }
    }
    return nullptr;
  }

  // False when the block is too large to keep; it is then the caller's to unmap.
  bool keep(void* data, size_t length) noexcept {
    if (length > kMostHeld) {
      return false;
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    while (m_held + length > kMostHeld) {
      munmap(m_blocks.front().data, m_blocks.front().length);
      m_held -= m_blocks.front().length;
      m_blocks.erase(m_blocks.begin());
    }
    // Never grows past its reserve: no block is smaller than kOwnMappingBytes.
    m_blocks.push_back({data, length});
    m_held += length;
    return true;
  }

 private:
  static constexpr size_t kMostHeld = size_t{96} << 20;
  struct Block {
    void* data;
    size_t length;
  };
  std::mutex m_mutex;
  std::vector<Block> m_blocks;
  size_t m_held = 0;
};

HugePageBlockCache& hugePageBlockCache() {
  // Never destroyed, so blocks released during static destruction still find it.
  static auto* cache = new HugePageBlockCache();
  return *cache;
}

}  // namespace

void adviseHugePages(void* data, size_t bytes) {
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
  if (end > begin) {
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
}

void* allocateHugePageBlock(size_t bytes) {
  if (bytes < kOwnMappingBytes || (!kOwnMappings && bytes < kHugePage)) {
    void* data = std::malloc(bytes == 0 ? 1 : bytes);
    if (!data) {
      throw std::bad_alloc();
    }
    return data;
  }
  if (!kOwnMappings) {
    void* data = nullptr;
    if (posix_memalign(&data, kHugePage, bytes) != 0) {
      throw std::bad_alloc();
    }
    adviseHugePages(data, bytes);
    return data;
  }
  if (bytes > SIZE_MAX - 2 * kHugePage) {
    throw std::bad_alloc();
  }
  const size_t length = hugePageBlockLength(bytes);
  if (void* kept = hugePageBlockCache().take(length)) {
    return kept;
  }
  if (length < kHugePage) {
    void* mapped =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
      throw std::bad_alloc();
    }
    return mapped;
  }
  // One huge page more than needed, so that an aligned run lies inside; the rest goes back.
  void* mapped =
      mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    throw std::bad_alloc();
  }
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) {
    munmap(mapped, aligned - start);
  }
  if (start + kHugePage > aligned) {
    munmap(reinterpret_cast<void*>(aligned + length), start + kHugePage - aligned);
  }
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void releaseHugePageBlock(void* data, size_t bytes) noexcept {
  if (!data) {
    return;
  }
  if (bytes < kOwnMappingBytes || !kOwnMappings) {
    std::free(data);
    return;
  }
  const size_t length = hugePageBlockLength(bytes);
  if (!hugePageBlockCache().keep(data, length)) {
    munmap(data, length);
  }
}

}  // namespace platform::memory

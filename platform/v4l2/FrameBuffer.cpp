#include "v4l2/FrameBuffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace tavisk::platform {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kCacheLine = 64;

}  // namespace

FrameBuffer::FrameBuffer(size_t bytes) : size_(bytes) {
  if (bytes == 0) return;
  // Buffers below one huge page (a tile, a small frame) are only aligned to cache lines.
  const bool huge = bytes >= kHugePage;
  const size_t alignment = huge ? kHugePage : kCacheLine;
  const size_t rounded = (bytes + alignment - 1) / alignment * alignment;
  bytes_ = static_cast<uint8_t*>(std::aligned_alloc(alignment, rounded));
  if (bytes_ == nullptr) throw std::bad_alloc();
  if (huge) madvise(bytes_, rounded, MADV_HUGEPAGE);  // a hint: without it the frame still works
  std::memset(bytes_, 0, bytes);
}

FrameBuffer::~FrameBuffer() { std::free(bytes_); }

FrameBuffer::FrameBuffer(FrameBuffer&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

FrameBuffer& FrameBuffer::operator=(FrameBuffer&& other) noexcept {
  if (this != &other) {
    std::free(bytes_);
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace tavisk::platform

#pragma once

#include <cstddef>
#include <cstdint>

namespace tavisk::platform {

// Zeroed memory for video frames, 64-byte aligned; frames of 2 MB and more come in 2 MB aligned
// blocks the kernel is asked to back with huge pages: a turned frame is written down its columns,
// and with 4 KB pages each band of the turn would walk the page tables for every one of thousands
// of rows.
class FrameBuffer {
 public:
  FrameBuffer() = default;
  explicit FrameBuffer(size_t bytes);  // std::bad_alloc when there is no memory
  ~FrameBuffer();
  FrameBuffer(FrameBuffer&& other) noexcept;
  FrameBuffer& operator=(FrameBuffer&& other) noexcept;
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  uint8_t* data() const { return bytes_; }
  size_t size() const { return size_; }

 private:
  uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
};

}  // namespace tavisk::platform

// The old archive as the delta decoder sees it: read in 1 MiB blocks on request, a few of them
// kept, so memory stays fixed whatever the archive's size.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "ByteBuffer.h"

namespace tindrel {

// A block that could not be read from the old archive.
class SourceBlockError : public std::runtime_error {
 public:
  explicit SourceBlockError(std::uint64_t block)
      : std::runtime_error("source block unreadable"), block_(block) {}
  std::uint64_t block() const { return block_; }

 private:
  std::uint64_t block_;
};

class SourceBlocks {
 public:
  static constexpr std::size_t kBlockSize = 0x100000;

  // Reads from `descriptor` (kept open by the caller) of `size` bytes.
  SourceBlocks(int descriptor, std::uint64_t size, std::size_t cachedBlocks = 8);

  std::uint64_t size() const { return size_; }
  // Copies `length` bytes at `offset` (within size()) to `out`; throws SourceBlockError.
  void read(std::uint64_t offset, std::uint8_t* out, std::size_t length);

 private:
  struct Slot {
    std::uint64_t block = UINT64_MAX;
    std::uint64_t lastUse = 0;
    std::size_t length = 0;
    ByteBuffer bytes;
  };
  const Slot& fetch(std::uint64_t block);

  int descriptor_;
  std::uint64_t size_;
  std::uint64_t useCounter_ = 0;
  std::vector<Slot> slots_;
  Slot* lastSlot_ = nullptr;
};

}  // namespace tindrel

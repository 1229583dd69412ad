#include "SourceBlocks.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tindrel {

SourceBlocks::SourceBlocks(int descriptor, std::uint64_t size, std::size_t cachedBlocks)
    : descriptor_(descriptor), size_(size), slots_(std::max<std::size_t>(cachedBlocks, 1)) {}

const SourceBlocks::Slot& SourceBlocks::fetch(std::uint64_t block) {
  if (lastSlot_ && lastSlot_->block == block) return *lastSlot_;
  Slot* chosen = &slots_.front();
  for (Slot& slot : slots_) {
    if (slot.block == block) {
      chosen = &slot;
      break;
    }
    if (slot.lastUse < chosen->lastUse) chosen = &slot;
  }
  if (chosen->block != block) {
    chosen->block = UINT64_MAX;
    chosen->bytes.resize(kBlockSize);
    const std::uint64_t start = block * kBlockSize;
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, size_ - start));
    std::size_t done = 0;
    while (done < wanted) {
      const ssize_t count = pread(descriptor_, chosen->bytes.data() + done, wanted - done,
                                  static_cast<off_t>(start + done));
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) throw SourceBlockError(block);
      done += static_cast<std::size_t>(count);
    }
    chosen->length = wanted;
    chosen->block = block;
  }
  chosen->lastUse = ++useCounter_;
  lastSlot_ = chosen;
  return *chosen;
}

void SourceBlocks::read(std::uint64_t offset, std::uint8_t* out, std::size_t length) {
  while (length > 0) {
    const std::uint64_t block = offset / kBlockSize;
    const std::size_t within = static_cast<std::size_t>(offset % kBlockSize);
    const Slot& slot = fetch(block);
    if (within >= slot.length) throw SourceBlockError(block);
    const std::size_t piece = std::min(length, slot.length - within);
    std::memcpy(out, slot.bytes.data() + within, piece);
    out += piece;
    offset += piece;
    length -= piece;
  }
}

}  // namespace tindrel

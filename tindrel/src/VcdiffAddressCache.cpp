#include "VcdiffAddressCache.h"

#include "VcdiffVarint.h"

namespace tindrel::vcdiff {

void VcdiffAddressCache::reset() {
  near_.fill(0);
  same_.fill(0);
  nextSlot_ = 0;
}

std::uint64_t VcdiffAddressCache::decode(std::uint64_t here, unsigned mode,
                                         const std::uint8_t*& cursor, const std::uint8_t* end) {
  std::uint64_t address;
  if (mode == 0) {
    address = readVarint(cursor, end);
  } else if (mode == 1) {
    const std::uint64_t back = readVarint(cursor, end);
    if (back > here) throw VcdiffError(kInvalidInput, "copy address before the start");
    address = here - back;
  } else if (mode < 2 + kNearSize) {
    address = near_[mode - 2] + readVarint(cursor, end);
  } else if (mode < 2 + kNearSize + kSameSize) {
    if (cursor == end) throw VcdiffError(kInvalidInput, "address section cut short");
    address = same_[(mode - 2 - kNearSize) * 256 + *cursor++];
  } else {
    throw VcdiffError(kInvalidInput, "invalid copy mode");
  }
  near_[nextSlot_] = address;
  nextSlot_ = (nextSlot_ + 1) % kNearSize;
  same_[address % same_.size()] = address;
  return address;
}

}  // namespace tindrel::vcdiff

// The COPY address caches of VCDIFF (RFC 3284, section 5.3): four "near" and three times 256
// "same" slots, reset at the start of every window.
#pragma once

#include <array>
#include <cstdint>

namespace tindrel::vcdiff {

class VcdiffAddressCache {
 public:
  void reset();
  // Decodes the address of a COPY in `mode` at position `here` of the source-plus-target
  // string, reading from the address section [`cursor`, `end`); throws VcdiffError.
  std::uint64_t decode(std::uint64_t here, unsigned mode, const std::uint8_t*& cursor,
                       const std::uint8_t* end);

 private:
  static constexpr unsigned kNearSize = 4;
  static constexpr unsigned kSameSize = 3;
  std::array<std::uint64_t, kNearSize> near_{};
  std::array<std::uint64_t, kSameSize * 256> same_{};
  unsigned nextSlot_ = 0;
};

}  // namespace tindrel::vcdiff

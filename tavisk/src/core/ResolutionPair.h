#pragma once

#include <cstdint>

namespace tavisk {

// One capture resolution, width first; device records hold their lists in this form.
struct ResolutionPair {
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const ResolutionPair&) const = default;
};

}  // namespace tavisk

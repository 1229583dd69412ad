// The old archive every VCDIFF seed was made against: the lines "1" to "20000", which the
// seed script writes with `seq 1 20000`.
#pragma once

#include <string>

namespace tindrel::fuzz {

inline const std::string& patchSource() {
  static const std::string text = [] {
    std::string lines;
    for (int i = 1; i <= 20000; ++i) lines += std::to_string(i) + "\n";
    return lines;
  }();
  return text;
}

}  // namespace tindrel::fuzz

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavisk {

struct Point2 {
  double x = 0.0;
  double y = 0.0;
};

// One recognised word; the box is in pixels of the input image, x right, y down.
struct OcrWord {
  std::string text;
  float confidence = -1.0f;  // 0 to 100, negative when the engine gave none
  int32_t block_id = 0;
  int32_t paragraph_id = 0;
  int32_t line_id = 0;
  std::array<Point2, 4> box{};
};

}  // namespace tavisk

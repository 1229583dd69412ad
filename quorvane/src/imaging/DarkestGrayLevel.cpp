#include "imaging/DarkestGrayLevel.h"

#include <algorithm>

namespace imageproc {

int darkestGrayLevel(const GrayImage& image) {
  int darkest = 255;
  const uint8_t* line = image.data();
  for (int y = 0; y < image.height(); ++y, line += image.stride()) {
    darkest = std::min<int>(darkest, *std::min_element(line, line + image.width()));
  }
  return darkest;
}

}  // namespace imageproc

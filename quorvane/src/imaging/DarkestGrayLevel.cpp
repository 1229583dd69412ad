/*
 * Finds the lowest and highest grey byte of an image in one pass, folding blocks of 16 bytes with
 * SSE2 and the rest of each row byte by byte.
 */
#include "imaging/DarkestGrayLevel.h"

#include <emmintrin.h>

#include <algorithm>

namespace imageproc {

int darkestGrayLevel(const GrayImage& image) { return grayLevelRange(image).first; }

std::pair<int, int> grayLevelRange(const GrayImage& image) {
  // Sixteen levels at a time (SSE2 is part of every x86-64 processor).
  __m128i darkest = _mm_set1_epi8(char(0xFF));
  // Each minimum starts at 255 and each maximum at 0, so any pixel can replace them.
  __m128i lightest = _mm_setzero_si128();
  uint8_t darkestTail = 255;
  uint8_t lightestTail = 0;
  const int width = image.width();
  const uint8_t* line = image.data();
  for (int y = 0; y < image.height(); ++y, line += image.stride()) {
    int x = 0;
    for (; x + 16 <= width; x += 16) {
      const __m128i levels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
      darkest = _mm_min_epu8(darkest, levels);
      lightest = _mm_max_epu8(lightest, levels);
    }
    // A row of 20 pixels is one block plus 4 bytes here. Stopping at width keeps the padding up to
    // stride() out of the result.
    for (; x < width; ++x) {
      darkestTail = std::min(darkestTail, line[x]);
      lightestTail = std::max(lightestTail, line[x]);
    }
  }
  alignas(16) uint8_t dark[16];
  alignas(16) uint8_t light[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(dark), darkest);
  _mm_store_si128(reinterpret_cast<__m128i*>(light), lightest);
  return {std::min<int>(darkestTail, *std::min_element(dark, dark + 16)),
          std::max<int>(lightestTail, *std::max_element(light, light + 16))};
}

}  // namespace imageproc

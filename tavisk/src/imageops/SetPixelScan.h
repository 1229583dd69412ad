#pragma once

// Scans of 8-bit one-channel masks (nonzero is set) eight pixels a word, for photo-sized masks
// whose rows are mostly long runs of one kind.

#include <cstdint>
#include <opencv2/core.hpp>

namespace tavisk {

// The first set pixel of row[from, to), or `to`.
int nextSetPixel(const uint8_t* row, int from, int to);
// The first clear pixel of row[from, to), or `to`.
int nextClearPixel(const uint8_t* row, int from, int to);
// The last set pixel of row[from, to), or from - 1.
int lastSetPixel(const uint8_t* row, int from, int to);

// cv::boundingRect of the mask's set pixels, in row stripes on the image library's workers; an
// empty rectangle when none is set. Each row is read only left of the box found so far and right
// of it, and in full only above the stripe's first set row and below its last.
cv::Rect setPixelBox(const cv::Mat& mask);

}  // namespace tavisk

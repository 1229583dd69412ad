#pragma once

namespace imageproc {

// The value is the pixel's bit in a BinaryImage: ink is black.
enum BWColor { WHITE = 0, BLACK = 1 };

}  // namespace imageproc

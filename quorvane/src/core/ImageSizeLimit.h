#pragma once

#include <QtGlobal>

// 16384 x 16384: a 1200 dpi scan of an A3 sheet fits; 1 GiB at 32 bits a pixel.
// A few header bytes may declare any size, so every decoder judges the declared size
// against this before allocating for it.
inline constexpr qint64 kMaxImagePixels = qint64{1} << 28;

inline bool exceedsImagePixelLimit(qint64 width, qint64 height) {
  return width > 0 && height > 0 && width > kMaxImagePixels / height;
}

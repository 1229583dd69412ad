#pragma once

#include <cmath>

// The length of (x, y) in float, the same to the bit as std::hypot(float, float): the squares
// of two floats are exact in double, so their sum rounds once, as in the C library's hypotf.
// Inline, it is a square root instruction instead of a call.
inline float floatHypot(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    return std::hypot(x, y);
  }
  return float(std::sqrt(double(x) * double(x) + double(y) * double(y)));
}

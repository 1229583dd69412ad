#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "math/FloatHypot.h"

namespace {

// The snakes' curves depend on every bit of their lengths: the inline form must round as the
// C library does, also at the ends of the float range.
TEST(FloatHypotTest, MatchesTheLibraryToTheBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float x;
    float y;
  };
  const Case cases[] = {
      {3.0f, 4.0f},
      {0.1f, 0.2f},
      {-17.25f, 0.003f},
      {1e-3f, -1e-3f},
      {FLT_MAX, FLT_MAX},
      {FLT_MAX, 1.0f},
      {FLT_MIN, FLT_MIN},
      {1e-45f, 3e-45f},
      {0.0f, -0.0f},
      {-0.0f, 5.5f},
      {inf, 1.0f},
      {1.0f, -inf},
      {inf, nan},
      {nan, -inf},
      {nan, 2.0f},
      {1234.567f, 7654.321f},
      {0.70710677f, 0.70710677f},
      {16777215.0f, 16777216.0f},
  };
  for (const Case& c : cases) {
    const float expected = std::hypot(c.x, c.y);
    const float actual = floatHypot(c.x, c.y);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(actual)) << c.x << ", " << c.y;
    } else {
      EXPECT_EQ(std::memcmp(&expected, &actual, sizeof(float)), 0)
          << c.x << ", " << c.y << ": " << expected << " against " << actual;
    }
  }
  // A sweep over many magnitudes and ratios.
  int mismatches = 0;
  for (int i = 0; i < 20000; ++i) {
    const float x = std::ldexp(1.0f + float(i % 997) / 997.0f, i % 60 - 30);
    const float y = std::ldexp(1.0f + float(i % 331) / 331.0f, i % 47 - 20) * (i % 2 ? -1 : 1);
    const float expected = std::hypot(x, y);
    const float actual = floatHypot(x, y);
    mismatches += std::memcmp(&expected, &actual, sizeof(float)) != 0;
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace

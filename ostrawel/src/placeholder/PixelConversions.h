// The conversions every scanned image passes before it leaves the driver.
#pragma once

#include <cstdint>
#include <vector>

// Blue-green-red rows to red-green-blue in place; false (bytes untouched) on a bad layout.
bool swapRedBlue(std::vector<std::uint8_t>& bytes, std::uint32_t width, std::uint32_t height,
                 std::uint32_t stride);

// Grey rows to 1-bit rows, most significant bit first, a set bit for a level >= threshold;
// false (bytes untouched) on a bad layout.
bool packThreshold1Bit(std::vector<std::uint8_t>& bytes, std::uint32_t width, std::uint32_t height,
                       std::uint32_t stride, std::uint8_t threshold);

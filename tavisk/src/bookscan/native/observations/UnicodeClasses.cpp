/*
 * Tests code points for membership of a class, by binary search over generated range tables or by
 * fixed comparisons.
 */
#include "bookscan/native/observations/UnicodeClasses.h"

#include <algorithm>

namespace quendal::bookscan::native_observation {
namespace {

// Finds the first range that starts above the code point; only the one before it can hold the
// value, because the tables are ascending and disjoint. A value below them all, or an empty table,
// answers false before std::prev.
bool inRanges(std::span<const CodePointRange> ranges, uint32_t codePoint) {
  const auto after = std::upper_bound(
      ranges.begin(), ranges.end(), codePoint,
      [](uint32_t value, const CodePointRange& range) { return value < range.first; });
  return after != ranges.begin() && codePoint <= std::prev(after)->last;
}

}  // namespace

bool isDigit(uint32_t codePoint) { return inRanges(digitRanges(), codePoint); }

bool isAlphanumeric(uint32_t codePoint) { return inRanges(alphanumericRanges(), codePoint); }

bool isWhiteSpace(uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool isIdeograph(uint32_t codePoint) { return codePoint >= 0x4E00 && codePoint <= 0x9FFF; }

}  // namespace quendal::bookscan::native_observation
